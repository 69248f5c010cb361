#pragma once

#include "presets/preset_status.h"

#include <QString>

// What became of a take: refused because the unit is in local mode (nothing was read), or the
// status of the load (PRESET_SUCCESS when the preset is now live and its header was sent).
struct tcTakeResult {
    bool refusedLocal = false;
    int status = PRESET_SUCCESS;

    bool taken() const { return !refusedLocal && status == PRESET_SUCCESS; }
};

// Takes the preset file at path into the unit: while the unit is in local mode nothing happens;
// otherwise the file is loaded into a fresh header and set, which on success become the live
// values (each changed value is queued for the unit through the live set's observer, values
// that do not change are not sent) and the loaded header (the name written in the file, the
// checksums of the load) is sent. A file that does not load, or cannot be opened
// (PRESET_UNREADABLE), leaves the live set untouched and sends nothing. GUI thread.
tcTakeResult takePresetFile(const QString& path);
