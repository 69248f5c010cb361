/*
 * Turns drag and wheel input into value steps for a rotary control and paints it from one bitmap
 * cut into sections. Input goes through withModifiers to applyStep, which stores the value and, if
 * it is accepted, repaints and reports it. followValue recomputes the cached ring mask from the
 * value and range, and paint reads that mask. For ring styles, a rule in RING_RULES for each style
 * maps the value's position p within the range r to a set of lit segment bits, and paint turns
 * those bits into section indices. SIMPLE knobs instead pick one section in proportion to the
 * value.
 */
#include "gqgui/gui_knob.h"

#include "gqgui/gui_image.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

// The order must match the Style enum, since styleFromName returns the index of the matching name;
// the assertion checks only the count.
constexpr const char* KNOB_STYLE_NAMES[] = {"SIMPLE", "RING_DOT", "RING_BAR", "RING_REBAR",
                                            "RING_SPREAD", "RING_Q", "RING_PAN"};
static_assert(std::size(KNOB_STYLE_NAMES) == tcGuiKnob::STYLE_COUNT);

constexpr int SEGMENTS = 21;

// Bits first..last, none when first > last.
constexpr uint32_t bits(int first, int last)
{
    uint32_t mask = 0;
    // Example: bits(7, 9) sets bits 7, 8 and 9, giving 0x380.
    for (int b = first; b <= last; ++b)
        mask |= 1u << b;
    return mask;
}

// Rounded position n of p in 0..r on a scale of `steps`: floor(steps * p / r + 0.5).
constexpr int rounded(int steps, int p, int r)
{
    // Integer form of the rounding: steps 20, p 1 and r 3 give (40 + 3) / 6 = 7, the nearest whole
    // number to 6.67. r must be positive, which ringMask checks before any rule runs.
    return (2 * steps * p + r) / (2 * r);
}

constexpr uint32_t centredSpread(int half)
{
    // Lights half segments on each side of the centre bit: half 5 lights bits 7..17, and half 10
    // lights all 21.
    return bits(tcGuiKnob::RING_CENTRE_BIT - half, tcGuiKnob::RING_CENTRE_BIT + half);
}

using RingFn = uint32_t (*)(int p, int r);

// One mask rule per style, indexed by the style; SIMPLE has none.
constexpr RingFn RING_RULES[] = {
    nullptr,
    [](int p, int r) { return 1u << (rounded(SEGMENTS - 1, p, r) + tcGuiKnob::RING_FIRST_BIT); },
    [](int p, int r) { return bits(tcGuiKnob::RING_FIRST_BIT, rounded(SEGMENTS, p, r) + 1); },
    [](int p, int r) { return bits(rounded(SEGMENTS, p, r) + 2, tcGuiKnob::RING_LAST_BIT); },
    [](int p, int r) { return centredSpread(SEGMENTS * p / 2 / r); },
    [](int p, int r) { return centredSpread(SEGMENTS * (r - p) / 2 / r); },
    [](int p, int r) {
        // The far end of the pan is the last segment: at the maximum 21 p / r + 2 would
        // name a bit past the ring.
        const int c = std::min(SEGMENTS * p / r + 2, tcGuiKnob::RING_LAST_BIT);
        // Lights from c up to the centre or from the centre up to c, so the centre is always lit:
        // over range 0..100 this gives bits 2..12 at 0, bit 12 alone at 50 and bits 12..22 at 100.
        return c < tcGuiKnob::RING_CENTRE_BIT + 1 ? bits(c, tcGuiKnob::RING_CENTRE_BIT)
                                                  : bits(tcGuiKnob::RING_CENTRE_BIT, c);
    },
};
// At the ends of range 0..100, RING_DOT lights bit 2 at 0 and bit 22 at 100, and RING_BAR lights
// nothing at 0 and bits 2..22 at 100, with RING_REBAR the reverse. RING_SPREAD lights only the
// centre at 0 and everything at 100, with RING_Q the reverse.
static_assert(std::size(RING_RULES) == tcGuiKnob::STYLE_COUNT);

constexpr int SHIFT_DRAG_FACTOR = 5;
constexpr int SHIFT_WHEEL_FACTOR = 10;

int withModifiers(int step, int modifiers, int shiftFactor)
{
    // Shift scales the step before Ctrl limits it to one unit either way, so Ctrl wins: a step of
    // 3 with both becomes 30, then 1.
    if (modifiers & GUI_MOD_SHIFT)
        step *= shiftFactor;
    if (modifiers & GUI_MOD_CTRL)
        step = qBound(-1, step, 1);
    return step;
}

} // namespace

tcGuiKnob::tcGuiKnob(const QString& id, tcBench* bench, int serial)
    : tcGuiValueControl(id, bench, serial, GUI_KIND_KNOB)
{
    m_width = 20;
    m_height = 20;
}

std::unique_ptr<tcGuiObject> tcGuiKnob::clone(tcBench* bench) const
{
    auto copy = std::make_unique<tcGuiKnob>(*this);
    copy->rebind(bench);
    copy->m_bitmap = tcGuiImage::counterpart(m_bitmap, bench);
    return copy;
}

void tcGuiKnob::finishLoading()
{
    defaultCaptionFont("GQGUI_HFONT");
    if (m_bitmap)
        setSize(m_bitmap->loadedSectionSize());
    m_ringMask = ringMask(m_style, m_value, m_minimum, m_maximum);
    setBoundsFromGeometry();
    updateCaptionBounds(m_captionAlign);
    m_loaded = true;
}

void tcGuiKnob::mouseDrag(int x, int y, int modifiers)
{
    const int dx = x - m_pressX;
    const int dy = m_pressY - y;   // upwards is positive
    // The press point follows every drag event, so each step measures only the motion since the
    // last event, even when that motion is discarded below.
    m_pressX = x;
    m_pressY = y;
    // Left-and-up and right-and-down moves are ambiguous: they turn nothing.
    if ((dx < 0 && dy > 0) || (dx >= 1 && dy < 0))
        return;
    // The component with the larger magnitude is the step, dy on a tie: dx 3 and dy 1 step by 3,
    // while dx -2 and dy -5 step by -5.
    applyStep(withModifiers(std::abs(dx) > std::abs(dy) ? dx : dy, modifiers, SHIFT_DRAG_FACTOR));
}

void tcGuiKnob::wheel(int delta, int modifiers)
{
    if (inputRefused())
        return;
    applyStep(withModifiers(delta, modifiers, SHIFT_WHEEL_FACTOR));
}

void tcGuiKnob::paint(QPainter& painter)
{
    if (m_bitmap) {
        if (m_style == SIMPLE) {
            m_bitmap->drawSection(painter, m_x, m_y, simpleSection());
        } else {
            // The disabled base still shows the lit segments over it.
            const int base = isDisabledLook() ? 2 : (m_pressed || m_hover ? 1 : 0);
            m_bitmap->drawSection(painter, m_x, m_y, base);
            // Each lit bit b draws section b + 3, so the 21 segments come from sections 5 to 25.
            for (int b = RING_FIRST_BIT; b <= RING_LAST_BIT; ++b) {
                if (m_ringMask & (1u << b))
                    m_bitmap->drawSection(painter, m_x, m_y, b + RING_SECTION_OFFSET);
            }
        }
    }
    drawCaption(painter, m_captionAlign, 0);
}

int tcGuiKnob::styleFromName(const QString& name)
{
    for (int style = 0; style < STYLE_COUNT; ++style) {
        // Exact, case-sensitive match against each name in enum order.
        if (name == QLatin1String(KNOB_STYLE_NAMES[style]))
            return style;
    }
    return -1;
}

uint32_t tcGuiKnob::ringMask(int style, int value, int minimum, int maximum)
{
    const int p = value - minimum;
    const int r = maximum - minimum;
    // A negative range also returns 0, because any p is then either below 0 or above r; a zero
    // range returns before any rule divides by r.
    if (style <= SIMPLE || style >= STYLE_COUNT || p < 0 || p > r || r == 0)
        return 0;
    return RING_RULES[style](p, r);
}

void tcGuiKnob::setStyle(int style)
{
    if (style >= 0 && style < STYLE_COUNT)
        m_style = style;
}

void tcGuiKnob::followValue()
{
    m_ringMask = ringMask(m_style, m_value, m_minimum, m_maximum);
}

// A new value turns the ring, inside the bounds; the caption stays.
void tcGuiKnob::showValue()
{
    if (m_visible)
        updateBody();
}

void tcGuiKnob::applyStep(int step)
{
    // Repaints and reports only when store accepts the new value.
    if (store(m_value + step)) {
        updateBody();
        report();
    }
}

int tcGuiKnob::simpleSection() const
{
    const int range = m_maximum - m_minimum;
    if (isDisabledLook() || range <= 0)
        return 0;
    // Rounded to the nearest section: with range 0..100, value 37 and 11 sections, 0.37 * 10 + 0.5
    // = 4.2, which gives section 4.
    const double f = double(m_value - m_minimum) / range;
    return int(f * (m_bitmap->sections() - 1) + 0.5);
}
