/*
 * Runs the XR9 skin. After the base loads the skin file, load measures the background and builds
 * the main group and six processing groups. It then restores the graph range and the selected
 * control from the OPTIONS section and resets the meters. One processing group at a time is active
 * and bound to the main group's graph; selectControl switches that group and records its index.
 * Painting walks the groups in a fixed order, starting from the last one whose object covers the
 * repainted area. The main window calls in to refresh parameters and globals, to set status texts
 * and the on-line box, and to feed meter datagrams.
 */
#include "app/xr9_bench.h"

#include "gqgui/gqgui_widget.h"
#include "gqgui/gui_apgraph.h"
#include "gqgui/gui_checkbox.h"
#include "gqgui/gui_image.h"
#include "gqgui/gui_object.h"
#include "gqgui/skin_log.h"
#include "groups/group_compressor.h"
#include "groups/group_deesser.h"
#include "groups/group_expander.h"
#include "groups/group_input.h"
#include "groups/group_main.h"
#include "groups/group_peq.h"
#include "groups/group_system.h"
#include "groups/object_ids.h"
#include "model/device_globals.h"
#include "model/global_list.h"
#include "model/model_globals.h"
#include "model/param_list.h"
#include "model/param_map.h"
#include "presets/quick_save.h"
#include "settings/ini_file.h"
#include "settings/settings_globals.h"

#include <QDir>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>

namespace {

// Controls that stay usable while the unit is in local mode: navigation, views, status,
// presets, devices, the on-line switch, passwords and skins.
constexpr std::array<int, 24> kAlwaysAllowed = {
    OBJ_SYS_ABOUT,         OBJ_SYS_MINIMIZE,   OBJ_SYS_EXIT,          OBJ_STAT_ONLINE,
    OBJ_STAT_DEVICE,       OBJ_METER_IN_RANGE, OBJ_FLOW_INPUT,        OBJ_FLOW_EXPANDER,
    OBJ_FLOW_DEESSER,      OBJ_FLOW_PEQ,       OBJ_FLOW_COMP,         OBJ_FLOW_SYSTEM,
    OBJ_GRAPH_INPUT,       OBJ_GRAPH_OUTPUT,   OBJ_TAKE,              OBJ_PRESETS,
    OBJ_DEVICES,           OBJ_ONLINE,         OBJ_GRAPH_VIEW_AUDIO,  OBJ_GRAPH_VIEW_GR,
    OBJ_GRAPH_VIEW_CNTRLS, OBJ_GRAPH_VIEW_OSCOPE, OBJ_PASSWORDS,      OBJ_SKIN};


// This may be null, and each use in this file tests it first.
tcDeviceGlobals* globals() { return deviceGlobals(); }

} // namespace

tcXR9Bench::tcXR9Bench(tcGQGuiWidget* host, const QString& skinFolder, tcQuickSave* quickSave)
    : tcBenchMaster(host, skinFolder), m_quickSave(quickSave)
{
    // The flag is read before load so that load can apply it through setStreamFlag once the groups
    // exist.
    m_streamFlag = globals() && globals()->getInt(GLOBAL_MAP_STRM) == 1;
    m_curveOption = option("GRCURVE", 0);
}

tcXR9Bench::~tcXR9Bench()
{
    // m_main is set only once load has passed both of its checks, so without it only the base
    // clear runs.
    if (m_main) {
        tcGuiApGraph* graph = m_main->graph();
        // The graph borrows the groups' scales and draggers, and the groups go first.
        if (graph) {
            graph->setDragger(nullptr);
            graph->setScales(nullptr, nullptr);
        }
        // The processing groups go in the reverse of the order load creates them, and the main
        // group goes last.
        m_system.reset();
        m_compressor.reset();
        m_parametric.reset();
        m_deesser.reset();
        m_expander.reset();
        m_input.reset();
        // The range is read while m_main, which supplies the graph, still exists.
        if (graph)
            setOption("SPECTRA_RANGE", graph->spectrumRange());
        m_main.reset();
        setOption("CONTROL", m_control);
    }
    clear();
}

int tcXR9Bench::load()
{
    // Any nonzero base result fails with -1, and no group is built.
    if (tcBenchMaster::load() != 0) {
        log("ERROR: Loading the skin file");
        return -1;
    }
    // The skin must hold an image named BKGRND. Its size is the bench's unscaled size, which
    // fitWindow multiplies.
    const auto* background = static_cast<const tcGuiImage*>(objects().find(QStringLiteral("BKGRND"), GUI_KIND_IMAGE));
    if (!background) {
        log("ERROR: Loading the skin file, no BKGRND image found");
        return -1;
    }
    m_width = background->width();
    m_height = background->height();
    m_main = std::make_unique<tcControlGroupMain>(*this);
    m_input = std::make_unique<tcControlGroupInput>(*this);
    m_expander = std::make_unique<tcControlGroupExpander>(*this);
    m_deesser = std::make_unique<tcControlGroupDeEsser>(*this);
    m_parametric = std::make_unique<tcControlGroupParametric>(*this);
    m_compressor = std::make_unique<tcControlGroupCompressor>(*this);
    m_system = std::make_unique<tcControlGroupSystem>(*this);
    // The stored range falls back to the graph's current range, so a missing key leaves it
    // unchanged.
    if (tcGuiApGraph* graph = m_main->graph())
        graph->setSpectrumRange(option("SPECTRA_RANGE", graph->spectrumRange()));
    m_main->setActive(true);
    m_main->refreshAll();
    // A stored 0 selects the system group, and any index outside 0 to 4 selects the input group.
    selectControl(option("CONTROL", 0));
    // This sends the flag read in the constructor back as a TO_UNIT global and updates the graph
    // source buttons.
    setStreamFlag(m_streamFlag);
    m_main->resetMeters();
    return 0;
}

tcControlGroup* tcXR9Bench::groupForIndex(int index) const
{
    // The groups are 0 system, 1 compressor, 2 parametric, 3 de-esser and 4 expander. Every other
    // value, including 5 and negatives, gives the input group.
    switch (index) {
    case 0: return m_system.get();
    case 1: return m_compressor.get();
    case 2: return m_parametric.get();
    case 3: return m_deesser.get();
    case 4: return m_expander.get();
    default: return m_input.get();
    }
}

std::array<tcControlGroup*, 7> tcXR9Bench::groupsInPaintOrder() const
{
    // The main group is element 0 so its background is painted under the rest.
    // forEachProcessingGroup skips element 0 for that reason.
    return {m_main.get(),       m_input.get(),      m_expander.get(), m_deesser.get(),
            m_parametric.get(), m_compressor.get(), m_system.get()};
}

template <typename Fn> void tcXR9Bench::forEachProcessingGroup(Fn fn) const
{
    const std::array<tcControlGroup*, 7> groups = groupsInPaintOrder();
    // This starts after the main group, and groups that load has not yet made are skipped.
    for (auto group = groups.begin() + 1; group != groups.end(); ++group)
        if (*group)
            fn(*group);
}

void tcXR9Bench::selectControl(int index)
{
    if (!m_main)
        return;
    // Updates stay off during the switch so the host repaints once, after the new group is active.
    if (host())
        host()->setUpdatesEnabled(false);
    tcControlGroup* picked = groupForIndex(index);
    // Every other processing group is deactivated before the picked one takes the shared graph.
    forEachProcessingGroup([picked](tcControlGroup* group) {
        if (group != picked)
            group->setActive(false);
    });
    picked->attachGraph(m_main->graph());
    picked->setActive(true);
    picked->refreshAll();
    m_control = index;
    // The index is saved as given. For example, 7 selects the input group but 7 is what is stored.
    setOption("CONTROL", index);
    m_main->refreshFlowButtons();
    if (host()) {
        host()->setUpdatesEnabled(true);
        host()->update();
    }
}

bool tcXR9Bench::interactionLocked(int objectId)
{
    // Listed controls are never locked. Any other control is locked only while GLOBAL_IS_LOCAL is
    // true, and each refused gesture then runs the warning callback if one is set.
    if (std::find(kAlwaysAllowed.begin(), kAlwaysAllowed.end(), objectId) != kAlwaysAllowed.end())
        return false;
    if (!globals() || !globals()->getBool(GLOBAL_IS_LOCAL))
        return false;
    if (m_localModeWarning)
        m_localModeWarning();
    return true;
}

void tcXR9Bench::fitWindow()
{
    if (!host())
        return;
    host()->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // Without scaling, both factors are 1, so an 800 by 600 background gives an 800 by 600 window.
    const float sx = scaling() ? scaleX() : 1.0f;
    const float sy = scaling() ? scaleY() : 1.0f;
    host()->resize(static_cast<int>(m_width * sx), static_cast<int>(m_height * sy));
}

void tcXR9Bench::paint(QPainter& painter, const QRect& rect)
{
    painter.save();
    painter.setClipRect(rect);
    if (scaling())
        painter.scale(scaleX(), scaleY());
    // The painter carries the scale, while the groups test and paint against skinRect.
    const QRect skinRect = toSkin(rect);
    // The main group binds "BKGRND" first, so the background is drawn before anything on it.
    // Where an object paints the whole rectangle opaquely, nothing painted before it can
    // show: painting starts with the last such object, so that a drag repaints the graph's
    // columns and the value displays without the panel beneath them.
    const std::array<tcControlGroup*, 7> groups = groupsInPaintOrder();
    // For example, if groups 2 and 5 both cover the area, first ends at 5 and groups 0 to 4 are
    // not painted. With no cover, first stays 0 and every group paints.
    size_t first = 0;
    const tcGuiObject* cover = nullptr;
    for (size_t i = 0; i < groups.size(); ++i) {
        if (const tcGuiObject* found = groups[i] ? groups[i]->coverOf(skinRect) : nullptr) {
            first = i;
            cover = found;
        }
    }
    for (size_t i = first; i < groups.size(); ++i) {
        if (groups[i])
            groups[i]->paint(painter, skinRect, i == first ? cover : nullptr);
    }
    painter.restore();
}

void tcXR9Bench::log(const char* format, ...)
{
    // Output longer than 2047 characters is cut short, and vsnprintf still terminates the buffer.
    char buffer[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    writeSkinLog(buffer);
}

void tcXR9Bench::setStreamFlag(bool output)
{
    m_streamFlag = output;
    // The flag is kept even without globals. With globals, it goes out as a change for the unit.
    if (globals())
        globals()->setInt(GLOBAL_MAP_STRM, output ? 1 : 0, TO_UNIT);
    if (m_main) {
        m_main->refreshGraphSourceButtons();
        if (tcGuiApGraph* graph = m_main->graph())
            graph->redraw();
    }
}

void tcXR9Bench::setCurveOption(int value)
{
    // The option is written only when it changes, but the graph redraws on every call.
    if (value != m_curveOption) {
        m_curveOption = value;
        setOption("GRCURVE", value);
    }
    if (m_main && m_main->graph())
        m_main->graph()->redraw();
}

int tcXR9Bench::option(const char* key, int defaultValue) const
{
    // Without a settings store, reads give the default and setOption writes nothing.
    const tcIniFile* store = settingsStore();
    return store ? store->getInt("OPTIONS", key, defaultValue) : defaultValue;
}

void tcXR9Bench::setOption(const char* key, int value)
{
    if (tcIniFile* store = settingsStore())
        store->setInt("OPTIONS", key, value);
}

int tcXR9Bench::quickSaveSlot() const
{
    // With no quick-save object, slot 0 is reported.
    return m_quickSave ? m_quickSave->currentSlot() : 0;
}

void tcXR9Bench::quickSaveSelect(int slot)
{
    if (m_quickSave && liveMap())
        m_quickSave->selectSlot(slot, *liveMap());
}

void tcXR9Bench::quickSaveStoreBoth()
{
    if (m_quickSave && liveMap())
        m_quickSave->storeBoth(*liveMap());
}

// Every knob and switch row of the processing groups is checked, so a parameter bound in several
// rows updates each of them. The main group's rows are not walked.
void tcXR9Bench::refreshParameter(quint16 id)
{
    tcParamMap* map = liveMap();
    if (!map)
        return;
    forEachProcessingGroup([id, map](tcControlGroup* group) {
        for (const tcKnobRow& row : group->knobRows())
            if (row.param == id)
                group->setKnob(row.knob, map->getPosition(id));
        for (const tcSwitchRow& row : group->switchRows())
            if (row.param == id)
                group->setSwitch(row.box, map->getBool(id));
    });
}

void tcXR9Bench::refreshGlobal(quint16 id)
{
    if (!m_main || !globals())
        return;
    // Only these five globals touch the bench. GLOBAL_MAP_STRM updates the kept flag without
    // writing the global again, unlike setStreamFlag.
    switch (id) {
    case GLOBAL_OSCOPE: m_main->setSwitch(OBJ_GRAPH_VIEW_OSCOPE, globals()->getBool(id)); break;
    case GLOBAL_MAP_STRM:
        m_streamFlag = globals()->getInt(id) == 1;
        m_main->refreshGraphSourceButtons();
        break;
    case GLOBAL_IS_LOCAL: m_main->refreshLocalLamp(); break;
    case GLOBAL_AES_MUTE:
        if (m_system)
            m_system->refreshAesMute();
        break;
    case GLOBAL_PNTM_PWR: m_main->refreshPhantomLamp(); break;
    default: break;
    }
}

void tcXR9Bench::setStatusDisplay(int displayId, const QString& text, int colour)
{
    // Before load there is nothing to show, and the main window keeps the texts to replay later.
    if (!m_main)
        return;
    m_main->setStatusText(displayId, text);
    m_main->setStatusState(displayId, colour);
}

void tcXR9Bench::setOnlineSwitch(bool on)
{
    // Only the box: the on-line wish itself is the main window's to store.
    if (tcGuiCheckBox* box = m_main ? m_main->checkBox(OBJ_ONLINE) : nullptr)
        box->setChecked(on);
}

// The panel reads the whole datagram the meter receiver keeps.
static_assert(tcControlGroupMain::METER_DATAGRAM_BYTES == METER_DATAGRAM_SIZE);

// The de-esser is fed only while it is the selected control, but the main group's meters are fed
// on every datagram.
void tcXR9Bench::meterUpdate(const tMeterDatagram& datagram)
{
    // The de-esser's activity first, so that the graph's repaint for its new data shows it.
    if (m_deesser && groupForIndex(m_control) == m_deesser.get())
        m_deesser->meterUpdate(datagram);
    if (m_main)
        m_main->updateMeters(datagram);
}

// The main window calls this when the link drops, and both the main meters and the de-esser's
// meter return to rest.
void tcXR9Bench::restMeters()
{
    if (m_main)
        m_main->resetMeters();
    if (m_deesser)
        m_deesser->restMeter();
}
