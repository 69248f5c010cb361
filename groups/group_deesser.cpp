/*
 * Controls the de-esser panel and its band on the main graph. The constructor builds the boost/cut
 * and depth scales at the main graph's scale width. It adds a dragger tied to the frequency knob
 * and the enable switch only when a main graph exists. Frequency and enable changes are read back
 * from the live map into the dragger before the curves repaint. Meter datagrams feed byte 24 to
 * the dragger as activity, and the graph repaints only when that value changed and the graph's
 * mode includes gain reduction.
 */
#include "groups/group_deesser.h"

#include "gqgui/graph_axis.h"
#include "gqgui/gui_apgraph.h"
#include "groups/binding_table.h"
#include "groups/des_dragger.h"
#include "groups/group_scales.h"
#include "model/model_globals.h"
#include "model/param_list.h"
#include "model/param_map.h"

namespace {

constexpr int DEESSER_GRAPH_PANEL = 2;
// The de-esser meter's level byte of a meter datagram.
constexpr size_t ACTIVITY_BYTE = 24;

// Only the frequency knob reaches the dragger; threshold and release stop after storeKnob.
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
    // The scales are built whether or not a main graph exists; only the dragger depends on it.
    if (tcGuiApGraph* graph = mainGraph())
        m_dragger = std::make_unique<tcDESDragger>(graph, *this, *m_boostCutScale, *m_depthScale, OBJ_DEES_ENABLE,
                                                   OBJ_DEES_F_KNOB, PARAM_DEESSER_IN, PARAM_DEESSER_FREQ);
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
    // Runs only on the change from inactive to active, before the base records the new state. The
    // null right scale leaves that side without an axis.
    if (on && !isActive() && graph)
        graph->setScales(m_boostCutScale.get(), nullptr);
    tcControlGroup::setActive(on);
}

void tcControlGroupDeEsser::setKnob(int knobId, quint32 position)
{
    // A stored knob other than the frequency returns here, with no repaint.
    if (!storeKnob(knobId, position) || knobId != OBJ_DEES_F_KNOB)
        return;
    if (m_dragger)
        m_dragger->setFrequency(liveMap()->getFloat(PARAM_DEESSER_FREQ));
    repaintCurves(m_dragger.get());
}

void tcControlGroupDeEsser::setSwitch(int boxId, bool state)
{
    if (!storeSwitch(boxId, state))
        return;
    // Only the enable box updates the dragger and repaints, but every stored switch redraws the
    // flow buttons.
    if (boxId == OBJ_DEES_ENABLE) {
        if (m_dragger)
            m_dragger->setEnabled(liveMap()->getBool(PARAM_DEESSER_IN));
        repaintCurves(m_dragger.get());
    }
    redrawFlowButtons();
}

void tcControlGroupDeEsser::attachGraph(tcGuiApGraph* graph)
{
    if (!graph)
        return;
    graph->setExtraTitle(QStringLiteral("De-Esser EQ Response"));
    graph->setDragger(m_dragger.get());
    graph->selectPanel(graphPanel());
}

void tcControlGroupDeEsser::meterUpdate(std::span<const uint8_t> datagram)
{
    // With ACTIVITY_BYTE at 24, a datagram needs at least 25 bytes to be read.
    if (datagram.size() > ACTIVITY_BYTE)
        setActivity(datagram[ACTIVITY_BYTE]);
}

void tcControlGroupDeEsser::restMeter()
{
    // 255 is the dragger's no-reduction value.
    setActivity(tcDESDragger::NO_ACTIVITY);
}

void tcControlGroupDeEsser::setActivity(int activity)
{
    // The dragger returns false for an unchanged value, so a repeated meter byte causes no
    // repaint.
    if (!m_dragger || !m_dragger->setActivity(activity))
        return;
    tcGuiApGraph* graph = mainGraph();
    // Outside the reduction view the new activity is kept, but nothing is repainted for it.
    if (graph && (graph->mode() & APGRAPH_MODE_REDUCTION))
        graph->update();
}
