#include "presets/library_listing.h"

#include "presets/order_file.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <dirent.h>
#include <sys/stat.h>

namespace {

const QStringList PRESET_FILTER{QStringLiteral("*.k7")};

// Whether the entry is a folder and not a link; the listing's own type where it gives one.
bool isRealFolder(const QByteArray& parent, const dirent& entry)
{
    if (entry.d_type != DT_UNKNOWN)
        return entry.d_type == DT_DIR;
    struct stat info {};
    return ::lstat((parent + '/' + entry.d_name).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

// The kind of each entry comes with the listing itself, so a folder of many files is listed
// without asking the disk about every file; hidden entries are left out like the dot entries.
QStringList librarySubfolders(const QString& dir)
{
    QStringList names;
    const QByteArray path = QFile::encodeName(dir);
    DIR* folder = ::opendir(path.constData());
    if (folder == nullptr)
        return names;
    while (const dirent* entry = ::readdir(folder)) {
        if (entry->d_name[0] != '.' && isRealFolder(path, *entry))
            names.append(QFile::decodeName(entry->d_name));
    }
    ::closedir(folder);
    return names;
}

QStringList orderedPresetFiles(const QString& dir)
{
    const QStringList listed = QDir(dir).entryList(PRESET_FILTER, QDir::Files, QDir::Unsorted);
    const QSet<QString> present(listed.cbegin(), listed.cend());
    tcOrderFile order(dir);
    QStringList names;
    QSet<QString> shown;
    // Only names the listing returns are shown: an order line naming a missing file, another
    // kind of file or a path ("../x.k7") stays in the file but never becomes an item.
    for (const QString& name : order.names()) {
        if (present.contains(name) && !shown.contains(name)) {
            shown.insert(name);
            names.append(name);
        }
    }
    QStringList added;
    for (const QString& name : listed) {
        if (!shown.contains(name))
            added.append(name);
    }
    if (!added.isEmpty())
        order.add(added);
    return names + added;
}

QString presetDisplayName(const QString& fileName)
{
    return fileName.section(u'.', 0, 0);
}
