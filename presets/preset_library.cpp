/*
 * Maps paths to and from the preset library rooted at m_root. Every path is first made absolute
 * and cleaned, then compared with the root as text. Protection depends on the first folder below
 * the root and on the package registry. Folder lookups from a view's item names walk down from the
 * root with QDir::cd, and failures are reported through the optional notice callback.
 */
#include "presets/preset_library.h"

#include "settings/app_folders.h"
#include "settings/settings_globals.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace {

constexpr const char* TREE_ERROR_TITLE = "New Folder";
constexpr const char* TREE_ERROR_TEXT = "Error in tree structure.";

QString cleanAbsolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// An item's text names one folder inside its parent, never a climb or a path.
bool isFolderName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/');
}

} // namespace

tcPresetLibrary::tcPresetLibrary(const QString& rootPath, tcIniFile* store, tcLibraryNotice notice)
    : m_root(cleanAbsolute(rootPath)), m_registry(store), m_notice(std::move(notice))
{
}

tcPresetLibrary tcPresetLibrary::standard(tcLibraryNotice notice)
{
    // Without lent folder objects the root is made from an empty path.
    const QString root = appFolders() != nullptr ? appFolders()->favorites().absolutePath() : QString();
    return tcPresetLibrary(root, settingsStore(), std::move(notice));
}

void tcPresetLibrary::notify(const QString& title, const QString& text) const
{
    if (m_notice)
        m_notice(title, text);
}

QString tcPresetLibrary::firstFolderBelowRoot(const QString& path) const
{
    const QString clean = cleanAbsolute(path);
    // The prefix always ends in a slash, so a sibling path such as "/a/favoritesX/p" never counts
    // as below "/a/favorites". The root itself lacks the slash and yields empty. Example:
    // "/a/favorites/pkg/sub/f.k7" gives "pkg".
    const QString prefix = m_root.endsWith(u'/') ? m_root : m_root + u'/';
    if (!clean.startsWith(prefix))
        return {};
    return clean.mid(prefix.size()).section(u'/', 0, 0);
}

bool tcPresetLibrary::isProtected(const QString& path) const
{
    const QString first = firstFolderBelowRoot(path);
    return !first.isEmpty() && m_registry.isPackage(first);
}

bool tcPresetLibrary::isPackageRoot(const QString& path) const
{
    const QFileInfo info(cleanAbsolute(path));
    return cleanAbsolute(info.path()) == m_root && m_registry.isPackage(info.fileName());
}

std::optional<QString> tcPresetLibrary::folderForNames(const QStringList& namesBelowRoot) const
{
    // A subfolder that happens to be named "favorites" is entered like any other.
    QDir dir(m_root);
    for (const QString& name : namesBelowRoot) {
        if (!isFolderName(name) || !dir.cd(name)) {
            notify(QString::fromLatin1(TREE_ERROR_TITLE), QString::fromLatin1(TREE_ERROR_TEXT));
            return std::nullopt;
        }
    }
    // An empty name list leaves dir at the root, so this check also catches a root folder that
    // does not exist.
    if (!dir.exists()) {
        notify(QString::fromLatin1(TREE_ERROR_TITLE), QString::fromLatin1(TREE_ERROR_TEXT));
        return std::nullopt;
    }
    return dir.absolutePath();
}
