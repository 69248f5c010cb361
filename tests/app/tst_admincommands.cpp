// The real main window's "Update..." and "Assign IP Address..." commands, offscreen: the
// update chooses an image, asks "Verify Download" and writes it into k7sim on 127.0.0.108
// with the progress dialog; without the link it only says so. The IP assignment dialog
// opens and closes without ever being started, so it sends nothing.

#include "app/xr9_widget.h"
#include "model/crc32.h"
#include "tests/app/window_fixture.h"
#include "tests/dialog_parts.h"
#include "tests/modal_answer.h"
#include "tests/sim_unit.h"

#include <QFileDialog>
#include <QLabel>
#include <QLCDNumber>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The success box opens only after the whole download and the unit's flash phase.
constexpr int kDownloadTurns = 100000000;

const QByteArray kImage = QByteArray("KALDRA K-7A UPGRADE\nAPVER:2.1\nDSPVER:3.4\nMCSVER:C7\nBUILD:May 1\nENDHEADER\n")
    + QByteArray(2500, '\x6b');

// What the update command showed on its way.
struct tcUpdateSeen
{
    modal::tcShownBox verify;
    QString progressTitle;
    modal::tcShownBox outcome;
    int progress = -1;
};

// Answers the download's modal windows in turn: the progress dialog, then the outcome box.
void answerDownload(tcUpdateSeen& seen, QWidget* progressDialog = nullptr)
{
    modal::answerNext([&seen, progressDialog](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (!box) {
            seen.progressTitle = widget->windowTitle();
            answerDownload(seen, widget);
            return;
        }
        seen.outcome = {true, box->windowTitle(), box->text()};
        if (progressDialog)
            seen.progress = parts::named<QProgressBar>(progressDialog, "progressBar")->value();
        box->accept();
    }, kDownloadTurns);
}

} // namespace

class tst_AdminCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<tcWindowFixture> m_fixture;

private slots:
    void init() { m_fixture = std::make_unique<tcWindowFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void updateNeedsTheLink()
    {
        auto window = m_fixture->start("127.0.0.109", false);
        modal::tcShownBox shown;
        modal::answerBox(QMessageBox::Ok, &shown);
        QTimer::singleShot(0, window.get(), &tcApWidget::slot_swup_dlg);
        QTRY_VERIFY_WITH_TIMEOUT(shown.shown, 5000);
        QCOMPARE(shown.title, QStringLiteral("Update"));
        QCOMPARE(shown.text, QStringLiteral("You must be online."));
        QVERIFY(!QApplication::activeModalWidget());
    }

    void updateWritesTheImage()
    {
        tcSimUnit sim({"--listen", "127.0.0.108", "--meter-rate", "0"});
        QVERIFY(sim.waitListening());
        auto window = m_fixture->start("127.0.0.108", true);
        QTRY_COMPARE_WITH_TIMEOUT(window->onlineText(), QStringLiteral("Online"), 10000);
        tcWindowFixture::writeFile(m_fixture->work().filePath("new.kbn"), kImage);
        tcUpdateSeen seen;
        QString chooserTitle;
        modal::answerNext([&seen, &chooserTitle](QWidget* widget) {
            auto* chooser = qobject_cast<QFileDialog*>(widget);
            if (!chooser)
                return;
            chooserTitle = chooser->windowTitle();
            chooser->selectFile(QStringLiteral("new.kbn"));
            static_cast<QDialog*>(chooser)->accept(); // the file dialog takes the selected file
            modal::answerNext([&seen](QWidget* question) {
                auto* box = qobject_cast<QMessageBox*>(question);
                seen.verify = {true, box->windowTitle(), box->text()};
                answerDownload(seen);
                box->button(QMessageBox::Yes)->click();
            });
        });
        QTimer::singleShot(0, window.get(), &tcApWidget::slot_swup_dlg);
        QTRY_VERIFY_WITH_TIMEOUT(seen.outcome.shown, 20000);
        QCOMPARE(chooserTitle, QStringLiteral("Choose a file to download"));
        QCOMPARE(seen.verify.title, QStringLiteral("Verify Download"));
        QCOMPARE(seen.verify.text, QStringLiteral("KALDRA K-7A UPGRADE\nAP Version: 2.1\nDSP Version: 3.4\n"
                                                  "FPGA Version: C7\nBuild Date: May 1"));
        QCOMPARE(seen.progressTitle, QStringLiteral("Download Progress"));
        QCOMPARE(seen.outcome.title, QStringLiteral("Download Success"));
        QCOMPARE(seen.progress, 100);
        QVERIFY(sim.waitFor("image of " + QByteArray::number(kImage.size()) + " bytes complete, CRC-32 "
                            + QByteArray::number(crc32Of(kImage), 16).rightJustified(8, '0')));
    }

    void assignIpOpensTheDialog()
    {
        auto window = m_fixture->start("127.0.0.109", false);
        // The dialog listens and would reply on the test's own address, never broadcast.
        window->setBootAddresses({QStringLiteral("127.0.0.109"), QStringLiteral("127.0.0.109")});
        QString title;
        int requests = -1;
        modal::answerNext([&title, &requests](QWidget* dialog) {
            title = dialog->windowTitle();
            requests = parts::named<QLCDNumber>(dialog, "lcd_REQ")->intValue();
            qobject_cast<QDialog*>(dialog)->reject();
        });
        QTimer::singleShot(0, window.get(), &tcApWidget::slot_netsrvr_dlg);
        QTRY_VERIFY_WITH_TIMEOUT(!title.isEmpty(), 5000);
        QCOMPARE(title, QStringLiteral("IP Assignment"));
        QCOMPARE(requests, 0);
    }
};

QTEST_MAIN(tst_AdminCommands)
#include "tst_admincommands.moc"
