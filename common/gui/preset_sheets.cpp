#include "common/gui/preset_sheets.h"

#include "common/gui/preset_error_box.h"
#include "common/gui/preset_printout.h"
#include "common/gui/presets_diff_dlg.h"
#include "common/gui/presets_view_dlg.h"

#include "presets/preset_error.h"
#include "presets/preset_file.h"
#include "presets/preset_status.h"

#include "model/model_globals.h"
#include "model/param_map.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Loads the file for a sheet, reporting a failure.
bool loadForSheet(QWidget* parent, const QString& path, PRESET_HEADER& header, tcParamMap& set)
{
    const int status = loadChosenPreset(header, set, path);
    if (status != PRESET_SUCCESS)
        reportPresetError(parent, QString::fromLatin1(TAKE_ERROR_FORMAT), status);
    return status == PRESET_SUCCESS;
}

// The path below the folder that holds the library root ("/favorites/..."); a file outside
// it keeps its whole absolute path.
QString printTitle(const QString& path, const QString& presetsFolder)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString folder = QDir(presetsFolder).absolutePath();
    if (absolute.startsWith(folder + u'/'))
        return absolute.mid(folder.size());
    return absolute;
}

} // namespace

void viewPresets(QWidget* parent, const QStringList& paths)
{
    for (const QString& path : paths) {
        PRESET_HEADER header;
        tcParamMap set;
        if (!loadForSheet(parent, path, header, set))
            continue;
        CPresetsViewDlg dialog(header, set, parent);
        dialog.exec();
    }
}

void diffWithCurrent(QWidget* parent, const QStringList& paths)
{
    // Without a live set (no main window holds one) there is nothing to compare with.
    const tcParamMap* live = liveMap();
    if (live == nullptr)
        return;
    for (const QString& path : paths) {
        PRESET_HEADER header;
        tcParamMap set;
        if (!loadForSheet(parent, path, header, set))
            continue;
        // One snapshot of the live settings gives both the checksums and the rows, so they
        // agree even when the unit changes a value meanwhile.
        tcParamMap currentSet;
        currentSet.copyFrom(*live);
        PRESET_HEADER current = PRESET_HEADER::fresh();
        computePresetChecksums(current, currentSet);
        tcPresetsDiffDlg dialog({current, currentSet, QStringLiteral("Current")},
                                {header, set, QString::fromLatin1(header.nameString())}, parent);
        dialog.exec();
    }
}

void printPresets(QWidget* parent, const QStringList& paths, const QString& presetsFolder)
{
    for (const QString& path : paths) {
        PRESET_HEADER header;
        tcParamMap set;
        if (loadForSheet(parent, path, header, set))
            printPreset(parent, set, printTitle(path, presetsFolder));
    }
}
