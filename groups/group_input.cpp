/*
 * Controls the input panel: microphone gain, decorrelator, filter frequencies, filter enable and
 * output gain. One boost/cut scale serves both sides of the main graph and also the filter
 * dragger, which exists only when there is a main graph. Filter knob and enable changes are read
 * back from the live map into the dragger before the curves repaint, so the graph shows what the
 * map holds rather than the raw knob position.
 */
#include "groups/group_input.h"

#include "gqgui/graph_axis.h"
#include "gqgui/gui_apgraph.h"
#include "groups/binding_table.h"
#include "groups/fil_dragger.h"
#include "groups/group_scales.h"
#include "model/model_globals.h"
#include "model/param_list.h"
#include "model/param_map.h"

namespace {

constexpr int INPUT_GRAPH_PANEL = 0;

// setKnob reads the two filter rows' parameters back through the row that storeKnob returns.
constexpr tcKnobRow INPUT_KNOBS[] = {
    {OBJ_INPUT_MIC_GAIN_KNOB, OBJ_INPUT_MIC_GAIN_DSPY, "dB", PARAM_IN_GAIN},
    {OBJ_FILT_HPF_KNOB, OBJ_FILT_HPF_DSPY, "Hz", PARAM_FILTER_HPF_FREQ},
    {OBJ_FILT_LPF_KNOB, OBJ_FILT_LPF_DSPY, "Hz", PARAM_FILTER_LPF_FREQ},
    {OBJ_OUT_GAIN_KNOB, OBJ_OUT_GAIN_DSPY, "dB", PARAM_OUT_GAIN},
};

constexpr tcSwitchRow INPUT_SWITCHES[] = {
    {OBJ_SYMMETRY, PARAM_DECORRELATOR},
    {OBJ_FILT_ENABLE, PARAM_FILTER_IN},
};

} // namespace

// The scale is built before the dragger, which is given a reference to it. Because m_filterDragger
// is declared after m_filterScale, the dragger is destroyed first.
tcControlGroupInput::tcControlGroupInput(tcGroupHost& host)
    : tcControlGroup(host, INPUT_BINDINGS, INPUT_GRAPH_PANEL, INPUT_KNOBS, INPUT_SWITCHES),
      m_filterScale(makeBoostCutScale(scaleWidth(mainGraph())))
{
    if (tcGuiApGraph* graph = mainGraph())
        m_filterDragger = std::make_unique<tcFILDragger>(graph, *this, *m_filterScale, OBJ_FILT_LPF_KNOB,
                                                         OBJ_FILT_HPF_KNOB, PARAM_FILTER_LPF_FREQ, PARAM_FILTER_HPF_FREQ);
    refreshAll();
}

tcControlGroupInput::~tcControlGroupInput() = default;

void tcControlGroupInput::refreshAll()
{
    refreshRows();
}

void tcControlGroupInput::setActive(bool on)
{
    tcGuiApGraph* graph = mainGraph();
    // The same scale goes on both sides, and only on the first activation.
    if (on && !isActive() && graph)
        graph->setScales(m_filterScale.get(), m_filterScale.get());
    tcControlGroup::setActive(on);
}

void tcControlGroupInput::setKnob(int knobId, quint32 position)
{
    // row is the table entry for this knob, so the parameter read below is the one just stored.
    const tcKnobRow* row = storeKnob(knobId, position);
    if (!row || (knobId != OBJ_FILT_HPF_KNOB && knobId != OBJ_FILT_LPF_KNOB))
        return;
    if (m_filterDragger) {
        const float hz = liveMap()->getFloat(row->param);
        // Any stored knob other than the two filters has already returned, so the else branch is
        // the low-pass.
        if (knobId == OBJ_FILT_HPF_KNOB)
            m_filterDragger->setHpfFrequency(hz);
        else
            m_filterDragger->setLpfFrequency(hz);
    }
    repaintCurves(m_filterDragger.get());
}

void tcControlGroupInput::setSwitch(int boxId, bool state)
{
    if (!storeSwitch(boxId, state))
        return;
    // The SYMMETRY box skips this block and only redraws the flow buttons.
    if (boxId == OBJ_FILT_ENABLE) {
        if (m_filterDragger)
            m_filterDragger->setEnabled(liveMap()->getBool(PARAM_FILTER_IN));
        repaintCurves(m_filterDragger.get());
    }
    redrawFlowButtons();
}

void tcControlGroupInput::attachGraph(tcGuiApGraph* graph)
{
    if (!graph)
        return;
    // The title is set first, then the dragger, then the panel.
    graph->setExtraTitle(QStringLiteral("Filter Response"));
    graph->setDragger(m_filterDragger.get());
    graph->selectPanel(graphPanel());
}
