/*
 * Drives the preset library's file commands against a fresh temporary library and checks the disk
 * afterwards. init rebuilds m_made before every test function, so each test starts from an empty
 * library root with its own settings store. writePreset and presetBytes make files whose exact
 * bytes a test can later compare with what a command wrote. Data-driven tests pair a _data
 * function that adds rows with a body that fetches them. Order files are compared as raw bytes,
 * one name per line ending in CR LF, so both the order and the line endings matter.
 */
#include "presets/library_file_ops.h"
#include "presets/library_folder_ops.h"
#include "presets/order_file.h"
#include "presets/package_installer.h"
#include "presets/package_writer.h"
#include "presets/preset_clipboard.h"
#include "presets/preset_file.h"
#include "presets/preset_library.h"
#include "presets/preset_status.h"

#include "model/param_map.h"
#include "settings/ini_file.h"

#include "tests/presets/library_fixture.h"
#include "tests/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A preset file of the given name with In Gain at gain.
QByteArray presetBytes(const QByteArray& name, float gain)
{
    // A fresh header and one set value give bytes that depend only on name and gain, so a file can
    // be compared with presetBytes of the same arguments to tell which source it came from.
    PRESET_HEADER header = PRESET_HEADER::fresh();
    header.setName(name);
    tcParamMap set;
    set.setFloat(2100, gain, TO_BOTH);
    return presetFileBytes(header, set);
}

} // namespace

// What the library's commands do on disk: paste, delete, rename and sort of preset files,
// new, deleted and renamed folders, and packages; none of them writes or deletes anything
// through a symbolic link out of the library.
class tst_LibraryOps : public QObject {
    Q_OBJECT

private slots:
    void init();
    void pasteReplacesWithoutSecondOrderLine();
    void pasteRefusesProtectedFolders_data();
    void pasteRefusesProtectedFolders();
    void pasteKeepsHeaderNamesInsideTheFolder_data();
    void pasteKeepsHeaderNamesInsideTheFolder();
    void copyLeavesOutFilesThatDoNotLoad();
    void deleteRemovesFilesAndOrderLines();
    void renameFile_data();
    void renameFile();
    void sortMovesEachSelectedFileOnePlace_data();
    void sortMovesEachSelectedFileOnePlace();
    void newAndRenamedFolders();
    void deleteFolderUnregistersPackageRoot();
    void linksOutOfTheLibraryAreNeverFollowed();
    void installNeverWritesThroughALink();

private:
    // Paths are joined with a plain '/', so relative must not begin with a slash; an empty
    // relative gives the library root itself.
    QString root(const QString& relative = {}) const { return relative.isEmpty() ? m_made.root : m_made.root + u'/' + relative; }
    void writePreset(const QString& relative, const QByteArray& name, float gain = 20.0f);
    QString makeOutside();

    // init rebuilds this before each test function, so nothing one test writes is seen by the
    // next.
    tcTestLibrary m_made;
};

void tst_LibraryOps::init()
{
    // A failed make() fails init, so no test body runs against a missing root.
    QVERIFY(m_made.make());
}

void tst_LibraryOps::writePreset(const QString& relative, const QByteArray& name, float gain)
{
    // QVERIFY in a helper returns only from the helper, so a failed write is recorded but the
    // calling test goes on.
    QVERIFY(test_files::writeFile(root(relative), presetBytes(name, gain)));
}

// A folder outside the library holding one preset, which no command may touch.
QString tst_LibraryOps::makeOutside()
{
    // Placed in the sandbox beside the presets folder: outside the library root, yet removed with
    // the temporary folder.
    const QString outside = m_made.dir->filePath("outside");
    test_files::writeFile(outside + "/Keep.k7", presetBytes("Keep", 7.0f));
    return outside;
}

void tst_LibraryOps::pasteReplacesWithoutSecondOrderLine()
{
    // Voice.k7 exists in both folders with different gains (12 and 1), so the comparison
    // afterwards shows which copy won.
    writePreset("Source/Voice.k7", "Voice", 12.0f);
    writePreset("Source/Talk.k7", "Talk", 3.0f);
    writePreset("Target/Voice.k7", "Voice", 1.0f);
    // The order file names only Voice.k7, so the paste must append a line for Talk.k7 alone.
    QVERIFY(tcOrderFile(root("Target")).write({"Voice.k7"}));

    tcPresetClipboard clipboard;
    clipboard.copyFrom({root("Source/Voice.k7"), root("Source/Talk.k7")}, {});
    QCOMPARE(clipboard.size(), 2);
    // PASTED although Voice.k7 already exists in Target: an existing file is replaced, not
    // refused.
    QCOMPARE(clipboard.pasteInto(*m_made.library, root("Target")), tcPresetClipboard::tcPasteResult::PASTED);

    QCOMPARE(test_files::readFile(root("Target/Voice.k7")), presetBytes("Voice", 12.0f));
    QCOMPARE(test_files::readFile(root("Target/Talk.k7")), presetBytes("Talk", 3.0f));
    // Voice.k7 keeps its single line and Talk.k7 follows it, in the order of the copied list.
    QCOMPARE(test_files::readFile(root("Target/k7_pset_idx.txt")), QByteArray("Voice.k7\r\nTalk.k7\r\n"));
    // The pasted file must be readable by other users, not only its owner.
    QVERIFY(QFileInfo(root("Target/Talk.k7")).permissions().testFlag(QFileDevice::ReadOther));
    QCOMPARE(test_files::filesUnder(root("Target")), QStringList({"Talk.k7", "Voice.k7", "k7_pset_idx.txt"}));
}

void tst_LibraryOps::pasteRefusesProtectedFolders_data()
{
    QTest::addColumn<QString>("folder");
    // Both the registered package root and any folder below it count as protected.
    QTest::newRow("package root") << "Pkg";
    QTest::newRow("folder inside a package") << "Pkg/Sub";
}

void tst_LibraryOps::pasteRefusesProtectedFolders()
{
    QFETCH(QString, folder);
    writePreset("Voice.k7", "Voice");
    QVERIFY(QDir().mkpath(root("Pkg/Sub")));
    // Only the name relative to the library root is registered; the Sub row shows the protection
    // reaches below it.
    m_made.library->registry().addPackage("Pkg");
    tcPresetClipboard clipboard;
    clipboard.copyFrom({root("Voice.k7")}, {});

    QCOMPARE(clipboard.pasteInto(*m_made.library, root(folder)), tcPresetClipboard::tcPasteResult::PROTECTED);
    // Nothing, not even an order file, may appear under Pkg after a refused paste.
    QCOMPARE(test_files::filesUnder(root("Pkg")), QStringList());
}

void tst_LibraryOps::pasteKeepsHeaderNamesInsideTheFolder_data()
{
    QTest::addColumn<QByteArray>("headerName");
    QTest::addColumn<QString>("fileName");
    // The file name comes from the header name: a leading dot and every slash or backslash become
    // underscores, and an empty name becomes "_". For "../../Escape" the first dot and both
    // slashes change while the inner dots stay, giving "_._.._Escape".
    QTest::newRow("plain") << QByteArray("Voice One") << "Voice One.k7";
    QTest::newRow("climbing path") << QByteArray("../../Escape") << "_._.._Escape.k7";
    QTest::newRow("backslash") << QByteArray("a\\b") << "a_b.k7";
    QTest::newRow("hidden") << QByteArray(".Hidden") << "_Hidden.k7";
    QTest::newRow("empty") << QByteArray() << "_.k7";
}

void tst_LibraryOps::pasteKeepsHeaderNamesInsideTheFolder()
{
    QFETCH(QByteArray, headerName);
    QFETCH(QString, fileName);
    // Written by hand so the header can carry names that presetBytes would not produce; the name
    // sits between the first two colons.
    QVERIFY(test_files::writeFile(root("Source/x.k7"), "K7 PRESET FILE:" + headerName + ": \r\n2100:+5.00 // In Gain \r\n"));
    QVERIFY(QDir().mkpath(root("A/B")));
    tcPresetClipboard clipboard;
    clipboard.copyFrom({root("Source/x.k7")}, {});
    QCOMPARE(clipboard.pasteInto(*m_made.library, root("A/B")), tcPresetClipboard::tcPasteResult::PASTED);
    QCOMPARE(test_files::filesUnder(root("A")), QStringList({"B/" + fileName, "B/k7_pset_idx.txt"}));
    // Counting .k7 files in the whole sandbox catches a file written anywhere else: only the
    // source and the pasted copy may exist.
    QCOMPARE(test_files::filesUnder(m_made.dir->path()).filter(".k7").size(), 2);
}

void tst_LibraryOps::copyLeavesOutFilesThatDoNotLoad()
{
    writePreset("a.k7", "A");
    // A header that must not load, reported with PRESET_INVALID_FILE.
    QVERIFY(test_files::writeFile(root("bad.k7"), "k7 preset file:bad: \r\n"));
    writePreset("c.k7", "C");
    QList<QPair<int, int>> failures;
    tcPresetClipboard clipboard;
    // A file gone since it was listed is no preset of defaults.
    clipboard.copyFrom({root("a.k7"), root("bad.k7"), root("c.k7"), root("gone.k7")},
                       [&failures](int index, int status) { failures.append({index, status}); });
    QCOMPARE(clipboard.size(), 2);
    // The callback gets the index into the list handed to copyFrom, not into the copied set:
    // bad.k7 is 1 and gone.k7 is 3, while the clipboard holds the other two.
    QCOMPARE(failures, (QList<QPair<int, int>>{{1, PRESET_INVALID_FILE}, {3, PRESET_UNREADABLE}}));
}

void tst_LibraryOps::deleteRemovesFilesAndOrderLines()
{
    writePreset("a.k7", "A");
    writePreset("b.k7", "B");
    writePreset("c.k7", "C");
    // gone.k7 has no file; the order file may name files that do not exist.
    QVERIFY(tcOrderFile(root()).write({"a.k7", "b.k7", "c.k7", "gone.k7"}));
    // missing.k7 does not exist, so it is left out of the returned list, which holds only the
    // removed paths in the order given.
    const QStringList removed = deletePresetFiles({root("a.k7"), root("c.k7"), root("missing.k7")});
    QCOMPARE(removed, QStringList({root("a.k7"), root("c.k7")}));
    QCOMPARE(test_files::filesUnder(root()), QStringList({"b.k7", "k7_pset_idx.txt"}));
    // Only the lines of removed files go; gone.k7 stays though it has no file.
    QCOMPARE(test_files::readFile(root("k7_pset_idx.txt")), QByteArray("b.k7\r\ngone.k7\r\n"));
}

void tst_LibraryOps::renameFile_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QByteArray>("order");
    // The renamed file takes the old line's place in the order rather than a new line at the end;
    // when the name is taken nothing moves.
    QTest::newRow("renamed") << "Speech" << int(tcFileRename::RENAMED)
                             << QStringList({"Other.k7", "Speech.k7", "k7_pset_idx.txt"})
                             << QByteArray("Speech.k7\r\nOther.k7\r\n");
    QTest::newRow("name taken") << "Other" << int(tcFileRename::EXISTS)
                                << QStringList({"Other.k7", "Voice.k7", "k7_pset_idx.txt"})
                                << QByteArray("Voice.k7\r\nOther.k7\r\n");
}

void tst_LibraryOps::renameFile()
{
    QFETCH(QString, newName);
    QFETCH(int, result);
    QFETCH(QStringList, files);
    QFETCH(QByteArray, order);
    writePreset("Voice.k7", "Voice", 9.0f);
    writePreset("Other.k7", "Other");
    QVERIFY(tcOrderFile(root()).write({"Voice.k7", "Other.k7"}));
    QCOMPARE(int(renamePresetFile(*m_made.library, root("Voice.k7"), newName)), result);
    QCOMPARE(test_files::filesUnder(root()), files);
    QCOMPARE(test_files::readFile(root("k7_pset_idx.txt")), order);
    // The rename also rewrites the header name, while gain 9 shows the settings came from
    // Voice.k7.
    if (result == int(tcFileRename::RENAMED))
        QCOMPARE(test_files::readFile(root("Speech.k7")), presetBytes("Speech", 9.0f));
}

void tst_LibraryOps::sortMovesEachSelectedFileOnePlace_data()
{
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<int>("step");
    QTest::addColumn<QByteArray>("order");
    // Each selected name swaps one place with its neighbour in the step's direction, whatever the
    // selection order. For "up, apart" on a,b,c,d: b passes a and d passes c, giving b,a,d,c; a
    // name already first stays first.
    QTest::newRow("up, top first") << QStringList({"b.k7", "c.k7"}) << -1 << QByteArray("b.k7\r\nc.k7\r\na.k7\r\nd.k7\r\n");
    QTest::newRow("up, bottom first") << QStringList({"c.k7", "b.k7"}) << -1 << QByteArray("b.k7\r\nc.k7\r\na.k7\r\nd.k7\r\n");
    QTest::newRow("down") << QStringList({"b.k7", "c.k7"}) << 1 << QByteArray("a.k7\r\nd.k7\r\nb.k7\r\nc.k7\r\n");
    QTest::newRow("up, apart") << QStringList({"b.k7", "d.k7"}) << -1 << QByteArray("b.k7\r\na.k7\r\nd.k7\r\nc.k7\r\n");
    QTest::newRow("first stays first") << QStringList({"a.k7"}) << -1 << QByteArray("a.k7\r\nb.k7\r\nc.k7\r\nd.k7\r\n");
}

void tst_LibraryOps::sortMovesEachSelectedFileOnePlace()
{
    QFETCH(QStringList, selected);
    QFETCH(int, step);
    QFETCH(QByteArray, order);
    QVERIFY(tcOrderFile(root()).write({"a.k7", "b.k7", "c.k7", "d.k7"}));
    QStringList paths;
    for (const QString& name : selected)
        paths.append(root(name));
    movePresetFiles(paths, step);
    QCOMPARE(test_files::readFile(root("k7_pset_idx.txt")), order);
}

void tst_LibraryOps::newAndRenamedFolders()
{
    // A second folder of the same name fails, and a parent outside the root is refused without
    // making anything there.
    QVERIFY(createLibraryFolder(*m_made.library, root(), "Talk"));
    QVERIFY(QFileInfo(root("Talk")).isDir());
    QVERIFY(!createLibraryFolder(*m_made.library, root(), "Talk"));
    QVERIFY(!createLibraryFolder(*m_made.library, m_made.dir->path(), "Outside"));
    QVERIFY(!QFileInfo::exists(m_made.dir->filePath("Outside")));

    QVERIFY(QDir().mkpath(root("Music")));
    // Renaming onto an existing folder fails and leaves Talk in place, which the next line then
    // renames.
    QVERIFY(!renameLibraryFolder(*m_made.library, root("Talk"), "Music"));
    QVERIFY(renameLibraryFolder(*m_made.library, root("Talk"), "Speech"));
    QVERIFY(QFileInfo(root("Speech")).isDir());
    QVERIFY(!QFileInfo::exists(root("Talk")));
}

void tst_LibraryOps::deleteFolderUnregistersPackageRoot()
{
    writePreset("Pkg/Sub/a.k7", "A");
    writePreset("Pkg/b.k7", "B");
    writePreset("Other/c.k7", "C");
    m_made.library->registry().addPackage("Pkg");
    m_made.library->registry().addPackage("Other");

    // Deleting a package root removes the whole tree, subfolders included, and drops only that
    // name from the registry.
    QVERIFY(deleteLibraryFolder(*m_made.library, root("Pkg")));
    QVERIFY(!QFileInfo::exists(root("Pkg")));
    QCOMPARE(m_made.library->registry().packages(), QStringList{"Other"});
    // Reading the settings file afresh shows the registry change was written to the store, not
    // only kept in memory.
    QCOMPARE(tcIniFile(m_made.dir->filePath("XR9QT.ini")).getString("PRESETS", "packages", QString()), QString("Other"));
}

// The mended fault: a folder being deleted that holds links to a folder and to a file outside
// the library loses the links, and everything outside stays.
void tst_LibraryOps::linksOutOfTheLibraryAreNeverFollowed()
{
    const QString outside = makeOutside();
    writePreset("Doomed/a.k7", "A");
    QVERIFY(QDir().mkpath(root("Doomed/Deeper")));
    // Links sit deep inside the folder being deleted and at the root, pointing to a folder and to
    // a file outside.
    QVERIFY(QFile::link(outside, root("Doomed/Deeper/LinkedFolder")));
    QVERIFY(QFile::link(outside + "/Keep.k7", root("Doomed/Linked.k7")));
    QVERIFY(QFile::link(outside, root("FolderLink")));

    QVERIFY(deleteLibraryFolder(*m_made.library, root("Doomed")));
    QVERIFY(!QFileInfo::exists(root("Doomed")));
    // A link named as the folder to delete is itself removed, and nothing behind it.
    QVERIFY(deleteLibraryFolder(*m_made.library, root("FolderLink")));
    QVERIFY(!QFileInfo(root("FolderLink")).isSymLink());
    QCOMPARE(test_files::filesUnder(outside), QStringList{"Keep.k7"});

    // Paste, rename and the order file replace a link by a file of the folder's own.
    writePreset("Source/Keep.k7", "Keep", 30.0f);
    QVERIFY(QFile::link(outside + "/Keep.k7", root("Keep.k7")));
    // This link points to a file that does not exist outside, so writing through it would create
    // one there.
    QVERIFY(QFile::link(outside + "/order.txt", root("k7_pset_idx.txt")));
    tcPresetClipboard clipboard;
    clipboard.copyFrom({root("Source/Keep.k7")}, {});
    // The paste must replace both links with plain files of the library's own.
    QCOMPARE(clipboard.pasteInto(*m_made.library, root()), tcPresetClipboard::tcPasteResult::PASTED);
    QVERIFY(!QFileInfo(root("Keep.k7")).isSymLink());
    QVERIFY(!QFileInfo(root("k7_pset_idx.txt")).isSymLink());
    QCOMPARE(test_files::readFile(root("Keep.k7")), presetBytes("Keep", 30.0f));

    QVERIFY(QFile::link(outside + "/Keep.k7", root("Linked.k7")));
    // Renaming a link yields a plain file Mine.k7 holding the linked preset's settings (gain 7)
    // under the new header name.
    QCOMPARE(renamePresetFile(*m_made.library, root("Linked.k7"), "Mine"), tcFileRename::RENAMED);
    QVERIFY(!QFileInfo(root("Linked.k7")).isSymLink());
    QCOMPARE(test_files::readFile(root("Mine.k7")), presetBytes("Mine", 7.0f));

    QCOMPARE(test_files::filesUnder(outside), QStringList{"Keep.k7"});
    // The outside preset keeps its original bytes after paste and rename.
    QCOMPARE(test_files::readFile(outside + "/Keep.k7"), presetBytes("Keep", 7.0f));
}

// A link in the library root under the package's name, or under the name of the folder an
// install unpacks into, sends nothing out of the library.
void tst_LibraryOps::installNeverWritesThroughALink()
{
    const QString outside = makeOutside();
    writePreset("Source/Voice.k7", "Voice");
    const QString package = m_made.dir->filePath("Voices.pkg");
    QCOMPARE(tcPackageWriter::build(package, root("Source")), 0);
    // Links take both names the install could use: the package's own name and the hidden folder it
    // unpacks into.
    QVERIFY(QFile::link(outside, root("Voices")));
    QVERIFY(QFile::link(outside, root(".Voices.installing")));

    tcPackageInstaller installer(*m_made.library);
    QCOMPARE(installer.install(package), 0);
    // The linked name counts as taken, so the install moves on to the next numbered name.
    QCOMPARE(installer.installedName(), QString("Voices (2)"));
    QCOMPARE(test_files::filesUnder(root("Voices (2)")), QStringList{"Voice.k7"});
    QCOMPARE(test_files::filesUnder(outside), QStringList{"Keep.k7"});
}

// Runs the tests under a core application, with no GUI.
QTEST_GUILESS_MAIN(tst_LibraryOps)
#include "tst_library_ops.moc"
