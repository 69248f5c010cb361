#include "presets/library_folder_ops.h"

#include "presets/library_links.h"
#include "presets/preset_library.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// All files of the folder (any name, links among them), then its subfolders the same way,
// then the folder itself. A link to a folder is an entry like a file: it is removed, never
// entered.
bool removeFolderTree(const QString& folder)
{
    QDir dir(folder);
    const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QFileInfo& entry : dir.entryInfoList(all, QDir::Unsorted)) {
        if (entry.isSymLink() || !entry.isDir())
            QFile::remove(entry.filePath());
    }
    for (const QFileInfo& entry : dir.entryInfoList(all | QDir::NoSymLinks, QDir::Unsorted)) {
        if (entry.isDir())
            removeFolderTree(entry.filePath());
    }
    return dir.rmdir(dir.absolutePath());
}

} // namespace

bool createLibraryFolder(const tcPresetLibrary& library, const QString& parent, const QString& name)
{
    return isInsideLibrary(library, parent) && QDir(parent).mkdir(name);
}

bool deleteLibraryFolder(tcPresetLibrary& library, const QString& folder)
{
    const QFileInfo info(folder);
    if (!isInsideLibrary(library, info.absolutePath()))
        return false;
    const bool packageRoot = library.isPackageRoot(folder);
    const bool removed = info.isSymLink() ? QFile::remove(folder) : removeFolderTree(folder);
    if (removed && packageRoot) {
        library.registry().removePackage(info.fileName());
        library.registry().save();
    }
    return removed;
}

bool renameLibraryFolder(const tcPresetLibrary& library, const QString& folder, const QString& newName)
{
    const QFileInfo info(folder);
    const QFileInfo target(info.dir().filePath(newName));
    if (target.exists() || target.isSymLink() || !isInsideLibrary(library, info.absolutePath()))
        return false;
    return info.dir().rename(info.fileName(), newName);
}
