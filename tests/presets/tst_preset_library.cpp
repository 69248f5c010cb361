/*
 * Checks the preset library against a temporary folder that holds a settings file and a library
 * root, and captures every notice the library raises into a list. The package registry is read
 * back from the PRESETS/packages entry of the store. The protection checks run over a table of
 * paths relative to the root. Folder lookups are checked both for existing folders and for names
 * that must fail with a notice. init runs before each test, so each one starts with a fresh
 * folder, store and library.
 */
#include "presets/preset_library.h"

#include "settings/ini_file.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The package registry in the settings store, the protection of package folders and the
// folder a path of folder names below the root stands for.
class tst_PresetLibrary : public QObject {
    Q_OBJECT

private slots:
    void init();
    void registryKeepsNamesJoinedBySemicolons();
    void registryReadSkipsEmptyParts();
    void registryWithoutStoreHoldsNothing();
    void protection_data();
    void protection();
    void folderForNames();
    void folderForNamesReportsMissingFolder();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<tcIniFile> m_store;
    QString m_root;
    QList<QPair<QString, QString>> m_notices;
    std::unique_ptr<tcPresetLibrary> m_library;
};

// Runs before every test slot; replacing the temporary folder removes the previous test's files
// along with it.
void tst_PresetLibrary::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_store = std::make_unique<tcIniFile>(m_dir->filePath("XR9QT.ini"));
    m_root = m_dir->filePath("presets/favorites");
    // The root lies two levels down, so paths in the protection rows that climb above it still
    // stay inside the temporary folder.
    QVERIFY(QDir().mkpath(m_root));
    m_notices.clear();
    // Records each (title, text) pair the library reports, so tests can check that a lookup raised
    // a notice or none.
    m_library = std::make_unique<tcPresetLibrary>(m_root, m_store.get(), [this](const QString& title, const QString& text) {
        m_notices.append({title, text});
    });
}

void tst_PresetLibrary::registryKeepsNamesJoinedBySemicolons()
{
    tcPackageRegistry& registry = m_library->registry();
    registry.addPackage("Voices");
    registry.addPackage("Bass");
    // Adding a name that is already listed leaves the entry as it was, as the expected
    // "Voices;Bass" after three adds shows.
    registry.addPackage("Voices");
    QCOMPARE(m_store->getString("PRESETS", "packages", QString()), QString("Voices;Bass"));
    QVERIFY(registry.isPackage("Bass"));
    // Package names are compared case-sensitively.
    QVERIFY(!registry.isPackage("bass"));
    registry.removePackage("Voices");
    QCOMPARE(m_store->getString("PRESETS", "packages", QString()), QString("Bass"));
    QCOMPARE(registry.packages(), QStringList{"Bass"});
}

void tst_PresetLibrary::registryReadSkipsEmptyParts()
{
    // On reading, empty parts before, between and after the separators are dropped, so an empty
    // name is never a package.
    m_store->setString("PRESETS", "packages", ";;Voices;;Bass;");
    QCOMPARE(m_library->registry().packages(), QStringList({"Voices", "Bass"}));
    QVERIFY(!m_library->registry().isPackage(""));
}

void tst_PresetLibrary::registryWithoutStoreHoldsNothing()
{
    // With a null store nothing is kept: additions are lost and the list reads as empty.
    tcPackageRegistry registry(nullptr);
    registry.addPackage("Voices");
    QVERIFY(!registry.isPackage("Voices"));
    QCOMPARE(registry.packages(), QStringList());
}

void tst_PresetLibrary::protection_data()
{
    QTest::addColumn<QString>("relative"); // to the library root
    QTest::addColumn<bool>("isProtected");
    QTest::addColumn<bool>("isPackageRoot");

    // The library root itself is never protected.
    QTest::newRow("root") << "" << false << false;
    QTest::newRow("package root") << "Voices" << true << true;
    QTest::newRow("package root, trailing slash") << "Voices/" << true << true;
    QTest::newRow("package subfolder") << "Voices/Sub" << true << false;
    QTest::newRow("preset in package") << "Voices/Sub/a.k7" << true << false;
    // A package name only counts as the first folder below the root, not at a deeper level.
    QTest::newRow("folder named like the package below another") << "Mine/Voices" << false << false;
    QTest::newRow("other folder") << "Mine" << false << false;
    // A name must match a whole path component: a prefix of a package name or a longer name does
    // not count.
    QTest::newRow("prefix of a package name") << "Voice" << false << false;
    QTest::newRow("longer name") << "VoicesX" << false << false;
    QTest::newRow("preset in root") << "a.k7" << false << false;
    // The path is normalised before the check, so "../Voices" leaves the root, while
    // "Mine/../Voices/x.k7" resolves back into the package.
    QTest::newRow("outside the library") << "../Voices" << false << false;
    QTest::newRow("climbing back in") << "Mine/../Voices/x.k7" << true << false;
}

void tst_PresetLibrary::protection()
{
    QFETCH(QString, relative);
    QFETCH(bool, isProtected);
    QFETCH(bool, isPackageRoot);

    m_library->registry().addPackage("Voices");
    // The path is built by plain concatenation, so the "root" row checks the root with a trailing
    // slash.
    const QString path = m_root + "/" + relative;
    QCOMPARE(m_library->isProtected(path), isProtected);
    QCOMPARE(m_library->isPackageRoot(path), isPackageRoot);
}

void tst_PresetLibrary::folderForNames()
{
    QVERIFY(QDir(m_root).mkpath("A/favorites"));
    // An empty list of names stands for the root itself.
    QCOMPARE(m_library->folderForNames({}), std::optional<QString>(m_root));
    QCOMPARE(m_library->folderForNames({"A"}), std::optional<QString>(m_root + "/A"));
    QCOMPARE(m_library->folderForNames({"A", "favorites"}), std::optional<QString>(m_root + "/A/favorites"));
    QVERIFY(m_notices.isEmpty());
}

void tst_PresetLibrary::folderForNamesReportsMissingFolder()
{
    QVERIFY(QDir(m_root).mkpath("A"));
    // Each failed lookup returns nullopt and raises one notice, whether the folder is missing or a
    // name would leave the tree or re-enter it; three failures give three identical notices.
    QCOMPARE(m_library->folderForNames({"A", "Gone"}), std::nullopt);
    QCOMPARE(m_library->folderForNames({".."}), std::nullopt);
    QCOMPARE(m_library->folderForNames({"A/.."}), std::nullopt);
    const QList<QPair<QString, QString>> expected{{"New Folder", "Error in tree structure."},
                                                  {"New Folder", "Error in tree structure."},
                                                  {"New Folder", "Error in tree structure."}};
    QCOMPARE(m_notices, expected);
}

QTEST_MAIN(tst_PresetLibrary)
#include "tst_preset_library.moc"
