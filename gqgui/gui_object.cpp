/*
 * Base behaviour shared by the skin objects: geometry and caption state, hover tracking, repaint
 * requests to the bench, and caption measuring and drawing. Repaint requests go through update,
 * which invalidates the union of m_bounds and m_captionBox, so both rectangles must be kept
 * current before an object is repainted. updateCaptionBounds and drawCaption share the same flags,
 * line spacing, font and transform. That sharing is what lets the measured box match the drawn
 * text. Most virtuals here are neutral defaults: no press, no wheel, no hover, nothing painted.
 */
#include "gqgui/gui_object.h"

#include "gqgui/bench.h"
#include "gqgui/skin_font.h"

#include <QFontMetrics>
#include <QPainter>
#include <QSize>
#include <QStringList>

namespace {
// Used both when measuring and when drawing the caption; a change here must stay shared by both or
// the box and the text drift apart.
constexpr int CAPTION_FLAGS = Qt::TextSingleLine | Qt::TextDontClip;
}

tcGuiObject::tcGuiObject(const QString& id, tcBench* bench, int serial, int kind)
    : m_kind(kind), m_bench(bench), m_id(id), m_serial(serial)
{
}

tcGuiObject::~tcGuiObject() = default;

// The base kind cannot be copied, so callers must be ready for a null copy.
std::unique_ptr<tcGuiObject> tcGuiObject::clone(tcBench*) const
{
    return nullptr;
}

tcGuiObject* tcGuiObject::parent() const
{
    return nullptr;
}

int tcGuiObject::parentKind() const
{
    return GUI_KIND_BENCH;
}

QWidget* tcGuiObject::parentWidget() const
{
    return m_parent;
}

void tcGuiObject::finishLoading()
{
}

void tcGuiObject::show(bool on)
{
    // show(false) is exactly hide, so subclasses overriding hide also catch it.
    if (!on) {
        hide();
        return;
    }
    if (!m_visible) {
        m_visible = true;
        update();
    }
}

void tcGuiObject::hide()
{
    if (m_visible) {
        m_visible = false;
        update();
    }
}

void tcGuiObject::setText(const QString& text)
{
    if (text == m_caption)
        return;
    m_caption = text;
    // This first repaint covers the old caption box; the second one, after remeasuring, covers the
    // new box, so shrinking or moving text leaves no stale pixels.
    if (m_visible)
        update();
    // The box follows the alignment the caption is drawn with, so that the repaint
    // covers the drawn text whatever the object's alignment.
    updateCaptionBounds(m_captionAlign);
    if (m_visible)
        update();
}

void tcGuiObject::setX(int x)
{
    m_x = x;
}

void tcGuiObject::setY(int y)
{
    m_y = y;
}

void tcGuiObject::setHeight(int height)
{
    m_height = height;
}

void tcGuiObject::setWidth(int width)
{
    m_width = width;
}

void tcGuiObject::setCaptionX(int x)
{
    m_captionX = x;
}

void tcGuiObject::setCaptionY(int y)
{
    m_captionY = y;
}

bool tcGuiObject::hitTest(int px, int py) const
{
    // An invisible object is never hit. The edges are inclusive, so with x 0 and width 50 the
    // pixels 0 to 50 all hit, which is 51 columns.
    return m_visible && px >= m_x && px <= m_x + m_width && py >= m_y && py <= m_y + m_height;
}

bool tcGuiObject::needsPaint(const QRect& rect) const
{
    return m_visible && (rect.intersects(m_bounds) || rect.intersects(m_captionBox));
}

bool tcGuiObject::mousePress(int, int)
{
    return false;
}

void tcGuiObject::mouseRelease(int x, int y)
{
    // Only hover-tracking objects that take presses recompute hover on release. The repaint comes
    // only when the pointer has left, since a still-hovered look is unchanged.
    if (m_hover && acceptsPress() && wantsHover()) {
        m_hover = hitTest(x, y);
        if (!m_hover)
            update();
    }
}

bool tcGuiObject::rightPress(int, int)
{
    return false;
}

void tcGuiObject::rightRelease(int x, int y)
{
    if (m_hover && acceptsRightPress() && wantsHover()) {
        m_hover = hitTest(x, y);
        if (!m_hover)
            update();
    }
}

void tcGuiObject::mouseDrag(int, int, int)
{
}

void tcGuiObject::mouseHover(int x, int y, int)
{
    // Objects that do not want hover never change m_hover here.
    if (wantsHover())
        setHover(hitTest(x, y));
}

void tcGuiObject::wheel(int, int)
{
}

void tcGuiObject::doubleClick(int, int)
{
}

bool tcGuiObject::acceptsPress() const
{
    return true;
}

bool tcGuiObject::acceptsRightPress() const
{
    return false;
}

bool tcGuiObject::acceptsWheel() const
{
    return false;
}

bool tcGuiObject::acceptsDoubleClick() const
{
    return false;
}

bool tcGuiObject::wantsHover() const
{
    return false;
}

int tcGuiObject::minimum() const
{
    return m_minimum;
}

int tcGuiObject::maximum() const
{
    return m_maximum;
}

void tcGuiObject::setAutoRepeat(bool on)
{
    m_autoRepeat = on;
}

void tcGuiObject::tick()
{
}

void tcGuiObject::paint(QPainter&)
{
}

void tcGuiObject::updateCaptionBounds(int alignment)
{
    // With no caption the box collapses onto the bounds, so update and needsPaint reduce to the
    // body alone.
    if (m_caption.isEmpty()) {
        m_captionBox = m_bounds;
        return;
    }
    // Measured exactly as drawCaption lays the lines out (alignment relative to a point),
    // then turned with the same rotation, so the box always covers the drawn caption.
    const QFontMetrics metrics(captionDrawingFont());
    const QStringList lines = m_caption.split(QLatin1Char('\n'));
    QRect box;
    for (int i = 0; i < lines.size(); ++i)
        box |= metrics.boundingRect(QRect(0, i * captionSpace(), 0, 0), alignment | CAPTION_FLAGS, lines[i]);
    // Measured with offset 0.
    m_captionBox = captionTransform(0).mapRect(QRectF(box)).toAlignedRect();
}

void tcGuiObject::drawCaption(QPainter& painter, int alignment, int offset)
{
    // A repaint of the bounds alone leaves the caption where it is: laying it out again only
    // to clip it away would cost as much as drawing it.
    if (m_caption.isEmpty() || (painter.hasClipping() && !painter.clipBoundingRect().intersects(m_captionBox)))
        return;
    // save and restore keep the caption's transform, pen and font from leaking into whatever the
    // caller paints next.
    painter.save();
    // Combined with the painter's current transform rather than replacing it.
    painter.setTransform(captionTransform(offset), true);
    painter.setPen(QColor::fromRgba(m_captionColor));
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setFont(captionDrawingFont());
    const QStringList lines = m_caption.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(QRect(0, i * captionSpace(), 0, 0), alignment | CAPTION_FLAGS, lines[i]);
    painter.restore();
}

void tcGuiObject::update()
{
    // An object without a bench cannot ask for a repaint, so changes stay undrawn until something
    // else repaints the area.
    if (m_bench)
        m_bench->invalidate(m_bounds.united(m_captionBox));
}

void tcGuiObject::updateBody()
{
    if (m_bench)
        m_bench->invalidate(m_bounds);
}

int tcGuiObject::reducedAngle(int angle)
{
    if (angle == 0 || angle == 90 || angle == -90)
        return angle;
    // C++ remainder keeps the sign: 135 gives 45, -135 gives -45, and 180 or 270 give 0.
    return angle % 90;
}

bool tcGuiObject::inputRefused() const
{
    // Any bit in m_inputFlags refuses input, not only GUI_INPUT_DISABLED.
    return m_inputFlags != 0 || (m_bench && m_bench->interactionLocked(m_parameterId));
}

void tcGuiObject::defaultCaptionFont(const char* name)
{
    // A font the skin gave explicitly is never replaced, and nothing happens without a bench.
    if (!m_captionFont && m_bench)
        m_captionFont = m_bench->fontByName(QString::fromLatin1(name));
}

void tcGuiObject::setBoundsFromGeometry()
{
    m_bounds = QRect(m_x, m_y, m_width, m_height);
}

void tcGuiObject::setSize(const QSize& size)
{
    m_width = size.width();
    m_height = size.height();
}

void tcGuiObject::setHover(bool on)
{
    if (on != m_hover) {
        m_hover = on;
        update();
    }
}

void tcGuiObject::rebind(tcBench* bench)
{
    m_bench = bench;
    // Runtime and binding state is cleared, so the copy starts hidden and unloaded until it is
    // loaded and bound again.
    m_visible = false;
    m_loaded = false;
    m_hover = false;
    m_parent = nullptr;
    m_context = nullptr;
    m_parameterId = -1;
    m_inputFlags = 0;
    if (m_captionFont)
        m_captionFont = bench ? bench->fontByName(m_captionFont->name().text()) : nullptr;
}

// An object without a skin font draws with the default font, upright, 10 pixels a line.
QFont tcGuiObject::captionDrawingFont() const
{
    return m_captionFont ? m_captionFont->font() : QFont();
}

int tcGuiObject::captionSpace() const
{
    return m_captionFont ? m_captionFont->space() : tcSkinFont::DEFAULT_SPACE;
}

QTransform tcGuiObject::captionTransform(int offset) const
{
    // Only a skin font can turn the caption; without one the angle is 0.
    const int angle = m_captionFont ? reducedAngle(m_captionFont->angle()) : 0;
    QTransform transform;
    // The translation comes first, so the rotation pivots about the caption anchor itself.
    transform.translate(m_x + m_captionX + offset, m_y + m_captionY + offset);
    // Qt rotates clockwise on a y-down surface. A font angle of 90 therefore becomes rotate(270),
    // turning the text a quarter anticlockwise; -90 becomes rotate(90).
    transform.rotate((360 - angle) % 360);
    return transform;
}
