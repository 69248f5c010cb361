/*
 * Sets up the name dialog for saving a preset, with names checked by saveNameVerdict against
 * SAVE_NAME_MAX.
 */
#include "common/gui/preset_save_dlg.h"

#include "presets/name_rules.h"

namespace {

tcNameDlg::tcKind saveKind()
{
    return {QStringLiteral("Save as Preset in Favorites"), QStringLiteral("Name:"), SAVE_NAME_MAX, &saveNameVerdict,
            QString::fromLatin1(SAVE_NAME_TITLE)};
}

} // namespace

tcPresetSaveDlg::tcPresetSaveDlg(QWidget* parent)
    : tcNameDlg(saveKind(), QString(), parent)
{
    setFixedSize(260, 80);
}
