#pragma once

#include "model/id_directory.h"
#include "model/model_types.h"
#include "model/value_tables.h"

#include <array>

// The IDs of the processing parameters, by block.
inline constexpr quint16 PARAM_IN_GAIN = 2100;
inline constexpr quint16 PARAM_DECORRELATOR = 2101;

inline constexpr quint16 PARAM_FILTER_IN = 3100;
inline constexpr quint16 PARAM_FILTER_HPF_FREQ = 3101;
inline constexpr quint16 PARAM_FILTER_LPF_FREQ = 3102;

inline constexpr quint16 PARAM_EXPANDER_IN = 4100;
inline constexpr quint16 PARAM_EXPANDER_DEPTH = 4101;
inline constexpr quint16 PARAM_EXPANDER_THRESH = 4102;
inline constexpr quint16 PARAM_EXPANDER_CLOSE = 4103;

inline constexpr quint16 PARAM_DEESSER_IN = 5100;
inline constexpr quint16 PARAM_DEESSER_THRESH = 5101;
inline constexpr quint16 PARAM_DEESSER_RELEASE = 5102;
inline constexpr quint16 PARAM_DEESSER_FREQ = 5103;

inline constexpr quint16 PARAM_EQ_PRE_DYN = 6100;
inline constexpr quint16 PARAM_EQ_IN = 6101;
inline constexpr quint16 PARAM_PEQ1_FREQ = 6102;
inline constexpr quint16 PARAM_PEQ2_FREQ = 6103;
inline constexpr quint16 PARAM_PEQ1_BW = 6104;
inline constexpr quint16 PARAM_PEQ2_BW = 6105;
inline constexpr quint16 PARAM_PEQ1_LIFT = 6106;
inline constexpr quint16 PARAM_PEQ2_LIFT = 6107;
inline constexpr quint16 PARAM_LO_SHELF_FREQ = 6108;
inline constexpr quint16 PARAM_HI_SHELF_FREQ = 6109;
inline constexpr quint16 PARAM_LO_SHELF_LIFT = 6110;
inline constexpr quint16 PARAM_HI_SHELF_LIFT = 6111;

inline constexpr quint16 PARAM_COMP_IN = 8100;
inline constexpr quint16 PARAM_COMP_THRESH = 8101;
inline constexpr quint16 PARAM_COMP_RATIO = 8102;
inline constexpr quint16 PARAM_COMP_ATTACK = 8103;
inline constexpr quint16 PARAM_COMP_RELEASE = 8104;

inline constexpr quint16 PARAM_OUT_GAIN = 9004;

// One record of the directory of processing parameters and the entry it creates.
struct tcParamRecord {
    quint16 id;
    tcTypeCode type;
    const char* name;
    float defaultValue; // a switch: 0 or 1
    float lower;        // floats only
    float upper;        // floats only
    tcValueTable table; // floats only
};

inline constexpr int PARAM_COUNT = 31;

// The directory of processing parameters in directory order, the order of every iteration
// (first and next ID, checksums, copying, sending all values, preset files); the EQ block is
// not ascending by ID. Closed by the record (ID_END, TYPE_NONE).
inline constexpr std::array<tcParamRecord, PARAM_COUNT + 1> PARAM_LIST = {{
    {PARAM_IN_GAIN, TYPE_FLOAT, "In Gain", 20.0f, -10.0f, 70.0f, GAIN_TABLE},
    {PARAM_DECORRELATOR, TYPE_BOOL, "Decorrelator", 0.0f, 0.0f, 0.0f, NO_TABLE},
    {PARAM_FILTER_IN, TYPE_BOOL, "Filter In", 0.0f, 0.0f, 0.0f, NO_TABLE},
    {PARAM_FILTER_HPF_FREQ, TYPE_FLOAT, "Filter HPF Freq", 80.0f, 20.0f, 1000.0f, FREQ_TABLE},
    {PARAM_FILTER_LPF_FREQ, TYPE_FLOAT, "Filter LPF Freq", 4000.0f, 1000.0f, 20000.0f, FREQ_TABLE},
    {PARAM_EXPANDER_IN, TYPE_BOOL, "Expander In", 0.0f, 0.0f, 0.0f, NO_TABLE},
    {PARAM_EXPANDER_DEPTH, TYPE_FLOAT, "Expander Depth", 14.0f, 0.0f, 40.0f, DEPTH_TABLE},
    {PARAM_EXPANDER_THRESH, TYPE_FLOAT, "Expander Thresh", 0.0f, -60.0f, 0.0f, THRESH_TABLE},
    {PARAM_EXPANDER_CLOSE, TYPE_FLOAT, "Expander Close", 300.0f, 50.0f, 3000.0f, TIME_TABLE},
    {PARAM_DEESSER_IN, TYPE_BOOL, "De-Esser In", 0.0f, 0.0f, 0.0f, NO_TABLE},
    {PARAM_DEESSER_THRESH, TYPE_FLOAT, "De-Esser Thresh", -40.0f, -60.0f, -10.0f, THRESH_TABLE},
    {PARAM_DEESSER_RELEASE, TYPE_FLOAT, "De-Esser Release", 100.0f, 50.0f, 500.0f, TIME_TABLE},
    {PARAM_DEESSER_FREQ, TYPE_FLOAT, "De-Esser Freq", 4000.0f, 20.0f, 20000.0f, FREQ_TABLE},
    {PARAM_EQ_PRE_DYN, TYPE_BOOL, "EQ Pre DYN", 1.0f, 0.0f, 0.0f, NO_TABLE},
    {PARAM_EQ_IN, TYPE_BOOL, "EQ In", 0.0f, 0.0f, 0.0f, NO_TABLE},
    {PARAM_LO_SHELF_FREQ, TYPE_FLOAT, "Lo Shelf Freq", 50.0f, 20.0f, 200.0f, FREQ_TABLE},
    {PARAM_LO_SHELF_LIFT, TYPE_FLOAT, "Lo Shelf Lift", 6.0f, -14.0f, 14.0f, LEVEL_TABLE},
    {PARAM_PEQ1_FREQ, TYPE_FLOAT, "PEQ 1 Freq", 800.0f, 20.0f, 20000.0f, FREQ_TABLE},
    {PARAM_PEQ1_LIFT, TYPE_FLOAT, "PEQ 1 Lift", -4.0f, -14.0f, 14.0f, LEVEL_TABLE},
    {PARAM_PEQ1_BW, TYPE_FLOAT, "PEQ 1 BW", 0.5f, 0.2f, 3.0f, OCTAVE_TABLE},
    {PARAM_PEQ2_FREQ, TYPE_FLOAT, "PEQ 2 Freq", 2800.0f, 20.0f, 20000.0f, FREQ_TABLE},
    {PARAM_PEQ2_BW, TYPE_FLOAT, "PEQ 2 BW", 0.67f, 0.2f, 3.0f, OCTAVE_TABLE},
    {PARAM_PEQ2_LIFT, TYPE_FLOAT, "PEQ 2 Lift", 3.0f, -14.0f, 14.0f, LEVEL_TABLE},
    {PARAM_HI_SHELF_FREQ, TYPE_FLOAT, "Hi Shelf Freq", 8000.0f, 2000.0f, 20000.0f, FREQ_TABLE},
    {PARAM_HI_SHELF_LIFT, TYPE_FLOAT, "Hi Shelf Lift", 8.0f, -14.0f, 14.0f, LEVEL_TABLE},
    {PARAM_COMP_IN, TYPE_BOOL, "Comp In", 0.0f, 0.0f, 0.0f, NO_TABLE},
    {PARAM_COMP_THRESH, TYPE_FLOAT, "Comp Thresh", -40.0f, -50.0f, -10.0f, THRESH_TABLE},
    {PARAM_COMP_RATIO, TYPE_FLOAT, "Comp Ratio", 2.0f, 1.0f, 20.0f, RATIO_TABLE},
    {PARAM_COMP_ATTACK, TYPE_FLOAT, "Comp Attack", 1.0f, 0.2f, 1000.0f, TIME_TABLE},
    {PARAM_COMP_RELEASE, TYPE_FLOAT, "Comp Release", 150.0f, 33.0f, 1000.0f, TIME_TABLE},
    {PARAM_OUT_GAIN, TYPE_FLOAT, "Out Gain", 0.0f, -80.0f, 18.0f, LEVEL_TABLE},
    {ID_END, TYPE_NONE, "", 0.0f, 0.0f, 0.0f, NO_TABLE},
}};

inline constexpr tcIdDirectory PARAM_DIRECTORY{PARAM_LIST, PARAM_COUNT};

// Index of an ID in directory order, -1 for an ID that is not in the directory.
constexpr int paramIndex(quint16 id) { return PARAM_DIRECTORY.index(id); }
// Type code of an ID; TYPE_NONE (255) for an ID that is not in the directory.
constexpr tcTypeCode paramType(quint16 id) { return PARAM_DIRECTORY.type(id); }
// First ID in directory order (2100).
constexpr quint16 firstParamId() { return PARAM_DIRECTORY.first(); }
// The ID after id in directory order; ID_END after the last and for an unknown ID.
constexpr quint16 nextParamId(quint16 id) { return PARAM_DIRECTORY.next(id); }
// Number of processing parameters (31).
constexpr int paramCount() { return PARAM_DIRECTORY.count(); }
