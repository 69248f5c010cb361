#include "presets/preset_take.h"

#include "presets/preset_file.h"

#include "link/messages.h"
#include "model/device_globals.h"
#include "model/global_list.h"
#include "model/model_globals.h"
#include "model/param_map.h"

// Refuses while the device globals report local mode. Otherwise it loads into a private header and
// set, so a failed load never touches the live values. The header is sent only when applying to
// the live set returns 0.
tcTakeResult takePresetFile(const QString& path)
{
    if (deviceGlobals() != nullptr && deviceGlobals()->getBool(GLOBAL_IS_LOCAL))
        return {true, PRESET_SUCCESS};
    PRESET_HEADER header = PRESET_HEADER::fresh();
    tcParamMap set;
    const int status = loadChosenPreset(header, set, path);
    if (status != PRESET_SUCCESS)
        return {false, status};
    if (applyToLive(&set) == 0)
        sendPresetHeader(header);
    return {false, PRESET_SUCCESS};
}
