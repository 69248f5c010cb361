/*
 * Shows the library's folder tree and carries out the folder commands on its single selection. The
 * folder's path comes from the item's path role and the folder itself from folderForItem. Commands
 * that change the tree's shape call refill, while new folders are added in place. The protected
 * and package-root tests decide what may change. After a save or paste, the files box is told to
 * show the affected folder.
 */
#include "common/gui/pdlg_fav_folders_box.h"

#include "common/gui/library_builder.h"
#include "common/gui/library_items.h"
#include "common/gui/message_box_notice.h"
#include "common/gui/pdlg_fav_files_box.h"
#include "common/gui/preset_rename_dlg.h"
#include "common/gui/preset_transfer.h"
#include "common/gui/presets_dlg.h"
#include "common/gui/presets_new_folder_dlg.h"

#include "presets/library_folder_ops.h"
#include "presets/package_installer.h"
#include "presets/package_writer.h"

#include <QDir>
#include <QDragMoveEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

namespace {

// One filter serves both the install and the build file dialogs.
const QString PACKAGE_FILTER = QStringLiteral("Preset Packages (*.pkg)");

} // namespace

tcPDlgFavFoldersBox::tcPDlgFavFoldersBox(CPresetsDlg* dialog)
    : tcPDlgListBox(dialog),
      m_fileMenu(new QMenu(QStringLiteral("&File"), this)),
      m_editMenu(new QMenu(QStringLiteral("&Edit"), this)),
      m_newFolder(makeAction(QStringLiteral("New Folder..."), {}, &tcPDlgFavFoldersBox::slot_new_folder)),
      m_save(makeAction(QStringLiteral("Save\tCtrl+S"),
                        QKeySequence(QStringLiteral("Ctrl+S")), &tcPDlgFavFoldersBox::slot_save)),
      m_paste(makeAction(QStringLiteral("Paste\tCtrl+V"),
                         QKeySequence(QStringLiteral("Ctrl+V")), &tcPDlgListBox::slot_paste)),
      m_delete(makeAction(QStringLiteral("Delete\tDel"),
                          QKeySequence(Qt::Key_Delete), &tcPDlgFavFoldersBox::slot_delete)),
      m_rename(makeAction(QStringLiteral("Rename..."), {}, &tcPDlgFavFoldersBox::slot_rename)),
      m_installPkg(makeAction(QStringLiteral("Install Preset Package..."), {}, &tcPDlgFavFoldersBox::slot_install_pkg)),
      m_buildPkg(makeAction(QStringLiteral("Build Preset Package..."), {}, &tcPDlgFavFoldersBox::slot_build_pkg))
{
    setHeaderLabel(QStringLiteral("favorite preset folders"));
    setMinimumSize(0, 50);
    // Single selection means selectedItem, selectedFolder and the protected test all concern one
    // folder.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    // New folder, save and the package commands go under "&File"; paste, delete and rename,
    // which change what is there, under "&Edit".
    m_fileMenu->addActions({m_newFolder, m_save});
    m_fileMenu->addSeparator();
    m_fileMenu->addActions({m_installPkg, m_buildPkg});
    m_editMenu->addActions({m_paste, m_delete, m_rename});
    // The context menu lists all seven folder actions in one run without separators.
    contextMenu()->addActions({m_newFolder, m_save, m_paste, m_delete, m_rename, m_installPkg, m_buildPkg});
}

void tcPDlgFavFoldersBox::buildMenu(QMenuBar* bar)
{
    bar->addMenu(m_fileMenu);
    bar->addMenu(m_editMenu);
}

void tcPDlgFavFoldersBox::updateActions()
{
    const QTreeWidgetItem* item = selectedItem();
    const bool selected = item != nullptr;
    // The root is the top-level item, which has no parent.
    const bool root = selected && item->parent() == nullptr;
    const QString path = itemPath(item);
    const tcPresetLibrary& library = dialog()->library();
    const bool isProtected = selectedIsProtected();
    const bool clipboard = !dialog()->copyClipboard().isEmpty();
    // The root accepts new folders, saves and pastes even when protected; other protected folders
    // do not.
    m_newFolder->setEnabled(selected && (root || !isProtected));
    m_save->setEnabled(selected && (root || !isProtected));
    m_paste->setEnabled(selected && clipboard && (root || !isProtected));
    // Inside a package, only the package root may be deleted. A protected inner folder has
    // isPackageRoot false and stays disabled; a protected package root is allowed.
    m_delete->setEnabled(selected && !root && !(isProtected && !library.isPackageRoot(path)));
    m_rename->setEnabled(selected && !root && !isProtected);
    m_installPkg->setEnabled(true);
    m_buildPkg->setEnabled(selected && !root);
}

void tcPDlgFavFoldersBox::refill()
{
    // The whole tree is rebuilt, so any expansion and selection from before are lost, and the root
    // becomes current.
    tcLibraryBuilder(dialog()->library()).fill(dialog()->library().rootPath(), this, nullptr, true, false);
    if (QTreeWidgetItem* root = topLevelItem(0)) {
        root->setExpanded(true);
        setCurrentItem(root);
    }
    updateActions();
}

QTreeWidgetItem* tcPDlgFavFoldersBox::selectedItem() const
{
    const QList<QTreeWidgetItem*> items = selectedItems();
    // Under single selection this is the one selected item, or null.
    return items.isEmpty() ? nullptr : items.first();
}

std::optional<QString> tcPDlgFavFoldersBox::selectedFolder() const
{
    return folderForItem(dialog()->library(), selectedItem());
}

bool tcPDlgFavFoldersBox::selectedIsProtected() const
{
    const QList<QTreeWidgetItem*> items = selectedItems();
    // Exactly one item must be selected; with none, the result is false.
    return items.size() == 1 && dialog()->library().isProtected(itemPath(items.first()));
}

const QTreeWidgetItem* tcPDlgFavFoldersBox::selectedBelowRoot(const QString& title, const QString& noneText,
                                                              const QString& rootText)
{
    const QTreeWidgetItem* item = selectedItem();
    if (item == nullptr || item->parent() == nullptr) {
        // A null item gets noneText, and the root gets rootText.
        notice(title, item == nullptr ? noneText : rootText);
        return nullptr;
    }
    return item;
}

void tcPDlgFavFoldersBox::notice(const QString& title, const QString& text)
{
    messageBoxNotice(this)(title, text);
}

void tcPDlgFavFoldersBox::pasteFrom(const tcPresetClipboard& clipboard)
{
    // An empty clipboard is treated like no selection, so nothing happens and no message is shown.
    const std::optional<QString> folder = clipboard.isEmpty() ? std::nullopt : selectedFolder();
    if (!folder)
        return;
    switch (clipboard.pasteInto(dialog()->library(), *folder)) {
    case tcPresetClipboard::tcPasteResult::PROTECTED:
        notice(QStringLiteral("Copy Files"), QStringLiteral("You can not copy presets to a protected folder."));
        break;
    case tcPresetClipboard::tcPasteResult::PASTED:
        // Showing the folder again lists the pasted files.
        dialog()->filesBox()->showFolder(*folder);
        break;
    case tcPresetClipboard::tcPasteResult::NOTHING:
        break;
    }
}

void tcPDlgFavFoldersBox::dropOn(const tcPresetClipboard& clipboard, QTreeWidgetItem* item)
{
    if (item == nullptr)
        return;
    // The drop target is made current first, because pasteFrom pastes into the selected folder; a
    // drop on empty space is ignored.
    setCurrentItem(item);
    pasteFrom(clipboard);
}

void tcPDlgFavFoldersBox::dragMoveEvent(QDragMoveEvent* event)
{
    tcPDlgListBox::dragMoveEvent(event);
    // The base class decides acceptance; for accepted preset drags, the item under the cursor
    // becomes current so the target is visible. Leaving restores the item that was current before
    // the drag.
    if (QTreeWidgetItem* item = itemAt(event->position().toPoint()); item != nullptr && event->isAccepted())
        setCurrentItem(item);
}

void tcPDlgFavFoldersBox::slot_new_folder()
{
    QTreeWidgetItem* parentItem = selectedItem();
    // The selection is checked before the name dialog, so the user is not asked for a name with
    // nowhere to put it.
    if (parentItem == nullptr) {
        notice(QStringLiteral("New Folder"),
               QStringLiteral("Please select a location in the tree to create the new folder."));
        return;
    }
    const std::optional<QString> name = PresetsNewFolderDlg::ask(this);
    // The parent folder is looked up only when a name was given; a cancelled dialog leaves parent
    // empty and returns.
    const std::optional<QString> parent = name ? folderForItem(dialog()->library(), parentItem) : std::nullopt;
    if (!parent)
        return;
    if (!createLibraryFolder(dialog()->library(), *parent, *name)) {
        notice(QStringLiteral("New Folder"), QStringLiteral("Unable to create new folder"));
        return;
    }
    // The new item is added without refill, so the rest of the tree keeps its expansion; its path
    // is the parent folder joined with the name.
    QTreeWidgetItem* item = makeFolderItem(*name, QDir(*parent).filePath(*name), false, m_icons);
    parentItem->addChild(item);
    parentItem->setExpanded(true);
    setCurrentItem(item);
    scrollToItem(item);
}

void tcPDlgFavFoldersBox::slot_save()
{
    const std::optional<QString> folder = selectedFolder();
    // The files box shows the folder only when the save succeeded.
    if (folder && saveLiveAsPreset(this, *folder))
        dialog()->filesBox()->showFolder(*folder);
}

bool tcPDlgFavFoldersBox::confirmDelete(bool packageRoot)
{
    QString text = QStringLiteral("Are you sure you want to delete the selected folder?");
    if (packageRoot)
        text += QStringLiteral("\n\nThis is a preset package folder!!!");
    QMessageBox box(QMessageBox::Question, QStringLiteral("Delete Folder"), text, QMessageBox::Yes | QMessageBox::No,
                    this);
    // For a package root the default button is No, so Enter does not delete the package.
    box.setDefaultButton(packageRoot ? QMessageBox::No : QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void tcPDlgFavFoldersBox::slot_delete()
{
    const QString title = QStringLiteral("Delete Folder");
    const QTreeWidgetItem* item = selectedBelowRoot(title, QStringLiteral("Please select a folder to delete."),
                                                    QStringLiteral("Cannot delete the root folder."));
    if (item == nullptr)
        return;
    tcPresetLibrary& library = dialog()->library();
    const bool packageRoot = library.isPackageRoot(itemPath(item));
    // A protected folder that is not a package root is refused before the confirmation is asked.
    if (library.isProtected(itemPath(item)) && !packageRoot) {
        notice(title, QStringLiteral("You must delete the entire package at once."));
        return;
    }
    const std::optional<QString> folder = selectedFolder();
    if (!folder || !confirmDelete(packageRoot))
        return;
    if (!deleteLibraryFolder(library, *folder))
        notice(title, QStringLiteral("Cannot delete the folder, it is not empty."));
    // The tree is rebuilt after either outcome, which moves the selection to the root.
    refill();
}

void tcPDlgFavFoldersBox::slot_rename()
{
    const QString title = QStringLiteral("Rename Folder");
    const QTreeWidgetItem* item = selectedBelowRoot(title, QStringLiteral("Please select a folder to rename."),
                                                    QStringLiteral("Cannot rename the root folder."));
    if (item == nullptr)
        return;
    const std::optional<QString> folder = selectedFolder();
    const std::optional<QString> name =
        folder ? CPresetRenameDlg::ask(this, CPresetRenameDlg::MODE_FOLDER, item->text(0)) : std::nullopt;
    // A cancelled dialog or an empty name ends the rename.
    if (!name || name->isEmpty())
        return;
    if (!renameLibraryFolder(dialog()->library(), *folder, *name)) {
        notice(title, QStringLiteral("Access error renaming the folder."));
        return;
    }
    refill();
}

void tcPDlgFavFoldersBox::slot_install_pkg()
{
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Install Preset Package"), QString(), PACKAGE_FILTER);
    if (path.isEmpty())
        return;
    // Any nonzero result counts as failure, but the tree is rebuilt either way.
    if (tcPackageInstaller(dialog()->library()).install(path) != 0)
        notice(QStringLiteral("Error"), QStringLiteral("Unable to install preset package"));
    refill();
}

void tcPDlgFavFoldersBox::slot_build_pkg()
{
    const QTreeWidgetItem* item = selectedItem();
    const std::optional<QString> folder = selectedFolder();
    if (!folder)
        return;
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Build Preset Package"),
                                                      item->text(0) + QStringLiteral(".pkg"), PACKAGE_FILTER);
    if (path.isEmpty())
        return;
    // Only -1 from build counts as failure.
    if (tcPackageWriter::build(path, *folder) == -1)
        notice(QStringLiteral("Error"), QStringLiteral("Unable to build preset package"));
}
