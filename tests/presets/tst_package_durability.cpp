#include "presets/package_installer.h"
#include "presets/package_registry.h"
#include "presets/preset_library.h"

#include "settings/ini_file.h"

#include "package_fixture.h"
#include "preset_fixture.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using fixture::entry;
using fixture::PACKAGE_HEADER;

namespace {

// A package whose bytes stop part way: reading beyond them creates the file stallMark and then
// waits for ever, as an install waits whose package arrives slowly. It claims its full size,
// so it is not at its end.
class tcStalledPackage : public QIODevice {
public:
    tcStalledPackage(const QByteArray& bytes, qint64 missing, const QString& stallMark)
        : m_bytes(bytes), m_size(bytes.size() + missing), m_stallMark(stallMark)
    {
        open(QIODevice::ReadOnly);
    }
    qint64 size() const override { return m_size; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (m_at >= m_bytes.size()) {
            fixture::writeFile(m_stallMark, QByteArray());
            for (;;)
                ::pause();
        }
        const qint64 count = qMin(maxSize, m_bytes.size() - m_at);
        std::memcpy(data, m_bytes.constData() + m_at, size_t(count));
        m_at += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_size;
    QString m_stallMark;
    qint64 m_at = 0;
};

} // namespace

// What an install leaves when the process ends in the middle of it, and what the settings
// file on disk holds while the automatic install at start-up deletes package files.
class tst_PackageDurability : public QObject {
    Q_OBJECT

private slots:
    void init();
    void interruptedInstallsLeaveNoDebris();
    void autoloadRegistersBeforeDeleting();

private:
    void interruptInstall();
    QSet<QString> everything() const { return fixture::everythingBelow(m_dir->path()); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<tcIniFile> m_store;
    QString m_root;
};

void tst_PackageDurability::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_store = std::make_unique<tcIniFile>(m_dir->filePath("XR9QT.ini"));
    m_root = m_dir->filePath("presets/favorites");
    QVERIFY(QDir().mkpath(m_root));
}

// Starts an install of a package in a child process and kills the child while it waits for
// the rest of the package's second entry.
void tst_PackageDurability::interruptInstall()
{
    const QString stalled = m_dir->filePath("stalled");
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        const QByteArray second = entry("b.k7", QByteArray(3000, 'b'));
        tcStalledPackage package(PACKAGE_HEADER + entry("a.k7", "first") + second.left(2000), second.size() - 2000, stalled);
        tcIniFile store(QString(), 0);
        tcPresetLibrary library(m_root, &store);
        tcPackageInstaller(library).install("Voices", package);
        ::_exit(0);
    }
    QTRY_VERIFY(QFile::exists(stalled));
    QCOMPARE(::kill(child, SIGKILL), 0);
    QCOMPARE(::waitpid(child, nullptr, 0), child);
    QVERIFY(QFile::remove(stalled));
}

void tst_PackageDurability::interruptedInstallsLeaveNoDebris()
{
    const QString package = m_dir->filePath("Voices.pkg");
    QVERIFY(fixture::writeFile(package, PACKAGE_HEADER + entry("a.k7", "first")));
    const QSet<QString> before = everything();

    // As many interrupted installs as a package has names ("Voices" to "Voices (9)").
    for (int i = 0; i < tcPackageInstaller::LAST_NUMBER; ++i) {
        interruptInstall();
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(everything() != before);
    tcPresetLibrary library(m_root, m_store.get());
    QCOMPARE(tcPackageInstaller(library).install(package), 0);
    QCOMPARE(library.registry().packages(), QStringList{"Voices"});
    QCOMPARE(everything(), before + QSet<QString>({"XR9QT.ini", "presets/favorites/Voices", "presets/favorites/Voices/a.k7"}));
}

void tst_PackageDurability::autoloadRegistersBeforeDeleting()
{
    // Each box may let other work of the application run (a save of the settings among it),
    // and the process may end at any moment: whenever a package file is gone, the settings
    // file on disk already registers what it installed.
    const QString presets = m_dir->filePath("presets");
    const QString autoload = presets + "/autoload";
    QVERIFY(QDir().mkpath(autoload));
    const QStringList good{"Alpha", "Beta", "Gamma"};
    for (const QString& name : good)
        QVERIFY(fixture::writeFile(autoload + "/" + name + ".pkg", PACKAGE_HEADER + entry("a.k7", name.toLatin1())));
    for (const char* name : {"Bad1.pkg", "Bad2.pkg", "Bad3.pkg"})
        QVERIFY(fixture::writeFile(autoload + "/" + name, QByteArray(16, '\0')));
    const auto registeredOnDisk = [this] {
        tcIniFile onDisk(m_store->path());
        const QStringList names = tcPackageRegistry(&onDisk).packages();
        return QSet<QString>(names.cbegin(), names.cend());
    };
    QStringList unregistered;
    const auto checkDisk = [&] {
        const QSet<QString> registered = registeredOnDisk();
        for (const QString& name : good) {
            if (!QFile::exists(autoload + "/" + name + ".pkg") && !registered.contains(name) && !unregistered.contains(name))
                unregistered.append(name);
        }
    };
    int boxes = 0;
    tcPresetLibrary library(m_root, m_store.get(), [&](const QString&, const QString&) {
        ++boxes;
        checkDisk();
    });
    tcPackageInstaller(library).installAutoload(presets);
    checkDisk();

    QCOMPARE(boxes, 6); // two for each bad package
    QCOMPARE(unregistered, QStringList());
    QCOMPARE(QDir(autoload).entryList(QDir::Files), QStringList());
    QCOMPARE(registeredOnDisk(), QSet<QString>(good.cbegin(), good.cend()));
}

QTEST_MAIN(tst_PackageDurability)
#include "tst_package_durability.moc"
