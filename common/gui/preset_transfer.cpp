/*
 * Connects library commands to the unit. takePreset turns the result of takePresetFile into either
 * the local-mode warning or an error box. saveLiveAsPreset asks for a name and writes the live
 * settings into a folder as a .k7 file.
 */
#include "common/gui/preset_transfer.h"

#include "common/gui/preset_error_box.h"
#include "common/gui/preset_save_dlg.h"

#include "presets/preset_error.h"
#include "presets/preset_file.h"
#include "presets/preset_take.h"

#include "model/model_globals.h"

#include <QDir>
#include <QMessageBox>

bool takePreset(QWidget* parent, const QString& path)
{
    const tcTakeResult result = takePresetFile(path);
    // Local mode is checked first, so a refused take shows only the warning and never the error
    // box as well.
    if (result.refusedLocal)
        localModeWarning(parent);
    else if (!result.taken())
        reportPresetError(parent, QString::fromLatin1(TAKE_ERROR_FORMAT), result.status);
    return result.taken();
}

bool saveLiveAsPreset(QWidget* parent, const QString& folder)
{
    tcPresetSaveDlg dialog(parent);
    // A cancelled dialog, or the absence of live settings, writes nothing and returns false before
    // any path is built.
    if (dialog.exec() != QDialog::Accepted || liveMap() == nullptr)
        return false;
    PRESET_HEADER header = PRESET_HEADER::fresh();
    header.setName(presetNameBytes(dialog.name()));
    // For example, folder "lib/a" and the name "Pad" give the absolute path of lib/a followed by
    // "/Pad.k7".
    const QString path = QDir(folder).absolutePath() + u'/' + dialog.name() + QStringLiteral(".k7");
    // The save name rule lets through names a file system may still refuse; the user hears
    // of a file that was not written rather than finding nothing.
    if (savePreset(header, *liveMap(), path))
        return true;
    QMessageBox::information(parent, QStringLiteral("Save preset"),
                             QStringLiteral("Unable to save the preset:\n") + path, QMessageBox::Ok);
    return false;
}

void localModeWarning(QWidget* parent)
{
    QMessageBox::warning(parent, QStringLiteral("Warning"), QStringLiteral("The K7 is in local mode."), QMessageBox::Ok);
}
