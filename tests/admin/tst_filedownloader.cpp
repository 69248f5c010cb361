// The "Download Progress" dialog as a real widget against k7sim on 127.0.0.100: a whole
// download with its progress and success box, the unit's error text, the two silences
// (count-downs driven by a short tick) and a file that vanished before the start.

#include "admin/file_downloader.h"
#include "link/message_dispatch.h"
#include "model/crc32.h"
#include "tests/dialog_parts.h"
#include "tests/modal_answer.h"
#include "tests/sim_unit.h"
#include "tests/test_files.h"
#include "tools/k7admin/unit_session.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

constexpr char kUnit[] = "127.0.0.100";
// The outcome box opens only after the whole download and the unit's flash phase.
constexpr int kDownloadTurns = 100000000;

// What the dialog showed: its progress and its cancel button as the outcome box opened,
// and the box.
struct tcOutcome
{
    modal::tcShownBox box;
    int progress = -1;
    bool cancelEnabled = true;
};

// Notes and answers the first message box that opens over the dialog.
void answerOutcome(tcOutcome& outcome, tcFileDownloader& dialog)
{
    modal::answerNext([&outcome, &dialog](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (!box) { // the dialog's own modal run: the box comes over it
            answerOutcome(outcome, dialog);
            return;
        }
        outcome.box = {true, box->windowTitle(), box->text()};
        outcome.progress = parts::named<QProgressBar>(&dialog, "progressBar")->value();
        outcome.cancelEnabled = parts::named<QPushButton>(&dialog, "pushBtn_CANCEL")->isEnabled();
        box->accept();
    }, kDownloadTurns);
}

// Runs the dialog for the job, as the update command does; the outcome box is answered.
tcOutcome runDialog(const tcDownloadJob& job)
{
    tcFileDownloader dialog(job);
    tcOutcome outcome;
    answerOutcome(outcome, dialog);
    setFlashAckSink(&dialog.pacer());
    dialog.exec();
    setFlashAckSink(nullptr);
    modal::cancelPending();
    return outcome;
}

QByteArray randomBytes(int n)
{
    QByteArray bytes(n, '\0');
    for (char& c : bytes)
        c = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

} // namespace

class tst_FileDownloader : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // k7sim with the given options and a logged-in session to it.
    struct tcUnit
    {
        explicit tcUnit(const QStringList& options)
            : sim(QStringList{"--listen", kUnit, "--meter-rate", "0"} + options)
        {
        }
        tcSimUnit sim;
        std::unique_ptr<tcUnitSession> session;
        bool login()
        {
            if (!sim.waitListening())
                return false;
            session = std::make_unique<tcUnitSession>(QString::fromLatin1(kUnit), 1);
            return session->waitLogin(10000) == tcUnitSession::LOGIN_ACCEPTED;
        }
    };

    QString writeImage(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath("image.kbn");
        test_files::writeFile(path, bytes);
        return path;
    }

private slots:
    void showsItsParts()
    {
        tcFileDownloader dialog(tcDownloadJob::forFile("unused.kbn", "K7"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Download Progress"));
        QVERIFY(dialog.isModal());
        QCOMPARE(parts::named<QLabel>(&dialog, "labelMessage")->text(), QStringLiteral("Down Loading..."));
        QCOMPARE(parts::named<QProgressBar>(&dialog, "progressBar")->value(), 0);
        QCOMPARE(parts::named<QProgressBar>(&dialog, "progressBar")->maximum(), 100);
        QCOMPARE(parts::named<QPushButton>(&dialog, "pushBtn_CANCEL")->text(), QStringLiteral("Cancel"));
    }

    // The unit receives the file's bytes exactly, in 1024-byte blocks and a shorter last.
    void downloadsTheWholeFile_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("blocks");
        QTest::newRow("2048 bytes, 2 blocks") << 2048 << 2;
        QTest::newRow("2049 bytes, 3 blocks") << 2049 << 3;
    }

    void downloadsTheWholeFile()
    {
        QFETCH(int, size);
        QFETCH(int, blocks);
        const QByteArray bytes = randomBytes(size);
        tcUnit unit({});
        QVERIFY(unit.login());
        const tcOutcome outcome = runDialog(unitUpdateJob(writeImage(bytes)));
        QVERIFY(outcome.box.shown);
        QCOMPARE(outcome.box.title, QStringLiteral("Download Success"));
        QCOMPARE(outcome.box.text, QStringLiteral("Reboot the K7 for the changes to take effect."));
        QCOMPARE(outcome.progress, 100);
        QVERIFY(!outcome.cancelEnabled);
        const QByteArray total = QByteArray::number(blocks);
        QVERIFY(unit.sim.waitFor("flash: block " + total + " of " + total + " accepted, image of "
                                 + QByteArray::number(size) + " bytes complete, CRC-32 "
                                 + QByteArray::number(crc32Of(bytes), 16).rightJustified(8, '0')));
    }

    void showsTheUnitsError()
    {
        tcUnit unit({"--flash-fail"});
        QVERIFY(unit.login());
        const tcOutcome outcome = runDialog(unitUpdateJob(writeImage(randomBytes(3000))));
        QCOMPARE(outcome.box.title, QStringLiteral("Download Error"));
        QCOMPARE(outcome.box.text, QStringLiteral("Error: Image verification failed."));
    }

    // Ten ticks of silence while blocks are due, thirty once the last block is out.
    void endsOnSilence_data()
    {
        QTest::addColumn<QString>("silentAfter");
        QTest::addColumn<QString>("text");
        QTest::newRow("before the last block") << "1" << "Error: No response from the K7.";
        QTest::newRow("after the last block")
            << "3"
            << "Error: No response from the K7 after Flash re-progam began.\n\nThis could be a serious problem.\n\n"
               "If the K7 does not reboot, please contact Kaldra technical support.";
    }

    void endsOnSilence()
    {
        QFETCH(QString, silentAfter);
        QFETCH(QString, text);
        tcUnit unit({"--flash-silent-after", silentAfter});
        QVERIFY(unit.login());
        tcDownloadJob job = unitUpdateJob(writeImage(randomBytes(3000)));
        job.tickMs = 10;
        const tcOutcome outcome = runDialog(job);
        QCOMPARE(outcome.box.title, QStringLiteral("Download Error"));
        QCOMPARE(outcome.box.text, text);
    }

    // Once the last block is out, neither Escape nor "Cancel" leaves the outcome unseen.
    void staysOpenWhileTheUnitWritesItsFlash()
    {
        const QByteArray bytes = randomBytes(100);
        tcDownloadJob job = tcDownloadJob::forBuffer(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                                     uint32_t(bytes.size()), "K7");
        tcFileDownloader dialog(job);
        dialog.show();
        QTRY_COMPARE(dialog.pacer().currentBlock(), uint16_t(1));
        dialog.pacer().flashAck(1, 1, 0, {});
        QTRY_VERIFY(dialog.pacer().inFlashPhase());
        QVERIFY(!parts::named<QPushButton>(&dialog, "pushBtn_CANCEL")->isEnabled());
        QCOMPARE(parts::named<QLabel>(&dialog, "labelMessage")->text(),
                 QStringLiteral("Writing K7 Image To Flash ROM...\nThis may take several seconds."));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
    }

    void vanishedFileSendsNothing()
    {
        int sent = 0;
        tcDownloadJob job = tcDownloadJob::forFile(m_dir.filePath("vanished.kbn"), "K7");
        job.sendContext = &sent;
        job.send = [](void* context, uint16_t, uint16_t, uint16_t, const uint8_t*) { ++*static_cast<int*>(context); };
        const tcOutcome outcome = runDialog(job);
        QCOMPARE(outcome.box.title, QStringLiteral("Download Error"));
        QCOMPARE(outcome.box.text, QStringLiteral("Error: File open failed"));
        QCOMPARE(sent, 0);
        QVERIFY(!QApplication::activeModalWidget()); // one box only
    }
};

QTEST_MAIN(tst_FileDownloader)
#include "tst_filedownloader.moc"
