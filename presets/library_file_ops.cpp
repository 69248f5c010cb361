/*
 * Carries out delete, rename and move on preset files, grouping the paths by folder so that each
 * folder's order file is read once and written at most once per command. A rename refuses a target
 * that is taken and a folder outside the library, and turns a linked preset into a file of the
 * folder's own.
 */
#include "presets/library_file_ops.h"

#include "presets/library_links.h"
#include "presets/order_file.h"
#include "presets/preset_file.h"
#include "presets/preset_status.h"

#include "model/param_map.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <algorithm>

namespace {

// The file names of the paths, grouped by folder, each group in the order given.
QMap<QString, QStringList> namesByFolder(const QStringList& paths)
{
    // The map keys are absolute folder paths, so two spellings of one folder fall into one group,
    // and groups are handled in key order.
    QMap<QString, QStringList> groups;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        groups[info.absolutePath()].append(info.fileName());
    }
    return groups;
}

// The preset behind a link, written as a file of the folder's own under the new name.
bool replaceLinkByFile(const QString& linkPath, const QString& newPath, const QByteArray& newName)
{
    // exists follows the link, so a dangling link fails here; the link is removed only after the
    // new file was saved.
    if (!QFileInfo(linkPath).exists())
        return false;
    PRESET_HEADER header = PRESET_HEADER::fresh();
    tcParamMap set;
    if (loadPreset(header, set, linkPath) != PRESET_SUCCESS)
        return false;
    header.setName(newName);
    return savePreset(header, set, newPath) && QFile::remove(linkPath);
}

} // namespace

QStringList deletePresetFiles(const QStringList& paths)
{
    QStringList removed;
    const QMap<QString, QStringList> groups = namesByFolder(paths);
    for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
        const tcOrderFile order(group.key());
        QStringList names = order.names();
        const qsizetype before = names.size();
        for (const QString& name : group.value()) {
            const QString path = QDir(group.key()).filePath(name);
            if (!QFile::remove(path))
                continue;
            removed.append(path);
            names.removeAll(name);
        }
        // The order file is rewritten only when a removal dropped a name; removeAll also drops
        // repeated lines of that name.
        if (names.size() != before)
            order.write(names);
    }
    return removed;
}

tcFileRename renamePresetFile(const tcPresetLibrary& library, const QString& path, const QString& newName)
{
    const QFileInfo info(path);
    const QString newFileName = newName + QStringLiteral(".k7");
    const QString newPath = info.dir().filePath(newFileName);
    const QFileInfo target(newPath);
    // exists follows links, so a dangling link of the new name would pass it; isSymLink catches
    // that case as taken.
    if (target.exists() || target.isSymLink())
        return tcFileRename::EXISTS;
    if (!isInsideLibrary(library, info.absolutePath()))
        return tcFileRename::FAILED;
    const QByteArray nameBytes = presetNameBytes(newName);
    if (info.isSymLink()) {
        if (!replaceLinkByFile(path, newPath, nameBytes))
            return tcFileRename::FAILED;
    } else {
        if (!QFile::rename(path, newPath))
            return tcFileRename::FAILED;
        renamePresetInFile(newPath, nameBytes);
    }
    // The order line is renamed after the file is in place, in the folder of the original path.
    tcOrderFile(info.absolutePath()).rename(info.fileName(), newFileName);
    return tcFileRename::RENAMED;
}

void movePresetFiles(const QStringList& paths, int step)
{
    const QMap<QString, QStringList> groups = namesByFolder(paths);
    for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
        const tcOrderFile order(group.key());
        QStringList names = order.names();
        bool moved = false;
        // Up walks the files from the top of the order, down from the bottom, so that each one
        // moves one place whatever the order in which they were selected.
        QStringList moving = group.value();
        // Sorting first keeps neighbours moving together: with order a, b, c and both b and c
        // moving up, b swaps first to give b, a, c and then c gives b, c, a; c first would give a,
        // c, b and then b would swap back, leaving a, b, c.
        std::sort(moving.begin(), moving.end(), [&names, step](const QString& a, const QString& b) {
            return step < 0 ? names.indexOf(a) < names.indexOf(b) : names.indexOf(a) > names.indexOf(b);
        });
        for (const QString& name : moving) {
            const qsizetype at = names.indexOf(name);
            const qsizetype other = at + step;
            if (at < 0 || other < 0 || other >= names.size())
                continue;
            names.swapItemsAt(at, other);
            moved = true;
        }
        if (moved)
            order.write(names);
    }
}
