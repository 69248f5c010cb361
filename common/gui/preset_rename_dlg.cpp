/*
 * Sets up the shared name dialog for a rename: the mode chooses the title and the longest name,
 * and ask runs the dialog modally and returns the accepted name.
 */
#include "common/gui/preset_rename_dlg.h"

namespace {

tcNameDlg::tcKind renameKind(int mode)
{
    const QString title = mode == CPresetRenameDlg::MODE_PRESET ? QStringLiteral("Rename Preset")
                          : mode == CPresetRenameDlg::MODE_FILE ? QStringLiteral("Rename Favorite File")
                          : mode == CPresetRenameDlg::MODE_FOLDER ? QStringLiteral("Rename Favorite Folder")
                                                                   : QStringLiteral("Rename");
    // Only folders get FOLDER_NAME_MAX; presets, files and unknown modes all use LIBRARY_NAME_MAX.
    const int maxLength = mode == CPresetRenameDlg::MODE_FOLDER ? FOLDER_NAME_MAX : LIBRARY_NAME_MAX;
    return tcNameDlg::libraryKind(title, QStringLiteral("Name:"), maxLength, tcSpaceText::NAME, QStringLiteral("Rename"));
}

} // namespace

CPresetRenameDlg::CPresetRenameDlg(int mode, const QString& initialName, QWidget* parent)
    : tcNameDlg(renameKind(mode), initialName, parent)
{
}

std::optional<QString> CPresetRenameDlg::ask(QWidget* parent, int mode, const QString& initialName)
{
    // A temporary dialog: askName runs it, and the object is destroyed when ask returns.
    return CPresetRenameDlg(mode, initialName, parent).askName();
}
