#include "presets/preset_take.h"

#include "presets/preset_file.h"

#include "link/messages.h"
#include "model/device_globals.h"
#include "model/global_list.h"
#include "model/model_globals.h"
#include "model/param_map.h"

#include <QFile>

tcTakeResult takePresetFile(const QString& path)
{
    if (deviceGlobals() != nullptr && deviceGlobals()->getBool(GLOBAL_IS_LOCAL))
        return {true, PRESET_SUCCESS};
    // The loader reads a file it cannot open as an empty success, which here would send every
    // default value to the unit: a take needs the file itself.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, PRESET_UNREADABLE};
    PRESET_HEADER header = PRESET_HEADER::fresh();
    tcParamMap set;
    const int status = loadPresetFrom(header, set, file);
    if (status != PRESET_SUCCESS)
        return {false, status};
    if (applyToLive(&set) == 0)
        sendPresetHeader(header);
    return {false, PRESET_SUCCESS};
}
