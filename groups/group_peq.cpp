/*
 * Builds the controller for the parametric EQ panel. Ten knob rows bind the two peaks' frequency,
 * bandwidth and lift, and the two shelves' frequency and lift, to their parameters. Two switch
 * rows bind the EQ enable and the EQ-before-dynamics switch. A knob change goes through storeKnob
 * into the live map, and DRAGGER_FEEDS then routes the parameter's float to the matching dragger
 * setter before the curves are repainted. The constructor makes the boost/cut scale from the main
 * graph's width first, because the dragger is built on it and exists only when a main graph does.
 */
#include "groups/group_peq.h"

#include "gqgui/graph_axis.h"
#include "gqgui/gui_apgraph.h"
#include "groups/binding_table.h"
#include "groups/group_scales.h"
#include "groups/peq_dragger.h"
#include "model/model_globals.h"
#include "model/param_list.h"
#include "model/param_map.h"

namespace {

// The base keeps this number, and attachGraph selects that panel through graphPanel().
constexpr int PEQ_GRAPH_PANEL = 3;

// Each row gives a knob, the display its value is written to, the unit text and the parameter it
// stores. The shelves have no bandwidth row.
constexpr tcKnobRow PEQ_KNOBS[] = {
    {OBJ_PEQ1_F_KNOB, OBJ_PEQ1_F_DSPY, "Hz", PARAM_PEQ1_FREQ},     {OBJ_PEQ1_Q_KNOB, OBJ_PEQ1_Q_DSPY, "oct", PARAM_PEQ1_BW},
    {OBJ_PEQ1_L_KNOB, OBJ_PEQ1_L_DSPY, "dB", PARAM_PEQ1_LIFT},     {OBJ_PEQ2_F_KNOB, OBJ_PEQ2_F_DSPY, "Hz", PARAM_PEQ2_FREQ},
    {OBJ_PEQ2_Q_KNOB, OBJ_PEQ2_Q_DSPY, "oct", PARAM_PEQ2_BW},      {OBJ_PEQ2_L_KNOB, OBJ_PEQ2_L_DSPY, "dB", PARAM_PEQ2_LIFT},
    {OBJ_SEQ1_F_KNOB, OBJ_SEQ1_F_DSPY, "Hz", PARAM_LO_SHELF_FREQ}, {OBJ_SEQ1_L_KNOB, OBJ_SEQ1_L_DSPY, "dB", PARAM_LO_SHELF_LIFT},
    {OBJ_SEQ2_F_KNOB, OBJ_SEQ2_F_DSPY, "Hz", PARAM_HI_SHELF_FREQ}, {OBJ_SEQ2_L_KNOB, OBJ_SEQ2_L_DSPY, "dB", PARAM_HI_SHELF_LIFT},
};

// The knobs and parameters of the EQ dragger's bands: the peaks, then the low and high shelf.
constexpr std::array<tcEqBandIds, tcPEQDragger::BANDS> DRAGGER_BANDS = {{
    {OBJ_PEQ1_F_KNOB, OBJ_PEQ1_Q_KNOB, OBJ_PEQ1_L_KNOB, PARAM_PEQ1_FREQ, PARAM_PEQ1_BW, PARAM_PEQ1_LIFT},
    {OBJ_PEQ2_F_KNOB, OBJ_PEQ2_Q_KNOB, OBJ_PEQ2_L_KNOB, PARAM_PEQ2_FREQ, PARAM_PEQ2_BW, PARAM_PEQ2_LIFT},
    {OBJ_SEQ1_F_KNOB, 0, OBJ_SEQ1_L_KNOB, PARAM_LO_SHELF_FREQ, 0, PARAM_LO_SHELF_LIFT},
    {OBJ_SEQ2_F_KNOB, 0, OBJ_SEQ2_L_KNOB, PARAM_HI_SHELF_FREQ, 0, PARAM_HI_SHELF_LIFT},
}};

// Which setter of the EQ dragger a parameter's value goes to, and for which band or shelf.
struct tcDraggerFeed
{
    // Compared with the knob row's parameter. Each parameter appears once in the table, so a knob
    // feeds at most one setter.
    quint16 param;
    // The dragger setter that is called with the index and the live float value.
    void (tcPEQDragger::*set)(int, float);
    // The peak number (0 or 1) for the peak setters, or the shelf number (0 low, 1 high) for the
    // shelf setters.
    int index;
};

constexpr tcDraggerFeed DRAGGER_FEEDS[] = {
    {PARAM_PEQ1_FREQ, &tcPEQDragger::setPeakFrequency, 0},     {PARAM_PEQ1_BW, &tcPEQDragger::setPeakBandwidth, 0},
    {PARAM_PEQ1_LIFT, &tcPEQDragger::setPeakLift, 0},          {PARAM_PEQ2_FREQ, &tcPEQDragger::setPeakFrequency, 1},
    {PARAM_PEQ2_BW, &tcPEQDragger::setPeakBandwidth, 1},       {PARAM_PEQ2_LIFT, &tcPEQDragger::setPeakLift, 1},
    {PARAM_LO_SHELF_FREQ, &tcPEQDragger::setShelfFrequency, 0}, {PARAM_LO_SHELF_LIFT, &tcPEQDragger::setShelfLift, 0},
    {PARAM_HI_SHELF_FREQ, &tcPEQDragger::setShelfFrequency, 1}, {PARAM_HI_SHELF_LIFT, &tcPEQDragger::setShelfLift, 1},
};

// Each switch box paired with the boolean parameter it stores.
constexpr tcSwitchRow PEQ_SWITCHES[] = {
    {OBJ_EQ_ENABLE, PARAM_EQ_IN},
    {OBJ_EQ_PRE_COMP, PARAM_EQ_PRE_DYN},
};

} // namespace

tcControlGroupParametric::tcControlGroupParametric(tcGroupHost& host)
    : tcControlGroup(host, PARAMETRIC_BINDINGS, PEQ_GRAPH_PANEL, PEQ_KNOBS, PEQ_SWITCHES),
      m_scale(makeBoostCutScale(scaleWidth(mainGraph())))
{
    // Without a main graph there is no dragger. setKnob and setSwitch then only store values and
    // repaint, and eqDragger() returns none.
    if (tcGuiApGraph* graph = mainGraph())
        m_dragger = std::make_unique<tcPEQDragger>(graph, *this, *m_scale, DRAGGER_BANDS);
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
    // The scale goes on only when turning from off to on, and before the base activation runs. A
    // repeated setActive(true) leaves the graph's scales alone.
    if (on && !isActive() && graph)
        graph->setScales(m_scale.get(), m_scale.get());
    tcControlGroup::setActive(on);
}

void tcControlGroupParametric::setKnob(int knobId, quint32 position)
{
    // A null row means the knob is not one of this group's rows, so the rest is skipped.
    const tcKnobRow* row = storeKnob(knobId, position);
    if (!row)
        return;
    if (m_dragger) {
        for (const tcDraggerFeed& feed : DRAGGER_FEEDS) {
            if (feed.param == row->param)
                (m_dragger.get()->*feed.set)(feed.index, liveMap()->getFloat(row->param));
        }
    }
    repaintCurves(m_dragger.get());
}

void tcControlGroupParametric::setSwitch(int boxId, bool state)
{
    // Unknown boxes are ignored.
    if (!storeSwitch(boxId, state))
        return;
    // Only the enable changes the curves, because it decides whether the sum fill is added. The
    // pre-dynamics switch only alters the flow buttons.
    if (boxId == OBJ_EQ_ENABLE) {
        if (m_dragger)
            m_dragger->setEnabled(liveMap()->getBool(PARAM_EQ_IN));
        repaintCurves(m_dragger.get());
    }
    // Flow button states depend on whether a block is in or out, so they are redrawn after either
    // switch.
    redrawFlowButtons();
}

void tcControlGroupParametric::attachGraph(tcGuiApGraph* graph)
{
    if (!graph)
        return;
    graph->setExtraTitle(QStringLiteral("Parametric EQ Response"));
    graph->setDragger(m_dragger.get());
    graph->selectPanel(graphPanel());
}
