/*
 * Drives the preset view, difference and print commands against the real dialogs. Each test saves
 * the live parameter map as a preset in a temporary folder, queues a modal answer and calls
 * viewPresets, diffWithCurrent or printPresets. The answers copy what the modal window shows into
 * a tcShownTree or tcShownBox, then close it with Escape or OK so the call returns and the test
 * compares the copies. Print tests choose the PDF printer in the print dialog and read the written
 * file back as text lines through pdf_text. init builds the live map, the scope that lends it and
 * a shown parent widget; cleanup cancels pending answers and releases them in reverse order.
 */
#include "common/gui/preset_sheets.h"
#include "common/gui/presets_diff_dlg.h"
#include "common/gui/presets_view_dlg.h"

#include "presets/preset_file.h"

#include "model/model_scope.h"
#include "model/param_list.h"
#include "model/param_map.h"

#include "tests/dialog_parts.h"
#include "tests/modal_answer.h"
#include "tests/pdf_text.h"
#include "tests/presets/preset_fixture.h"
#include "tests/test_files.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// A snapshot of a tree dialog, taken inside the modal answer while the dialog still exists.
struct tcShownTree {
    QString title;
    QStringList headings;
    // The first three column texts of each top-level item, in tree order.
    QList<QStringList> rows;
    QList<QTreeWidgetItem> items; // copies: the dialog is gone when the test reads them
    QList<int> widths;
    bool alternating = false;
    // The dialog's centre in global coordinates, compared with the parent's centre.
    QPoint centre;
};

tcShownTree shownTree(QWidget* dialog, const char* treeName)
{
    tcShownTree shown;
    shown.title = dialog->windowTitle();
    // Mapped to global coordinates so it can be compared with the parent widget's centre.
    shown.centre = dialog->mapToGlobal(dialog->rect().center());
    const QTreeWidget* tree = parts::named<QTreeWidget>(dialog, treeName);
    // Without a tree of that name, only the title and centre are filled and the lists stay empty.
    if (tree == nullptr)
        return shown;
    for (int column = 0; column < tree->columnCount(); ++column) {
        shown.headings.append(tree->headerItem()->text(column));
        shown.widths.append(tree->columnWidth(column));
    }
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = tree->topLevelItem(i);
        // Only three columns are read, the count of columns both the view and the difference trees
        // show.
        shown.rows.append({item->text(0), item->text(1), item->text(2)});
        shown.items.append(*item);
    }
    shown.alternating = tree->alternatingRowColors();
    return shown;
}

// Answers the next modal window: notes its tree, then closes it as a user does.
void answerWithTree(tcShownTree* shown, const char* treeName)
{
    modal::answerNext([shown, treeName](QWidget* dialog) {
        *shown = shownTree(dialog, treeName);
        // Escape closes the dialog, so the modal loop of the command under test returns.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
}

// Answers the next print dialog as a user does: chooses printing to the PDF file pdf, then
// prints or cancels.
void answerPrintDialog(const QString& pdf, bool accept, bool* asked = nullptr)
{
    // Captures by value because the lambda runs later, when the print dialog opens.
    modal::answerNext([pdf, accept, asked](QWidget* widget) {
        auto* dialog = qobject_cast<QPrintDialog*>(widget);
        if (asked != nullptr)
            *asked = dialog != nullptr;
        auto* printers = parts::named<QComboBox>(widget, "printers");
        auto* fileName = parts::named<QLineEdit>(widget, "filename");
        auto* buttons = widget->findChild<QDialogButtonBox*>();
        // If the window is not a print dialog or lacks these children, it is closed so the command
        // can return; asked then tells the test whether a print dialog appeared.
        if (dialog == nullptr || printers == nullptr || fileName == nullptr || buttons == nullptr) {
            widget->close();
            return;
        }
        // Selects the first printer entry whose text contains PDF.
        printers->setCurrentIndex(printers->findText("PDF", Qt::MatchContains));
        parts::retype(fileName, pdf);
        if (accept)
            parts::click(buttons->button(QDialogButtonBox::Ok));
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
}

// Names of the rows whose first cell has any background brush; unmarked rows have none.
QStringList differingSettings(const tcShownTree& shown)
{
    QStringList settings;
    for (qsizetype i = 0; i < shown.rows.size(); ++i) {
        if (shown.items[i].background(0).style() != Qt::NoBrush)
            settings.append(shown.rows[i][0]);
    }
    return settings;
}

} // namespace

// The file list's View commands as the user sees them: the preset view, the difference with
// the current settings and the printouts, in the real dialogs.
class tst_PresetSheets : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void viewShowsThePreset();
    void failedFileIsReportedAndTheNextFollows_data();
    void failedFileIsReportedAndTheNextFollows();
    void presetSavedFromCurrentDiffersOnlyByName();
    void diffMarksChangedSettingsInDarkRed();
    void diffPrintsFromItsButton_data();
    void diffPrintsFromItsButton();
    void printTitlesWithThePathInTheLibrary();

private:
    QString savedLive(const QByteArray& name);

    // One temporary folder for the whole test object, so each test removes or overwrites the files
    // it reuses.
    QTemporaryDir m_dir;
    std::unique_ptr<tcParamMap> m_live;
    std::unique_ptr<tcModelScope> m_scope;
    std::unique_ptr<QWidget> m_parent;
};

void tst_PresetSheets::init()
{
    QVERIFY(m_dir.isValid());
    m_live = std::make_unique<tcParamMap>();
    tcModelObjects objects;
    objects.liveMap = m_live.get();
    // The scope lends the live map to the code under test while the test runs.
    m_scope = std::make_unique<tcModelScope>(objects);
    m_parent = std::make_unique<QWidget>();
    // A fixed geometry gives the dialogs a known centre to open over.
    m_parent->setGeometry(200, 150, 640, 480);
    m_parent->show();
}

void tst_PresetSheets::cleanup()
{
    modal::cancelPending();
    // The parent goes first, then the scope, then the map the scope lends.
    m_parent.reset();
    m_scope.reset();
    m_live.reset();
}

// The live settings saved as a preset of that name.
QString tst_PresetSheets::savedLive(const QByteArray& name)
{
    // A fresh header named name, written next to the other files as name plus .k7; for example,
    // Vocal One becomes Vocal One.k7 in the temporary folder.
    PRESET_HEADER header = PRESET_HEADER::fresh();
    header.setName(name);
    const QString path = m_dir.filePath(QString::fromLatin1(name) + ".k7");
    savePreset(header, *m_live, path);
    return path;
}

void tst_PresetSheets::viewShowsThePreset()
{
    m_live->setFloat(PARAM_COMP_THRESH, -30.0f, TO_GUI);
    m_live->setBool(PARAM_FILTER_IN, true, TO_GUI);
    const QString path = savedLive("Vocal One");
    // The expected values start as the defaults, and the two entries set above are changed, so the
    // CRC computed from them must equal the checksum the saved file shows.
    std::array<fixture::tcValue, std::size(fixture::DEFAULT_VALUES)> values;
    std::copy(std::begin(fixture::DEFAULT_VALUES), std::end(fixture::DEFAULT_VALUES), values.begin());
    values[2].value = 1;      // Filter In
    values[26].value = -30.0f; // Comp Thresh

    tcShownTree shown;
    answerWithTree(&shown, "view_tree");
    viewPresets(m_parent.get(), {path});

    QCOMPARE(shown.title, QString("Preset View"));
    QCOMPARE(shown.headings, QStringList({"Setting", "Value", ""}));
    QCOMPARE(shown.widths[0], 110);
    // 34 rows: the header rows Name, Num IDs and CRC, then the settings.
    QCOMPARE(shown.rows.size(), 34);
    QCOMPARE(shown.rows[0], QStringList({"Name", "Vocal One", ""}));
    QCOMPARE(shown.rows[1], QStringList({"Num IDs", "30", ""}));
    // The CRC row shows the checksum as eight upper-case hex digits.
    QCOMPARE(shown.rows[2], QStringList({"CRC", QString::asprintf("%08X", fixture::settingsCrc(values)), ""}));
    QCOMPARE(shown.rows[5], QStringList({"Filter In", "IN      ", ""}));
    QCOMPARE(shown.rows[16], QStringList({"EQ Pre DYN", "EQ-->DYN", ""}));
    QCOMPARE(shown.rows[29], QStringList({"Comp Thresh", "-30.0 FS", ""}));
    // Opened centred over the widget it was opened from.
    QCOMPARE(shown.centre, m_parent->mapToGlobal(m_parent->rect().center()));
}

void tst_PresetSheets::failedFileIsReportedAndTheNextFollows_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("badBytes"); // none: the file is missing
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("nextWindow");

    // The same layout as a preset file, but with a lower-case header line, which the loader
    // reports as an invalid file type.
    const QByteArray lowerCase = "k7 preset file:Vocal: \r\n2100:+12.00\r\n";
    // Each command gets two bad files: wrong content, and no file at all.
    for (const char* command : {"view", "diff", "print"}) {
        // The class of the window the good file opens after the error box is dismissed.
        const QString next = QString(command) == "view"   ? "CPresetsViewDlg"
                           : QString(command) == "diff" ? "tcPresetsDiffDlg"
                                                        : "QPrintDialog";
        QTest::addRow("%s: not a preset file", command)
            << command << lowerCase << "Error taking preset:\nInvalid File Type" << next;
        QTest::addRow("%s: missing file", command)
            << command << QByteArray() << "Error taking preset:\nUnknown Error" << next;
    }
}

void tst_PresetSheets::failedFileIsReportedAndTheNextFollows()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, badBytes);
    QFETCH(QString, message);
    QFETCH(QString, nextWindow);

    const QString bad = m_dir.filePath("bad.k7");
    // Removed first, so the missing-file row does not find a file left by an earlier row.
    QFile::remove(bad);
    if (!badBytes.isEmpty())
        QVERIFY(test_files::writeFile(bad, badBytes));
    const QString good = savedLive("Good");

    modal::tcShownBox box;
    QString next;
    // The error box comes first. Before pressing its OK, the answer queues a second answer for the
    // window the good file opens next, which records that window's class and closes it.
    modal::answerNext([&box, &next](QWidget* widget) {
        auto* messageBox = qobject_cast<QMessageBox*>(widget);
        QVERIFY(messageBox != nullptr);
        box = {true, messageBox->windowTitle(), messageBox->text()};
        modal::answerNext([&next](QWidget* dialog) {
            next = QString::fromLatin1(dialog->metaObject()->className());
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        messageBox->button(QMessageBox::Ok)->click();
    });
    if (command == "view")
        viewPresets(m_parent.get(), {bad, good});
    else if (command == "diff")
        diffWithCurrent(m_parent.get(), {bad, good});
    else
        printPresets(m_parent.get(), {bad, good}, m_dir.path());

    QVERIFY(box.shown);
    QCOMPARE(box.title, QString("Error"));
    QCOMPARE(box.text, message);
    QCOMPARE(next, nextWindow);
}

void tst_PresetSheets::presetSavedFromCurrentDiffersOnlyByName()
{
    // A negative gain shows with a space after the minus sign, as - 0.5 dB.
    m_live->setFloat(PARAM_OUT_GAIN, -0.5f, TO_GUI);
    const QString path = savedLive("Studio A");

    tcShownTree shown;
    answerWithTree(&shown, "diff_tree");
    diffWithCurrent(m_parent.get(), {path});

    QCOMPARE(shown.title, QString("Preset Difference"));
    QCOMPARE(shown.headings, QStringList({"Setting", "Current", "Studio A"}));
    QCOMPARE(shown.widths.mid(0, 2), QList<int>({110, 100}));
    QVERIFY(shown.alternating);
    QCOMPARE(shown.rows.size(), 34);
    // The current settings have no name, so Name is the only row that differs.
    QCOMPARE(shown.rows[0], QStringList({"Name", "", "Studio A"}));
    QCOMPARE(shown.rows[1], QStringList({"Num Parameters", "30", "30"}));
    // The CRC cells match because both sides hold the same values.
    QCOMPARE(shown.rows[2][1], shown.rows[2][2]);
    QCOMPARE(shown.rows[33], QStringList({"Out Gain", "- 0.5 dB", "- 0.5 dB"}));
    QCOMPARE(differingSettings(shown), QStringList({"Name"}));
    QCOMPARE(shown.centre, m_parent->mapToGlobal(m_parent->rect().center()));
}

void tst_PresetSheets::diffMarksChangedSettingsInDarkRed()
{
    const QString path = savedLive("Studio A");
    m_live->setFloat(PARAM_IN_GAIN, 12.0f, TO_GUI);
    m_live->setBool(PARAM_COMP_IN, true, TO_GUI);

    tcShownTree shown;
    answerWithTree(&shown, "diff_tree");
    diffWithCurrent(m_parent.get(), {path});

    // In Gain has a checksum of its own: the CRC row (checksum 0) follows Comp In only.
    QCOMPARE(differingSettings(shown), QStringList({"Name", "CRC", "In Gain", "Comp In"}));
    // The preset column shows the value saved before In Gain was raised to +12.0 dB.
    QCOMPARE(shown.rows[3], QStringList({"In Gain", "+12.0 dB", "+20.0 dB"}));
    for (qsizetype i = 0; i < shown.rows.size(); ++i) {
        const bool marked = differingSettings(shown).contains(shown.rows[i][0]);
        for (int column = 0; column < 3; ++column) {
            const QTreeWidgetItem& item = shown.items[i];
            // Marked rows have a dark red background and white text in all three columns; unmarked
            // rows have neither.
            QCOMPARE(item.background(column).color() == QColor(192, 0, 0), marked);
            QCOMPARE(item.foreground(column).color() == QColor(Qt::white), marked);
        }
    }
}

void tst_PresetSheets::diffPrintsFromItsButton_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("printed") << true;
    QTest::newRow("print dialog cancelled") << false;
}

void tst_PresetSheets::diffPrintsFromItsButton()
{
    QFETCH(bool, accept);
    // Fails with the MISSING message when the PDF text reader cannot run.
    QVERIFY2(pdf_text::available(), pdf_text::MISSING);
    const QString path = savedLive("Studio A");
    m_live->setBool(PARAM_COMP_IN, true, TO_GUI);
    const QString pdf = m_dir.filePath("difference.pdf");
    QFile::remove(pdf);

    bool asked = false;
    QString buttonText;
    // The difference dialog's answer queues the print dialog's answer before clicking Print,
    // because the print dialog opens modally from inside that click. Escape then closes the
    // difference dialog.
    modal::answerNext([&](QWidget* dialog) {
        auto* print = parts::named<QPushButton>(dialog, "print_btn");
        QVERIFY(print != nullptr);
        buttonText = print->text();
        answerPrintDialog(pdf, accept, &asked);
        parts::click(print);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    diffWithCurrent(m_parent.get(), {path});

    QCOMPARE(buttonText, QString("Print..."));
    QVERIFY(asked);
    // A cancelled print dialog writes no file.
    QCOMPARE(QFile::exists(pdf), accept);
    if (!accept)
        return;
    const QStringList pages = pdf_text::pages(pdf);
    QCOMPARE(pages.size(), 1);
    const QStringList lines = pdf_text::lines(pages[0]);
    // 35 lines: the page heading, then one line for each of the 34 rows.
    QCOMPARE(lines.size(), 35);
    QVERIFY2(lines[0].contains(QRegularExpression("^\\s*Differences\\s+Kaldra K7\\s+Page 1$")), qPrintable(lines[0]));
    QStringList marked;
    for (const QString& line : lines.mid(1)) {
        // A marked line starts with ** and a space; the setting name runs up to the first double
        // space.
        if (line.startsWith("** "))
            marked.append(line.mid(3).section("  ", 0, 0));
    }
    QCOMPARE(marked, QStringList({"Name", "CRC", "Comp In"}));
    QVERIFY2(lines[1].contains(QRegularExpression("^\\*\\* Name\\s+Studio A$")), qPrintable(lines[1]));
    // Out Gain was left at 0.0 dB on both sides, and its line is unmarked, indented by three
    // spaces.
    QVERIFY2(lines.last().contains(QRegularExpression("^   Out Gain\\s+0\\.0 dB\\s+0\\.0 dB$")), qPrintable(lines.last()));
}

void tst_PresetSheets::printTitlesWithThePathInTheLibrary()
{
    QVERIFY2(pdf_text::available(), pdf_text::MISSING);
    const QString presets = m_dir.filePath("presets");
    // The preset sits under presets/favorites/Vocals, so the heading shows its path relative to
    // the presets root, /favorites/Vocals/Voice.k7.
    const QString path = presets + "/favorites/Vocals/Voice.k7";
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    m_live->setFloat(PARAM_COMP_THRESH, -30.0f, TO_GUI);
    // Saved in the temporary folder first, then moved into the library.
    QVERIFY(QFile::rename(savedLive("Voice"), path));
    const QString pdf = m_dir.filePath("preset.pdf");

    answerPrintDialog(pdf, true);
    printPresets(m_parent.get(), {path}, presets);

    const QStringList pages = pdf_text::pages(pdf);
    QCOMPARE(pages.size(), 1);
    const QStringList lines = pdf_text::lines(pages[0]);
    // The page heading plus 31 setting lines; lines[1] is In Gain, so no Name, Num IDs or CRC line
    // is printed.
    QCOMPARE(lines.size(), 32);
    QVERIFY2(lines[0].contains(QRegularExpression("^\\s*/favorites/Vocals/Voice.k7\\s+Kaldra K7\\s+Page 1$")),
             qPrintable(lines[0]));
    QVERIFY2(lines[1].contains(QRegularExpression("^\\s+In Gain\\s+\\+20\\.0 dB$")), qPrintable(lines[1]));
    QVERIFY2(lines[27].contains(QRegularExpression("^\\s+Comp Thresh\\s+-30\\.0 FS$")), qPrintable(lines[27]));
    QVERIFY2(lines[31].contains(QRegularExpression("^\\s+Out Gain\\s+0\\.0 dB$")), qPrintable(lines[31]));
    // Names start in one column; values are right-aligned, so values without trailing spaces
    // end in one column.
    for (const QString& line : lines.mid(1))
        QCOMPARE(line.indexOf(QRegularExpression("\\S")), lines[1].indexOf(QRegularExpression("\\S")));
    // Equal line lengths for values of different widths show that the values are right-aligned.
    QCOMPARE(lines[27].size(), lines[1].size());
    QCOMPARE(lines[31].size(), lines[1].size());
}

QTEST_MAIN(tst_PresetSheets)
#include "tst_preset_sheets.moc"
