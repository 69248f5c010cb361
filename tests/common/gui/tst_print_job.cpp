/*
 * Tests the page printer behind the preset printouts. expandTabs is checked alone against tables
 * of tab stops. The printing tests first call printToPdf, so that output goes to a small PDF in a
 * temporary folder, and then read its text back through pdf_text. They fail when no text extractor
 * is available. Jobs live inside a block, so the job is finished before its PDF is read. The print
 * dialog that begin opens is answered through the modal helpers.
 */
#include "common/gui/preset_printout.h"
#include "common/gui/print_job.h"

#include "tests/modal_answer.h"
#include "tests/pdf_text.h"

#include <QFile>
#include <QPageSize>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A difference of sixty parameters; every third row differs.
QList<tcPresetRow> sixtyRows()
{
    QList<tcPresetRow> rows;
    // Names are padded to two digits (Setting 01 to Setting 60) with values aN and bN. Rows 3, 6,
    // 9 and so on are flagged as differing.
    for (int i = 1; i <= 60; ++i)
        rows.append({QByteArray("Setting ") + QByteArray::number(i).rightJustified(2, '0'),
                     "a" + QByteArray::number(i), "b" + QByteArray::number(i), i % 3 == 0});
    return rows;
}

} // namespace

// The page printer behind the preset printouts: tab stops, page headings on every page, and
// the print dialog that starts a job.
class tst_PrintJob : public QObject {
    Q_OBJECT

private slots:
    void init();
    void expandTabs_data();
    void expandTabs();
    void differenceRunsOntoSecondPage();
    void cancelledDialogPrintsNothing();
    void acceptedDialogPrints();

private:
    void printToPdf(tcPrintJob& job);

    QTemporaryDir m_dir;
    QString m_pdf;
};

void tst_PrintJob::init()
{
    QVERIFY(m_dir.isValid());
    m_pdf = m_dir.filePath("sheet.pdf");
    // Removes any file left by an earlier test, so the check in cancelledDialogPrintsNothing that
    // no file exists means something.
    QFile::remove(m_pdf);
}

void tst_PrintJob::printToPdf(tcPrintJob& job)
{
    job.printer().setOutputFormat(QPrinter::PdfFormat);
    job.printer().setOutputFileName(m_pdf);
    // The small A5 page makes sixty lines run onto a second page.
    job.printer().setPageSize(QPageSize(QPageSize::A5));
}

void tst_PrintJob::expandTabs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("stops");
    QTest::addColumn<QString>("expanded");

    // The stops used for difference rows: the name pads to column 30, the first value to 37 and
    // the second to 50.
    const QList<int> difference{30, 37, 50};
    QTest::newRow("no tab") << "** Name" << difference << "** Name";
    QTest::newRow("difference row")
        << "** In Gain\t\t+12.0 dB\t+20.0 dB" << difference
        << "** In Gain" + QString(20, ' ') + QString(7, ' ') + "+12.0 dB" + QString(5, ' ') + "+20.0 dB";
    QTest::newRow("empty columns") << "\t\t\tx" << difference << QString(50, ' ') + "x";
    // The text before the tab is 40 characters, already past stop 30, so that tab adds nothing.
    QTest::newRow("stop already passed")
        << "   A setting name far longer than thirty\tx" << difference
        << "   A setting name far longer than thirtyx";
    QTest::newRow("tab exactly at its stop") << "abc\tx" << QList<int>{3} << "abcx";
    QTest::newRow("beyond the stops: 8 times the tab's index")
        << "a\tb\tc\td" << QList<int>{4} << "a   b" + QString(3, ' ') + "c" + QString(7, ' ') + "d";
    QTest::newRow("no stops: first tab adds nothing") << "ab\tc" << QList<int>() << "abc";
}

void tst_PrintJob::expandTabs()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, stops);
    QFETCH(QString, expanded);

    QCOMPARE(tcPrintJob::expandTabs(text, stops), expanded);
}

void tst_PrintJob::differenceRunsOntoSecondPage()
{
    QVERIFY2(pdf_text::available(), pdf_text::MISSING);
    {
        tcPrintJob job;
        printToPdf(job);
        // The two-argument begin shows no dialog and returns 0 once the job has started.
        QCOMPARE(job.begin("Kaldra K7", "Differences"), 0);
        addDifferenceLines(job, sixtyRows());
        QCOMPARE(job.pageNumber(), 2);
        job.end();
        QVERIFY(!job.isActive());
    }
    const QStringList pages = pdf_text::pages(m_pdf);
    QCOMPARE(pages.size(), 2);

    QStringList printed;
    for (int page = 0; page < pages.size(); ++page) {
        const QStringList lines = pdf_text::lines(pages[page]);
        QVERIFY(!lines.isEmpty());
        // Each page opens with a heading of the job's two strings and its page number.
        const QRegularExpression heading(QStringLiteral("^\\s*Differences\\s+Kaldra K7\\s+Page %1\\s*$").arg(page + 1));
        QVERIFY2(heading.match(lines[0]).hasMatch(), qPrintable(lines[0]));
        printed += lines.mid(1);
    }
    QCOMPARE(printed.size(), 60);
    const QRegularExpression row(QStringLiteral("^(\\*\\*|  ) Setting (\\d\\d)(\\s+)a(\\d+)(\\s+)b(\\d+)$"));
    // The columns of a and b in the first line are the reference for every later line.
    const qsizetype sideA = printed[0].indexOf(u'a');
    const qsizetype sideB = printed[0].indexOf(u'b');
    for (int i = 0; i < printed.size(); ++i) {
        const QRegularExpressionMatch match = row.match(printed[i]);
        QVERIFY2(match.hasMatch(), qPrintable(printed[i]));
        const int number = i + 1;
        QCOMPARE(match.captured(1), QString(number % 3 == 0 ? "**" : "  "));
        QCOMPARE(match.captured(2).toInt(), number);
        QCOMPARE(match.captured(4).toInt(), number);
        QCOMPARE(match.captured(6).toInt(), number);
        // Both sides stand at their tab stops: the same column on every line.
        QCOMPARE(printed[i].indexOf(u'a'), sideA);
        QCOMPARE(printed[i].indexOf(u'b'), sideB);
    }
    // The a column lies more than one place after the g of "Setting", so padding separates the
    // name from the values.
    QVERIFY(sideA > printed[0].indexOf(u'g') + 1);
}

void tst_PrintJob::cancelledDialogPrintsNothing()
{
    tcPrintJob job;
    printToPdf(job);
    bool asked = false;
    modal::answerNext([&asked](QWidget* widget) {
        asked = qobject_cast<QPrintDialog*>(widget) != nullptr;
        QTest::keyClick(widget, Qt::Key_Escape);
    });
    // With a dialog parent given, begin asks first and returns -1 when the dialog is cancelled.
    QCOMPARE(job.begin("Kaldra K7", "Differences", nullptr), -1);
    QVERIFY(asked);
    QVERIFY(!job.isActive());
    // Lines added and end called after a refused begin produce no file.
    job.addLine("never printed");
    job.end();
    QVERIFY(!QFile::exists(m_pdf));
}

void tst_PrintJob::acceptedDialogPrints()
{
    QVERIFY2(pdf_text::available(), pdf_text::MISSING);
    {
        tcPrintJob job;
        printToPdf(job);
        modal::answerNext([](QWidget* widget) { qobject_cast<QDialog*>(widget)->accept(); });
        QCOMPARE(job.begin("Kaldra K7", "/favorites/Vocals/Voice.k7", nullptr), 0);
        QVERIFY(job.isActive());
        // The document name joins the two strings with " - ".
        QCOMPARE(job.printer().docName(), QString("Kaldra K7 - /favorites/Vocals/Voice.k7"));
        job.addLine("one line");
    }
    const QStringList pages = pdf_text::pages(m_pdf);
    QCOMPARE(pages.size(), 1);
    const QStringList lines = pdf_text::lines(pages[0]);
    // The page holds exactly the heading and the one added line.
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].contains(QRegularExpression("^\\s*/favorites/Vocals/Voice.k7\\s+Kaldra K7\\s+Page 1$")),
             qPrintable(lines[0]));
    QCOMPARE(lines[1].trimmed(), QString("one line"));
}

QTEST_MAIN(tst_PrintJob)
#include "tst_print_job.moc"
