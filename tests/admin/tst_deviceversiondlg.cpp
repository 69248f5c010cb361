// The version dialog as a real widget: what it shows before and after the unit's answer,
// and where it places itself.

#include "admin/device_version_dlg.h"
#include "link/unit_reports.h"
#include "tests/dialog_parts.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

// Stands for the main window: it says when the unit's version answer has been kept.
class tcVersionReporter : public QObject
{
    Q_OBJECT

signals:
    // The dialog is connected to this signal through its member pointer; the test emits it only
    // after storing the version in the reports, so the dialog must take its labels from what the
    // reports hold.
    void sig_recv_version();
};

namespace {

QString labelText(const QWidget* dialog, const char* name)
{
    const auto* label = parts::named<QLabel>(dialog, name);
    // A missing label yields "<no label>", so the comparison fails with a readable value instead
    // of dereferencing null.
    return label ? label->text() : QStringLiteral("<no label>");
}

} // namespace

class tst_DeviceVersionDlg : public QObject
{
    Q_OBJECT

private slots:
    void asksFirst()
    {
        tcUnitReports reports;
        tcDeviceVersionDlg dialog(reports);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Processor Version"));
        QVERIFY(dialog.isModal());
        QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
        // Before any answer only the version label has text; the three detail labels start empty.
        QCOMPARE(labelText(&dialog, "labelVersion"), QStringLiteral("Querying version info..."));
        QCOMPARE(labelText(&dialog, "labelDSP"), QString());
        QCOMPARE(labelText(&dialog, "labelFPGA"), QString());
        QCOMPARE(labelText(&dialog, "labelBuild"), QString());
        auto* close = parts::named<QPushButton>(&dialog, "pushBtn_CLOSE");
        QVERIFY(close);
        QCOMPARE(close->text(), QStringLiteral("Close"));
    }

    void showsTheAnswerOnceReported_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("build");
        QTest::addColumn<QByteArray>("buildText");
        QTest::addColumn<QByteArray>("fpgaText");
        QTest::addColumn<QByteArray>("dspText");
        QTest::addColumn<QString>("version");
        QTest::newRow("with texts") << 1 << 2 << 3 << QByteArray("Build 2024-05-01 14:03")
                                    << QByteArray("FPGA rev C") << QByteArray("DSP 3.1.7") << "Version: 1.2.3";
        QTest::newRow("numbers only") << 4 << 0 << 12 << QByteArray() << QByteArray() << QByteArray()
                                      << "Version: 4.0.12";
        // 65535 is the largest uint16_t, so the casts that store the version leave these numbers
        // whole; the markup row checks that the build text is shown as typed rather than rendered.
        QTest::newRow("largest numbers, markup shown as text")
            << 65535 << 65535 << 65535 << QByteArray("<b>bold</b>") << QByteArray(32, 'F') << QByteArray("x")
            << "Version: 65535.65535.65535";
    }

    void showsTheAnswerOnceReported()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, build);
        QFETCH(QByteArray, buildText);
        QFETCH(QByteArray, fpgaText);
        QFETCH(QByteArray, dspText);
        QFETCH(QString, version);
        tcUnitReports reports;
        tcVersionReporter reporter;
        // The reporter plays the main window; after its signal is handled, the test expects the
        // labels to hold the stored version.
        tcDeviceVersionDlg dialog(reports, &reporter, &tcVersionReporter::sig_recv_version);
        dialog.show();
        // The data columns are int and the fields uint16_t, so a row above 65535 would wrap; the
        // data stops at 65535.
        reports.setVersion(
            {uint16_t(major), uint16_t(minor), uint16_t(build), buildText, fpgaText, dspText});
        emit reporter.sig_recv_version();
        // Delivered queued: nothing changes before the event loop turns.
        QCOMPARE(labelText(&dialog, "labelVersion"), QStringLiteral("Querying version info..."));
        // One pass of the event loop delivers the queued signal; after it the version label shows
        // the numbers as major.minor.build.
        QCoreApplication::processEvents();
        QCOMPARE(labelText(&dialog, "labelVersion"), version);
        QCOMPARE(labelText(&dialog, "labelDSP"), QString::fromLatin1(dspText));
        QCOMPARE(labelText(&dialog, "labelFPGA"), QString::fromLatin1(fpgaText));
        QCOMPARE(labelText(&dialog, "labelBuild"), QString::fromLatin1(buildText));
        // The plain text format is what keeps "<b>bold</b>" from the third row visible as typed.
        QCOMPARE(parts::named<QLabel>(&dialog, "labelBuild")->textFormat(), Qt::PlainText);
    }

    void closeRejects()
    {
        tcUnitReports reports;
        tcDeviceVersionDlg dialog(reports);
        dialog.show();
        // Close must end the dialog as Rejected and hide it.
        parts::click(parts::named<QPushButton>(&dialog, "pushBtn_CLOSE"));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
    }

    void centresOverTheParentInsideTheScreen_data()
    {
        QTest::addColumn<QRect>("parentRect");
        QTest::addColumn<bool>("centredX");
        QTest::addColumn<bool>("centredY");
        QTest::newRow("room all around") << QRect(150, 120, 500, 360) << true << true;
        // The parent's centre is (59, 39); a dialog centred there would start left of and above
        // the 50-pixel margin, so the test expects it exactly 50 pixels from both edges.
        QTest::newRow("parent in the top-left corner") << QRect(0, 0, 120, 80) << false << false;
        // Only the x centre (49) is too near the edge; the y centre (349) leaves room, so the
        // dialog stays centred vertically.
        QTest::newRow("parent at the left edge") << QRect(0, 200, 100, 300) << false << true;
        QTest::newRow("parent at the top edge") << QRect(250, 0, 300, 60) << true << false;
    }

    void centresOverTheParentInsideTheScreen()
    {
        QFETCH(QRect, parentRect);
        QFETCH(bool, centredX);
        QFETCH(bool, centredY);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QWidget parent;
        // Rectangles in the data are relative to the primary screen, whose top-left need not be
        // (0, 0).
        parent.setGeometry(parentRect.translated(screen.topLeft()));
        tcUnitReports reports;
        tcDeviceVersionDlg dialog(reports, &parent);
        dialog.show();
        // The window system may draw a frame around the dialog: its corner is the frame's,
        // and its centre may lie off by the frame's width.
        const QRect placed = dialog.frameGeometry();
        // This is the width of the frame's left edge, or zero when the window system adds no
        // decoration.
        const int frame = dialog.geometry().left() - placed.left();
        const QPoint centre = parent.geometry().center();
        // The tolerance is the frame width plus one pixel for QRect::center rounding down on even
        // sizes.
        if (centredX)
            QVERIFY2(qAbs(placed.center().x() - centre.x()) <= frame + 1,
                     qPrintable(QString::number(placed.center().x())));
        else
            QCOMPARE(placed.left(), screen.left() + 50);
        if (centredY)
            QVERIFY2(qAbs(placed.center().y() - centre.y()) <= frame + 1,
                     qPrintable(QString::number(placed.center().y())));
        else
            QCOMPARE(placed.top(), screen.top() + 50);
        // Every row, centred or not, must keep the frame at least 50 pixels inside the screen's
        // left and top edges.
        QVERIFY(placed.left() >= screen.left() + 50);
        QVERIFY(placed.top() >= screen.top() + 50);
    }
};

QTEST_MAIN(tst_DeviceVersionDlg)
#include "tst_deviceversiondlg.moc"
