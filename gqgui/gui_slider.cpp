/*
 * A slider whose thumb position, in pixels along the rail, and integer value are kept in step both
 * ways. finishLoading must run first, since the sizes it sets fix the travel. Drags and wheel
 * notches become pixel moves through moveBy, or single value steps with Ctrl. moveBy clamps the
 * value to the range, repaints when the value or the thumb moved, and calls report after loading.
 * followValue realigns the thumb after the value is set from outside.
 */
#include "gqgui/gui_slider.h"

#include "gqgui/gui_image.h"

#include <QtGlobal>

#include <cmath>

namespace {
constexpr int SHIFT_DRAG_FACTOR = 5;
constexpr int WHEEL_PIXELS = 3;
constexpr int SHIFT_WHEEL_PIXELS = 10;

int roundAway(double value)
{
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return int(std::lround(value));
}
} // namespace

tcGuiSlider::tcGuiSlider(const QString& id, tcBench* bench, int serial)
    : tcGuiValueControl(id, bench, serial, GUI_KIND_SLIDER)
{
    m_width = 40;
    m_height = 100;
}

std::unique_ptr<tcGuiObject> tcGuiSlider::clone(tcBench* bench) const
{
    auto copy = std::make_unique<tcGuiSlider>(*this);
    // rebind clears the runtime state. The bitmaps are then replaced by their counterparts in the
    // target bench.
    copy->rebind(bench);
    copy->m_rail = tcGuiImage::counterpart(m_rail, bench);
    copy->m_thumb = tcGuiImage::counterpart(m_thumb, bench);
    return copy;
}

void tcGuiSlider::finishLoading()
{
    // Clamped before the thumb position is derived from it.
    m_value = qBound(m_minimum, m_value, m_maximum);
    defaultCaptionFont("GQGUI_HFONT");
    if (m_rail)
        setSize(m_rail->loadedSectionSize());
    if (m_thumb) {
        m_thumb->finishLoading();
        // A rail of one section has no lit state to show.
        m_hasStates = m_rail && m_rail->sections() > 1;
        // The thumb's own section count: a thumb strip cut differently from the rail
        // still gives the width of one thumb.
        m_thumbWidth = m_thumb->sectionWidth();
        m_thumbHeight = m_thumb->height();
    }
    // Must follow the size and thumb measurements, since thumbFromValue reads them.
    m_thumbPos = thumbFromValue(m_value);
    setBoundsFromGeometry();
    updateCaptionBounds(m_captionAlign);
    m_loaded = true;
}

void tcGuiSlider::mouseDrag(int x, int y, int modifiers)
{
    // The press point is advanced on every call, so each drag step is relative to the last one. On
    // a vertical slider, moving up is positive.
    int d = horizontal() ? x - m_pressX : m_pressY - y;
    m_pressX = x;
    m_pressY = y;
    if (modifiers & GUI_MOD_SHIFT)
        d *= SHIFT_DRAG_FACTOR;
    moveBy(d, modifiers);
}

void tcGuiSlider::wheel(int delta, int modifiers)
{
    if (inputRefused())
        return;
    // 3 pixels a notch, 10 with Shift; with Ctrl, moveBy turns any notch into one value step.
    moveBy(delta * (modifiers & GUI_MOD_SHIFT ? SHIFT_WHEEL_PIXELS : WHEEL_PIXELS), modifiers);
}

void tcGuiSlider::paint(QPainter& painter)
{
    // A rail of one section has no lit state to show.
    const int lit = m_hasStates && (m_pressed || m_hover) ? 1 : 0;
    if (m_rail)
        m_rail->drawSection(painter, m_x, m_y, lit);
    if (m_thumb) {
        // Centred on its position along the rail and centred across it.
        const int centre = isDisabledLook() ? thumbFromValue(m_minimum) : m_thumbPos;
        // Horizontal, width 100, thumb width 10, centre 50: left is m_x + 45.
        const int left = horizontal() ? m_x + centre - m_thumbWidth / 2 : m_x + (m_width - m_thumbWidth) / 2;
        const int top = horizontal() ? m_y + (m_height - m_thumbHeight) / 2 : m_y + centre - m_thumbHeight / 2;
        m_thumb->drawSection(painter, left, top, lit);
    }
    drawCaption(painter, m_captionAlign, 0);
}

void tcGuiSlider::setDirection(int direction)
{
    // Any other direction code is ignored.
    if (direction == VERTICAL || direction == HORIZONTAL)
        m_direction = direction;
}

void tcGuiSlider::followValue()
{
    m_thumbPos = thumbFromValue(m_value);
}

bool tcGuiSlider::showsPress() const
{
    return m_hasStates;
}

int tcGuiSlider::thumbFromValue(int value) const
{
    const int range = m_maximum - m_minimum;
    // An empty or inverted range puts the thumb at the minimum end.
    const double f = range > 0 ? double(value - m_minimum) / range : 0.0;
    const int offset = roundAway(travel() * f);
    // Vertical, height 100, thumb height 20, range 0..10: travel is 80, and value 5 gives offset
    // 40, so the centre is at 50. Value 0 gives 90 and value 10 gives 10.
    return horizontal() ? offset + m_thumbWidth / 2 : m_height - m_thumbHeight / 2 - offset;
}

int tcGuiSlider::valueFromThumb(int position) const
{
    if (travel() <= 0)
        return m_minimum;
    const int fromMinimum = horizontal() ? position - m_thumbWidth / 2 : m_height - m_thumbHeight / 2 - position;
    // The inverse of thumbFromValue: centre 50 in that example gives fromMinimum 40, and 40 * 10 /
    // 80 is 5.
    return roundAway(double(fromMinimum) * (m_maximum - m_minimum) / travel()) + m_minimum;
}

void tcGuiSlider::moveBy(int d, int modifiers)
{
    const int old = m_value;
    const int oldPos = m_thumbPos;
    int value;
    if (modifiers & GUI_MOD_CTRL) {
        // Ctrl ignores the size of d and steps one value its way; a d of 0 changes nothing. The
        // thumb then snaps to the exact position of the new value.
        value = m_value + qBound(-1, d, 1);
        m_thumbPos = thumbFromValue(value);
    } else {
        // Vertical positions grow downward while d grows upward, hence the sign flip.
        m_thumbPos += horizontal() ? d : -d;
        value = valueFromThumb(m_thumbPos);
    }
    if (value < m_minimum || value > m_maximum) {
        // Past either end, the value is held there and the thumb snaps back to that end.
        value = qBound(m_minimum, value, m_maximum);
        m_thumbPos = thumbFromValue(value);
    }
    m_value = value;
    // The thumb may move within one value step: it is redrawn whenever it moves.
    if (m_value != old || m_thumbPos != oldPos)
        update();
    // Nothing is reported before loading, or while the thumb only moves within one value step.
    if (m_value != old && m_loaded)
        report();
}

int tcGuiSlider::travel() const
{
    // The pixels the thumb centre can travel along the rail.
    return horizontal() ? m_width - m_thumbWidth : m_height - m_thumbHeight;
}
