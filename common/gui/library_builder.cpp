/*
 * Fills a tree widget from a library folder. fill clears the tree and picks the parent. addFolders
 * makes an item for each subfolder and recurses through fill. addFiles adds the folder's preset
 * files in one batch. Items come from the item makers with the builder's own icons, and the
 * library decides protection for each path.
 */
#include "common/gui/library_builder.h"

#include "common/gui/library_items.h"
#include "presets/library_listing.h"
#include "presets/preset_library.h"

#include <QDir>
#include <QFileInfo>
#include <QTreeWidget>

void tcLibraryBuilder::fill(const QString& dir, QTreeWidget* tree, QTreeWidgetItem* parent, bool withFolders, bool withFiles)
{
    // In a files-only view any parent passed in is dropped, so the files become top-level items.
    if (!withFolders) {
        tree->clear();
        parent = nullptr;
    } else if (parent == nullptr) {
        tree->clear();
        const QString path = QDir(dir).absolutePath();
        parent = makeFolderItem(QFileInfo(path).fileName(), path, m_library.isProtected(path), m_icons);
        tree->addTopLevelItem(parent);
    }
    if (withFolders)
        addFolders(dir, tree, parent, withFiles);
    if (withFiles)
        addFiles(dir, tree, parent);
}

void tcLibraryBuilder::addFolders(const QString& dir, QTreeWidget* tree, QTreeWidgetItem* parent, bool withFiles)
{
    const QDir folder(dir);
    for (const QString& name : librarySubfolders(dir)) {
        const QString path = folder.absoluteFilePath(name);
        QTreeWidgetItem* item = makeFolderItem(name, path, m_library.isProtected(path), m_icons);
        parent->addChild(item);
        // The nested call has folders on and a non-null parent, so it never clears the tree.
        fill(path, tree, item, true, withFiles);
    }
}

void tcLibraryBuilder::addFiles(const QString& dir, QTreeWidget* tree, QTreeWidgetItem* parent)
{
    const QDir folder(dir);
    // Files directly in the root lie in no folder, so only a folder below the root protects them.
    const bool isProtected = m_library.isProtected(folder.absolutePath());
    QList<QTreeWidgetItem*> items;
    for (const QString& name : orderedPresetFiles(dir))
        items.append(makeFileItem(presetDisplayName(name), folder.absoluteFilePath(name), isProtected, m_icons));
    // Adding all children in one call avoids inserting them one at a time.
    if (parent != nullptr)
        parent->addChildren(items);
    else
        tree->addTopLevelItems(items);
}
