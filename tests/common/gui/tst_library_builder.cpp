/*
 * Tests for tcLibraryBuilder, which fills a QTreeWidget from a preset folder on disk. Before each
 * test, init makes a fresh temporary library in m_made. Each test writes files with touch, calls
 * fill with a folder, a tree, an optional parent item and two flags, and checks the resulting
 * items. As these tests use the flags, (true, false) builds folders only, (false, true) files
 * only, and (true, true) both. The order file k7_pset_idx.txt, which fill reads and writes beside
 * the files, is checked byte for byte.
 */
#include "common/gui/library_builder.h"
#include "common/gui/library_items.h"

#include "presets/order_file.h"
#include "presets/preset_library.h"

#include "settings/ini_file.h"

#include "tests/presets/library_fixture.h"
#include "tests/presets/preset_fixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// Column-0 texts of the top-level items in tree order; children are ignored.
QStringList topLevelTexts(const QTreeWidget& tree)
{
    QStringList texts;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        texts.append(tree.topLevelItem(i)->text(0));
    return texts;
}

QStringList childTexts(const QTreeWidgetItem* item)
{
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i)
        texts.append(item->child(i)->text(0));
    return texts;
}

// Only direct children are searched, and the first match wins; returns nullptr when no child has
// that text.
QTreeWidgetItem* child(QTreeWidgetItem* item, const QString& text)
{
    for (int i = 0; i < item->childCount(); ++i) {
        if (item->child(i)->text(0) == text)
            return item->child(i);
    }
    return nullptr;
}

} // namespace

// The folder-and-file builder: order of files, the order file it keeps, the items it creates
// and the folder an item stands for.
class tst_LibraryBuilder : public QObject {
    Q_OBJECT

private slots:
    void init();
    void listsInDirectoryOrderAndWritesOrderFile();
    void keepsMissingNamesOutOfTheList();
    void showsOnlyPresetFilesOfTheFolder();
    void fileItems_data();
    void fileItems();
    void foldersTree();
    void foldersAndFiles();
    void refillClearsTheTree();
    void folderForItem();

private:
    // Makes any missing parent folders, then writes a one-line file under the library root; the
    // contents are never inspected by these tests.
    void touch(const QString& relative);

    // Rebuilt by init before every test function, so files touched in one test never show up in
    // another.
    tcTestLibrary m_made;
};

void tst_LibraryBuilder::init()
{
    QVERIFY(m_made.make());
}

void tst_LibraryBuilder::touch(const QString& relative)
{
    const QString path = m_made.root + "/" + relative;
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QVERIFY(fixture::writeFile(path, "K7 PRESET FILE:x: \r\n"));
}

void tst_LibraryBuilder::listsInDirectoryOrderAndWritesOrderFile()
{
    touch("b.k7");
    touch("a.k7");
    // Unsorted keeps the directory's own order, which a first fill with no order file is expected
    // to follow. The display name is cut at the first dot, so "b.k7" shows as "b".
    const QStringList listing = QDir(m_made.root).entryList({"*.k7"}, QDir::Files, QDir::Unsorted);
    QCOMPARE(listing.size(), 2);
    QStringList displayed;
    for (const QString& name : listing)
        displayed.append(name.section('.', 0, 0));

    QTreeWidget tree;
    tcLibraryBuilder builder(*m_made.library);
    builder.fill(m_made.root, &tree, nullptr, false, true);
    QCOMPARE(topLevelTexts(tree), displayed);
    const QString orderPath = m_made.root + "/k7_pset_idx.txt";
    // The first fill writes every listed file name, each ended by CRLF, in the order shown.
    QCOMPARE(fixture::readFile(orderPath), (listing[0] + "\r\n" + listing[1] + "\r\n").toUtf8());

    // Moving the first name down swaps the two lines, and the refill follows the file rather than
    // the directory listing.
    tcOrderFile(m_made.root).moveDown(listing[0]);
    QCOMPARE(fixture::readFile(orderPath), (listing[1] + "\r\n" + listing[0] + "\r\n").toUtf8());
    builder.fill(m_made.root, &tree, nullptr, false, true);
    QCOMPARE(topLevelTexts(tree), QStringList({displayed[1], displayed[0]}));
}

void tst_LibraryBuilder::keepsMissingNamesOutOfTheList()
{
    touch("a.k7");
    touch("b.k7");
    const QString orderPath = m_made.root + "/k7_pset_idx.txt";
    // The order file names a file that does not exist, ahead of b.k7, and leaves a.k7 out.
    QVERIFY(fixture::writeFile(orderPath, "gone.k7\r\nb.k7\r\n"));
    QTreeWidget tree;
    tcLibraryBuilder(*m_made.library).fill(m_made.root, &tree, nullptr, false, true);
    // gone.k7 is not shown, b keeps its listed place first, and a, missing from the file, comes
    // after it.
    QCOMPARE(topLevelTexts(tree), QStringList({"b", "a"}));
    // Missing names are kept in the file; only the unlisted a.k7 is appended at the end.
    QCOMPARE(fixture::readFile(orderPath), QByteArray("gone.k7\r\nb.k7\r\na.k7\r\n"));
}

void tst_LibraryBuilder::showsOnlyPresetFilesOfTheFolder()
{
    touch("Inner/b.k7");
    touch("outside.k7");
    touch("Inner/notes.txt");
    QVERIFY(QDir(m_made.root).mkpath("Inner/Folder.k7"));
    const QString inner = m_made.root + "/Inner";
    // The file lists a path leaving the folder, a non-preset file, a folder with a preset suffix,
    // a duplicate and an absolute path. Of these, only the first b.k7 yields an item.
    const QByteArray order = "../outside.k7\r\nnotes.txt\r\nFolder.k7\r\nb.k7\r\nb.k7\r\n/etc/passwd\r\n";
    QVERIFY(fixture::writeFile(inner + "/k7_pset_idx.txt", order));
    QTreeWidget tree;
    tcLibraryBuilder(*m_made.library).fill(inner, &tree, nullptr, false, true);
    QCOMPARE(topLevelTexts(tree), QStringList{"b"});
    QCOMPARE(itemPath(tree.topLevelItem(0)), inner + "/b.k7");
    // The order file is left exactly as written when nothing new is found.
    QCOMPARE(fixture::readFile(inner + "/k7_pset_idx.txt"), order);
}

void tst_LibraryBuilder::fileItems_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("type");

    // An empty folder means the library root; "Voices" is registered as a package in fileItems, so
    // files in it or below it are protected.
    QTest::newRow("root") << "" << ITEM_FILE;
    QTest::newRow("folder") << "Mine" << ITEM_FILE;
    QTest::newRow("package root") << "Voices" << ITEM_PROTECTED_FILE;
    QTest::newRow("package subfolder") << "Voices/Sub" << ITEM_PROTECTED_FILE;
}

void tst_LibraryBuilder::fileItems()
{
    QFETCH(QString, folder);
    QFETCH(int, type);

    m_made.library->registry().addPackage("Voices");
    const QString dir = folder.isEmpty() ? m_made.root : m_made.root + "/" + folder;
    touch((folder.isEmpty() ? QString() : folder + "/") + "Voice.One.k7");
    QTreeWidget tree;
    tcLibraryBuilder(*m_made.library).fill(dir, &tree, nullptr, false, true);
    QCOMPARE(tree.topLevelItemCount(), 1);
    const QTreeWidgetItem* item = tree.topLevelItem(0);
    // "Voice.One.k7" is cut at its first dot, so both suffixes go.
    QCOMPARE(item->text(0), QString("Voice"));
    QCOMPARE(item->data(0, Qt::UserRole).toInt(), type);
    QCOMPARE(item->data(0, Qt::UserRole + 1).toString(), dir + "/Voice.One.k7");
    // The type is in UserRole and the path in UserRole + 1. File items are only selectable and
    // enabled, not editable.
    QCOMPARE(item->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    QVERIFY(!item->icon(0).isNull());
    QVERIFY(isPresetFileItem(item));
    QVERIFY(!isProtectedFolderItem(item));
}

void tst_LibraryBuilder::foldersTree()
{
    m_made.library->registry().addPackage("Voices");
    QVERIFY(QDir(m_made.root).mkpath("A/B"));
    QVERIFY(QDir(m_made.root).mkpath("Voices/Sub"));
    // Even with this link to A beside it, the expected children below are exactly A and Voices.
    // The a.k7 file is absent because files are off.
    QVERIFY(QFile::link(m_made.root + "/A", m_made.root + "/Link"));
    touch("a.k7");
    QTreeWidget tree;
    tcLibraryBuilder(*m_made.library).fill(m_made.root, &tree, nullptr, true, false);

    // In folder mode the root itself becomes the one top-level item, named by its last segment.
    QCOMPARE(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* top = tree.topLevelItem(0);
    QCOMPARE(top->text(0), QString("favorites"));
    QCOMPARE(itemType(top), ITEM_FOLDER);
    QCOMPARE(itemPath(top), m_made.root);
    QStringList names = childTexts(top);
    names.sort();
    QCOMPARE(names, QStringList({"A", "Voices"}));
    QTreeWidgetItem* a = child(top, "A");
    QTreeWidgetItem* voices = child(top, "Voices");
    QCOMPARE(itemType(a), ITEM_FOLDER);
    QCOMPARE(itemType(voices), ITEM_PROTECTED_FOLDER);
    QVERIFY(isProtectedFolderItem(voices));
    QVERIFY(!isPresetFileItem(voices));
    QCOMPARE(childTexts(a), QStringList{"B"});
    QCOMPARE(itemPath(a->child(0)), m_made.root + "/A/B");
    // Protection passes down to a package's subfolders.
    QCOMPARE(itemType(voices->child(0)), ITEM_PROTECTED_FOLDER);
    QCOMPARE(itemPath(voices->child(0)), m_made.root + "/Voices/Sub");
    // A folders-only fill writes no order file.
    QVERIFY(!QFile::exists(m_made.root + "/k7_pset_idx.txt"));
}

void tst_LibraryBuilder::foldersAndFiles()
{
    m_made.library->registry().addPackage("Voices");
    touch("a.k7");
    touch("Voices/v.k7");
    QTreeWidget tree;
    tcLibraryBuilder(*m_made.library).fill(m_made.root, &tree, nullptr, true, true);
    QTreeWidgetItem* top = tree.topLevelItem(0);
    // With both flags, folders come before files under the same parent.
    QCOMPARE(childTexts(top), QStringList({"Voices", "a"}));
    QCOMPARE(itemType(top->child(1)), ITEM_FILE);
    QTreeWidgetItem* voices = top->child(0);
    QCOMPARE(childTexts(voices), QStringList{"v"});
    QCOMPARE(itemType(voices->child(0)), ITEM_PROTECTED_FILE);
}

void tst_LibraryBuilder::refillClearsTheTree()
{
    touch("Sub/a.k7");
    QTreeWidget tree;
    tcLibraryBuilder builder(*m_made.library);
    builder.fill(m_made.root, &tree, nullptr, true, false);
    // Refilling with no parent replaces the tree's contents instead of adding a second copy.
    builder.fill(m_made.root, &tree, nullptr, true, false);
    QCOMPARE(tree.topLevelItemCount(), 1);
    QCOMPARE(tree.topLevelItem(0)->childCount(), 1);
    builder.fill(m_made.root + "/Sub", &tree, nullptr, false, true);
    QCOMPARE(topLevelTexts(tree), QStringList{"a"});
    // With a parent the builder adds below it and leaves the rest of the tree.
    auto* extra = new QTreeWidgetItem(QStringList{"Sub"});
    tree.addTopLevelItem(extra);
    builder.fill(m_made.root + "/Sub", &tree, extra, true, true);
    QCOMPARE(tree.topLevelItemCount(), 2);
    QCOMPARE(childTexts(extra), QStringList{"a"});
}

void tst_LibraryBuilder::folderForItem()
{
    // The inner folder has the same name as the root, so folderForItem must resolve by the item
    // itself, not by its text.
    touch("A/favorites/x.k7");
    QTreeWidget tree;
    tcLibraryBuilder(*m_made.library).fill(m_made.root, &tree, nullptr, true, false);
    QTreeWidgetItem* top = tree.topLevelItem(0);
    QTreeWidgetItem* a = child(top, "A");
    QVERIFY(a != nullptr);
    QTreeWidgetItem* inner = child(a, "favorites");
    QVERIFY(inner != nullptr);
    QCOMPARE(::folderForItem(*m_made.library, top), std::optional<QString>(m_made.root));
    QCOMPARE(::folderForItem(*m_made.library, inner), std::optional<QString>(m_made.root + "/A/favorites"));
    // A null item gives no folder.
    QCOMPARE(::folderForItem(*m_made.library, nullptr), std::nullopt);
    // An item whose folder went away since the tree was built.
    QVERIFY(QDir(m_made.root + "/A/favorites").removeRecursively());
    // The answer depends on the folder still existing on disk, not only on the path stored in the
    // item.
    QCOMPARE(::folderForItem(*m_made.library, inner), std::nullopt);
}

QTEST_MAIN(tst_LibraryBuilder)
#include "tst_library_builder.moc"
