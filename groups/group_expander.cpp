/*
 * Binds the expander panel's depth, threshold and close knobs and its enable switch, and drives a
 * one-curve dynamics graph. The ratio is not a control: refreshAll fixes curve 0 at 2:1 after
 * refreshing the rows. Depth and threshold knob changes are read back from the live map into that
 * curve.
 */
#include "groups/group_expander.h"

#include "gqgui/gui_dyngraph.h"
#include "groups/binding_table.h"
#include "model/model_globals.h"
#include "model/param_list.h"
#include "model/param_map.h"

namespace {

constexpr int EXPANDER_GRAPH_PANEL = 1;
// The expander's curve is drawn at a fixed ratio.
constexpr float EXPANDER_RATIO = 2.0f;

constexpr tcKnobRow EXPANDER_KNOBS[] = {
    {OBJ_EXP_DEPTH_KNOB, OBJ_EXP_DEPTH_DSPY, "dB", PARAM_EXPANDER_DEPTH},
    {OBJ_EXP_THR_KNOB, OBJ_EXP_THR_DSPY, "dB FS", PARAM_EXPANDER_THRESH},
    {OBJ_EXP_CLOSE_KNOB, OBJ_EXP_CLOSE_DSPY, "mS", PARAM_EXPANDER_CLOSE},
};

constexpr tcSwitchRow EXPANDER_SWITCHES[] = {
    {OBJ_EXP_ENABLE, PARAM_EXPANDER_IN},
};

} // namespace

tcControlGroupExpander::tcControlGroupExpander(tcGroupHost& host)
    : tcControlGroup(host, EXPANDER_BINDINGS, EXPANDER_GRAPH_PANEL, EXPANDER_KNOBS, EXPANDER_SWITCHES)
{
    // One curve, index 0, which every later graph setter in this file addresses.
    if (tcGuiDynGraph* graph = dynGraph(OBJ_EXP_GRAPH))
        graph->setup(DYNGRAPH_EXPANDER, DYNSCALE_80_0, 1);
    refreshAll();
}

void tcControlGroupExpander::refreshAll()
{
    refreshRows();
    // The fixed ratio is set again on every refreshAll, not only at construction.
    if (tcGuiDynGraph* graph = dynGraph(OBJ_EXP_GRAPH))
        graph->setRatio(0, EXPANDER_RATIO);
}

void tcControlGroupExpander::setKnob(int knobId, quint32 position)
{
    if (!storeKnob(knobId, position))
        return;
    tcGuiDynGraph* graph = dynGraph(OBJ_EXP_GRAPH);
    const tcParamMap* map = liveMap();
    if (!graph || !map)
        return;
    // The close knob is stored but leaves the curve alone; this path requests no redraw.
    if (knobId == OBJ_EXP_DEPTH_KNOB)
        graph->setDepth(0, map->getFloat(PARAM_EXPANDER_DEPTH));
    else if (knobId == OBJ_EXP_THR_KNOB)
        graph->setThreshold(0, map->getFloat(PARAM_EXPANDER_THRESH));
}

void tcControlGroupExpander::setSwitch(int boxId, bool state)
{
    // Only a stored switch change redraws the flow buttons.
    if (storeSwitch(boxId, state))
        redrawFlowButtons();
}
