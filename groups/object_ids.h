/*
 * Gives each bound skin object a single integer ID, grouped by thousands: 1000s for the permanent
 * frame, 2000s and 3000s for input, filter and output gain, 4000s expander, 5000s de-esser, 6000s
 * EQ, 7000s compressor and 9000s system. Groups dispatch by comparing an incoming ID for equality,
 * so each value must stay unique across the whole list, or one object's events would run another
 * object's branch.
 */
#pragma once

// The IDs the application gives the skin objects it binds, one constant a name: the
// binding table pairs each with the skin's name for it, and the groups, the bench and the
// main window address the objects by these.

// The permanent frame
inline constexpr int OBJ_BKGRND = 1000;
// The remaining window buttons of the frame, after the background.
inline constexpr int OBJ_SYS_ABOUT = 1001;
inline constexpr int OBJ_SYS_MINIMIZE = 1002;
inline constexpr int OBJ_SYS_EXIT = 1003;
// Three status displays. setStatusText accepts all three, setStatusState only ONLINE and PRESET,
// and a double-click reacts only on DEVICE.
inline constexpr int OBJ_STAT_ONLINE = 1004;
inline constexpr int OBJ_STAT_DEVICE = 1005;
inline constexpr int OBJ_STAT_PRESET = 1006;
// The main graph, which the active block group dresses with its scale, title and dragger.
inline constexpr int OBJ_GRAPH = 1007;
// Checkbox that styles the input meter and is stored as the "IN_METER_RANGE" option.
inline constexpr int OBJ_METER_IN_RANGE = 1009;
// The five meters the meter datagram drives: input, expander, de-esser, compressor and output.
inline constexpr int OBJ_METER_IN = 1011;
inline constexpr int OBJ_METER_EXP = 1013;
inline constexpr int OBJ_METER_DES = 1014;
inline constexpr int OBJ_METER_CMP = 1015;
inline constexpr int OBJ_METER_OUT = 1016;
// Flow buttons. Each selects its processing block, and its state is 0 or 2 for the block in or
// out, plus 1 while it is shown.
inline constexpr int OBJ_FLOW_INPUT = 1017;
inline constexpr int OBJ_FLOW_EXPANDER = 1019;
inline constexpr int OBJ_FLOW_DEESSER = 1020;
inline constexpr int OBJ_FLOW_PEQ = 1021;
inline constexpr int OBJ_FLOW_COMP = 1023;
inline constexpr int OBJ_FLOW_SYSTEM = 1030;
// Graph source buttons: INPUT is lit unless "MAP_STRM" is 1, and OUTPUT is lit when it is.
inline constexpr int OBJ_GRAPH_INPUT = 1034;
inline constexpr int OBJ_GRAPH_OUTPUT = 1039;
// Command buttons whose presses raise the main window's signals.
inline constexpr int OBJ_TAKE = 1040;
inline constexpr int OBJ_PRESETS = 1041;
inline constexpr int OBJ_DEVICES = 1042;
// Checkbox whose click only raises sig_online(), while setSwitch stores its option.
inline constexpr int OBJ_ONLINE = 1043;
// Quick-save slots A and B, plus AB, which names the copy.
inline constexpr int OBJ_QSAVEA = 1044;
inline constexpr int OBJ_QSAVEB = 1045;
inline constexpr int OBJ_QSAVEAB = 1046;
// View switches. The first three each set one bit of the graph mode saved as "GRAPHVIEW", and
// OSCOPE sets a global sent to the unit.
inline constexpr int OBJ_GRAPH_VIEW_AUDIO = 1047;
inline constexpr int OBJ_GRAPH_VIEW_GR = 1048;
inline constexpr int OBJ_GRAPH_VIEW_CNTRLS = 1049;
inline constexpr int OBJ_GRAPH_VIEW_OSCOPE = 1050;
// Lamps that follow "PNTM_PWR" and "IS_LOCAL".
inline constexpr int OBJ_PHANTOM_PWR_LAMP = 1051;
inline constexpr int OBJ_LOCAL_MODE_LAMP = 1052;

// Input and filter
inline constexpr int OBJ_INPUT_MIC_GAIN_KNOB = 2002;
// Knobs and displays come in pairs, and each group's knob table names the display its knob writes
// to.
inline constexpr int OBJ_INPUT_MIC_GAIN_DSPY = 2003;
inline constexpr int OBJ_SYMMETRY = 3001;
inline constexpr int OBJ_FILT_ENABLE = 3002;
inline constexpr int OBJ_FILT_HPF_KNOB = 3003;
inline constexpr int OBJ_FILT_LPF_KNOB = 3004;
inline constexpr int OBJ_FILT_HPF_DSPY = 3005;
inline constexpr int OBJ_FILT_LPF_DSPY = 3006;
inline constexpr int OBJ_OUT_GAIN_KNOB = 3007;
inline constexpr int OBJ_OUT_GAIN_DSPY = 3008;

// Expander
inline constexpr int OBJ_EXP_ENABLE = 4002;
inline constexpr int OBJ_EXP_DEPTH_KNOB = 4003;
inline constexpr int OBJ_EXP_THR_KNOB = 4004;
inline constexpr int OBJ_EXP_CLOSE_KNOB = 4005;
inline constexpr int OBJ_EXP_DEPTH_DSPY = 4006;
inline constexpr int OBJ_EXP_THR_DSPY = 4007;
inline constexpr int OBJ_EXP_CLOSE_DSPY = 4008;
inline constexpr int OBJ_EXP_GRAPH = 4009;

// De-esser
inline constexpr int OBJ_DEES_ENABLE = 5002;
inline constexpr int OBJ_DEES_THR_KNOB = 5005;
inline constexpr int OBJ_DEES_REL_KNOB = 5006;
inline constexpr int OBJ_DEES_F_KNOB = 5008;
inline constexpr int OBJ_DEES_THR_DSPY = 5011;
inline constexpr int OBJ_DEES_REL_DSPY = 5012;
inline constexpr int OBJ_DEES_F_DSPY = 5013;

// Parametric EQ
inline constexpr int OBJ_PEQ1_F_KNOB = 6002;
inline constexpr int OBJ_PEQ1_Q_KNOB = 6003;
inline constexpr int OBJ_PEQ1_L_KNOB = 6004;
inline constexpr int OBJ_PEQ2_F_KNOB = 6005;
inline constexpr int OBJ_PEQ2_Q_KNOB = 6006;
inline constexpr int OBJ_PEQ2_L_KNOB = 6007;
inline constexpr int OBJ_SEQ1_F_KNOB = 6009;
inline constexpr int OBJ_SEQ1_L_KNOB = 6010;
inline constexpr int OBJ_SEQ2_F_KNOB = 6012;
inline constexpr int OBJ_SEQ2_L_KNOB = 6013;
// Displays for the EQ knobs above, in the same band order. The shelves have no Q knob, so the
// dragger's shelf bands carry 0 for bandwidth.
inline constexpr int OBJ_PEQ1_F_DSPY = 6014;
inline constexpr int OBJ_PEQ1_Q_DSPY = 6015;
inline constexpr int OBJ_PEQ1_L_DSPY = 6016;
inline constexpr int OBJ_PEQ2_F_DSPY = 6017;
inline constexpr int OBJ_PEQ2_Q_DSPY = 6018;
inline constexpr int OBJ_PEQ2_L_DSPY = 6019;
inline constexpr int OBJ_SEQ1_F_DSPY = 6021;
inline constexpr int OBJ_SEQ1_L_DSPY = 6022;
inline constexpr int OBJ_SEQ2_F_DSPY = 6024;
inline constexpr int OBJ_SEQ2_L_DSPY = 6029;
// The EQ enable and EQ-before-dynamics switches. Only the enable changes the dragger's curves.
inline constexpr int OBJ_EQ_ENABLE = 6030;
inline constexpr int OBJ_EQ_PRE_COMP = 6031;

// Compressor
inline constexpr int OBJ_COMP_ENABLE = 7002;
inline constexpr int OBJ_COMP_THR_KNOB = 7003;
inline constexpr int OBJ_COMP_THR_DSPY = 7004;
inline constexpr int OBJ_COMP_RAT_KNOB = 7005;
inline constexpr int OBJ_COMP_RAT_DSPY = 7006;
inline constexpr int OBJ_COMP_ATT_KNOB = 7007;
inline constexpr int OBJ_COMP_ATT_DSPY = 7008;
inline constexpr int OBJ_COMP_REL_KNOB = 7009;
inline constexpr int OBJ_COMP_REL_DSPY = 7010;
inline constexpr int OBJ_COMP_GRAPH = 7011;

// System
inline constexpr int OBJ_PASSWORDS = 9002;
inline constexpr int OBJ_SKIN = 9003;
// Combo whose item index equals the "AES_MUTE" global.
inline constexpr int OBJ_SYS_AES_MUTE = 9004;
