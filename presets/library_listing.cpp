#include "presets/library_listing.h"

#include "presets/order_file.h"

#include <QDir>
#include <QSet>

namespace {

const QStringList PRESET_FILTER{QStringLiteral("*.k7")};

} // namespace

QStringList librarySubfolders(const QString& dir)
{
    return QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Unsorted);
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
