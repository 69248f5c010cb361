#include "groups/group_peq.h"

#include "gqgui/graph_axis.h"
#include "gqgui/gui_apgraph.h"
#include "groups/binding_table.h"
#include "groups/group_scales.h"
#include "model/param_list.h"

namespace {

constexpr int PEQ_GRAPH_PANEL = 3;

constexpr tcKnobRow PEQ_KNOBS[] = {
    {OBJ_PEQ1_F_KNOB, OBJ_PEQ1_F_DSPY, "Hz", PARAM_PEQ1_FREQ},     {OBJ_PEQ1_Q_KNOB, OBJ_PEQ1_Q_DSPY, "oct", PARAM_PEQ1_BW},
    {OBJ_PEQ1_L_KNOB, OBJ_PEQ1_L_DSPY, "dB", PARAM_PEQ1_LIFT},     {OBJ_PEQ2_F_KNOB, OBJ_PEQ2_F_DSPY, "Hz", PARAM_PEQ2_FREQ},
    {OBJ_PEQ2_Q_KNOB, OBJ_PEQ2_Q_DSPY, "oct", PARAM_PEQ2_BW},      {OBJ_PEQ2_L_KNOB, OBJ_PEQ2_L_DSPY, "dB", PARAM_PEQ2_LIFT},
    {OBJ_SEQ1_F_KNOB, OBJ_SEQ1_F_DSPY, "Hz", PARAM_LO_SHELF_FREQ}, {OBJ_SEQ1_L_KNOB, OBJ_SEQ1_L_DSPY, "dB", PARAM_LO_SHELF_LIFT},
    {OBJ_SEQ2_F_KNOB, OBJ_SEQ2_F_DSPY, "Hz", PARAM_HI_SHELF_FREQ}, {OBJ_SEQ2_L_KNOB, OBJ_SEQ2_L_DSPY, "dB", PARAM_HI_SHELF_LIFT},
};

constexpr tcSwitchRow PEQ_SWITCHES[] = {
    {OBJ_EQ_ENABLE, PARAM_EQ_IN},
    {OBJ_EQ_PRE_COMP, PARAM_EQ_PRE_DYN},
};

} // namespace

tcControlGroupParametric::tcControlGroupParametric(tcGroupHost& host)
    : tcControlGroup(host, PARAMETRIC_BINDINGS, PEQ_GRAPH_PANEL, PEQ_KNOBS, PEQ_SWITCHES),
      m_scale(makeBoostCutScale(scaleWidth(mainGraph())))
{
    // The EQ dragger (tcPEQDragger: the four bands on the main graph, no band selected) is
    // made here with the response curves; until then the group has none, as without "GRAPH".
    refreshAll();
}

tcControlGroupParametric::~tcControlGroupParametric() = default;

void tcControlGroupParametric::refreshAll()
{
    refreshRows();
}

void tcControlGroupParametric::setActive(bool on)
{
    tcGuiApGraph* graph = mainGraph();
    if (on && !isActive() && graph)
        graph->setScales(m_scale.get(), m_scale.get());
    tcControlGroup::setActive(on);
}

void tcControlGroupParametric::setKnob(int knobId, quint32 position)
{
    if (storeKnob(knobId, position))
        redrawMainGraph();
}

void tcControlGroupParametric::setSwitch(int boxId, bool state)
{
    if (!storeSwitch(boxId, state))
        return;
    if (boxId == OBJ_EQ_ENABLE)
        redrawMainGraph();
    redrawFlowButtons();
}

void tcControlGroupParametric::attachGraph(tcGuiApGraph* graph)
{
    if (!graph)
        return;
    graph->setExtraTitle(QStringLiteral("Parametric EQ Response"));
    graph->setDragger(nullptr);
    graph->selectPanel(graphPanel());
}
