/*
 * Checks which of the file list's and folder list's actions are enabled for a given folder,
 * selection and clipboard state in the fixture's library dialog. Before each test, init builds a
 * fresh fixture: it writes presets a, b and c with an order file into the root, Plain/ and
 * Pkg/Sub/, registers Pkg as a package and opens the dialog, and cleanup destroys it. Each row may
 * first fill the copy clipboard, then clicks its folder and its selected items. It then compares
 * the enabled action texts, joined by commas in the list's action order, with the expected list.
 */
#include "tests/common/gui/library_dlg_fixture.h"

#include "presets/order_file.h"

using namespace library_dlg;

namespace {

// The texts of the list's commands that are enabled, in the list's order.
QStringList enabledCommands(const QWidget* list)
{
    QStringList texts;
    // Action texts may carry a tab followed by a shortcut; section keeps only the part before the
    // first tab, so such a text compares as the bare command name.
    for (const QAction* command : list->actions()) {
        if (command->isEnabled())
            texts.append(command->text().section(u'\t', 0, 0));
    }
    return texts;
}

} // namespace

// Which commands of the two lists are on, for each kind of selection, folder and clipboard.
class tst_LibraryCommands : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fileCommands_data();
    void fileCommands();
    void folderCommands_data();
    void folderCommands();

private:
    void fillClipboard();

    // Held by pointer so init can build a new fixture for every test row and cleanup can destroy
    // it before the next.
    std::unique_ptr<tcFixture> m_fixture;
};

void tst_LibraryCommands::init()
{
    m_fixture = std::make_unique<tcFixture>();
    // The empty folder is the library root. Each of the three folders gets a, b and c, and an
    // order file in that order, which the Sort Up and Sort Down expectations rely on: a is first
    // and c is last.
    for (const QString folder : {"", "Plain/", "Pkg/Sub/"}) {
        for (const char* name : {"a", "b", "c"})
            m_fixture->writePreset(folder + name + ".k7", name);
        // A failed write fails the current test in init, before the test body runs.
        QVERIFY(tcOrderFile(m_fixture->root(folder)).write({"a.k7", "b.k7", "c.k7"}));
    }
    // Registering Pkg makes Pkg and its subfolder Sub the protected folders of the data rows.
    m_fixture->registerPackage("Pkg");
    // A null dialog would leave every later list access without a target, so the test stops here.
    QVERIFY(m_fixture->open() != nullptr);
}

void tst_LibraryCommands::cleanup()
{
    m_fixture.reset();
}

// Copies the root's first preset with the keyboard, as a user fills the copy clipboard.
void tst_LibraryCommands::fillClipboard()
{
    // Runs before the row clicks its folder, so it copies a from the folder the dialog opened on.
    clickItem(m_fixture->files(), "a");
    QTest::keyClick(m_fixture->files(), Qt::Key_C, Qt::ControlModifier);
    // Exactly one entry must be on the clipboard before any Paste expectation means anything.
    QCOMPARE(m_fixture->dialog()->copyClipboard().size(), 1);
}

void tst_LibraryCommands::fileCommands_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<bool>("clipboard");
    QTest::addColumn<QStringList>("enabled");
    // Every file-list command in the list's action order; the comparison below is order-sensitive,
    // so this order must match the actions.
    const QStringList all{"Save", "Take", "Copy", "Paste", "Delete", "Rename...", "Sort Up", "Sort Down",
                          "Settings...", "Diff...", "Print..."};
    // Removes the named commands and keeps the rest in their original order.
    auto without = [&all](const QStringList& off) {
        QStringList on = all;
        for (const QString& text : off)
            on.removeAll(text);
        return on;
    };
    QTest::newRow("nothing selected") << "Plain" << QStringList() << false << QStringList{"Save"};
    QTest::newRow("nothing selected, clipboard") << "Plain" << QStringList() << true << QStringList({"Save", "Paste"});
    // a is the first file, so Sort Up is off; with an empty clipboard Paste is off too.
    QTest::newRow("first selected") << "Plain" << QStringList{"a"} << false << without({"Paste", "Sort Up"});
    QTest::newRow("middle selected, clipboard") << "Plain" << QStringList{"b"} << true << all;
    // c is the last file, so Sort Down is off, and Take is off with two files selected.
    QTest::newRow("two selected, last among them") << "Plain" << QStringList({"b", "c"}) << true
                                                   << without({"Take", "Sort Down"});
    // favorites is the text of the root folder's item.
    QTest::newRow("root folder") << "favorites" << QStringList{"b"} << false << without({"Paste"});
    // Sub lies inside the registered package Pkg, so only the commands that leave the files
    // unchanged remain.
    QTest::newRow("protected, one selected") << "Sub" << QStringList{"b"} << true
                                             << QStringList({"Take", "Copy", "Settings...", "Diff...", "Print..."});
    QTest::newRow("protected, nothing selected") << "Sub" << QStringList() << true << QStringList();
}

void tst_LibraryCommands::fileCommands()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, selected);
    QFETCH(bool, clipboard);
    QFETCH(QStringList, enabled);
    if (clipboard)
        fillClipboard();
    // The folder is clicked after fillClipboard, so the clipboard must survive the change of
    // folder.
    clickItem(m_fixture->folders(), folder);
    tcPDlgFavFilesBox* files = m_fixture->files();
    files->setFocus();
    // Clearing first makes the selection hold exactly the row's items, whatever the folder click
    // selected.
    files->clearSelection();
    // A Ctrl-click adds each item and keeps the earlier ones selected.
    for (const QString& text : selected)
        clickItem(files, text, Qt::ControlModifier);
    // The selection is checked first, so a wrong enabled list cannot come from a missed click.
    QCOMPARE(selectedTexts(files), selected);
    // Joining both lists into one string makes a mismatch print both lists whole.
    QCOMPARE(enabledCommands(files).join(", "), enabled.join(", "));
}

void tst_LibraryCommands::folderCommands_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("clipboard");
    QTest::addColumn<QStringList>("enabled");
    // An empty folder means no folder is selected; only installing a package stays on.
    QTest::newRow("nothing selected") << "" << true << QStringList{"Install Preset Package..."};
    QTest::newRow("root") << "favorites" << false << QStringList({"New Folder...", "Save", "Install Preset Package..."});
    QTest::newRow("root, clipboard") << "favorites" << true
                                     << QStringList({"New Folder...", "Save", "Paste", "Install Preset Package..."});
    QTest::newRow("folder") << "Plain" << false
                            << QStringList({"New Folder...", "Save", "Delete", "Rename...", "Install Preset Package...",
                                            "Build Preset Package..."});
    QTest::newRow("folder, clipboard") << "Plain" << true
                                       << QStringList({"New Folder...", "Save", "Paste", "Delete", "Rename...",
                                                       "Install Preset Package...", "Build Preset Package..."});
    // The package root can be deleted but offers no New Folder, Save, Paste or Rename.
    QTest::newRow("package root") << "Pkg" << true
                                  << QStringList({"Delete", "Install Preset Package...", "Build Preset Package..."});
    QTest::newRow("package subfolder") << "Sub" << true
                                       << QStringList({"Install Preset Package...", "Build Preset Package..."});
}

void tst_LibraryCommands::folderCommands()
{
    QFETCH(QString, folder);
    QFETCH(bool, clipboard);
    QFETCH(QStringList, enabled);
    if (clipboard)
        fillClipboard();
    tcPDlgFavFoldersBox* folders = m_fixture->folders();
    // An empty folder clears the selection instead of clicking an item.
    if (folder.isEmpty())
        folders->clearSelection();
    else
        clickItem(folders, folder);
    QCOMPARE(enabledCommands(folders).join(", "), enabled.join(", "));
}

QTEST_MAIN(tst_LibraryCommands)
#include "tst_library_commands.moc"
