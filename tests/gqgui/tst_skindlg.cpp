/*
 * Tests tcSkinDlg, the skin chooser that lists either skin folders or packed ".skin" files from a
 * skins folder. It enables its buttons according to flags and mode, returns the picked name and
 * whether it is packed, and packs or unpacks the picked skin. Each test works in a fresh
 * tcChooserFixture, a temporary folder that is the working folder while the fixture lives, so the
 * packer copied there and its results log sit beside "skins". Packed skins are built with the same
 * header and entry writers the packer uses. tcBoxAnswers answers the message boxes the dialog
 * opens, in turn, and records each title and text for comparison.
 */
#include "gqgui/skin_dlg.h"
#include "gqgui/skin_pack.h"
#include "tests/test_files.h"
#include "tests/modal_answer.h"

#include <QBuffer>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <utility>

namespace {
using tcPackedEntries = QList<std::pair<QByteArray, QByteArray>>;

// The question Pack shows for "Studio", in the "title|text" form that clickAnswering returns.
const QString PACK_QUESTION = QStringLiteral("Pack Skin|Are you sure\nYou will overwrite your existing \"Studio.skin\" file.");
const QString UNPACK_QUESTION = QStringLiteral("UnPack Skin|Are you sure\nYou will overwrite your existing \"Studio\" folder.");

// A packed skin built with the packer's own writers.
QByteArray packedSkin(const tcPackedEntries& entries)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    // The header is written once, before any entry, so an empty entry list yields just the header.
    writeSkinPackHeader(out);
    for (const auto& [name, data] : entries) {
        // QBuffer needs a non-const byte array, so each entry's data is copied before it is opened
        // for reading.
        QByteArray copy = data;
        QBuffer contents(&copy);
        contents.open(QIODevice::ReadOnly);
        writeSkinPackEntry(out, name, contents);
    }
    return bytes;
}


QListWidget* listOf(const tcSkinDlg& dialog)
{
    // Looked up by object name; null if the form has no list by that name.
    return dialog.findChild<QListWidget*>(QStringLiteral("listWidget"));
}

QPushButton* buttonOf(const tcSkinDlg& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(QLatin1String(name));
}

QStringList listed(const tcSkinDlg& dialog)
{
    // Entries are read in the order the list shows them, which the tests compare as the dialog's
    // sorted listing.
    QStringList names;
    for (int row = 0; row < listOf(dialog)->count(); ++row)
        names.append(listOf(dialog)->item(row)->text());
    return names;
}

void click(const tcSkinDlg& dialog, const char* button)
{
    QTest::mouseClick(buttonOf(dialog, button), Qt::LeftButton);
}

// Clicks (or double-clicks) the list entry of that name; false when it is not listed.
bool pick(const tcSkinDlg& dialog, const QString& name, bool doubleClick = false)
{
    QListWidget* list = listOf(dialog);
    const QList<QListWidgetItem*> items = list->findItems(name, Qt::MatchExactly);
    // No match and more than one exact match both return false, so a test cannot silently click
    // the wrong one of two equal names.
    if (items.size() != 1)
        return false;
    // The click goes to the viewport at the item's centre, the widget that takes the list's mouse
    // input.
    const QPoint at = list->visualItemRect(items.first()).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    // The window system reports a double click as a click followed by the double click.
    if (doubleClick)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    return true;
}

// Answers the message boxes that open one after another with the given buttons and notes
// what each showed. Answers still waiting when it goes are dropped, so an expected box
// that never came cannot answer a later test's box.
class tcBoxAnswers
{
public:
    explicit tcBoxAnswers(QList<QMessageBox::StandardButton> buttons)
        : m_before(pendingAnswers()), m_buttons(std::move(buttons)), m_shown(m_buttons.size())
    {
        // Only the first answer is queued here; each answer queues the next once its own box has
        // appeared.
        answer(0);
    }
    ~tcBoxAnswers()
    {
        // Any direct-child timer of qApp that was not there at construction counts as an answer
        // still waiting, and is deleted so it cannot fire on a later test's box.
        for (QTimer* timer : pendingAnswers())
            if (!m_before.contains(timer))
                delete timer;
    }
    tcBoxAnswers(const tcBoxAnswers&) = delete;
    tcBoxAnswers& operator=(const tcBoxAnswers&) = delete;

    const QList<modal::tcShownBox>& shown() const { return m_shown; }

private:
    static QList<QTimer*> pendingAnswers() { return qApp->findChildren<QTimer*>(Qt::FindDirectChildrenOnly); }

    void answer(qsizetype i)
    {
        // Past the last button nothing more is queued, and any further box goes unanswered.
        if (i >= m_buttons.size())
            return;
        modal::answerNext([this, i](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            // If the next modal widget is not a message box, the answer is used up without
            // recording anything, and its entry keeps the default state that reads as not shown.
            if (!box)
                return;
            m_shown[i] = {true, box->windowTitle(), box->text()};
            // Set up while this box is still the modal one, so the next answer skips it.
            answer(i + 1);
            // A box without the requested button is rejected instead, so a wrong answer list still
            // closes it rather than leaving the test blocked.
            if (QAbstractButton* button = box->button(m_buttons[i]))
                button->click();
            else
                box->reject();
        });
    }

    QList<QTimer*> m_before;
    QList<QMessageBox::StandardButton> m_buttons;
    // One entry per expected box, in order; entries for boxes that never appeared keep their
    // default and report shown as false.
    QList<modal::tcShownBox> m_shown;
};

// Clicks the button and answers the boxes it opens in turn; "title|text" of each box
// shown, in order.
QStringList clickAnswering(const tcSkinDlg& dialog, const char* button, QList<QMessageBox::StandardButton> answers)
{
    // Constructed before the click, so the first answer is already waiting when the click opens a
    // modal box.
    tcBoxAnswers boxes(std::move(answers));
    click(dialog, button);
    QStringList shown;
    // Only boxes that appeared are listed, so an unused answer at the end changes nothing; a box
    // with an empty title gives strings such as "|Error".
    for (const modal::tcShownBox& box : boxes.shown())
        if (box.shown)
            shown.append(box.title + QLatin1Char('|') + box.text);
    return shown;
}

// A temporary working folder holding the skins folder "skins"; the working folder of the
// test while it lives.
struct tcChooserFixture
{
    // Declared first, so it is destroyed last, after the dialog is gone and the working folder has
    // been restored.
    QTemporaryDir top;
    // Initialised from top, which its earlier declaration makes ready first.
    QString skins = top.filePath(QStringLiteral("skins"));
    // Captured before the constructor changes the working folder.
    QString previous = QDir::currentPath();
    std::unique_ptr<tcSkinDlg> dialog;

    tcChooserFixture()
    {
        QDir().mkpath(skins);
        // The packer and its results file are looked for relative to this folder, beside "skins".
        QDir::setCurrent(top.path());
    }
    ~tcChooserFixture()
    {
        // The dialog is destroyed while the temporary folder still exists, and the old working
        // folder is restored before top removes it.
        dialog.reset();
        QDir::setCurrent(previous);
    }
    tcChooserFixture(const tcChooserFixture&) = delete;
    tcChooserFixture& operator=(const tcChooserFixture&) = delete;

    QString skin(const QString& relative) const { return QDir(skins).filePath(relative); }
    QString results() const { return top.filePath(QStringLiteral("skin_packer_results.txt")); }

    // Shows the chooser offscreen and picks the entry named, if one is; false when the
    // window did not show or the entry is not listed.
    bool open(int flags, bool filesMode, const QString& picked = QString())
    {
        dialog = std::make_unique<tcSkinDlg>(skins, flags, filesMode);
        dialog->show();
        // No pick is tried if the window never became exposed, and an empty name skips picking.
        return QTest::qWaitForWindowExposed(dialog.get()) && (picked.isEmpty() || pick(*dialog, picked));
    }

    // Copies the built packer into the working folder.
    bool installPacker() const
    {
#ifdef SKINPACKER_PATH
        const QString source = QStringLiteral(SKINPACKER_PATH);
        const QString target = top.filePath(skinPackerProgram());
        // Permissions are copied too, so the copy can be run the same way the source can.
        return QFile::copy(source, target) && QFile::setPermissions(target, QFile::permissions(source));
#else
        // Without the packer's build path nothing is copied, and the tests that need the packer
        // skip.
        return false;
#endif
    }

    // Skin folders, packed skins, and things that are neither.
    void fillSkins() const
    {
        // "bundle.skin" is a folder, so it is listed only among folders; ".hidden" is listed in
        // neither mode.
        for (const char* folder : {"Studio", "compact", "Alpha", "bundle.skin", ".hidden"})
            QDir(skins).mkpath(QLatin1String(folder));
        test_files::writeFile(skin(QStringLiteral("Studio/skin.xml")), "<skin/>\n");
        for (const char* file : {"Studio.skin", "default.skin"})
            test_files::writeFile(skin(QLatin1String(file)), packedSkin({{"skin.xml", "<skin/>\n"}}));
        // None of these count as packed skins: "notes.txt", "OLD.SKIN" in capitals and
        // "Alpha.skin.bak".
        for (const char* file : {"notes.txt", "OLD.SKIN", "Alpha.skin.bak"})
            test_files::writeFile(skin(QLatin1String(file)), "x");
    }
};
}

class tst_SkinDlg : public QObject
{
    Q_OBJECT

private slots:
    void formAndFlags_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("filesMode");
        QTest::addColumn<QList<bool>>("enabled");  // Show Folders, Show Files, Un-Pack, Pack
        QTest::newRow("choose only, folders") << 1 << false << QList<bool>{true, true, false, false};
        QTest::newRow("choose only, files") << 1 << true << QList<bool>{true, true, false, false};
        // With every flag set, Pack is enabled only among folders and Un-Pack only among files.
        QTest::newRow("all, folders") << 15 << false << QList<bool>{true, true, false, true};
        QTest::newRow("all, files") << 15 << true << QList<bool>{true, true, true, false};
        // A pack-only chooser also disables both mode buttons, so it stays in the mode it opened
        // in.
        QTest::newRow("pack only") << 2 << false << QList<bool>{false, false, false, true};
        QTest::newRow("un-pack only") << 4 << true << QList<bool>{false, false, true, false};
    }

    void formAndFlags()
    {
        QFETCH(int, flags);
        QFETCH(bool, filesMode);
        QFETCH(QList<bool>, enabled);
        tcChooserFixture f;
        tcSkinDlg dialog(f.skins, flags, filesMode);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Choose Skin"));
        // The title bar carries no context-help button.
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        QVERIFY(listOf(dialog));
        const QList<std::pair<const char*, QString>> buttons{
            {"okButton", "Ok"},           {"cancelButton", "Cancel"}, {"folderButton", "Show Folders"},
            {"fileButton", "Show Files"}, {"unpackButton", "Un-Pack"}, {"packButton", "Pack"}};
        for (const auto& [name, text] : buttons) {
            QVERIFY2(buttonOf(dialog, name), name);
            QCOMPARE(buttonOf(dialog, name)->text(), text);
        }
        QCOMPARE((QList<bool>{buttonOf(dialog, "folderButton")->isEnabled(), buttonOf(dialog, "fileButton")->isEnabled(),
                              buttonOf(dialog, "unpackButton")->isEnabled(), buttonOf(dialog, "packButton")->isEnabled()}),
                 enabled);
    }

    void listing_data()
    {
        QTest::addColumn<bool>("filesMode");
        QTest::addColumn<QStringList>("names");
        // Folders come in case-insensitive order, with "bundle.skin" listed as a plain folder and
        // ".hidden" left out.
        QTest::newRow("folders") << false << QStringList{"Alpha", "bundle.skin", "compact", "Studio"};
        // Only files ending in lower-case ".skin" are listed, with the suffix dropped; the folder
        // "bundle.skin" is not a file.
        QTest::newRow("files, without .skin") << true << QStringList{"default", "Studio"};
    }

    void listing()
    {
        QFETCH(bool, filesMode);
        QFETCH(QStringList, names);
        tcChooserFixture f;
        f.fillSkins();
        tcSkinDlg dialog(f.skins, tcSkinDlg::ALL, filesMode);
        QCOMPARE(dialog.filesMode(), filesMode);
        QCOMPARE(listed(dialog), names);
    }

    void switchingModeRefills()
    {
        tcChooserFixture f;
        f.fillSkins();
        QVERIFY(f.open(tcSkinDlg::MODE_BUTTONS, false, QStringLiteral("Studio")));
        const tcSkinDlg& dialog = *f.dialog;
        click(dialog, "fileButton");
        QVERIFY(dialog.filesMode());
        QCOMPARE(listed(dialog), QStringList({"default", "Studio"}));
        // The folder picked before is no choice among the files.
        click(dialog, "okButton");
        QVERIFY(dialog.isVisible());

        // Both are created after the dialog opened, so each mode switch must read the skins folder
        // again rather than reuse an earlier listing.
        QVERIFY(QDir(f.skins).mkdir(QStringLiteral("Newer")));
        QVERIFY(test_files::writeFile(f.skin(QStringLiteral("New.skin")), packedSkin({})));
        click(dialog, "folderButton");
        QVERIFY(!dialog.filesMode());
        QCOMPARE(listed(dialog), QStringList({"Alpha", "bundle.skin", "compact", "Newer", "Studio"}));
        click(dialog, "fileButton");
        QCOMPARE(listed(dialog), QStringList({"default", "New", "Studio"}));
    }

    void okWithoutAPickStaysOpen_data()
    {
        QTest::addColumn<bool>("withSkins");
        QTest::addColumn<bool>("focusFirst");
        // With an empty skins folder the list is empty, so Ok has nothing to choose.
        QTest::newRow("empty skins folder") << false << false;
        QTest::newRow("nothing picked") << true << false;
        QTest::newRow("first entry only focused") << true << true;
    }

    void okWithoutAPickStaysOpen()
    {
        QFETCH(bool, withSkins);
        QFETCH(bool, focusFirst);
        tcChooserFixture f;
        if (withSkins)
            f.fillSkins();
        QVERIFY(f.open(tcSkinDlg::ALL, false));
        if (focusFirst)
            listOf(*f.dialog)->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        click(*f.dialog, "okButton");
        QVERIFY(f.dialog->isVisible());
        // Ok without a pick neither closes nor accepts the dialog, and no name is chosen.
        QCOMPARE(f.dialog->result(), int(QDialog::Rejected));
        QCOMPARE(f.dialog->chosenName(), QString());
    }

    void closingReturnsNameAndKind_data()
    {
        QTest::addColumn<bool>("startInFiles");
        QTest::addColumn<QByteArray>("modeButton");  // clicked before picking; empty for none
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("close");  // a button, or empty for a double-click on the entry
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("packed");
        const int ok = QDialog::Accepted;
        QTest::newRow("folder") << false << QByteArray() << "Studio" << QByteArray("okButton") << ok << false;
        // Starting among files, "Studio" names "Studio.skin", so the same name comes back with
        // packed true.
        QTest::newRow("file") << true << QByteArray() << "Studio" << QByteArray("okButton") << ok << true;
        QTest::newRow("file after Show Files")
            << false << QByteArray("fileButton") << "default" << QByteArray("okButton") << ok << true;
        QTest::newRow("folder after Show Folders")
            << true << QByteArray("folderButton") << "compact" << QByteArray("okButton") << ok << false;
        QTest::newRow("double-click on a folder") << false << QByteArray() << "Alpha" << QByteArray() << ok << false;
        QTest::newRow("double-click on a file") << true << QByteArray() << "default" << QByteArray() << ok << true;
        QTest::newRow("cancel") << false << QByteArray() << "" << QByteArray("cancelButton")
                                << int(QDialog::Rejected) << false;
    }

    void closingReturnsNameAndKind()
    {
        QFETCH(bool, startInFiles);
        QFETCH(QByteArray, modeButton);
        QFETCH(QString, name);
        QFETCH(QByteArray, close);
        QFETCH(int, result);
        QFETCH(bool, packed);
        tcChooserFixture f;
        f.fillSkins();
        QVERIFY(f.open(tcSkinDlg::MODE_BUTTONS, startInFiles));
        const tcSkinDlg& dialog = *f.dialog;
        if (!modeButton.isEmpty())
            click(dialog, modeButton.constData());
        // For the cancel row "Studio" is picked first, which shows that Cancel drops a choice
        // already made; rows with an empty close button double-click the entry instead.
        QVERIFY(pick(dialog, result == QDialog::Accepted ? name : QStringLiteral("Studio"), close.isEmpty()));
        if (!close.isEmpty())
            click(dialog, close.constData());
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), result);
        QCOMPARE(dialog.chosenName(), name);
        // Packed follows the mode in force when the choice was made, not the mode the dialog
        // opened in.
        QCOMPARE(dialog.chosenPacked(), packed);
    }

    void packThatWritesNothing_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("withPacker");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QByteArray>("log");  // what the packer's log holds; empty: no log
        const QString question = QStringLiteral("Pack Skin|Are you sure\nYou will overwrite your existing \"%1.skin\" file.");
        // Answering No ends the action at the question: one box, no packer run, no log.
        QTest::newRow("answered No") << "Studio" << true << int(QMessageBox::No) << QStringList{question.arg("Studio")}
                                     << QByteArray();
        QTest::newRow("no packer in the working folder")
            << "Studio" << false << int(QMessageBox::Yes) << QStringList{question.arg("Studio"), "|Error"} << QByteArray();
        // "Broken" holds only readme.txt, so the packer fails and says so in its log.
        QTest::newRow("packer fails") << "Broken" << true << int(QMessageBox::Yes)
                                      << QStringList{question.arg("Broken"), "|Error"} << QByteArray("no skin.xml");
    }

    void packThatWritesNothing()
    {
        QFETCH(QString, folder);
        QFETCH(bool, withPacker);
        QFETCH(int, answer);
        QFETCH(QStringList, boxes);
        QFETCH(QByteArray, log);
        tcChooserFixture f;
        if (withPacker && !f.installPacker())
            QSKIP("SkinPacker is not built");
        QVERIFY(test_files::writeFile(f.skin(QStringLiteral("Studio/skin.xml")), "<skin/>\n"));
        QVERIFY(test_files::writeFile(f.skin(QStringLiteral("Broken/readme.txt")), "no skin.xml here"));
        QVERIFY(f.open(tcSkinDlg::ALL, false, folder));
        // The second answer, Ok, closes the error box where one appears; in the No row it is never
        // used.
        QCOMPARE(clickAnswering(*f.dialog, "packButton", {QMessageBox::StandardButton(answer), QMessageBox::Ok}), boxes);
        QVERIFY(!QFileInfo::exists(f.skin(folder + QStringLiteral(".skin"))));
        // A results file exists exactly in the row where the packer actually ran.
        QCOMPARE(QFileInfo::exists(f.results()), !log.isEmpty());
        // The packer's complaints are in its log beside what it packed.
        QVERIFY(test_files::readFile(f.results()).contains(log));
    }

    void packRunsThePacker_data()
    {
        QTest::addColumn<bool>("sharedImages");
        QTest::addColumn<QStringList>("packed");
        QTest::newRow("with the shared image folder") << true << QStringList{"knob.png", "parts/panel.png", "skin.xml"};
        QTest::newRow("without it") << false << QStringList{"parts/panel.png", "skin.xml"};
    }

    // The packer copied into the working folder packs "Studio" into "Studio.skin" beside
    // it, taking the shared image the skin names from skins/../skin_images when that exists.
    void packRunsThePacker()
    {
        QFETCH(bool, sharedImages);
        QFETCH(QStringList, packed);
        tcChooserFixture f;
        if (!f.installPacker())
            QSKIP("SkinPacker is not built");
        QVERIFY(test_files::writeFile(f.skin(QStringLiteral("Studio/skin.xml")),
                        "<?xml version=\"1.0\"?>\n<skin>\n<image id=\"KNOB\" file=\"knob.png\" sections=\"24\"/>\n</skin>\n"));
        QVERIFY(test_files::writeFile(f.skin(QStringLiteral("Studio/parts/panel.png")), "panel"));
        if (sharedImages)
            QVERIFY(test_files::writeFile(f.top.filePath(QStringLiteral("skin_images/knob.png")), "shared knob"));
        // A stale results file is written first, so the test can show the packer replaces it
        // rather than appending to it.
        QVERIFY(test_files::writeFile(f.results(), "stale results of an earlier run"));

        QVERIFY(f.open(tcSkinDlg::ALL, false, QStringLiteral("Studio")));
        QCOMPARE(clickAnswering(*f.dialog, "packButton", {QMessageBox::Yes, QMessageBox::Ok}),
                 QStringList({PACK_QUESTION, "|Okay"}));

        const QString results = QString::fromUtf8(test_files::readFile(f.results()));
        QVERIFY2(results.contains(QStringLiteral("\"skin.xml\"")), qPrintable(results));
        QVERIFY(!results.contains(QStringLiteral("stale")));
        const QString unpacked = f.top.filePath(QStringLiteral("unpacked"));
        QVERIFY(QDir().mkpath(unpacked));
        // The test sees what was packed by unpacking the result with unpackSkin, expected to
        // return 0 here, and listing the files it wrote.
        QCOMPARE(unpackSkin(f.skin(QStringLiteral("Studio.skin")), unpacked, nullptr), 0);
        QCOMPARE(test_files::filesUnder(unpacked), packed);

        // Still listing folders, the packed skin shows among the files.
        QCOMPARE(listed(*f.dialog), QStringList{QStringLiteral("Studio")});
        click(*f.dialog, "fileButton");
        QCOMPARE(listed(*f.dialog), QStringList{QStringLiteral("Studio")});
    }

    void unpackWritesIntoTheFolderNamedAfterTheFile_data()
    {
        QTest::addColumn<bool>("folderExists");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("new folder") << false << QStringList{"parts/knob.png", "skin.xml"};
        // An existing folder is reused: files absent from the pack stay, and files in it are
        // overwritten.
        QTest::newRow("existing folder reused") << true << QStringList{"keep.txt", "parts/knob.png", "skin.xml"};
    }

    void unpackWritesIntoTheFolderNamedAfterTheFile()
    {
        QFETCH(bool, folderExists);
        QFETCH(QStringList, files);
        tcChooserFixture f;
        QVERIFY(test_files::writeFile(f.skin(QStringLiteral("Studio.skin")),
                        packedSkin({{"skin.xml", "<skin/>"}, {"parts/knob.png", "knob"}})));
        if (folderExists) {
            QVERIFY(test_files::writeFile(f.skin(QStringLiteral("Studio/skin.xml")), "old contents"));
            QVERIFY(test_files::writeFile(f.skin(QStringLiteral("Studio/keep.txt")), "kept"));
        }
        QVERIFY(f.open(tcSkinDlg::ALL, true, QStringLiteral("Studio")));
        QCOMPARE(clickAnswering(*f.dialog, "unpackButton", {QMessageBox::Yes, QMessageBox::Ok}),
                 QStringList({UNPACK_QUESTION, "|Okay"}));
        QCOMPARE(test_files::filesUnder(f.skin(QStringLiteral("Studio"))), files);
        QCOMPARE(test_files::readFile(f.skin(QStringLiteral("Studio/skin.xml"))), QByteArray("<skin/>"));
        QCOMPARE(listed(*f.dialog), QStringList{QStringLiteral("Studio")});
        click(*f.dialog, "folderButton");
        QCOMPARE(listed(*f.dialog), QStringList{QStringLiteral("Studio")});
    }

    void unpackThatFails_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("boxes");  // after the question; "<file>" stands for the packed file
        QTest::addColumn<QStringList>("files");  // below the working folder afterwards
        const QStringList refused{"Pack Skin Error|Failed attempting to unpack skin \"<file>\"", "|Error"};
        // Answering No leaves only the packed file; no folder is made and no error box follows.
        QTest::newRow("answered No") << packedSkin({{"skin.xml", "<skin/>"}}) << int(QMessageBox::No) << QStringList()
                                     << QStringList{"skins/Studio.skin"};
        // "../evil.xml" would land outside "Studio", so unpacking writes "first.xml" and then
        // stops with an error; neither that entry nor "last.xml" is written.
        QTest::newRow("entry leaving the folder")
            << packedSkin({{"first.xml", "1"}, {"../evil.xml", "evil"}, {"last.xml", "2"}}) << int(QMessageBox::Yes)
            << refused << QStringList{"skins/Studio.skin", "skins/Studio/first.xml"};
        // Sixteen bytes whose first four differ from "SKIN" are refused before any entry is read.
        QTest::newRow("not starting with SKIN") << QByteArray("SKIM") + QByteArray(12, '\0') << int(QMessageBox::Yes)
                                                << refused << QStringList{"skins/Studio.skin"};
    }

    void unpackThatFails()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, answer);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, files);
        tcChooserFixture f;
        const QString packed = f.skin(QStringLiteral("Studio.skin"));
        QVERIFY(test_files::writeFile(packed, bytes));
        QVERIFY(f.open(tcSkinDlg::ALL, true, QStringLiteral("Studio")));
        const QStringList shown = clickAnswering(
            *f.dialog, "unpackButton", {QMessageBox::StandardButton(answer), QMessageBox::Ok, QMessageBox::Ok});
        QCOMPARE(shown, QStringList{UNPACK_QUESTION} + boxes.replaceInStrings(QStringLiteral("<file>"), packed));
        // The whole working folder is listed, so anything written outside "skins/Studio" would
        // show up here.
        QCOMPARE(test_files::filesUnder(f.top.path()), files);
        // Answering Yes creates the "Studio" folder even when the unpack then fails.
        QCOMPARE(QFileInfo(f.skin(QStringLiteral("Studio"))).isDir(), answer == QMessageBox::Yes);
    }

    void packAndUnpackOnlyWhereTheyApply_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("filesMode");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<bool>("pack");  // else Un-Pack
        QTest::newRow("pack among files") << 15 << true << "Studio" << true;
        QTest::newRow("un-pack among folders") << 15 << false << "Studio" << false;
        QTest::newRow("pack with nothing picked") << 15 << false << "" << true;
        QTest::newRow("un-pack with nothing picked") << 15 << true << "" << false;
        // Flags 5 leave out the pack-only flag 2, and flags 3 leave out the un-pack-only flag 4,
        // going by the rows of formAndFlags_data.
        QTest::newRow("pack without its flag") << 5 << false << "Studio" << true;
        QTest::newRow("un-pack without its flag") << 3 << true << "Studio" << false;
    }

    // The slots themselves keep to their mode and flag, whatever calls them.
    void packAndUnpackOnlyWhereTheyApply()
    {
        QFETCH(int, flags);
        QFETCH(bool, filesMode);
        QFETCH(QString, picked);
        QFETCH(bool, pack);
        tcChooserFixture f;
        f.fillSkins();
        // Installed where it is built, so a pack that did run would add files and the unchanged
        // listing below would fail.
        f.installPacker();
        const QStringList before = test_files::filesUnder(f.top.path());
        QVERIFY(f.open(flags, filesMode, picked));
        tcBoxAnswers answers({QMessageBox::Yes, QMessageBox::Ok});
        if (pack)
            f.dialog->slot_pack_click();
        else
            f.dialog->slot_unpack_click();
        // The first answer was never used: neither slot showed even its question.
        QVERIFY(!answers.shown().first().shown);
        // No file was added or removed anywhere in the working folder.
        QCOMPARE(test_files::filesUnder(f.top.path()), before);
    }
};

QTEST_MAIN(tst_SkinDlg)
#include "tst_skindlg.moc"
