#pragma once

#include "model/id_directory.h"
#include "model/model_types.h"

#include <array>

// How the display text of a global is written.
enum class tcGlobalText : quint8 {
    PAIR,         // "%d  %d": bits 8-15, then bits 0-7
    YES_NO,       // "Y" / "N"
    HEX,          // "%08X"
    ON_OFF,       // "ON" / "OFF"
    DECIMAL,      // "%d"
    INPUT_OUTPUT, // "INPUT" when 1, "OUTPUT" when 0
};

// The IDs of the unit's globals, named after their labels.
inline constexpr quint16 GLOBAL_PASSWORD = 1000;
inline constexpr quint16 GLOBAL_LOCKED = 1001;
inline constexpr quint16 GLOBAL_ACCESS = 1002;
inline constexpr quint16 GLOBAL_OSCOPE = 1006;
inline constexpr quint16 GLOBAL_MAP_STRM = 1007;
inline constexpr quint16 GLOBAL_RCRC = 1008;
inline constexpr quint16 GLOBAL_UCRC = 1009;
inline constexpr quint16 GLOBAL_UFLAGS = 1010;
inline constexpr quint16 GLOBAL_IS_LOCAL = 1011;
inline constexpr quint16 GLOBAL_CURRFREQ = 1012;
inline constexpr quint16 GLOBAL_AES_MUTE = 1013;
inline constexpr quint16 GLOBAL_PNTM_PWR = 1014;
inline constexpr quint16 GLOBAL_METER = 1015;

// One of the unit's global settings.
struct tcGlobalRecord {
    quint16 id;
    const char* name; // 8 characters padded with blanks, except "METER"
    tcTypeCode type;  // TYPE_INT (32-bit) or TYPE_BOOL
    quint32 defaultValue;
    tcGlobalText text;
};

inline constexpr int GLOBAL_COUNT = 13;

// The globals in iteration order; IDs 1003-1005 are not used.
inline constexpr std::array<tcGlobalRecord, GLOBAL_COUNT> GLOBAL_LIST = {{
    {GLOBAL_PASSWORD, "PASSWORD", TYPE_INT, 0, tcGlobalText::PAIR},
    {GLOBAL_LOCKED, "LOCKED  ", TYPE_BOOL, 0, tcGlobalText::YES_NO},
    {GLOBAL_ACCESS, "ACCESS  ", TYPE_INT, 0, tcGlobalText::HEX},
    {GLOBAL_OSCOPE, "OSCOPE  ", TYPE_BOOL, 0, tcGlobalText::ON_OFF},
    {GLOBAL_MAP_STRM, "MAP_STRM", TYPE_INT, 0, tcGlobalText::DECIMAL},
    {GLOBAL_RCRC, "RCRC    ", TYPE_INT, 0, tcGlobalText::HEX},
    {GLOBAL_UCRC, "UCRC    ", TYPE_INT, 0, tcGlobalText::HEX},
    {GLOBAL_UFLAGS, "UFLAGS  ", TYPE_INT, 0, tcGlobalText::HEX},
    {GLOBAL_IS_LOCAL, "IS_LOCAL", TYPE_BOOL, 1, tcGlobalText::YES_NO},
    {GLOBAL_CURRFREQ, "CURRFREQ", TYPE_INT, 0, tcGlobalText::DECIMAL},
    {GLOBAL_AES_MUTE, "AES_MUTE", TYPE_INT, 0, tcGlobalText::DECIMAL},
    {GLOBAL_PNTM_PWR, "PNTM_PWR", TYPE_BOOL, 0, tcGlobalText::ON_OFF},
    {GLOBAL_METER, "METER", TYPE_BOOL, 0, tcGlobalText::INPUT_OUTPUT},
}};

inline constexpr tcIdDirectory GLOBAL_DIRECTORY{GLOBAL_LIST, GLOBAL_COUNT};

// Index of a global ID in iteration order, -1 for an ID that is not a global.
constexpr int globalIndex(quint16 id) { return GLOBAL_DIRECTORY.index(id); }
// TYPE_INT or TYPE_BOOL; TYPE_NONE for an ID that is not a global (outside 1000-1015, 1003-1005).
constexpr tcTypeCode globalType(quint16 id) { return GLOBAL_DIRECTORY.type(id); }
// First global ID in iteration order (1000).
constexpr quint16 firstGlobalId() { return GLOBAL_DIRECTORY.first(); }
// The global ID after id; ID_END after the last and for an ID that is not a global.
constexpr quint16 nextGlobalId(quint16 id) { return GLOBAL_DIRECTORY.next(id); }
