/*
 * Lists the preset files of the folder chosen in the folders tree and carries out the file
 * commands on the selected rows. Each command works on paths from the items' path role and then
 * updates the rows in place, or rebuilds or reorders them. Save and paste go through the folders
 * box, and the protected state comes from its selection, because this list always shows that
 * folder. updateActions must follow any selection or content change so the shared actions stay
 * correct in both the menu bar and the context menu.
 */
#include "common/gui/pdlg_fav_files_box.h"

#include "common/gui/library_builder.h"
#include "common/gui/library_items.h"
#include "common/gui/message_box_notice.h"
#include "common/gui/pdlg_fav_folders_box.h"
#include "common/gui/preset_error_box.h"
#include "common/gui/preset_rename_dlg.h"
#include "common/gui/preset_sheets.h"
#include "common/gui/preset_transfer.h"
#include "common/gui/presets_dlg.h"

#include "presets/library_file_ops.h"
#include "presets/order_file.h"
#include "presets/preset_error.h"

#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

// Each QAction is created once and added to both a menu-bar menu and the context menu, so enabling
// it in updateActions covers both places.
tcPDlgFavFilesBox::tcPDlgFavFilesBox(CPresetsDlg* dialog)
    : tcPDlgListBox(dialog),
      m_fileMenu(new QMenu(QStringLiteral("&File"), this)),
      m_editMenu(new QMenu(QStringLiteral("&Edit"), this)),
      m_viewMenu(new QMenu(QStringLiteral("&View"), this)),
      m_save(makeAction(QStringLiteral("Save\tCtrl+S"),
                        QKeySequence(QStringLiteral("Ctrl+S")), &tcPDlgFavFilesBox::slot_save)),
      m_take(makeAction(QStringLiteral("Take\tCtrl+T"),
                        QKeySequence(QStringLiteral("Ctrl+T")), &tcPDlgFavFilesBox::slot_take)),
      m_copy(makeAction(QStringLiteral("Copy\tCtrl+C"),
                        QKeySequence(QStringLiteral("Ctrl+C")), &tcPDlgListBox::slot_copy)),
      m_paste(makeAction(QStringLiteral("Paste\tCtrl+V"),
                         QKeySequence(QStringLiteral("Ctrl+V")), &tcPDlgListBox::slot_paste)),
      m_delete(makeAction(QStringLiteral("Delete\tDel"),
                          QKeySequence(Qt::Key_Delete), &tcPDlgFavFilesBox::slot_delete)),
      m_rename(makeAction(QStringLiteral("Rename..."), {}, &tcPDlgFavFilesBox::slot_rename)),
      m_sortUp(makeAction(QStringLiteral("Sort Up\tCtrl+U"),
                          QKeySequence(QStringLiteral("Ctrl+U")), &tcPDlgFavFilesBox::slot_sort_up)),
      m_sortDn(makeAction(QStringLiteral("Sort Down\tCtrl+D"),
                          QKeySequence(QStringLiteral("Ctrl+D")), &tcPDlgFavFilesBox::slot_sort_dn)),
      m_view(makeAction(QStringLiteral("Settings..."), {}, &tcPDlgFavFilesBox::slot_view)),
      m_diff(makeAction(QStringLiteral("Diff..."), {}, &tcPDlgFavFilesBox::slot_diff)),
      m_print(makeAction(QStringLiteral("Print..."), {}, &tcPDlgFavFilesBox::slot_print))
{
    setMinimumSize(100, 50);
    // Extended row selection lets copy, delete, rename, sort, view, diff and print act on several
    // files at once.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    m_fileMenu->addActions({m_save, m_take});
    m_editMenu->addActions({m_copy, m_paste});
    m_editMenu->addSeparator();
    m_editMenu->addActions({m_delete, m_rename});
    m_editMenu->addSeparator();
    m_editMenu->addActions({m_sortUp, m_sortDn});
    m_viewMenu->addActions({m_view, m_diff});
    m_viewMenu->addSeparator();
    m_viewMenu->addAction(m_print);
    // The context menu repeats the File and Edit actions, then a separator, then the View actions.
    contextMenu()->addActions(m_fileMenu->actions() + m_editMenu->actions());
    contextMenu()->addSeparator();
    contextMenu()->addActions(m_viewMenu->actions());
}

void tcPDlgFavFilesBox::buildMenu(QMenuBar* bar)
{
    bar->addMenu(m_fileMenu);
    bar->addMenu(m_editMenu);
    bar->addMenu(m_viewMenu);
}

void tcPDlgFavFilesBox::updateActions()
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    const int count = int(selected.size());
    const bool any = count > 0;
    // The protected state is that of the folder selected in the folders tree, since this list
    // shows that folder's files.
    const bool isProtected = dialog()->foldersBox()->selectedIsProtected();
    const bool clipboard = !dialog()->copyClipboard().isEmpty();
    const QTreeWidgetItem* first = topLevelItem(0);
    const QTreeWidgetItem* last = topLevelItem(topLevelItemCount() - 1);
    // Save writes into the folder, not into a selected file, so it needs no selection.
    m_save->setEnabled(!isProtected);
    m_take->setEnabled(count == 1);
    m_copy->setEnabled(any);
    m_paste->setEnabled(clipboard && !isProtected);
    m_delete->setEnabled(any && !isProtected);
    m_rename->setEnabled(any && !isProtected);
    // Sorting up is refused when the first row is selected, because that row cannot move higher;
    // Sort Down does the same for the last row. On an empty list both rows are null, and any is
    // already false.
    m_sortUp->setEnabled(any && !isProtected && !selected.contains(first));
    m_sortDn->setEnabled(any && !isProtected && !selected.contains(last));
    m_view->setEnabled(any);
    m_diff->setEnabled(any);
    m_print->setEnabled(any);
}

void tcPDlgFavFilesBox::showFolder(const QString& folder)
{
    // m_folder is stored before rebuild, which fills from it and titles the heading with it.
    m_folder = folder;
    rebuild();
    if (QTreeWidgetItem* first = topLevelItem(0))
        setCurrentItem(first);
    updateActions();
}

void tcPDlgFavFilesBox::rebuild()
{
    tcLibraryBuilder(dialog()->library()).fill(m_folder, this, nullptr, false, true);
    setHeaderLabel(CPresetsDlg::heading(dialog()->presetsFolder(), m_folder));
}

QStringList tcPDlgFavFilesBox::selectedPaths() const
{
    QStringList paths;
    for (const QTreeWidgetItem* item : selectedItems())
        paths.append(itemPath(item));
    return paths;
}

void tcPDlgFavFilesBox::copyTo(tcPresetClipboard& clipboard)
{
    const QList<QTreeWidgetItem*> items = selectedItems();
    // The error callback's index lines up with items because both lists come from selectedItems in
    // the same order; for example, a failure at index 2 reports the third selected row's name.
    clipboard.copyFrom(selectedPaths(), [this, &items](int index, int status) {
        reportPresetError(this, copyErrorFormat(items[index]->text(0)), status);
    });
}

void tcPDlgFavFilesBox::pasteFrom(const tcPresetClipboard& clipboard)
{
    // Pasting here pastes into the folders tree's selected folder, which shows that folder again
    // in this list on success.
    dialog()->foldersBox()->pasteFrom(clipboard);
}

// The file list stands for the folder selected in the folders tree, so a drop anywhere in it
// pastes there, also into a folder that has no file yet.
void tcPDlgFavFilesBox::dropOn(const tcPresetClipboard& clipboard, QTreeWidgetItem* /*item*/)
{
    pasteFrom(clipboard);
}

void tcPDlgFavFilesBox::slot_save()
{
    // Saving goes through the folders box, which saves into its selected folder and then shows it
    // here.
    dialog()->foldersBox()->slot_save();
}

void tcPDlgFavFilesBox::slot_take()
{
    const QStringList paths = selectedPaths();
    // Take works on exactly one file; with zero or several selected it does nothing.
    if (paths.size() == 1)
        takePreset(this, paths.first());
}

bool tcPDlgFavFilesBox::confirmDelete(const QList<QTreeWidgetItem*>& items)
{
    QString text = QStringLiteral("Are you sure you wish to delete the presets?\n");
    for (const QTreeWidgetItem* item : items)
        text += QStringLiteral("    ") + item->text(0) + u'\n';
    return QMessageBox::question(this, QStringLiteral("Delete presets"), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No)
           == QMessageBox::Yes;
}

void tcPDlgFavFilesBox::slot_delete()
{
    const QList<QTreeWidgetItem*> items = selectedItems();
    if (items.isEmpty() || !confirmDelete(items))
        return;
    // Only rows whose paths deletePresetFiles reports as removed are deleted, so a file that could
    // not be removed stays listed.
    const QStringList removed = deletePresetFiles(selectedPaths());
    const QSet<QString> gone(removed.cbegin(), removed.cend());
    for (QTreeWidgetItem* item : items) {
        if (gone.contains(itemPath(item)))
            delete item;
    }
    updateActions();
}

void tcPDlgFavFilesBox::renameItem(QTreeWidgetItem* item)
{
    // The dialog opens in file mode with the row's current text as the starting name.
    const std::optional<QString> name = CPresetRenameDlg::ask(this, CPresetRenameDlg::MODE_FILE, item->text(0));
    if (!name)
        return;
    switch (renamePresetFile(dialog()->library(), itemPath(item), *name)) {
    case tcFileRename::EXISTS:
        // A name clash gets a critical box, while other failures go through the notice callback as
        // an information box.
        QMessageBox::critical(this, QStringLiteral("Error"), QStringLiteral("A file with that name already exists."),
                              QMessageBox::Ok);
        break;
    case tcFileRename::FAILED:
        messageBoxNotice(this)(QStringLiteral("Error"), QStringLiteral("Unable to rename file."));
        break;
    case tcFileRename::RENAMED:
        item->setText(0, *name);
        // The new path is the folder joined with the name plus ".k7"; folder "/lib/Keys" and name
        // "Bass" give "/lib/Keys/Bass.k7".
        item->setData(0, ITEM_PATH_ROLE, QDir(m_folder).filePath(*name + QStringLiteral(".k7")));
        break;
    }
}

void tcPDlgFavFilesBox::slot_rename()
{
    // Each selected file gets its own dialog in turn; cancelling one skips only that file.
    for (QTreeWidgetItem* item : selectedItems())
        renameItem(item);
}

void tcPDlgFavFilesBox::sort(int step)
{
    const QList<QTreeWidgetItem*> items = selectedItems();
    QSet<QString> names;
    QStringList paths;
    for (const QTreeWidgetItem* item : items) {
        // The names are kept because putInOrder takes every row out and adds it back, so the
        // selection is restored by name afterwards.
        names.insert(item->text(0));
        paths.append(itemPath(item));
    }
    // The step is -1 for up and 1 for down; after the move, the order file is read back and the
    // rows are arranged to match it.
    movePresetFiles(paths, step);
    putInOrder(tcOrderFile(m_folder).names());
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (QTreeWidgetItem* item = topLevelItem(i); names.contains(item->text(0)))
            item->setSelected(true);
    }
    updateActions();
}

// Only the order changed, so the items are put in the order file's order instead of being
// listed anew; a file the order file does not name keeps its place after the named ones.
void tcPDlgFavFilesBox::putInOrder(const QStringList& fileNames)
{
    QHash<QString, int> rank;
    // Each file name ranks by its position in the order file.
    for (int i = 0; i < fileNames.size(); ++i)
        rank.insert(fileNames[i], i);
    const QList<QTreeWidgetItem*> taken = invisibleRootItem()->takeChildren();
    std::vector<std::pair<int, QTreeWidgetItem*>> ranked;
    ranked.reserve(taken.size());
    for (QTreeWidgetItem* item : taken)
        ranked.emplace_back(rank.value(itemPath(item).section(u'/', -1), std::numeric_limits<int>::max()), item);
    // stable_sort keeps the current relative order of rows with equal ranks, such as several
    // unnamed files.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<QTreeWidgetItem*> items;
    items.reserve(taken.size());
    for (const auto& [position, item] : ranked)
        items.append(item);
    addTopLevelItems(items);
}

void tcPDlgFavFilesBox::slot_sort_up()
{
    sort(-1);
}

void tcPDlgFavFilesBox::slot_sort_dn()
{
    sort(1);
}

void tcPDlgFavFilesBox::slot_print()
{
    // The presets folder is passed along with the selected paths.
    printPresets(this, selectedPaths(), dialog()->presetsFolder());
}

void tcPDlgFavFilesBox::slot_view()
{
    viewPresets(this, selectedPaths());
}

void tcPDlgFavFilesBox::slot_diff()
{
    // Every selected file is compared with the current settings.
    diffWithCurrent(this, selectedPaths());
}
