#include "presets/package_installer.h"

#include "presets/package_reader.h"
#include "presets/preset_library.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <unistd.h>

namespace {

constexpr const char* NOT_A_PACKAGE_TITLE = "Install Preset";
constexpr const char* NOT_A_PACKAGE_FORMAT = "This is not an %1 preset package.";
constexpr const char* MODEL_NAME = "K7";
constexpr const char* INSTALL_FAILED_TITLE = "Error";
constexpr const char* INSTALL_FAILED_TEXT = "Unable to install preset package";
constexpr int FIRST_NUMBER = 2;

// Installs into one library root take turns through this file, so that one never removes the
// folder another is still unpacking into. A lock left by a process that died is taken over.
constexpr const char* LOCK_FILE = ".k7_install.lock";
constexpr int LOCK_WAIT_MS = 10000;

// The hidden folder of the library root that a package is unpacked into before it takes its
// name. A package's name is a file's base name, which holds no dot, so no package folder can
// be called like this, and the library's views, which list no hidden folders, never show it.
QString unpackFolderName(const QString& packageName)
{
    return u'.' + packageName + QStringLiteral(".installing");
}

// Whatever lies at path goes, a folder with all it holds (links are removed, not followed).
bool removeAll(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    if (info.exists() || info.isSymLink())
        return QFile::remove(path);
    return true;
}

} // namespace

int tcPackageInstaller::install(const QString& packagePath)
{
    QFile package(packagePath);
    if (!package.open(QIODevice::ReadOnly)) {
        m_installed.clear();
        return fail(QStringLiteral("the package cannot be opened (%1)").arg(package.errorString()));
    }
    return unpack(package, QFileInfo(packagePath).baseName());
}

int tcPackageInstaller::install(const QString& packageName, QIODevice& package)
{
    return unpack(package, packageName);
}

std::optional<QString> tcPackageInstaller::freeName(const QString& packageName) const
{
    // An empty name (a file called ".pkg") would name the root itself, and one holding the
    // registry's separator ";" could never be registered: neither can be installed.
    if (!tcPackageRegistry::canHold(packageName))
        return std::nullopt;
    const QDir root(m_library.rootPath());
    for (int number = FIRST_NUMBER - 1; number <= LAST_NUMBER; ++number) {
        const QString candidate =
            number < FIRST_NUMBER ? packageName : QStringLiteral("%1 (%2)").arg(packageName, QString::number(number));
        if (!m_library.registry().isPackage(candidate) && !QFileInfo(root.filePath(candidate)).exists()
            && !QFileInfo(root.filePath(candidate)).isSymLink())
            return candidate;
    }
    return std::nullopt;
}

void tcPackageInstaller::installAutoload(const QString& presetsFolder)
{
    QDir presets(presetsFolder);
    presets.mkpath(QString::fromLatin1(AUTOLOAD_FOLDER));
    const QDir autoload(presets.filePath(QString::fromLatin1(AUTOLOAD_FOLDER)));
    for (const QString& name : autoload.entryList({QStringLiteral("*.pkg")}, QDir::Files, QDir::Unsorted)) {
        const QString path = autoload.filePath(name);
        // The message box lets other work run (a save of the settings among it) before the
        // next package; each install therefore saves its own registration, before its file goes.
        if (install(path) != 0)
            m_library.notify(QString::fromLatin1(INSTALL_FAILED_TITLE), QString::fromLatin1(INSTALL_FAILED_TEXT));
        QFile::remove(path);
    }
}

int tcPackageInstaller::fail(const QString& why)
{
    m_error = why;
    return -1;
}

// The package is unpacked into a hidden folder, which takes the package's name only once
// complete; the name is then registered and the settings saved. An install interrupted at
// any point thus leaves no folder under a package name, never uses up one of the numbered
// names, and its hidden folder goes when the next install of the package starts.
int tcPackageInstaller::unpack(QIODevice& package, const QString& packageName)
{
    m_error.clear();
    m_installed.clear();
    if (!tcPackageRegistry::canHold(packageName))
        return fail(QStringLiteral("\"%1\" cannot be the name of a package").arg(packageName));
    QDir root(m_library.rootPath());
    QLockFile lock(root.filePath(QString::fromLatin1(LOCK_FILE)));
    if (!lock.tryLock(LOCK_WAIT_MS)) {
        return fail(lock.error() == QLockFile::LockFailedError
                        ? QStringLiteral("another install into the library is still running")
                        : QStringLiteral("the library folder %1 cannot be written").arg(root.path()));
    }
    const QString unpackName = unpackFolderName(packageName);
    const QString unpackPath = root.filePath(unpackName);
    if (!removeAll(unpackPath))
        return fail(QStringLiteral("what an interrupted install left in %1 cannot be removed").arg(unpackPath));
    const std::optional<QString> name = freeName(packageName);
    if (!name)
        return fail(QStringLiteral("\"%1\" and \"%1 (2)\" to \"%1 (%2)\" are all taken")
                        .arg(packageName, QString::number(LAST_NUMBER)));
    if (!root.mkdir(unpackName))
        return fail(QStringLiteral("the folder %1 cannot be created").arg(unpackPath));

    const tcPackageReader::tcOutcome outcome = tcPackageReader::extract(package, unpackPath);
    if (outcome.result != tcPackageReader::tcResult::OK) {
        QDir(unpackPath).removeRecursively();
        lock.unlock();
        if (outcome.result == tcPackageReader::tcResult::NOT_A_PACKAGE)
            m_library.notify(QString::fromLatin1(NOT_A_PACKAGE_TITLE),
                             QString::fromLatin1(NOT_A_PACKAGE_FORMAT).arg(QString::fromLatin1(MODEL_NAME)));
        return fail(outcome.problem);
    }
    // The unpacked files reach the disk before the folder takes its name, and the name is on
    // disk in the settings before the caller may delete the package file.
    ::sync();
    if (!root.rename(unpackName, *name)) {
        QDir(unpackPath).removeRecursively();
        return fail(QStringLiteral("the unpacked folder cannot be renamed to %1").arg(root.filePath(*name)));
    }
    tcPackageRegistry& registry = m_library.registry();
    registry.addPackage(*name);
    if (!registry.save()) {
        registry.removePackage(*name);
        QDir(root.filePath(*name)).removeRecursively();
        return fail(QStringLiteral("the settings file cannot be written to register the package"));
    }
    m_installed = *name;
    return 0;
}
