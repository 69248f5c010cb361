#pragma once

#include "gqgui/gui_object.h"
#include "groups/control_binding.h"
#include "groups/object_ids.h"

#include <span>

// The skin objects the application binds, group by group: the contract between a skin
// and the control groups. Each group finds its objects by these names when a skin is
// loaded and gives each its object ID; a name the skin lacks leaves that binding empty.
// Every shipped skin defines every name here with the kind given.

inline constexpr int SKIN_ANY_KIND = 0;

// Control index of the main group, which is always shown.
inline constexpr int SKIN_MAIN_AREA = -1;
// Control index of the input group, also shown for any index outside 0..5.
inline constexpr int SKIN_CONTROL_INPUT = 5;

inline constexpr tcBindingEntry MAIN_BINDINGS[] = {
    {OBJ_BKGRND, "BKGRND", GUI_KIND_IMAGE},
    {OBJ_SYS_ABOUT, "SYS_ABOUT", GUI_KIND_BUTTON},
    {OBJ_SYS_MINIMIZE, "SYS_MINIMIZE", GUI_KIND_BUTTON},
    {OBJ_SYS_EXIT, "SYS_EXIT", GUI_KIND_BUTTON},
    {OBJ_STAT_ONLINE, "STAT_ONLINE", GUI_KIND_DISPLAY},
    {OBJ_STAT_DEVICE, "STAT_DEVICE", GUI_KIND_DISPLAY},
    {OBJ_STAT_PRESET, "STAT_PRESET", GUI_KIND_DISPLAY},
    {OBJ_GRAPH, "GRAPH", GUI_KIND_APGRAPH},
    {OBJ_METER_IN_RANGE, "METER_IN_RANGE", GUI_KIND_CHECKBOX},
    {OBJ_METER_IN, "METER_IN", GUI_KIND_METER},
    {OBJ_METER_EXP, "METER_EXP", GUI_KIND_METER},
    {OBJ_METER_DES, "METER_DES", GUI_KIND_METER},
    {OBJ_METER_CMP, "METER_CMP", GUI_KIND_METER},
    {OBJ_METER_OUT, "METER_OUT", GUI_KIND_METER},
    {OBJ_FLOW_INPUT, "FLOW_INPUT", GUI_KIND_BUTTON},
    {OBJ_FLOW_EXPANDER, "FLOW_EXPANDER", GUI_KIND_BUTTON},
    {OBJ_FLOW_DEESSER, "FLOW_DEESSER", GUI_KIND_BUTTON},
    {OBJ_FLOW_PEQ, "FLOW_PEQ", GUI_KIND_BUTTON},
    {OBJ_FLOW_COMP, "FLOW_COMP", GUI_KIND_BUTTON},
    {OBJ_FLOW_SYSTEM, "FLOW_SYSTEM", GUI_KIND_BUTTON},
    {OBJ_GRAPH_INPUT, "GRAPH_INPUT", GUI_KIND_BUTTON},
    {OBJ_GRAPH_OUTPUT, "GRAPH_OUTPUT", GUI_KIND_BUTTON},
    {OBJ_TAKE, "TAKE", GUI_KIND_BUTTON},
    {OBJ_PRESETS, "PRESETS", GUI_KIND_BUTTON},
    {OBJ_DEVICES, "DEVICES", GUI_KIND_BUTTON},
    {OBJ_ONLINE, "ONLINE", GUI_KIND_CHECKBOX},
    {OBJ_QSAVEA, "QSAVEA", GUI_KIND_BUTTON},
    {OBJ_QSAVEB, "QSAVEB", GUI_KIND_BUTTON},
    {OBJ_QSAVEAB, "QSAVEAB", GUI_KIND_BUTTON},
    {OBJ_GRAPH_VIEW_AUDIO, "GRAPH_VIEW_AUDIO", GUI_KIND_CHECKBOX},
    {OBJ_GRAPH_VIEW_GR, "GRAPH_VIEW_GR", GUI_KIND_CHECKBOX},
    {OBJ_GRAPH_VIEW_CNTRLS, "GRAPH_VIEW_CNTRLS", GUI_KIND_CHECKBOX},
    {OBJ_GRAPH_VIEW_OSCOPE, "GRAPH_VIEW_OSCOPE", GUI_KIND_CHECKBOX},
    {OBJ_PHANTOM_PWR_LAMP, "PHANTOM_PWR_LAMP", GUI_KIND_LAMP},
    {OBJ_LOCAL_MODE_LAMP, "LOCAL_MODE_LAMP", GUI_KIND_LAMP},
};

// The output gain sits on the input panel; its pair is listed ahead of the filter switch,
// and where exactly is open: it is taken to come right after the decorrelator.
inline constexpr tcBindingEntry INPUT_BINDINGS[] = {
    {2000, "INPUT_BKGRND", SKIN_ANY_KIND},
    {2001, "INPUT_LABEL", SKIN_ANY_KIND},
    {OBJ_INPUT_MIC_GAIN_KNOB, "INPUT_MIC_GAIN_KNOB", GUI_KIND_KNOB},
    {OBJ_INPUT_MIC_GAIN_DSPY, "INPUT_MIC_GAIN_DSPY", GUI_KIND_DISPLAY},
    {OBJ_SYMMETRY, "SYMMETRY", GUI_KIND_CHECKBOX},
    {OBJ_OUT_GAIN_KNOB, "OUT_GAIN_KNOB", GUI_KIND_KNOB},
    {OBJ_OUT_GAIN_DSPY, "OUT_GAIN_DSPY", GUI_KIND_DISPLAY},
    {OBJ_FILT_ENABLE, "FILT_ENABLE", GUI_KIND_CHECKBOX},
    {OBJ_FILT_HPF_KNOB, "FILT_HPF_KNOB", GUI_KIND_KNOB},
    {OBJ_FILT_LPF_KNOB, "FILT_LPF_KNOB", GUI_KIND_KNOB},
    {OBJ_FILT_HPF_DSPY, "FILT_HPF_DSPY", GUI_KIND_DISPLAY},
    {OBJ_FILT_LPF_DSPY, "FILT_LPF_DSPY", GUI_KIND_DISPLAY},
};

inline constexpr tcBindingEntry EXPANDER_BINDINGS[] = {
    {4000, "EXP_BKGRND", SKIN_ANY_KIND},
    {4001, "EXP_LABEL", SKIN_ANY_KIND},
    {OBJ_EXP_ENABLE, "EXP_ENABLE", GUI_KIND_CHECKBOX},
    {OBJ_EXP_DEPTH_KNOB, "EXP_DEPTH_KNOB", GUI_KIND_KNOB},
    {OBJ_EXP_THR_KNOB, "EXP_THR_KNOB", GUI_KIND_KNOB},
    {OBJ_EXP_CLOSE_KNOB, "EXP_CLOSE_KNOB", GUI_KIND_KNOB},
    {OBJ_EXP_DEPTH_DSPY, "EXP_DEPTH_DSPY", GUI_KIND_DISPLAY},
    {OBJ_EXP_THR_DSPY, "EXP_THR_DSPY", GUI_KIND_DISPLAY},
    {OBJ_EXP_CLOSE_DSPY, "EXP_CLOSE_DSPY", GUI_KIND_DISPLAY},
    {OBJ_EXP_GRAPH, "EXP_GRAPH", GUI_KIND_DYNGRAPH},
};

inline constexpr tcBindingEntry DEESSER_BINDINGS[] = {
    {5000, "DEES_BKGRND", SKIN_ANY_KIND},
    {5001, "DEES_LABEL", SKIN_ANY_KIND},
    {OBJ_DEES_ENABLE, "DEES_ENABLE", GUI_KIND_CHECKBOX},
    {OBJ_DEES_THR_KNOB, "DEES_THR_KNOB", GUI_KIND_KNOB},
    {OBJ_DEES_REL_KNOB, "DEES_REL_KNOB", GUI_KIND_KNOB},
    {OBJ_DEES_F_KNOB, "DEES_F_KNOB", GUI_KIND_KNOB},
    {OBJ_DEES_THR_DSPY, "DEES_THR_DSPY", GUI_KIND_DISPLAY},
    {OBJ_DEES_REL_DSPY, "DEES_REL_DSPY", GUI_KIND_DISPLAY},
    {OBJ_DEES_F_DSPY, "DEES_F_DSPY", GUI_KIND_DISPLAY},
};

// The two switches come first; knobs and displays follow in object ID order.
inline constexpr tcBindingEntry PARAMETRIC_BINDINGS[] = {
    {6000, "PEQ_BKGRND", SKIN_ANY_KIND},
    {6001, "PEQ_LABEL", SKIN_ANY_KIND},
    {OBJ_EQ_ENABLE, "EQ_ENABLE", GUI_KIND_CHECKBOX},
    {OBJ_EQ_PRE_COMP, "EQ_PRE_COMP", GUI_KIND_CHECKBOX},
    {OBJ_PEQ1_F_KNOB, "PEQ1_F_KNOB", GUI_KIND_KNOB},
    {OBJ_PEQ1_F_DSPY, "PEQ1_F_DSPY", GUI_KIND_DISPLAY},
    {OBJ_PEQ1_Q_KNOB, "PEQ1_Q_KNOB", GUI_KIND_KNOB},
    {OBJ_PEQ1_Q_DSPY, "PEQ1_Q_DSPY", GUI_KIND_DISPLAY},
    {OBJ_PEQ1_L_KNOB, "PEQ1_L_KNOB", GUI_KIND_KNOB},
    {OBJ_PEQ1_L_DSPY, "PEQ1_L_DSPY", GUI_KIND_DISPLAY},
    {OBJ_PEQ2_F_KNOB, "PEQ2_F_KNOB", GUI_KIND_KNOB},
    {OBJ_PEQ2_F_DSPY, "PEQ2_F_DSPY", GUI_KIND_DISPLAY},
    {OBJ_PEQ2_Q_KNOB, "PEQ2_Q_KNOB", GUI_KIND_KNOB},
    {OBJ_PEQ2_Q_DSPY, "PEQ2_Q_DSPY", GUI_KIND_DISPLAY},
    {OBJ_PEQ2_L_KNOB, "PEQ2_L_KNOB", GUI_KIND_KNOB},
    {OBJ_PEQ2_L_DSPY, "PEQ2_L_DSPY", GUI_KIND_DISPLAY},
    {OBJ_SEQ1_F_KNOB, "SEQ1_F_KNOB", GUI_KIND_KNOB},
    {OBJ_SEQ1_F_DSPY, "SEQ1_F_DSPY", GUI_KIND_DISPLAY},
    {OBJ_SEQ1_L_KNOB, "SEQ1_L_KNOB", GUI_KIND_KNOB},
    {OBJ_SEQ1_L_DSPY, "SEQ1_L_DSPY", GUI_KIND_DISPLAY},
    {OBJ_SEQ2_F_KNOB, "SEQ2_F_KNOB", GUI_KIND_KNOB},
    {OBJ_SEQ2_F_DSPY, "SEQ2_F_DSPY", GUI_KIND_DISPLAY},
    {OBJ_SEQ2_L_KNOB, "SEQ2_L_KNOB", GUI_KIND_KNOB},
    {OBJ_SEQ2_L_DSPY, "SEQ2_L_DSPY", GUI_KIND_DISPLAY},
};

inline constexpr tcBindingEntry COMPRESSOR_BINDINGS[] = {
    {7000, "COMP_BKGRND", SKIN_ANY_KIND},
    {7001, "COMP_LABEL", SKIN_ANY_KIND},
    {OBJ_COMP_ENABLE, "COMP_ENABLE", GUI_KIND_CHECKBOX},
    {OBJ_COMP_THR_KNOB, "COMP_THR_KNOB", GUI_KIND_KNOB},
    {OBJ_COMP_THR_DSPY, "COMP_THR_DSPY", GUI_KIND_DISPLAY},
    {OBJ_COMP_RAT_KNOB, "COMP_RAT_KNOB", GUI_KIND_KNOB},
    {OBJ_COMP_RAT_DSPY, "COMP_RAT_DSPY", GUI_KIND_DISPLAY},
    {OBJ_COMP_ATT_KNOB, "COMP_ATT_KNOB", GUI_KIND_KNOB},
    {OBJ_COMP_ATT_DSPY, "COMP_ATT_DSPY", GUI_KIND_DISPLAY},
    {OBJ_COMP_REL_KNOB, "COMP_REL_KNOB", GUI_KIND_KNOB},
    {OBJ_COMP_REL_DSPY, "COMP_REL_DSPY", GUI_KIND_DISPLAY},
    {OBJ_COMP_GRAPH, "COMP_GRAPH", GUI_KIND_DYNGRAPH},
};

inline constexpr tcBindingEntry SYSTEM_BINDINGS[] = {
    {9000, "SYS_BKGRND", SKIN_ANY_KIND},
    {9001, "SYS_LABEL", SKIN_ANY_KIND},
    {OBJ_PASSWORDS, "PASSWORDS", GUI_KIND_BUTTON},
    {OBJ_SKIN, "SKIN", GUI_KIND_BUTTON},
    {OBJ_SYS_AES_MUTE, "SYS_AES_MUTE", GUI_KIND_COMBO},
};

// A control group: its control index (the "CONTROL" option value that shows it), the
// panel of the main graph it selects, and its bindings.
struct tcSkinGroup
{
    const char* name;
    int controlIndex;
    int graphPanel;
    std::span<const tcBindingEntry> bindings;
};

// In the order the bench creates the groups.
inline constexpr tcSkinGroup SKIN_GROUPS[] = {
    {"main", SKIN_MAIN_AREA, 0, MAIN_BINDINGS},
    {"input", SKIN_CONTROL_INPUT, 0, INPUT_BINDINGS},
    {"expander", 4, 1, EXPANDER_BINDINGS},
    {"de-esser", 3, 2, DEESSER_BINDINGS},
    {"parametric EQ", 2, 3, PARAMETRIC_BINDINGS},
    {"compressor", 1, 4, COMPRESSOR_BINDINGS},
    {"system", 0, 5, SYSTEM_BINDINGS},
};

// The processing group a control index shows; any index outside 0..5 shows the input.
inline constexpr const tcSkinGroup& skinGroupForControl(int controlIndex)
{
    const int index = controlIndex >= 0 && controlIndex <= SKIN_CONTROL_INPUT ? controlIndex : SKIN_CONTROL_INPUT;
    for (const tcSkinGroup& group : SKIN_GROUPS) {
        if (group.controlIndex == index)
            return group;
    }
    return SKIN_GROUPS[0];  // not reached: every index 0..5 has its group
}
