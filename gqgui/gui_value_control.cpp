/*
 * Holds the value shared by a knob and a slider, clamped to a range that starts as 0 to 255, along
 * with its press state. setValue and setRange clamp first, then call the subclass's followValue to
 * update what is drawn and showValue to repaint. store changes the value without repainting;
 * report passes the current value to the callback. mousePress records where a press began;
 * mouseRelease clears it and refreshes hover.
 */
#include "gqgui/gui_value_control.h"

#include <QtGlobal>

#include <algorithm>

tcGuiValueControl::tcGuiValueControl(const QString& id, tcBench* bench, int serial, int kind)
    : tcGuiObject(id, bench, serial, kind)
{
    m_minimum = 0;
    m_maximum = 255;
}

tcGuiValueControl::tcGuiValueControl(const tcGuiValueControl& other)
    : tcGuiObject(other), m_value(other.m_value)
{
}

tcGuiValueControl* tcGuiValueControl::from(tcGuiObject* object)
{
    // The static_cast rests on the kind check: only a knob or a slider is returned, and any other
    // kind or a null object yields null.
    const bool control = object && (object->kind() == GUI_KIND_KNOB || object->kind() == GUI_KIND_SLIDER);
    return control ? static_cast<tcGuiValueControl*>(object) : nullptr;
}

bool tcGuiValueControl::mousePress(int x, int y)
{
    if (inputRefused())
        return false;
    // The press point is kept so that later drags can measure from where the press began.
    m_pressX = x;
    m_pressY = y;
    m_pressed = true;
    if (showsPress())
        update();
    return true;
}

void tcGuiValueControl::mouseRelease(int x, int y)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    // Hover is worked out again from the release point, since the pointer may have left the
    // control during the drag.
    m_hover = hitTest(x, y);
    update();
}

bool tcGuiValueControl::acceptsWheel() const
{
    return true;
}

bool tcGuiValueControl::wantsHover() const
{
    return true;
}

void tcGuiValueControl::setValue(int value)
{
    if (store(value))
        showValue();
}

void tcGuiValueControl::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    // Example: setRange(10, 5) gives the range 10..10, and any value becomes 10; followValue runs
    // before showValue so the repaint uses the new layout.
    m_maximum = std::max(minimum, maximum);
    m_value = qBound(m_minimum, m_value, m_maximum);
    followValue();
    showValue();
}

bool tcGuiValueControl::store(int value)
{
    const int clamped = qBound(m_minimum, value, m_maximum);
    // A value that clamps to the current one skips followValue, and setValue then skips the
    // repaint.
    if (clamped == m_value)
        return false;
    m_value = clamped;
    followValue();
    return true;
}

void tcGuiValueControl::report() const
{
    if (m_change)
        m_change(m_context, m_parameterId, m_value);
}

void tcGuiValueControl::showValue()
{
    update();
}

bool tcGuiValueControl::showsPress() const
{
    return true;
}
