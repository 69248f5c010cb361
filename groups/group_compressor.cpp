/*
 * Binds the compressor panel's four knobs and its enable switch to their parameters and keeps the
 * dynamics graph in step. The constructor sets the graph up for compressor curves before the first
 * refresh. After that, threshold and ratio changes go to curve 0 and the graph redraws, and a
 * stored switch change redraws the flow buttons.
 */
#include "groups/group_compressor.h"

#include "gqgui/gui_dyngraph.h"
#include "groups/binding_table.h"
#include "model/model_globals.h"
#include "model/param_list.h"
#include "model/param_map.h"

namespace {

constexpr int COMPRESSOR_GRAPH_PANEL = 4;
constexpr int COMP_GRAPH_CURVES = 3;

constexpr tcKnobRow COMPRESSOR_KNOBS[] = {
    {OBJ_COMP_THR_KNOB, OBJ_COMP_THR_DSPY, "dB FS", PARAM_COMP_THRESH},
    {OBJ_COMP_RAT_KNOB, OBJ_COMP_RAT_DSPY, "1:__", PARAM_COMP_RATIO},
    {OBJ_COMP_ATT_KNOB, OBJ_COMP_ATT_DSPY, "mS", PARAM_COMP_ATTACK},
    {OBJ_COMP_REL_KNOB, OBJ_COMP_REL_DSPY, "mS", PARAM_COMP_RELEASE},
};

constexpr tcSwitchRow COMPRESSOR_SWITCHES[] = {
    {OBJ_COMP_ENABLE, PARAM_COMP_IN},
};

} // namespace

tcControlGroupCompressor::tcControlGroupCompressor(tcGroupHost& host)
    : tcControlGroup(host, COMPRESSOR_BINDINGS, COMPRESSOR_GRAPH_PANEL, COMPRESSOR_KNOBS, COMPRESSOR_SWITCHES)
{
    // Without this graph the panel still works; only the curve updates are skipped.
    if (tcGuiDynGraph* graph = dynGraph(OBJ_COMP_GRAPH))
        graph->setup(DYNGRAPH_COMPRESSOR, DYNSCALE_80_0, COMP_GRAPH_CURVES);
    refreshAll();
}

void tcControlGroupCompressor::refreshAll()
{
    refreshRows();
}

void tcControlGroupCompressor::setKnob(int knobId, quint32 position)
{
    // Nothing more happens when storeKnob stores nothing for the id.
    if (!storeKnob(knobId, position))
        return;
    tcGuiDynGraph* graph = dynGraph(OBJ_COMP_GRAPH);
    const tcParamMap* map = liveMap();
    if (!graph || !map)
        return;
    // Attack and release fall through both branches and still reach the redraw, with the curve
    // unchanged.
    if (knobId == OBJ_COMP_THR_KNOB)
        graph->setThreshold(0, map->getFloat(PARAM_COMP_THRESH));
    else if (knobId == OBJ_COMP_RAT_KNOB)
        graph->setRatio(0, map->getFloat(PARAM_COMP_RATIO));
    graph->redraw();
}

void tcControlGroupCompressor::setSwitch(int boxId, bool state)
{
    // The flow buttons are redrawn only when the switch was stored.
    if (storeSwitch(boxId, state))
        redrawFlowButtons();
}
