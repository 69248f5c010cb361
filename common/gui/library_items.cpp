/*
 * Creates the library's tree items and reads them back. The makers store a type code and an
 * absolute path in the item's data roles. The tests decode the type by its bits, and an item
 * without the library bit counts as foreign. folderForItem walks up the parent links to collect
 * folder names and lets the library resolve them.
 */
#include "common/gui/library_items.h"

#include "common/gui/library_icons.h"
#include "presets/preset_library.h"

#include <QTreeWidgetItem>

namespace {

// This covers both ITEM_FILE (0x2) and ITEM_PROTECTED_FILE (0x8), so either kind of file passes
// isPresetFileItem.
constexpr int FILE_BITS = 0x2 | 0x8;
constexpr int PROTECTED_FOLDER_BIT = 0x4;

QTreeWidgetItem* makeItem(const QString& text, const QString& path, int type, const QIcon& icon)
{
    // The new item has no parent or tree yet; the caller owns it until it is added to one.
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setIcon(0, icon);
    item->setData(0, ITEM_TYPE_ROLE, type);
    item->setData(0, ITEM_PATH_ROLE, path);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

} // namespace

QTreeWidgetItem* makeFolderItem(const QString& name, const QString& path, bool isProtected, const tcLibraryIcons& icons)
{
    return isProtected ? makeItem(name, path, ITEM_PROTECTED_FOLDER, icons.protectedFolder())
                       : makeItem(name, path, ITEM_FOLDER, icons.folder());
}

QTreeWidgetItem* makeFileItem(const QString& displayName, const QString& path, bool isProtected, const tcLibraryIcons& icons)
{
    return isProtected ? makeItem(displayName, path, ITEM_PROTECTED_FILE, icons.protectedPreset())
                       : makeItem(displayName, path, ITEM_FILE, icons.preset());
}

int itemType(const QTreeWidgetItem* item)
{
    // An item never given the type role holds an invalid QVariant, whose toInt is 0, so it fails
    // every test below.
    return item != nullptr ? item->data(0, ITEM_TYPE_ROLE).toInt() : 0;
}

bool isLibraryItem(const QTreeWidgetItem* item)
{
    return (itemType(item) & ITEM_LIBRARY) != 0;
}

bool isPresetFileItem(const QTreeWidgetItem* item)
{
    return isLibraryItem(item) && (itemType(item) & FILE_BITS) != 0;
}

bool isProtectedFolderItem(const QTreeWidgetItem* item)
{
    return isLibraryItem(item) && (itemType(item) & PROTECTED_FOLDER_BIT) != 0;
}

QString itemPath(const QTreeWidgetItem* item)
{
    return item != nullptr ? item->data(0, ITEM_PATH_ROLE).toString() : QString();
}

std::optional<QString> folderForItem(const tcPresetLibrary& library, const QTreeWidgetItem* item)
{
    if (item == nullptr)
        return std::nullopt;
    // The top-level item is the root ("favorites") whatever its text.
    QStringList names;
    // The walk stops before the top-level item, so the root's text is never used. An item B under
    // A under the root gives [A, B], and the root itself gives an empty list.
    for (const QTreeWidgetItem* at = item; at->parent() != nullptr; at = at->parent())
        names.prepend(at->text(0));
    return library.folderForNames(names);
}
