/*
 * Lays out the library dialog and passes menus and updates between its two lists. A list that
 * takes the focus emits sig_take_my_menu, and the dialog rebuilds the menu bar from that list. A
 * new current folder shows its files in the file list. The copy and drag clipboards live here so
 * that both lists share them.
 */
#include "common/gui/presets_dlg.h"

#include "common/gui/library_items.h"
#include "common/gui/pdlg_fav_files_box.h"
#include "common/gui/pdlg_fav_folders_box.h"

#include <QDir>
#include <QMenuBar>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// The longest tail of the path that the heading keeps before it is cut short and prefixed with
// "...".
constexpr int HEADING_TAIL = 25;
// Relative splitter sizes: the folders get a quarter of the height and the files three quarters.
constexpr int FOLDERS_SHARE = 1000;
constexpr int FILES_SHARE = 3000;

} // namespace

CPresetsDlg::CPresetsDlg(tcPresetLibrary library, const QString& presetsFolder, QWidget* parent)
    : QDialog(parent),
      m_library(std::move(library)),
      m_presetsFolder(QDir(presetsFolder).absolutePath()),
      m_menuBar(new QMenuBar(this)),
      m_splitter(new QSplitter(Qt::Vertical, this))
{
    setWindowTitle(QStringLiteral("Preset Library"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    setSizeGripEnabled(true);
    resize(250, 400);

    m_folders = new tcPDlgFavFoldersBox(this);
    m_files = new tcPDlgFavFilesBox(this);
    m_folders->setToolTip(QStringLiteral("Favorite preset folders."));
    m_files->setToolTip(QStringLiteral("Favorite preset files contained in the folder selected above."));
    m_splitter->addWidget(m_folders);
    m_splitter->addWidget(m_files);
    m_splitter->setSizes({FOLDERS_SHARE, FILES_SHARE});
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_splitter);

    connect(m_folders, &tcPDlgListBox::sig_take_my_menu, this, &CPresetsDlg::slot_take_my_menu);
    connect(m_files, &tcPDlgListBox::sig_take_my_menu, this, &CPresetsDlg::slot_take_my_menu);
    connect(m_folders, &QTreeWidget::currentItemChanged, this, &CPresetsDlg::slot_fav_folder_item_changed);
    connect(m_files, &QTreeWidget::itemSelectionChanged, this, &CPresetsDlg::slot_fav_file_selection_changed);
    // A click makes an item current before it selects it, and the commands follow the selection.
    connect(m_folders, &QTreeWidget::itemSelectionChanged, this, &CPresetsDlg::updateCommands);

    m_folders->refill();
    // Calling the slot directly makes the file list the menu owner at once, so the menu bar is
    // built without waiting for a focus event.
    slot_take_my_menu(m_files);
    m_files->setFocus();
}

CPresetsDlg::~CPresetsDlg() = default;

void CPresetsDlg::updateCommands()
{
    m_folders->updateActions();
    m_files->updateActions();
}

QString CPresetsDlg::heading(const QString& presetsFolder, const QString& folder)
{
    const QString base = QDir(presetsFolder).absolutePath() + u'/';
    QString relative = QDir(folder).absolutePath();
    // A folder outside the presets folder keeps its whole absolute path.
    if (relative.startsWith(base))
        relative.remove(0, base.size());
    // Example: a relative path of 30 characters keeps its last 25 and, with the "..." in front,
    // becomes 28 characters long.
    if (relative.size() > HEADING_TAIL)
        relative = QStringLiteral("...") + relative.right(HEADING_TAIL);
    return relative.replace(u'/', u'\\');
}

void CPresetsDlg::slot_take_my_menu(tcPDlgListBox* list)
{
    // A disabled list, or the list that already owns the menu bar, is ignored, so focusing the
    // same list again does not rebuild its menus.
    if (list == nullptr || !list->isEnabled() || list == m_menuOwner)
        return;
    m_menuOwner = list;
    // The old owner's menus are removed before the new list adds its own; updateCommands then sets
    // the enabled state of the new actions.
    m_menuBar->clear();
    list->buildMenu(m_menuBar);
    updateCommands();
}

void CPresetsDlg::slot_fav_folder_item_changed(QTreeWidgetItem* current, QTreeWidgetItem* /*previous*/)
{
    if (current == nullptr)
        return;
    const std::optional<QString> folder = folderForItem(m_library, current);
    // An item that maps to no library folder leaves the file list showing its previous folder.
    if (!folder)
        return;
    m_files->showFolder(*folder);
    m_folders->updateActions();
}

void CPresetsDlg::slot_fav_file_selection_changed()
{
    m_files->updateActions();
}

void CPresetsDlg::done(int result)
{
    // Accept and reject both pass through done, so both clipboards are emptied however the dialog
    // closes.
    m_copyClipboard.clear();
    m_dragClipboard.clear();
    QDialog::done(result);
}
