/*
 * Builds packages with tcPackageWriter from folders laid out in a temporary sandbox, or writes
 * package bytes directly with the fixture helpers, then installs them with tcPackageInstaller. It
 * checks the bytes, the entry order, the files left on disk, the registry and the notices. init
 * makes a fresh sandbox, settings store and library for every test function, and the library's
 * notice callback records each title and text in m_notices. Refusal tests snapshot everything
 * below the sandbox before an install and compare afterwards, so a refused install must leave no
 * file, folder or link anywhere.
 */
#include "presets/package_installer.h"
#include "presets/package_writer.h"
#include "presets/preset_library.h"

#include "settings/ini_file.h"

#include "package_fixture.h"
#include "preset_fixture.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using fixture::entry;
using fixture::entryPaths;
using fixture::inverted;
using fixture::PACKAGE_HEADER;

// Building and installing preset packages, the " (n)" names, refused entries and autoload.
class tst_Package : public QObject {
    Q_OBJECT

private slots:
    void init();
    void buildsExactBytes();
    void roundTripWithSubfolder();
    void filesComeBeforeSubfolders();
    void neverWritesOverlongPaths();
    void buildFailsForUncreatablePackage();
    void buildLeavesOutSymbolicLinks_data();
    void buildLeavesOutSymbolicLinks();
    void refusesWhatIsNotAPackage_data();
    void refusesWhatIsNotAPackage();
    void numbersRepeatedInstalls();
    void takenNamesAreSkipped();
    void namesThatCannotBeRegistered_data();
    void namesThatCannotBeRegistered();
    void refusesBadEntries_data();
    void refusesBadEntries();
    void installsEveryEntryUnderItsOwnName_data();
    void installsEveryEntryUnderItsOwnName();
    void autoloadInstallsAndDeletes();

private:
    QString writePackage(const QString& name, const QByteArray& bytes);
    // Every file and folder below the folder (the sandbox when none is given), relative to it.
    QSet<QString> everything(const QString& folder = QString()) const;
    // Filled in call order by the library's notice callback; cleared by init.
    QList<QPair<QString, QString>> m_notices;

    // Members are destroyed in reverse order: the library first, then the root, the store and last
    // the temporary folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<tcIniFile> m_store;
    QString m_root;
    std::unique_ptr<tcPresetLibrary> m_library;
};

void tst_Package::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_store = std::make_unique<tcIniFile>(m_dir->filePath("XR9QT.ini"));
    m_root = m_dir->filePath("presets/favorites");
    QVERIFY(QDir().mkpath(m_root));
    m_notices.clear();
    // The callback captures this, so the library must not outlive the test object; init replaces
    // it every time.
    m_library = std::make_unique<tcPresetLibrary>(m_root, m_store.get(), [this](const QString& title, const QString& text) {
        m_notices.append({title, text});
    });
}

QString tst_Package::writePackage(const QString& name, const QByteArray& bytes)
{
    // Packages go in the sandbox beside the presets folder, so only an install can put anything
    // under m_root.
    const QString path = m_dir->filePath(name);
    fixture::writeFile(path, bytes);
    return path;
}

QSet<QString> tst_Package::everything(const QString& folder) const
{
    // An empty folder means the whole sandbox: the package files, the settings file and the
    // library root.
    return fixture::everythingBelow(folder.isEmpty() ? m_dir->path() : folder);
}

void tst_Package::buildsExactBytes()
{
    const QString folder = m_dir->filePath("one");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(fixture::writeFile(folder + "/a.k7", "AB"));
    const QString package = m_dir->filePath("one.pkg");
    QCOMPARE(tcPackageWriter::build(package, folder), 0);
    // The 14 bytes are one entry as fixture::entry lays it out: path length 4 and data size 2 in
    // little-endian, the path, then "AB" with every bit inverted.
    const QByteArray expected = PACKAGE_HEADER + QByteArray("\xCD\xAB\x04\x00\x02\x00\x00\x00" "a.k7" "\xBE\xBD", 14);
    QCOMPARE(fixture::readFile(package), expected);
}

void tst_Package::roundTripWithSubfolder()
{
    const QString folder = m_dir->filePath("src");
    const QByteArray voice = "K7 PRESET FILE:Voice One: \r\n2100:+20.00 // In Gain \r\n";
    const QByteArray order = "Voice One.k7\r\n";
    // Binary data with zero and high bytes checks that inversion keeps every byte.
    const QByteArray deep = QByteArray("\0\x01\xFF\x7F binary", 11);
    QVERIFY(QDir().mkpath(folder + "/Sub/Inner"));
    QVERIFY(fixture::writeFile(folder + "/Voice One.k7", voice));
    QVERIFY(fixture::writeFile(folder + "/k7_pset_idx.txt", order));
    // Only .k7 files and the order file are carried, at any depth; notes.txt, readme.md and the
    // link are left out.
    QVERIFY(fixture::writeFile(folder + "/notes.txt", "not carried"));
    QVERIFY(fixture::writeFile(folder + "/Sub/Deep.k7", deep));
    QVERIFY(fixture::writeFile(folder + "/Sub/readme.md", "not carried"));
    // An empty file still becomes an entry, and its folder Inner is made for it.
    QVERIFY(fixture::writeFile(folder + "/Sub/Inner/empty.k7", QByteArray()));
    QVERIFY(QFile::link(folder + "/Sub", folder + "/Link"));

    const QString package = m_dir->filePath("Voices.pkg");
    QCOMPARE(tcPackageWriter::build(package, folder), 0);
    tcPackageInstaller installer(*m_library);
    QCOMPARE(installer.install(package), 0);

    // The install folder takes the package file's name without .pkg.
    const QString installed = m_root + "/Voices";
    QCOMPARE(fixture::readFile(installed + "/Voice One.k7"), voice);
    QCOMPARE(fixture::readFile(installed + "/k7_pset_idx.txt"), order);
    QCOMPARE(fixture::readFile(installed + "/Sub/Deep.k7"), deep);
    QVERIFY(QFileInfo(installed + "/Sub/Inner/empty.k7").isFile());
    QSet<QString> expected{"Voice One.k7", "k7_pset_idx.txt", "Sub", "Sub/Deep.k7", "Sub/Inner", "Sub/Inner/empty.k7"};
    // The exact set rules out the left-out files, the link and any working folder left behind.
    QCOMPARE(everything(installed), expected);
    QCOMPARE(m_library->registry().packages(), QStringList{"Voices"});
    QVERIFY(m_notices.isEmpty());
}

void tst_Package::filesComeBeforeSubfolders()
{
    const QString folder = m_dir->filePath("src");
    QVERIFY(QDir().mkpath(folder + "/A/B"));
    for (const char* name : {"A/B/x.k7", "A/y.k7", "z.k7", "k7_pset_idx.txt", "A/k7_pset_idx.txt"})
        QVERIFY(fixture::writeFile(folder + "/" + name, name));
    const QString package = m_dir->filePath("order.pkg");
    QCOMPARE(tcPackageWriter::build(package, folder), 0);
    const QList<QByteArray> paths = entryPaths(fixture::readFile(package));
    QCOMPARE(paths.size(), 5);
    // Files of a folder come before its subfolders, level by level; within a level the order is
    // not fixed, so pairs are compared as sets.
    QCOMPARE(QSet<QByteArray>(paths.cbegin(), paths.cbegin() + 2), QSet<QByteArray>({"z.k7", "k7_pset_idx.txt"}));
    QCOMPARE(QSet<QByteArray>(paths.cbegin() + 2, paths.cbegin() + 4), QSet<QByteArray>({"A/y.k7", "A/k7_pset_idx.txt"}));
    QCOMPARE(paths[4], QByteArray("A/B/x.k7"));
}

void tst_Package::neverWritesOverlongPaths()
{
    const QString folder = m_dir->filePath("src");
    QString deep = folder;
    // Six names of 200 characters give the deep file a relative path of 1,210 bytes, over the
    // 1,023-byte limit an install accepts; the build leaves it out and keeps short.k7.
    for (int level = 0; level < 6; ++level)
        deep += "/" + QString(200, QChar('a' + level));
    QVERIFY(QDir().mkpath(deep));
    QVERIFY(fixture::writeFile(deep + "/x.k7", "deep"));
    QVERIFY(fixture::writeFile(folder + "/short.k7", "short"));
    const QString package = m_dir->filePath("long.pkg");
    QCOMPARE(tcPackageWriter::build(package, folder), 0);
    QCOMPARE(entryPaths(fixture::readFile(package)), QList<QByteArray>{"short.k7"});
}

void tst_Package::buildFailsForUncreatablePackage()
{
    const QString folder = m_dir->filePath("src");
    QVERIFY(QDir().mkpath(folder));
    // A package path in a folder that does not exist makes build return -1.
    QCOMPARE(tcPackageWriter::build(m_dir->filePath("no such folder/x.pkg"), folder), -1);
}

void tst_Package::buildLeavesOutSymbolicLinks_data()
{
    QTest::addColumn<QString>("link"); // relative to the packaged folder
    QTest::addColumn<QString>("target"); // relative to the sandbox

    // Each kind of link is left out: to a file outside, into the packaged folder itself, or to
    // nothing.
    QTest::newRow("preset name to a file outside") << "passwd.k7" << "outside/passwd";
    QTest::newRow("order file to a file outside") << "k7_pset_idx.txt" << "outside/passwd";
    QTest::newRow("in a subfolder") << "Sub/passwd.k7" << "outside/passwd";
    QTest::newRow("to a preset of the folder") << "copy.k7" << "src/real.k7";
    QTest::newRow("dangling") << "gone.k7" << "outside/no such file";
}

void tst_Package::buildLeavesOutSymbolicLinks()
{
    QFETCH(QString, link);
    QFETCH(QString, target);

    const QByteArray secret = "root:x:0:0:secret";
    QVERIFY(QDir().mkpath(m_dir->filePath("outside")));
    QVERIFY(fixture::writeFile(m_dir->filePath("outside/passwd"), secret));
    const QString folder = m_dir->filePath("src");
    QVERIFY(QDir().mkpath(folder + "/Sub"));
    QVERIFY(fixture::writeFile(folder + "/real.k7", "real"));
    QVERIFY(fixture::writeFile(folder + "/Sub/inner.k7", "inner"));
    QVERIFY(QFile::link(m_dir->filePath(target), folder + "/" + link));

    const QString package = m_dir->filePath("links.pkg");
    QCOMPARE(tcPackageWriter::build(package, folder), 0);
    const QByteArray bytes = fixture::readFile(package);
    QCOMPARE(entryPaths(bytes), QList<QByteArray>({"real.k7", "Sub/inner.k7"}));
    // The linked file's bytes would be stored inverted, so searching for them inverted shows they
    // reached no entry.
    QVERIFY(!bytes.contains(inverted(secret)));
}

void tst_Package::refusesWhatIsNotAPackage_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // Each row fails at the 16-byte header: wrong magic, swapped magic bytes, one byte short, or
    // nothing at all.
    QTest::newRow("wrong magic") << QByteArray(16, '\0') + entry("a.k7", "x");
    QTest::newRow("magic in the wrong byte order") << QByteArray("\xAA\xAA\xBB\xBB", 4) + QByteArray(12, '\0');
    QTest::newRow("15 bytes") << PACKAGE_HEADER.left(15);
    QTest::newRow("empty") << QByteArray();
}

void tst_Package::refusesWhatIsNotAPackage()
{
    QFETCH(QByteArray, bytes);

    const QString package = writePackage("Voices.pkg", bytes);
    const QSet<QString> before = everything();
    tcPackageInstaller installer(*m_library);
    QCOMPARE(installer.install(package), -1);
    // lastError and the notice text differ in wording, and both are compared exactly.
    QCOMPARE(installer.lastError(), QString("not a K7 preset package"));
    const QList<QPair<QString, QString>> expected{{"Install Preset", "This is not an K7 preset package."}};
    QCOMPARE(m_notices, expected);
    // before is taken after the package was written, so only the package file may exist and
    // nothing may be added.
    QCOMPARE(everything(), before);
    QCOMPARE(m_library->registry().packages(), QStringList());
}

void tst_Package::numbersRepeatedInstalls()
{
    const QString package = writePackage("Voices.pkg", PACKAGE_HEADER + entry("a.k7", "x"));
    tcPackageInstaller installer(*m_library);
    // names holds Voices then Voices (2) to Voices (9), the names of nine installs of one package
    // in turn.
    QStringList names{"Voices"};
    for (int number = 2; number <= 9; ++number)
        names.append(QString("Voices (%1)").arg(number));
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(installer.install(package), 0);
        QCOMPARE(installer.installedName(), names[i]);
    }
    QCOMPARE(m_library->registry().packages(), names);
    for (const QString& name : names)
        QCOMPARE(fixture::readFile(m_root + "/" + name + "/a.k7"), QByteArray("x"));
    // The tenth install fails: numbering stops at 9, no folder (10) is made and the registry is
    // unchanged.
    QCOMPARE(installer.install(package), -1);
    QCOMPARE(installer.lastError(), QString("\"Voices\" and \"Voices (2)\" to \"Voices (9)\" are all taken"));
    QVERIFY(!QFile::exists(m_root + "/Voices (10)"));
    QCOMPARE(m_library->registry().packages(), names);
}

void tst_Package::takenNamesAreSkipped()
{
    QVERIFY(QDir(m_root).mkdir("Voices"));          // a folder of that name
    m_library->registry().addPackage("Voices (2)"); // a registered name without a folder
    QVERIFY(fixture::writeFile(m_root + "/Voices (3)", "a file of that name"));
    // A folder, a registered name and a file each take a name, so "Voices" to "(3)" are skipped.
    QCOMPARE(tcPackageInstaller(*m_library).freeName("Voices"), std::optional<QString>("Voices (4)"));
    // A package of only the header installs; the name comes from the file name before its first
    // dot, so Voices.v2.pkg takes Voices (4).
    QCOMPARE(tcPackageInstaller(*m_library).install(writePackage("Voices.v2.pkg", PACKAGE_HEADER)), 0);
    QCOMPARE(m_library->registry().packages(), QStringList({"Voices (2)", "Voices (4)"}));
}

void tst_Package::namesThatCannotBeRegistered_data()
{
    QTest::addColumn<QString>("fileName");

    // ".pkg" leaves no name before the dot, and a ';' is refused as the row name says; neither
    // install may leave anything or register anything.
    QTest::newRow("empty base name") << ".pkg";
    QTest::newRow("registry separator") << "a;b.pkg";
}

void tst_Package::namesThatCannotBeRegistered()
{
    QFETCH(QString, fileName);

    // The package file is added by hand because writePackage writes it after this snapshot.
    const QSet<QString> before = everything() + QSet<QString>{fileName};
    QCOMPARE(tcPackageInstaller(*m_library).install(writePackage(fileName, PACKAGE_HEADER + entry("a.k7", "x"))), -1);
    QCOMPARE(everything(), before);
    QCOMPARE(m_library->registry().packages(), QStringList());
}

void tst_Package::refusesBadEntries_data()
{
    QTest::addColumn<QByteArray>("badEntry");
    QTest::addColumn<bool>("last"); // the package ends with it (its size would run into a following entry)
    QTest::addColumn<QString>("why"); // what the install says of it, the bad entry being the second

    // An absolute path in the system temporary folder; the test checks afterwards that nothing
    // appeared there.
    const QString outside = QDir::tempPath() + "/k7-package-test-outside.k7";
    const QString notInside = "not a relative path inside the package's folder";
    // The bad entry is always the second, after good.k7, and messages number entries from 1.
    QTest::newRow("parent folder") << entry("../evil.k7", "x") << false << "entry 2 \"../evil.k7\": " + notInside;
    QTest::newRow("climbing after a folder") << entry("Sub/../../evil.k7", "x") << false
                                             << "entry 2 \"Sub/../../evil.k7\": " + notInside;
    QTest::newRow("climbing with backslashes") << entry("Sub\\..\\..\\evil.k7", "x") << false
                                               << "entry 2 \"Sub\\..\\..\\evil.k7\": " + notInside;
    QTest::newRow("absolute") << entry(QFile::encodeName(outside), "x") << false
                              << "entry 2 \"" + outside + "\": " + notInside;
    QTest::newRow("leading backslash") << entry("\\evil.k7", "x") << false << "entry 2 \"\\evil.k7\": " + notInside;
    QTest::newRow("drive letter") << entry("C:evil.k7", "x") << false << "entry 2 \"C:evil.k7\": " + notInside;
    QTest::newRow("drive letter and backslash") << entry("c:\\evil.k7", "x") << false
                                                << "entry 2 \"c:\\evil.k7\": " + notInside;
    QTest::newRow("empty path") << entry("", "x") << false << "entry 2 \"\": " + notInside;
    QTest::newRow("empty part") << entry("Sub//x.k7", "x") << false << "entry 2 \"Sub//x.k7\": " + notInside;
    QTest::newRow("dot part") << entry("./x.k7", "x") << false << "entry 2 \"./x.k7\": " + notInside;
    QTest::newRow("trailing slash") << entry("Sub/", "x") << false << "entry 2 \"Sub/\": " + notInside;
    // The message shows the zero byte in the path as '?'.
    QTest::newRow("zero byte") << entry(QByteArray("x.k7\0../evil.k7", 15), "x") << false
                               << "entry 2 \"x.k7?../evil.k7\": " + notInside;
    // 1,024 bytes is one over the limit the message names.
    QTest::newRow("1,024-byte path") << entry(QByteArray(1024, 'p'), "x") << false
                                     << "entry 2: its path of 1024 bytes is longer than 1,023 bytes";
    // The message reads the magic little-endian, so the bytes CD AC are reported as 0xACCD.
    QTest::newRow("wrong entry magic") << QByteArray("\xCD\xAC\x04\x00\x01\x00\x00\x00" "x.k7" "\xFF", 13) << false
                                       << "entry 2: not an entry (magic 0xACCD)";
    QTest::newRow("short entry header") << QByteArray("\xCD\xAB\x04", 3) << true
                                        << "entry 2: the package ends inside the entry header";
    // The path length field says 8, but only the 4 bytes of "x.k7" follow before the end.
    QTest::newRow("short path") << QByteArray("\xCD\xAB\x08\x00\x01\x00\x00\x00" "x.k7", 12) << true
                                << "entry 2 \"x.k7\": the package ends inside the path";
    // The size field says 5 data bytes, and only 2 follow.
    QTest::newRow("short data") << QByteArray("\xCD\xAB\x04\x00\x05\x00\x00\x00" "x.k7" "\xFF\xFF", 14) << true
                                << "entry 2 \"x.k7\": the package ends after 2 of the entry's 5 data bytes";
    const QString taken = "an earlier entry already took that name";
    QTest::newRow("the name of an earlier entry") << entry("good.k7", "x") << false << "entry 2 \"good.k7\": " + taken;
    // Here the first Sub/x.k7 is fine and the clash is found on entry 3.
    QTest::newRow("the name of an earlier one in a subfolder") << entry("Sub/x.k7", "x") + entry("Sub/x.k7", "y") << false
                                                               << "entry 3 \"Sub/x.k7\": " + taken;
    QTest::newRow("below a file of an earlier entry") << entry("good.k7/Inner/x.k7", "x") << false
                                                      << "entry 2 \"good.k7/Inner/x.k7\": its folder \"good.k7\" is a "
                                                         "file of an earlier entry";
    // Entry 2 made Sub a folder, so a file entry named Sub counts as a taken name.
    QTest::newRow("a file where an earlier entry made a folder") << entry("Sub/x.k7", "x") + entry("Sub", "y") << false
                                                                 << "entry 3 \"Sub\": " + taken;
    // The largest 32-bit size with one data byte present; the message reports both counts in full.
    QTest::newRow("size far beyond the end") << QByteArray("\xCD\xAB\x04\x00\xFF\xFF\xFF\xFF" "x.k7" "\xFF", 13) << true
                                             << "entry 2 \"x.k7\": the package ends after 1 of the entry's 4294967295 data bytes";
}

void tst_Package::refusesBadEntries()
{
    QFETCH(QByteArray, badEntry);
    QFETCH(bool, last);
    QFETCH(QString, why);

    const QString outside = QDir::tempPath() + "/k7-package-test-outside.k7";
    // Removed first so the check that it does not exist afterwards says something about this
    // install.
    QFile::remove(outside);
    const QString package = writePackage("Voices.pkg", PACKAGE_HEADER + entry("good.k7", "kept") + badEntry
                                                       + (last ? QByteArray() : entry("after.k7", "y")));
    const QSet<QString> before = everything();

    tcPackageInstaller installer(*m_library);
    QCOMPARE(installer.install(package), -1);
    QCOMPARE(installer.lastError(), why);
    // Not even good.k7 is kept: a refused entry leaves no partial folder and registers nothing.
    QCOMPARE(everything(), before);
    QVERIFY(!QFile::exists(outside));
    QVERIFY(!QFile::exists(QDir::tempPath() + "/evil.k7"));
    QCOMPARE(m_library->registry().packages(), QStringList());
    // Unlike a wrong header, a bad entry raises no notice; the reason goes only to lastError.
    QVERIFY(m_notices.isEmpty());
}

void tst_Package::installsEveryEntryUnderItsOwnName_data()
{
    QTest::addColumn<QByteArrayList>("paths");

    // Names that look like working files of another entry must still install as entries of their
    // own, whichever comes first.
    QTest::newRow("part file before its namesake") << QByteArrayList{"x.k7.part", "x.k7"};
    QTest::newRow("part file after its namesake") << QByteArrayList{"x.k7", "x.k7.part"};
    QTest::newRow("in a subfolder") << QByteArrayList{"Sub/x.k7.part", "Sub/x.k7"};
    QTest::newRow("names of other temporary files") << QByteArrayList{"x.k7.tmp", "x.k7.AbCdEf", "x.k7"};
}

void tst_Package::installsEveryEntryUnderItsOwnName()
{
    QFETCH(QByteArrayList, paths);

    QByteArray bytes = PACKAGE_HEADER;
    for (const QByteArray& path : paths)
        bytes += entry(path, "data of " + path);
    QCOMPARE(tcPackageInstaller(*m_library).install(writePackage("Voices.pkg", bytes)), 0);
    QSet<QString> expected;
    for (const QByteArray& path : paths) {
        QCOMPARE(fixture::readFile(m_root + "/Voices/" + path), "data of " + path);
        expected.insert(QString::fromLatin1(path));
        // A path with a folder adds that folder too; one level is enough since no row goes deeper.
        if (path.contains('/'))
            expected.insert(QString::fromLatin1(path).section(u'/', 0, 0));
    }
    QCOMPARE(everything(m_root + "/Voices"), expected);
    QCOMPARE(m_library->registry().packages(), QStringList{"Voices"});
}

void tst_Package::autoloadInstallsAndDeletes()
{
    const QString presets = m_dir->filePath("presets");
    const QString autoload = presets + "/autoload";
    tcPackageInstaller installer(*m_library);
    // With no autoload folder yet, the call makes it and raises no notice.
    installer.installAutoload(presets);
    QVERIFY(QFileInfo(autoload).isDir());
    QVERIFY(m_notices.isEmpty());

    // A good package, one with a bad header, one with a bad entry, and a file that is not a .pkg.
    QVERIFY(fixture::writeFile(autoload + "/Good.pkg", PACKAGE_HEADER + entry("a.k7", "x")));
    QVERIFY(fixture::writeFile(autoload + "/Bad.pkg", QByteArray(16, '\0')));
    QVERIFY(fixture::writeFile(autoload + "/Broken.pkg", PACKAGE_HEADER + entry("../a.k7", "x")));
    QVERIFY(fixture::writeFile(autoload + "/other.txt", "left alone"));
    installer.installAutoload(presets);

    // Every .pkg file is deleted whether its install worked or not; other files stay.
    QCOMPARE(QDir(autoload).entryList(QDir::Files), QStringList{"other.txt"});
    QCOMPARE(fixture::readFile(m_root + "/Good/a.k7"), QByteArray("x"));
    QCOMPARE(m_library->registry().packages(), QStringList{"Good"});
    // Each failed package gives the general error notice, and the bad header also gives its own:
    // two for Bad.pkg, one for Broken.pkg, three in all.
    QCOMPARE(m_notices.count({"Error", "Unable to install preset package"}), 2);
    QCOMPARE(m_notices.count({"Install Preset", "This is not an K7 preset package."}), 1);
    QCOMPARE(m_notices.size(), 3);
}

QTEST_MAIN(tst_Package)
#include "tst_package.moc"
