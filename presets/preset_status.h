#pragma once

#include <QString>

// Result codes of the preset reader.
inline constexpr int PRESET_SUCCESS = 0;
inline constexpr int PRESET_INVALID_FILE = 1;
// A file that cannot be opened where a preset the user chose must be read (not a quick-save slot);
// its text is "Unknown Error".
inline constexpr int PRESET_UNREADABLE = 2;

// "Success" for 0, "Invalid File Type" for 1, "Unknown Error" for any other code.
QString presetStatusText(int status);
