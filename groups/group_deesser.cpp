#include "groups/group_deesser.h"

#include "gqgui/graph_axis.h"
#include "gqgui/gui_apgraph.h"
#include "groups/binding_table.h"
#include "groups/group_scales.h"
#include "model/param_list.h"

namespace {

constexpr int DEESSER_GRAPH_PANEL = 2;

constexpr tcKnobRow DEESSER_KNOBS[] = {
    {OBJ_DEES_THR_KNOB, OBJ_DEES_THR_DSPY, "db FS", PARAM_DEESSER_THRESH},
    {OBJ_DEES_REL_KNOB, OBJ_DEES_REL_DSPY, "mS", PARAM_DEESSER_RELEASE},
    {OBJ_DEES_F_KNOB, OBJ_DEES_F_DSPY, "Hz", PARAM_DEESSER_FREQ},
};

constexpr tcSwitchRow DEESSER_SWITCHES[] = {
    {OBJ_DEES_ENABLE, PARAM_DEESSER_IN},
};

} // namespace

tcControlGroupDeEsser::tcControlGroupDeEsser(tcGroupHost& host)
    : tcControlGroup(host, DEESSER_BINDINGS, DEESSER_GRAPH_PANEL, DEESSER_KNOBS, DEESSER_SWITCHES),
      m_boostCutScale(makeBoostCutScale(scaleWidth(mainGraph()))),
      m_depthScale(makeDepthScale(scaleWidth(mainGraph())))
{
    // The de-esser dragger (tcDESDragger: the band on the main graph, which also takes the
    // de-esser meter byte as its activity) is made here with the response curves; until
    // then the group has none, as without "GRAPH".
    refreshAll();
}

tcControlGroupDeEsser::~tcControlGroupDeEsser() = default;

void tcControlGroupDeEsser::refreshAll()
{
    refreshRows();
}

void tcControlGroupDeEsser::setActive(bool on)
{
    tcGuiApGraph* graph = mainGraph();
    if (on && !isActive() && graph)
        graph->setScales(m_boostCutScale.get(), nullptr);
    tcControlGroup::setActive(on);
}

void tcControlGroupDeEsser::setKnob(int knobId, quint32 position)
{
    if (storeKnob(knobId, position) && knobId == OBJ_DEES_F_KNOB)
        redrawMainGraph();
}

void tcControlGroupDeEsser::setSwitch(int boxId, bool state)
{
    if (!storeSwitch(boxId, state))
        return;
    if (boxId == OBJ_DEES_ENABLE)
        redrawMainGraph();
    redrawFlowButtons();
}

void tcControlGroupDeEsser::attachGraph(tcGuiApGraph* graph)
{
    if (!graph)
        return;
    graph->setExtraTitle(QStringLiteral("De-Esser EQ Response"));
    graph->setDragger(nullptr);
    graph->selectPanel(graphPanel());
}
