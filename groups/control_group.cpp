/*
 * Binds a control group's skin objects by name and routes their events back into the group through
 * plain callbacks that carry the group as context. The constructor looks up every binding name in
 * the bench's objects and keeps every entry in list order, found or not; only the found objects
 * are bound. Knob rows tie a knob, its display and a parameter of the map from liveMap(); switch
 * rows tie a checkbox to a boolean parameter. The on... handlers apply user events through setKnob
 * and setSwitch, storeKnob and storeSwitch also write the control's value into the map, and
 * refreshRows loads every row from the map. The typed accessors give null for an id the skin lacks
 * or binds to another kind, so the setters then do nothing.
 */
#include "groups/control_group.h"

#include "gqgui/bench.h"
#include "gqgui/gui_apgraph.h"
#include "gqgui/gui_button.h"
#include "gqgui/gui_checkbox.h"
#include "gqgui/gui_combo.h"
#include "gqgui/gui_display.h"
#include "gqgui/gui_dyngraph.h"
#include "gqgui/gui_knob.h"
#include "gqgui/gui_lamp.h"
#include "gqgui/gui_meter.h"
#include "gqgui/gui_radio.h"
#include "gqgui/gui_slider.h"
#include "gqgui/gui_value_control.h"
#include "groups/curve_dragger.h"
#include "groups/group_host.h"
#include "model/model_globals.h"
#include "model/param_map.h"

#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// The plain callbacks the bound objects call with (context, object ID, ...); the context
// is the group that bound them.
tcControlGroup* groupOf(void* context)
{
    // The context is the pointer bind() stored with setContext(this), which is why this cast is
    // valid.
    return static_cast<tcControlGroup*>(context);
}

void buttonClicked(void* context, int id)
{
    groupOf(context)->onButton(id);
}

void checkBoxToggled(void* context, int id, bool state)
{
    groupOf(context)->onCheckBox(id, state);
}

void displayEdited(void* context, int id, const QString& text)
{
    groupOf(context)->onDisplayEdit(id, text);
}

void displayDoubleClicked(void* context, int id)
{
    groupOf(context)->onDisplayDoubleClick(id);
}

void knobMoved(void* context, int id, int value)
{
    // A negative value is clamped to 0 before it becomes unsigned, so -5 gives position 0 and
    // never wraps to a huge position.
    groupOf(context)->onKnob(id, quint32(qMax(0, value)));
}

void comboSelected(void* context, int id, int index)
{
    groupOf(context)->onComboSelect(id, index);
}

void comboEdited(void* context, int id, const QString& text)
{
    groupOf(context)->onComboOther(id, text);
}

void radioChanged(void* context, int id, int value)
{
    groupOf(context)->onRadio(id, value);
}

} // namespace

tcControlGroup::tcControlGroup(tcGroupHost& host, std::span<const tcBindingEntry> list, int graphPanel,
                               std::span<const tcKnobRow> knobs, std::span<const tcSwitchRow> switches)
    : m_host(host), m_graphPanel(graphPanel), m_knobs(knobs), m_switches(switches)
{
    const tcGuiObjectList& objects = host.skinBench().objects();
    m_bindings.reserve(list.size());
    // Every entry gets a binding, even when the skin lacks its name. m_bindings therefore follows
    // the list order and size, and the missing objects stay null, which paint, coverOf and the
    // accessors skip.
    for (const tcBindingEntry& entry : list) {
        const QString name = QString::fromLatin1(entry.name);
        tcGuiObject* found = objects.find(name);
        m_bindings.push_back({entry.id, name, found});
        if (found)
            bind(found, entry.id);
    }
}

tcControlGroup::~tcControlGroup() = default;

// Gives the object this group as context and the entry's ID as parameter ID, then installs the
// callbacks its kind needs. Each static_cast relies on kind() matching the object's class.
void tcControlGroup::bind(tcGuiObject* object, int id)
{
    object->setContext(this);
    object->setParameterId(id);
    switch (object->kind()) {
    case GUI_KIND_BUTTON:
        static_cast<tcGuiButton*>(object)->setCallbacks(buttonClicked, nullptr);
        break;
    case GUI_KIND_CHECKBOX:
        static_cast<tcGuiCheckBox*>(object)->setCallback(checkBoxToggled);
        break;
    case GUI_KIND_DISPLAY:
        static_cast<tcGuiDisplay*>(object)->setCallbacks(displayEdited, displayDoubleClicked);
        break;
    case GUI_KIND_KNOB:
    // Knobs and sliders share one callback through their common value-control view.
    case GUI_KIND_SLIDER:
        tcGuiValueControl::from(object)->setCallback(knobMoved);
        break;
    case GUI_KIND_COMBO:
        static_cast<tcGuiCombo*>(object)->setCallbacks(comboSelected, comboEdited, nullptr);
        break;
    case GUI_KIND_RADIOGROUP:
        static_cast<tcGuiRadioGroup*>(object)->setCallback(radioChanged);
        break;
    default:
        // Lamps, list boxes, radio items, meters, graphs, labels and images report nothing.
        break;
    }
}

// If the state is unchanged, the call returns at once, so show() is never repeated. When turning
// on, m_active is set before the objects are shown, so the m_active checks in paint and coverOf
// already pass while they appear. When turning off, it is cleared only after every object is
// hidden.
void tcControlGroup::setActive(bool on)
{
    if (on == m_active)
        return;
    if (on)
        m_active = true;
    for (const tcControlBinding& binding : m_bindings) {
        if (binding.object)
            binding.object->show(on);
    }
    m_active = on;
}

void tcControlGroup::setKnob(int knobId, quint32 position)
{
    setKnobPosition(knobId, position);
}

void tcControlGroup::setSwitch(int boxId, bool state)
{
    setCheckBoxState(boxId, state);
}

// The main graph is shared among the groups. This clears what another group may have set (extra
// title, scales, dragger), then selects this group's panel. A null graph is ignored.
void tcControlGroup::attachGraph(tcGuiApGraph* graph)
{
    if (!graph)
        return;
    graph->setExtraTitle(QString());
    graph->setScales(nullptr, nullptr);
    graph->setDragger(nullptr);
    graph->selectPanel(m_graphPanel);
}

void tcControlGroup::onButton(int)
{
}

// Only knobs listed in this group's rows are applied; other knob IDs are ignored.
void tcControlGroup::onKnob(int id, quint32 position)
{
    if (knobRow(id))
        setKnob(id, position);
}

void tcControlGroup::onComboSelect(int, int)
{
}

void tcControlGroup::onComboOther(int, const QString&)
{
}

void tcControlGroup::onCheckBox(int id, bool state)
{
    if (switchRow(id))
        setSwitch(id, state);
}

void tcControlGroup::onRadio(int, int)
{
}

// The typed text is turned into a knob position for the display's row. For example, "12.5 dB"
// reads as 12.5 and "abc" as 0. If the map gives no position for the value, the knob stays where
// it is.
void tcControlGroup::onDisplayEdit(int id, const QString& text)
{
    const tcKnobRow* row = displayRow(id);
    const tcParamMap* map = liveMap();
    if (!row || !map)
        return;
    // Read as atof reads it: text that is not a number is 0, and so is "nan".
    double value = std::atof(text.toLatin1().constData());
    if (std::isnan(value))
        value = 0.0;
    if (const std::optional<quint32> position = map->positionOfValue(row->param, float(value)))
        setKnob(displayKnob(id), *position);
}

void tcControlGroup::onDisplayDoubleClick(int)
{
}

// Gives -1 for a display that belongs to no knob row.
int tcControlGroup::displayKnob(int displayId) const
{
    const tcKnobRow* row = displayRow(displayId);
    return row ? row->knob : -1;
}

tcGuiApGraph* tcControlGroup::graph() const
{
    return nullptr;
}

void tcControlGroup::refreshFlowButtons()
{
}

// Paints from the binding of from onward, or from the first binding when from is null or not in
// this group. Objects are painted in list order, each inside save/restore so no painter state
// leaks to the next. With bindings A, B, C and from = B, only B and C are painted, and each only
// if it needs the rect.
void tcControlGroup::paint(QPainter& painter, const QRect& rect, const tcGuiObject* from)
{
    if (!m_active)
        return;
    auto binding = from ? std::find_if(m_bindings.begin(), m_bindings.end(),
                                       [from](const tcControlBinding& bound) { return bound.object == from; })
                        : m_bindings.end();
    if (binding == m_bindings.end())
        binding = m_bindings.begin();
    for (; binding != m_bindings.end(); ++binding) {
        if (binding->object && binding->object->needsPaint(rect)) {
            painter.save();
            binding->object->paint(painter);
            painter.restore();
        }
    }
}

// Only graphs and displays can hide what lies beneath them. Since paint draws later bindings over
// earlier ones, the search runs from the end to find the topmost of them that covers the rect.
const tcGuiObject* tcControlGroup::coverOf(const QRect& rect) const
{
    if (!m_active)
        return nullptr;
    const auto hides = [&rect](const tcGuiObject* object) {
        if (!object)
            return false;
        if (object->kind() == GUI_KIND_APGRAPH || object->kind() == GUI_KIND_DYNGRAPH)
            return static_cast<const tcGuiGraph*>(object)->hidesBeneath(rect);
        return object->kind() == GUI_KIND_DISPLAY && static_cast<const tcGuiDisplay*>(object)->hidesBeneath(rect);
    };
    const auto found = std::find_if(m_bindings.rbegin(), m_bindings.rend(),
                                    [&hides](const tcControlBinding& binding) { return hides(binding.object); });
    return found == m_bindings.rend() ? nullptr : found->object;
}

// Linear search: gives the first binding with that ID, or null when the ID is not listed or the
// skin lacks the object.
tcGuiObject* tcControlGroup::object(int id) const
{
    for (const tcControlBinding& binding : m_bindings) {
        if (binding.id == id)
            return binding.object;
    }
    return nullptr;
}

// The kind is checked before the cast, so a name that the skin gave to another kind of object
// yields null rather than a wrong type.
template <typename T> T* tcControlGroup::typed(int id, int kind) const
{
    tcGuiObject* found = object(id);
    return found && found->kind() == kind ? static_cast<T*>(found) : nullptr;
}

tcGuiButton* tcControlGroup::button(int id) const
{
    return typed<tcGuiButton>(id, GUI_KIND_BUTTON);
}

tcGuiLamp* tcControlGroup::lamp(int id) const
{
    return typed<tcGuiLamp>(id, GUI_KIND_LAMP);
}

tcGuiCheckBox* tcControlGroup::checkBox(int id) const
{
    return typed<tcGuiCheckBox>(id, GUI_KIND_CHECKBOX);
}

tcGuiDisplay* tcControlGroup::display(int id) const
{
    return typed<tcGuiDisplay>(id, GUI_KIND_DISPLAY);
}

tcGuiKnob* tcControlGroup::knob(int id) const
{
    return typed<tcGuiKnob>(id, GUI_KIND_KNOB);
}

tcGuiSlider* tcControlGroup::slider(int id) const
{
    return typed<tcGuiSlider>(id, GUI_KIND_SLIDER);
}

tcGuiValueControl* tcControlGroup::valueControl(int id) const
{
    return tcGuiValueControl::from(object(id));
}

tcGuiCombo* tcControlGroup::combo(int id) const
{
    return typed<tcGuiCombo>(id, GUI_KIND_COMBO);
}

tcGuiMeter* tcControlGroup::meter(int id) const
{
    return typed<tcGuiMeter>(id, GUI_KIND_METER);
}

tcGuiApGraph* tcControlGroup::apGraph(int id) const
{
    return typed<tcGuiApGraph>(id, GUI_KIND_APGRAPH);
}

tcGuiDynGraph* tcControlGroup::dynGraph(int id) const
{
    return typed<tcGuiDynGraph>(id, GUI_KIND_DYNGRAPH);
}

// The main group's graph() is used; the version here gives null.
tcGuiApGraph* tcControlGroup::mainGraph() const
{
    const tcControlGroup* main = m_host.mainGroup();
    return main ? main->graph() : nullptr;
}

void tcControlGroup::redrawMainGraph() const
{
    if (tcGuiApGraph* graph = mainGraph())
        graph->redraw();
}

void tcControlGroup::repaintMainGraph() const
{
    if (tcGuiApGraph* graph = mainGraph())
        graph->update();
}

// With a dragger, only the changes it tracks are repainted; without one, the whole main graph is
// repainted.
void tcControlGroup::repaintCurves(tcCurveDragger* dragger) const
{
    if (dragger)
        dragger->repaintChanges();
    else
        repaintMainGraph();
}

void tcControlGroup::redrawFlowButtons() const
{
    if (tcControlGroup* main = m_host.mainGroup())
        main->refreshFlowButtons();
}

void tcControlGroup::setDisplayText(int id, const QString& text)
{
    if (tcGuiDisplay* found = display(id))
        found->setText(text);
}

void tcControlGroup::setDisplayUnits(int id, const QString& units)
{
    if (tcGuiDisplay* found = display(id))
        found->setUnits(units);
}

void tcControlGroup::setDisplayEditable(int id, bool on)
{
    if (tcGuiDisplay* found = display(id))
        found->setEditable(on);
}

void tcControlGroup::setDisplayDoubleClickable(int id, bool on)
{
    if (tcGuiDisplay* found = display(id))
        found->setDClickable(on);
}

void tcControlGroup::setDisplayMarquee(int id, bool on)
{
    if (tcGuiDisplay* found = display(id))
        found->setAutoRepeat(on);
}

void tcControlGroup::setDisplayState(int id, int state)
{
    if (tcGuiDisplay* found = display(id))
        found->setState(state);
}

void tcControlGroup::setKnobRange(int id, int minimum, int maximum)
{
    if (tcGuiValueControl* found = valueControl(id))
        found->setRange(minimum, maximum);
}

// The unsigned position is capped at INT_MAX for the int-based control, so 3000000000 is set as
// 2147483647.
void tcControlGroup::setKnobPosition(int id, quint32 position)
{
    if (tcGuiValueControl* found = valueControl(id))
        found->setValue(int(qMin<quint32>(position, quint32(INT_MAX))));
}

// A negative control value reads back as 0. None when no knob or slider has that ID.
std::optional<quint32> tcControlGroup::knobPosition(int id) const
{
    if (const tcGuiValueControl* found = valueControl(id))
        return quint32(qMax(0, found->value()));
    return std::nullopt;
}

void tcControlGroup::setCheckBoxState(int id, bool state)
{
    if (tcGuiCheckBox* found = checkBox(id))
        found->setChecked(state);
}

std::optional<bool> tcControlGroup::checkBoxState(int id) const
{
    if (const tcGuiCheckBox* found = checkBox(id))
        return found->isChecked();
    return std::nullopt;
}

void tcControlGroup::setComboItems(int id, const QStringList& items)
{
    if (tcGuiCombo* found = combo(id))
        found->setItems(items);
}

void tcControlGroup::setComboIndex(int id, int index)
{
    if (tcGuiCombo* found = combo(id))
        found->setIndex(index, false);
}

// Does nothing without a map. For each knob row, the map sets the knob's range, then its position,
// then makes the display editable with its units; each switch row takes its checkbox state from
// the map. No value is written back to the map here.
void tcControlGroup::refreshRows()
{
    const tcParamMap* map = liveMap();
    if (!map)
        return;
    for (const tcKnobRow& row : m_knobs) {
        setKnobRange(row.knob, int(map->lowestPosition(row.param)), int(map->highestPosition(row.param)));
        setKnob(row.knob, map->getPosition(row.param));
        setDisplayEditable(row.display, true);
        setDisplayUnits(row.display, QString::fromLatin1(row.units));
    }
    for (const tcSwitchRow& row : m_switches)
        setSwitch(row.box, map->getBool(row.param));
}

const tcKnobRow* tcControlGroup::storeKnob(int knobId, quint32 position)
{
    // This version is named directly so that only the knob is positioned here; the map is written
    // below.
    tcControlGroup::setKnob(knobId, position);
    const tcKnobRow* row = knobRow(knobId);
    tcParamMap* map = liveMap();
    if (!row || !map)
        return nullptr;
    // A skin without the knob still takes the value (a typed one, say); the map clamps it
    // to the same bounds the knob's range would.
    map->setPosition(row->param, knobPosition(knobId).value_or(position), TO_UNIT);
    // The display shows the map's text for the value it now stores, not the text the user typed.
    setDisplayText(row->display, QString::fromLatin1(map->valueText(row->param)));
    return row;
}

// Mirrors storeKnob: sets the checkbox, then stores its state, or the given state when the skin
// lacks the box. Null when the box is in no switch row or there is no map, though the box has
// already been set.
const tcSwitchRow* tcControlGroup::storeSwitch(int boxId, bool state)
{
    tcControlGroup::setSwitch(boxId, state);
    const tcSwitchRow* row = switchRow(boxId);
    tcParamMap* map = liveMap();
    if (!row || !map)
        return nullptr;
    map->setBool(row->param, checkBoxState(boxId).value_or(state), TO_UNIT);
    return row;
}

// Linear search over the rows. If two rows share a knob, the first one wins.
const tcKnobRow* tcControlGroup::knobRow(int knobId) const
{
    for (const tcKnobRow& row : m_knobs) {
        if (row.knob == knobId)
            return &row;
    }
    return nullptr;
}

const tcKnobRow* tcControlGroup::displayRow(int displayId) const
{
    for (const tcKnobRow& row : m_knobs) {
        if (row.display == displayId)
            return &row;
    }
    return nullptr;
}

const tcSwitchRow* tcControlGroup::switchRow(int boxId) const
{
    for (const tcSwitchRow& row : m_switches) {
        if (row.box == boxId)
            return &row;
    }
    return nullptr;
}
