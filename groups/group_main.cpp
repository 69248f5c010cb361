/*
 * Runs the main panel: command and flow buttons, graph view switches, meters, lamps, status
 * displays and quick-save buttons. Tables map each object id to what it triggers: a signal, a
 * control index with its enable parameter, a mode bit, or datagram offsets. Button and checkbox
 * callbacks go through these tables to the host (control selection, graph source, quick save,
 * options) or to the main graph's mode. Several switch states are also written to the "OPTIONS"
 * settings. Meter datagrams are split into meter bytes and a spectrum that starts at byte 28, and
 * resetMeters returns every meter to rest.
 */
#include "groups/group_main.h"

#include "gqgui/graph_spectrum_tables.h"
#include "gqgui/gui_apgraph.h"
#include "gqgui/gui_button.h"
#include "gqgui/gui_lamp.h"
#include "gqgui/gui_meter.h"
#include "gqgui/meter_tables.h"
#include "groups/binding_table.h"
#include "groups/group_host.h"
#include "model/device_globals.h"
#include "model/global_list.h"
#include "model/model_globals.h"
#include "model/param_list.h"
#include "model/param_map.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int MAIN_GRAPH_PANEL = 0;


// Command buttons and the signal each raises.
struct tcCommandButton
{
    int id;
    // A member signal pointer, raised in onButton as emit(this->*signal)().
    void (tcControlGroup::*signal)();
};

// onButton searches this table first, so an id listed here never reaches the flow or graph-source
// handling.
constexpr tcCommandButton COMMAND_BUTTONS[] = {
    {OBJ_SYS_ABOUT, &tcControlGroup::sig_about},   {OBJ_SYS_MINIMIZE, &tcControlGroup::sig_minimize},
    {OBJ_SYS_EXIT, &tcControlGroup::sig_exit_app}, {OBJ_TAKE, &tcControlGroup::sig_pset_take},
    {OBJ_PRESETS, &tcControlGroup::sig_pset_dlg},  {OBJ_DEVICES, &tcControlGroup::sig_device_dlg},
};

// A flow button, the control index of the block it shows and the block's bool parameter
// (0: the system block, which has none and always counts as out).
struct tcFlowButton
{
    int id;
    // The index given to the host's selectControl; it also decides which button is styled as
    // shown.
    int control;
    quint16 param;
};

// The control numbers follow the host's indexing: 5 input, 4 expander, 3 de-esser, 2 EQ, 1
// compressor, 0 system.
constexpr tcFlowButton FLOW_BUTTONS[] = {
    {OBJ_FLOW_INPUT, 5, PARAM_FILTER_IN}, {OBJ_FLOW_EXPANDER, 4, PARAM_EXPANDER_IN}, {OBJ_FLOW_DEESSER, 3, PARAM_DEESSER_IN},
    {OBJ_FLOW_PEQ, 2, PARAM_EQ_IN},     {OBJ_FLOW_COMP, 1, PARAM_COMP_IN},     {OBJ_FLOW_SYSTEM, 0, 0},
};

// The control index that any other value selects: the input block.
constexpr int INPUT_CONTROL = 5;
// Flow button styles add up: 0 for in or FLOW_OUT for out, plus FLOW_SHOWN for the shown block. An
// out block that is also shown gets style 3.
constexpr int FLOW_OUT = 2;
constexpr int FLOW_SHOWN = 1;

// The graph view switches and their bits of the main graph's mode.
struct tcViewSwitch
{
    int id;
    int bit;
};

constexpr tcViewSwitch VIEW_SWITCHES[] = {
    {OBJ_GRAPH_VIEW_AUDIO, APGRAPH_MODE_AUDIO},
    {OBJ_GRAPH_VIEW_GR, APGRAPH_MODE_REDUCTION},
    {OBJ_GRAPH_VIEW_CNTRLS, APGRAPH_MODE_CURVES},
};

// Used when "GRAPHVIEW" is not stored.
constexpr int GRAPHVIEW_DEFAULT = APGRAPH_MODE_AUDIO;
// A stored 0 shows the audio spectrum and the curves.
constexpr int GRAPHVIEW_NONE_STORED = APGRAPH_MODE_AUDIO | APGRAPH_MODE_CURVES;

// The caption colour of the current slot's button; the other one uses QSAVE_UNLIT_COLOR.
constexpr QRgb QSAVE_LIT_COLOR = 0xFF60E060;
constexpr QRgb QSAVE_UNLIT_COLOR = 0xFFFFFFFF;

// Where a meter's values lie in a meter datagram (NO_BYTE: always 0), and its rest values.
constexpr int NO_BYTE = -1;

struct tcMeterFeed
{
    // level, peak and overload are datagram byte offsets or NO_BYTE; the rest values are what
    // resetMeters sets.
    int id;
    int level;
    int peak;
    int overload;
    int restLevel;
    int restPeak;
};

// The three gain-reduction meters read one byte each and rest at METER_FULL_INDEX with no peak,
// while input and output rest at 0. A two-channel input meter reads level bytes 20 and 21, so its
// second level is also its first peak byte.
constexpr tcMeterFeed METER_FEEDS[] = {
    {OBJ_METER_IN, 20, 21, 22, 0, 0},
    {OBJ_METER_EXP, 23, NO_BYTE, NO_BYTE, METER_FULL_INDEX, METER_NO_PEAK},
    {OBJ_METER_DES, 24, NO_BYTE, NO_BYTE, METER_FULL_INDEX, METER_NO_PEAK},
    {OBJ_METER_CMP, 25, NO_BYTE, NO_BYTE, METER_FULL_INDEX, METER_NO_PEAK},
    {OBJ_METER_OUT, 26, 27, NO_BYTE, 0, 0},
};

// Bytes 0 to 27 hold the meter fields and the spectrum follows. The assert forces this offset and
// the datagram size to change together.
constexpr size_t METER_GRAPH_OFFSET = 28;
static_assert(METER_GRAPH_OFFSET + SPECTRUM_POINTS == tcControlGroupMain::METER_DATAGRAM_BYTES);

// A meter's values from consecutive datagram bytes: a two-channel meter also reads the
// byte after the start, so its arrays overlap.
tcGuiMeter::Bytes meterBytes(std::span<const uint8_t> datagram, int start, int channels)
{
    // An offset past the end reads as 0 instead of going beyond the span.
    auto byteAt = [&](size_t offset) { return offset < datagram.size() ? int(datagram[offset]) : 0; };
    if (start == NO_BYTE)
        return {0, 0};
    // With start 20 and two channels this gives bytes 20 and 21; with one channel it gives byte 20
    // and 0.
    return {byteAt(size_t(start)), channels == 2 ? byteAt(size_t(start) + 1) : 0};
}

} // namespace

tcControlGroupMain::tcControlGroupMain(tcGroupHost& host) : tcControlGroup(host, MAIN_BINDINGS, MAIN_GRAPH_PANEL)
{
    setDisplayText(OBJ_STAT_ONLINE, QStringLiteral("Offline "));
    setDisplayText(OBJ_STAT_DEVICE, QStringLiteral("unknown "));
    setDisplayMarquee(OBJ_STAT_DEVICE, true);
    setDisplayMarquee(OBJ_STAT_PRESET, true);
    // A stored 0 would turn every view off, so it becomes audio plus curves. Each setSwitch below
    // also writes the graph's whole mode back to "GRAPHVIEW".
    int view = host.option("GRAPHVIEW", GRAPHVIEW_DEFAULT);
    if (view == 0)
        view = GRAPHVIEW_NONE_STORED;
    for (const tcViewSwitch& entry : VIEW_SWITCHES)
        setSwitch(entry.id, (view & entry.bit) != 0);
    if (const tcDeviceGlobals* globals = deviceGlobals())
        setCheckBoxState(OBJ_GRAPH_VIEW_OSCOPE, globals->getBool(GLOBAL_OSCOPE));
    refreshAll();
    // Runs after refreshAll. Going through setSwitch styles the input meter and writes the option
    // back.
    setSwitch(OBJ_METER_IN_RANGE, host.option("IN_METER_RANGE", 0) != 0);
    // The three gain-reduction meters are styled once, here.
    for (const int id : {OBJ_METER_EXP, OBJ_METER_DES, OBJ_METER_CMP}) {
        if (tcGuiMeter* found = meter(id))
            found->setStyle(METER_GR30, false, 1);
    }
    if (tcGuiMeter* found = meter(OBJ_METER_OUT))
        found->setStyle(METER_VU30, false, 1);
    refreshPhantomLamp();
    refreshLocalLamp();
}

void tcControlGroupMain::refreshAll()
{
    redrawGraph();
    refreshGraphSourceButtons();
    refreshQuickSaveButtons();
    setDisplayDoubleClickable(OBJ_STAT_DEVICE, true);
    setDisplayDoubleClickable(OBJ_STAT_ONLINE, true);
}

void tcControlGroupMain::setActive(bool on)
{
    // The base runs first, then the graph redraws.
    tcControlGroup::setActive(on);
    redrawGraph();
}

void tcControlGroupMain::setSwitch(int boxId, bool state)
{
    tcControlGroup::setSwitch(boxId, state);
    // When the checkbox exists its own state wins over the argument; otherwise the argument is
    // used.
    const bool on = checkBoxState(boxId).value_or(state);
    if (boxId == OBJ_METER_IN_RANGE) {
        if (tcGuiMeter* found = meter(OBJ_METER_IN))
            found->setStyle(on ? METER_VU60 : METER_VU30, true, 1);
        host().setOption("IN_METER_RANGE", on ? 1 : 0);
    } else if (boxId == OBJ_ONLINE) {
        host().setOption("ONLINE", on ? 1 : 0);
    } else if (boxId == OBJ_GRAPH_VIEW_OSCOPE) {
        if (tcDeviceGlobals* globals = deviceGlobals())
            globals->setBool(GLOBAL_OSCOPE, on, TO_UNIT);
    } else {
        // Any other id is checked against the view switches; an id in none of these gets only the
        // base behaviour.
        for (const tcViewSwitch& entry : VIEW_SWITCHES) {
            if (entry.id == boxId)
                setGraphViewBit(entry.bit, on);
        }
    }
}

void tcControlGroupMain::setGraphViewBit(int bit, bool on)
{
    // The view bits live in the graph; a skin without one keeps the stored option as it is.
    tcGuiApGraph* found = graph();
    if (!found)
        return;
    // Example: with mode AUDIO|CURVES, turning the reduction bit on adds it and turning it off
    // clears only that bit.
    const int mode = on ? (found->mode() | bit) : (found->mode() & ~bit);
    found->setMode(mode);
    // The whole mode is stored, not just the changed bit.
    host().setOption("GRAPHVIEW", mode);
}

void tcControlGroupMain::onButton(int id)
{
    for (const tcCommandButton& command : COMMAND_BUTTONS) {
        if (command.id == id) {
            emit(this->*command.signal)();
            return;
        }
    }
    for (const tcFlowButton& flow : FLOW_BUTTONS) {
        if (flow.id == id) {
            // The shown block changes here, so the flow buttons are restyled afterwards.
            host().selectControl(flow.control);
            refreshFlowButtons();
            return;
        }
    }
    switch (id) {
    case OBJ_GRAPH_INPUT:
    case OBJ_GRAPH_OUTPUT:
        // The output button sets the flag true and the input button sets it false.
        host().setStreamFlag(id == OBJ_GRAPH_OUTPUT);
        refreshGraphSourceButtons();
        break;
    case OBJ_QSAVEA:
    case OBJ_QSAVEB:
        // Slot A is 0 and slot B is 1.
        host().quickSaveSelect(id == OBJ_QSAVEA ? 0 : 1);
        refreshQuickSaveButtons();
        break;
    case OBJ_QSAVEAB:
        // The current slot stays the same, so the quick-save buttons are not refreshed.
        host().quickSaveStoreBoth();
        break;
    default:
        break;
    }
}

void tcControlGroupMain::onCheckBox(int id, bool state)
{
    // The online box only raises sig_online; its option is written only when setSwitch is called
    // for it.
    if (id == OBJ_ONLINE) {
        emit sig_online();
        return;
    }
    const bool view = std::any_of(std::begin(VIEW_SWITCHES), std::end(VIEW_SWITCHES),
                                  [id](const tcViewSwitch& entry) { return entry.id == id; });
    // Checkbox ids not handled above and not in this list are ignored.
    if (view || id == OBJ_METER_IN_RANGE || id == OBJ_GRAPH_VIEW_OSCOPE)
        setSwitch(id, state);
}

void tcControlGroupMain::onDisplayDoubleClick(int id)
{
    if (id == OBJ_STAT_DEVICE)
        emit sig_device_dlg();
}

tcGuiApGraph* tcControlGroupMain::graph() const
{
    return apGraph(OBJ_GRAPH);
}

void tcControlGroupMain::redrawGraph()
{
    if (tcGuiApGraph* found = graph())
        found->redraw();
}

void tcControlGroupMain::refreshGraphSourceButtons()
{
    const tcDeviceGlobals* globals = deviceGlobals();
    // A graph is needed as well as the globals, so a skin without one leaves the source buttons
    // unstyled.
    if (!graph() || !globals)
        return;
    // A "MAP_STRM" value of 1 means output; any other value lights the input button.
    const bool output = globals->getInt(GLOBAL_MAP_STRM) == 1;
    if (tcGuiButton* found = button(OBJ_GRAPH_INPUT))
        found->setStyle(output ? 0 : 1);
    if (tcGuiButton* found = button(OBJ_GRAPH_OUTPUT))
        found->setStyle(output ? 1 : 0);
}

void tcControlGroupMain::refreshQuickSaveButtons()
{
    const bool onA = host().quickSaveSlot() == 0;
    // A lit button gets the lit caption colour and style 1; an unlit one gets the other colour and
    // style 0.
    const auto light = [this](int id, bool lit) {
        if (tcGuiButton* found = button(id)) {
            found->setCaptionColor(lit ? QSAVE_LIT_COLOR : QSAVE_UNLIT_COLOR);
            found->setStyle(lit ? 1 : 0);
            found->update();
        }
    };
    light(OBJ_QSAVEA, onA);
    light(OBJ_QSAVEB, !onA);
    if (tcGuiButton* found = button(OBJ_QSAVEAB)) {
        // The caption reads "B = A" while slot A is current and "A = B" while B is.
        found->setText(onA ? QStringLiteral("B = A") : QStringLiteral("A = B"));
        found->update();
    }
}

void tcControlGroupMain::refreshFlowButtons()
{
    const tcParamMap* map = liveMap();
    int shown = host().controlIndex();
    // An index outside 0 to 5 is treated as the input block.
    if (shown < 0 || shown > INPUT_CONTROL)
        shown = INPUT_CONTROL;
    for (const tcFlowButton& flow : FLOW_BUTTONS) {
        // The system row has param 0 and always counts as out, and without a live map every block
        // is out. Example: the input block that is in and shown gets style 0 + 1 = 1.
        const bool in = flow.param != 0 && map && map->getBool(flow.param);
        if (tcGuiButton* found = button(flow.id))
            found->setStyle((in ? 0 : FLOW_OUT) + (flow.control == shown ? FLOW_SHOWN : 0));
    }
}

void tcControlGroupMain::refreshPhantomLamp()
{
    const tcDeviceGlobals* globals = deviceGlobals();
    if (tcGuiLamp* found = lamp(OBJ_PHANTOM_PWR_LAMP); found && globals)
        found->setState(globals->getBool(GLOBAL_PNTM_PWR) ? 1 : 0);
}

void tcControlGroupMain::refreshLocalLamp()
{
    const tcDeviceGlobals* globals = deviceGlobals();
    if (tcGuiLamp* found = lamp(OBJ_LOCAL_MODE_LAMP); found && globals)
        found->setState(globals->getBool(GLOBAL_IS_LOCAL) ? 1 : 0);
    // A change of local mode also redraws the graph.
    redrawGraph();
}

void tcControlGroupMain::resetMeters()
{
    for (const tcMeterFeed& feed : METER_FEEDS) {
        if (tcGuiMeter* found = meter(feed.id))
            found->setLevels({feed.restLevel, feed.restLevel}, {feed.restPeak, feed.restPeak}, {0, 0});
    }
    if (tcGuiApGraph* found = graph())
        found->clearSpectrumData();
}

void tcControlGroupMain::updateMeters(std::span<const uint8_t> datagram)
{
    // A short datagram is dropped whole, so neither the meters nor the spectrum get partial data.
    if (datagram.size() < METER_DATAGRAM_BYTES)
        return;
    for (const tcMeterFeed& feed : METER_FEEDS) {
        if (tcGuiMeter* found = meter(feed.id)) {
            // The meter's channel count decides whether meterBytes reads the second byte.
            const int channels = found->channels();
            found->setLevels(meterBytes(datagram, feed.level, channels), meterBytes(datagram, feed.peak, channels),
                             meterBytes(datagram, feed.overload, channels));
        }
    }
    if (tcGuiApGraph* found = graph())
        found->setSpectrumData(datagram.subspan(METER_GRAPH_OFFSET, SPECTRUM_POINTS));
}

void tcControlGroupMain::setStatusText(int displayId, const QString& text)
{
    // Only these three displays take text; only the online and preset displays take a state.
    if (displayId == OBJ_STAT_ONLINE || displayId == OBJ_STAT_DEVICE || displayId == OBJ_STAT_PRESET)
        setDisplayText(displayId, text);
}

void tcControlGroupMain::setStatusState(int displayId, int state)
{
    if (displayId == OBJ_STAT_ONLINE || displayId == OBJ_STAT_PRESET)
        setDisplayState(displayId, state);
}
