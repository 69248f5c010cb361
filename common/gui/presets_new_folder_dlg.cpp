/*
 * Sets up the name dialog for a new library folder, using FOLDER_NAME_MAX and the folder-name
 * space text; ask runs it modally.
 */
#include "common/gui/presets_new_folder_dlg.h"

PresetsNewFolderDlg::PresetsNewFolderDlg(QWidget* parent)
    : tcNameDlg(libraryKind(QStringLiteral("New Folder"), QStringLiteral("Folder Name:"), FOLDER_NAME_MAX,
                            tcSpaceText::FOLDER_NAME, QStringLiteral("New Folder")),
                QString(), parent)
{
}

std::optional<QString> PresetsNewFolderDlg::ask(QWidget* parent)
{
    return PresetsNewFolderDlg(parent).askName();
}
