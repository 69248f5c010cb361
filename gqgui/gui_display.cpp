/*
 * Keeps a fixed-width text field: setText stores the caption and hands it to showText, which cuts
 * or pads it to the field width and repaints the body only when the shown string changes. tick
 * scrolls a caption longer than the field as a marquee over the caption, the separator and the
 * caption again. paint draws the shown string in the colours of the current state. A double click
 * runs the value entry's dialog below the field, and presses are refused.
 */
#include "gqgui/gui_display.h"

#include "gqgui/bench.h"
#include "gqgui/skin_font.h"

#include <QPainter>

namespace {
// Ticks between two marquee steps; tick counts down from this and steps on reaching 0.
constexpr int MARQUEE_DELAY = 2;
constexpr int TEXT_FLAGS = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextIncludeTrailingSpaces;
}

// m_shown starts as DEFAULT_FIELD_WIDTH spaces, the same as showText makes of an empty caption, so
// the first empty setText finds nothing changed.
tcGuiDisplay::tcGuiDisplay(const QString& id, tcBench* bench, int serial)
    : tcGuiObject(id, bench, serial, GUI_KIND_DISPLAY), m_shown(DEFAULT_FIELD_WIDTH, QLatin1Char(' '))
{
    m_width = 10;
    m_height = 10;
}

std::unique_ptr<tcGuiObject> tcGuiDisplay::clone(tcBench* bench) const
{
    auto copy = std::make_unique<tcGuiDisplay>(*this);
    copy->rebind(bench);
    // The copy calls back nothing until setCallbacks is called on it.
    copy->m_entry.setCallbacks(nullptr, nullptr);
    return copy;
}

void tcGuiDisplay::finishLoading()
{
    defaultCaptionFont("GQGUI_MONOFONT");
    setBoundsFromGeometry();
    // The caption is the value drawn inside the bounds; there is no label elsewhere.
    m_captionBox = m_bounds;
    m_loaded = true;
}

void tcGuiDisplay::setText(const QString& text)
{
    // An unchanged text returns here, so setting the same value again leaves the marquee where it
    // is.
    if (text == m_caption)
        return;
    m_caption = text;
    restartMarquee();
    showText(text);
}

void tcGuiDisplay::doubleClick(int, int)
{
    if (!m_entry.wanted() || inputRefused())
        return;
    // The dialog opens at the field's bottom-left corner, mapped to host coordinates when there is
    // a bench to map them.
    const QPoint at = m_bench ? m_bench->toHost(QPoint(m_x, m_y + m_height)) : QPoint(m_x, m_y + m_height);
    m_entry.run(m_parent, at, m_context, m_parameterId);
}

bool tcGuiDisplay::acceptsPress() const
{
    return false;
}

bool tcGuiDisplay::acceptsRightPress() const
{
    return false;
}

bool tcGuiDisplay::acceptsDoubleClick() const
{
    return m_entry.editable() || m_entry.doubleClickable();
}

void tcGuiDisplay::tick()
{
    // m_marqueeCycle is 0 until restartMarquee has run, so no marquee steps before the first
    // setText or setFieldWidth.
    if (!m_autoRepeat || m_caption.size() <= m_fieldWidth || m_marqueeCycle <= 0)
        return;
    // qBound turns a delay of 0 into 0 rather than -1, so the first tick steps at once; after that
    // 2, 1, 0 gives one step every second tick.
    m_marqueeDelay = qBound(0, m_marqueeDelay - 1, MARQUEE_DELAY);
    if (m_marqueeDelay != 0)
        return;
    // Example: a 10-character caption plus the 7-character separator gives a cycle of 17, so the
    // position runs 0 to 16 and the doubled string always has enough characters left to fill the
    // field.
    m_marqueePos = (m_marqueePos + 1) % m_marqueeCycle;
    m_marqueeDelay = MARQUEE_DELAY;
    showText((m_caption + QLatin1String(MARQUEE_SEPARATOR) + m_caption).mid(m_marqueePos));
}

void tcGuiDisplay::paint(QPainter& painter)
{
    const StateLook colours = look();
    painter.save();
    painter.setClipRect(m_bounds, Qt::IntersectClip);
    if (!colours.transparent)
        painter.fillRect(m_bounds, QColor::fromRgba(colours.bg));
    // A disabled look shows only the background.
    if (!isDisabledLook()) {
        painter.setPen(QColor::fromRgba(colours.fg));
        drawShownText(painter);
    }
    painter.restore();
}

// The plain glyphs when they give the same pixels (a value changing on every drag event
// then skips the shaping engine), else the text engine.
void tcGuiDisplay::drawShownText(QPainter& painter)
{
    const QFont font = captionDrawingFont();
    // The glyph cache is fetched again only when the caption font differs from the one it was made
    // for.
    if (!m_glyphText || m_glyphText->font() != font)
        m_glyphText = tcGlyphText::forFont(font);
    if (m_glyphText->drawCentred(painter, QRectF(m_bounds), m_shown))
        return;
    painter.setFont(font);
    painter.drawText(m_bounds, TEXT_FLAGS, m_shown);
}

void tcGuiDisplay::setState(int state)
{
    // Out-of-range and unchanged states return before update, so they cost no repaint.
    if (state < STATE_NORMAL || state > STATE_WARNING || state == m_state)
        return;
    m_state = state;
    update();
}

void tcGuiDisplay::setFieldWidth(uint8_t width)
{
    m_fieldWidth = width;
    // A new width restarts the marquee and cuts the caption again at the new width.
    restartMarquee();
    showText(m_caption);
}

void tcGuiDisplay::setStateColor(int state, bool background, QRgb color)
{
    // An unknown state leaves target null, and nothing is changed.
    QRgb* target = nullptr;
    if (state == STATE_NORMAL)
        target = background ? &m_bgColor : &m_fgColor;
    else if (state == STATE_ERROR)
        target = background ? &m_error.bg : &m_error.fg;
    else if (state == STATE_WARNING)
        target = background ? &m_warn.bg : &m_warn.fg;
    if (target)
        *target = color;
}

void tcGuiDisplay::setStateTransparent(int state, bool transparent)
{
    if (state == STATE_NORMAL)
        m_bgTransparent = transparent;
    else if (state == STATE_ERROR)
        m_error.transparent = transparent;
    else if (state == STATE_WARNING)
        m_warn.transparent = transparent;
}

void tcGuiDisplay::showText(const QString& text)
{
    // Example with width 8: "12.5" becomes "12.5" followed by four spaces, and "TEMPERATURE"
    // becomes "TEMPERAT".
    const QString shown = text.left(m_fieldWidth).leftJustified(m_fieldWidth, QLatin1Char(' '));
    if (shown == m_shown)
        return;
    m_shown = shown;
    // The text is drawn inside the bounds alone.
    if (m_visible)
        updateBody();
}

void tcGuiDisplay::restartMarquee()
{
    m_marqueePos = 0;
    // Cycle length is the caption plus the separator; the position wraps to 0 after it.
    m_marqueeCycle = int(m_caption.size()) + int(qstrlen(MARQUEE_SEPARATOR));
}

bool tcGuiDisplay::hidesBeneath(const QRect& rect) const
{
    const StateLook colours = look();
    // The transparent flag, or any background alpha below 255, lets what is beneath show through.
    return m_visible && !colours.transparent && qAlpha(colours.bg) == 255 && m_bounds.contains(rect);
}

tcGuiDisplay::StateLook tcGuiDisplay::look() const
{
    if (m_state == STATE_ERROR)
        return m_error;
    if (m_state == STATE_WARNING)
        return m_warn;
    // Error and warning looks are stored whole; the normal look is built from the object's own
    // colours.
    return {m_fgColor, m_bgColor, m_bgTransparent};
}
