/*
 * Draws a graph in two stages. Background, grid, tick labels and titles go into an off-screen
 * pixmap only when m_needsRedraw is set. Each paint then copies that pixmap and calls the first
 * hook, the three dragger layers and the subclass's own layer, in that order. placePlot takes the
 * plot from the object's rectangle less the gutters and gives its width and height to the axes as
 * their lengths, so every pixelOf result is an offset from the plot's top-left corner. setColors,
 * showAxes and placePlot only mark the picture; redraw also asks for a repaint.
 */
#include "gqgui/gui_graph.h"

#include "gqgui/bench.h"
#include "gqgui/graph_dragger.h"
#include "gqgui/skin_font.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {
// Pixels between a plot edge and its tick labels, and between those labels and the x axis title.
constexpr int LABEL_GAP = 2;
// TextDontClip lets the text spill out of the zero-size rectangles that drawAt passes.
constexpr int TEXT_FLAGS = Qt::TextSingleLine | Qt::TextDontClip;
// 270 degrees makes the left title read bottom to top, and 90 makes the right one read top to
// bottom.
constexpr int LEFT_TITLE_ANGLE = 270;
constexpr int RIGHT_TITLE_ANGLE = 90;

// Draws text aligned relative to a point.
void drawAt(QPainter& painter, int x, int y, int alignment, const QString& text)
{
    // A zero-size rectangle at the point makes the alignment place the text around that point:
    // AlignRight | AlignVCenter puts the text's right end and vertical middle there.
    painter.drawText(QRect(x, y, 0, 0), alignment | TEXT_FLAGS, text);
}

void drawTurned(QPainter& painter, int x, int y, int angle, const QString& text)
{
    painter.save();
    // Translating before rotating turns the text about its own centre at (x, y) rather than about
    // the picture's origin.
    painter.translate(x, y);
    painter.rotate(angle);
    drawAt(painter, 0, 0, Qt::AlignCenter, text);
    painter.restore();
}
}

tcGuiGraph::tcGuiGraph(const QString& id, tcBench* bench, int serial, int kind, const Gutters& gutters)
    : tcGuiObject(id, bench, serial, kind), m_gutters(gutters)
{
}

void tcGuiGraph::finishLoading()
{
    defaultCaptionFont("GQGUI_HFONT");
    placePlot();
    setBoundsFromGeometry();
    m_captionBox = m_bounds;
    m_loaded = true;
}

void tcGuiGraph::paint(QPainter& painter)
{
    // The picture is redrawn only when marked, and drawPicture clears the mark.
    if (m_needsRedraw)
        drawPicture();
    // An undrawable size leaves a null picture, and only the hook and the layers are painted.
    if (!m_picture.isNull())
        painter.drawPixmap(m_x, m_y, m_picture);
    paintFirstHook(painter);
    paintBackLayer(painter);
    paintMiddleLayer(painter);
    paintFrontLayer(painter);
    paintOwnLayer(painter);
}

void tcGuiGraph::paintFirstHook(QPainter&)
{
}

void tcGuiGraph::paintBackLayer(QPainter& painter)
{
    paintLayer(painter, &tcGuiGraphDragger::paintFill);
}

void tcGuiGraph::paintMiddleLayer(QPainter& painter)
{
    paintLayer(painter, &tcGuiGraphDragger::paintCurves);
}

void tcGuiGraph::paintFrontLayer(QPainter& painter)
{
    paintLayer(painter, &tcGuiGraphDragger::paintHandles);
}

void tcGuiGraph::paintOwnLayer(QPainter&)
{
}

void tcGuiGraph::setColors(const tcGraphColors& colors)
{
    m_colors = colors;
    // Only marks the picture; it is drawn anew at the next paint, which redraw requests.
    m_needsRedraw = true;
}

void tcGuiGraph::redraw()
{
    m_needsRedraw = true;
    update();
}

// The picture is filled with the gutter colour first: an opaque one leaves no pixel of the
// object's rectangle translucent, whatever is drawn over it.
bool tcGuiGraph::hidesBeneath(const QRect& rect) const
{
    return m_visible && hasDrawableSize() && qAlpha(m_colors.gutterBg) == 255 &&
           QRect(m_x, m_y, m_width, m_height).contains(rect);
}

bool tcGuiGraph::hasDrawableSize() const
{
    // A side of zero or less, or one over MAX_SIDE, gets no picture.
    return m_width > 0 && m_height > 0 && m_width <= MAX_SIDE && m_height <= MAX_SIDE;
}

tcGuiGraphDragger* tcGuiGraph::activeDragger() const
{
    return nullptr;
}

void tcGuiGraph::placePlot()
{
    // Example: a width of 200 with gutters of 40 and 30 gives a plot 130 wide; gutters wider than
    // the object give 0.
    const int width = std::clamp(m_width - m_gutters.left - m_gutters.right, 0, MAX_SIDE);
    const int height = std::clamp(m_height - m_gutters.top - m_gutters.bottom, 0, MAX_SIDE);
    m_plot = QRect(m_x + m_gutters.left, m_y + m_gutters.top, width, height);
    // Applies the current axes again so that their lengths follow the new plot size.
    showAxes(m_xAxis, m_leftAxis, m_rightAxis);
}

void tcGuiGraph::showAxes(tcGraphAxis* x, tcGraphAxis* left, tcGraphAxis* right)
{
    m_xAxis = x;
    m_leftAxis = left;
    m_rightAxis = right;
    if (m_xAxis)
        m_xAxis->setLength(m_plot.width());
    for (tcGraphAxis* axis : {m_leftAxis, m_rightAxis}) {
        if (axis)
            axis->setLength(m_plot.height());
    }
    m_needsRedraw = true;
}

QFont tcGuiGraph::labelFont() const
{
    // Falls back from the caption font to the bench's header font, then to a default QFont.
    tcSkinFont* font = m_captionFont ? m_captionFont : (m_bench ? m_bench->headerFont() : nullptr);
    return font ? font->font() : QFont();
}

void tcGuiGraph::drawPicture()
{
    // The mark is cleared before the size check, so an undrawable graph does not try again on
    // every paint.
    m_needsRedraw = false;
    if (!hasDrawableSize()) {
        m_picture = QPixmap();
        return;
    }
    // The pixmap is made again only when the object's size has changed.
    if (m_picture.size() != QSize(m_width, m_height))
        m_picture = QPixmap(m_width, m_height);
    m_picture.fill(QColor::fromRgba(m_colors.gutterBg));
    QPainter painter(&m_picture);
    // Moves the plot from skin coordinates into picture coordinates.
    const QRect plot = m_plot.translated(-m_x, -m_y);
    // One pixel larger so that the plot background reaches left + width and top + height, where
    // the axes end.
    painter.fillRect(plot.adjusted(0, 0, 1, 1), QColor::fromRgba(m_colors.plotBg));
    drawGrid(painter, plot);
    painter.setFont(labelFont());
    painter.setPen(QColor::fromRgba(m_colors.gutterFg));
    drawLabels(painter, plot);
    drawTitles(painter, plot);
}

void tcGuiGraph::drawGrid(QPainter& painter, const QRect& plot) const
{
    auto penFor = [this](int flags) {
        return QColor::fromRgba((flags & AXIS_TICK_MAJOR) ? m_colors.axisMajor : m_colors.axisMinor);
    };
    // The edges are left + width and top + height, one past QRect::right and QRect::bottom, to
    // match the axis ends.
    const int right = plot.left() + plot.width();
    const int bottom = plot.top() + plot.height();
    if (m_xAxis) {
        for (const tcAxisTick& tick : m_xAxis->ticks()) {
            if (!(tick.flags & AXIS_TICK_GRID))
                continue;
            const int x = plot.left() + m_xAxis->pixelOf(tick.value);
            painter.setPen(penFor(tick.flags));
            painter.drawLine(x, plot.top(), x, bottom);
        }
    }
    // One y grid: the left axis's, else the right one's.
    const tcGraphAxis* y = m_leftAxis ? m_leftAxis : m_rightAxis;
    if (!y)
        return;
    for (const tcAxisTick& tick : y->ticks()) {
        if (!(tick.flags & AXIS_TICK_GRID))
            continue;
        const int row = plot.top() + y->pixelOf(tick.value);
        painter.setPen(penFor(tick.flags));
        painter.drawLine(plot.left(), row, right, row);
    }
}

void tcGuiGraph::drawLabels(QPainter& painter, const QRect& plot) const
{
    const int right = plot.left() + plot.width();
    const int bottom = plot.top() + plot.height();
    auto labelled = [](const tcAxisTick& tick) { return (tick.flags & AXIS_TICK_LABEL) != 0; };
    if (m_xAxis) {
        for (const tcAxisTick& tick : m_xAxis->ticks()) {
            if (labelled(tick))
                drawAt(painter, plot.left() + m_xAxis->pixelOf(tick.value), bottom + LABEL_GAP,
                       Qt::AlignHCenter | Qt::AlignTop, tick.label);
        }
    }
    if (m_leftAxis) {
        for (const tcAxisTick& tick : m_leftAxis->ticks()) {
            if (labelled(tick))
                drawAt(painter, plot.left() - LABEL_GAP, plot.top() + m_leftAxis->pixelOf(tick.value),
                       Qt::AlignRight | Qt::AlignVCenter, tick.label);
        }
    }
    if (m_rightAxis) {
        for (const tcAxisTick& tick : m_rightAxis->ticks()) {
            if (labelled(tick))
                drawAt(painter, right + LABEL_GAP, plot.top() + m_rightAxis->pixelOf(tick.value),
                       Qt::AlignLeft | Qt::AlignVCenter, tick.label);
        }
    }
}

void tcGuiGraph::drawTitles(QPainter& painter, const QRect& plot) const
{
    const QFontMetrics metrics(painter.font());
    // Half a line height from the object's edge centres each turned title in the outer part of its
    // side gutter.
    const int half = metrics.height() / 2;
    const int middle = plot.top() + plot.height() / 2;
    if (!m_title.isEmpty())
        drawAt(painter, m_width / 2, m_gutters.top / 2, Qt::AlignCenter, m_title);
    if (m_leftAxis && !m_leftAxis->name().isEmpty())
        drawTurned(painter, half, middle, LEFT_TITLE_ANGLE, m_leftAxis->name());
    if (m_rightAxis && !m_rightAxis->name().isEmpty())
        drawTurned(painter, m_width - half, middle, RIGHT_TITLE_ANGLE, m_rightAxis->name());
    if (m_xAxis && !m_xAxis->name().isEmpty())
        drawAt(painter, plot.left() + plot.width() / 2, plot.top() + plot.height() + LABEL_GAP + metrics.height(),
               Qt::AlignHCenter | Qt::AlignTop, m_xAxis->name());
}

template <typename Layer> void tcGuiGraph::paintLayer(QPainter& painter, Layer layer)
{
    tcGuiGraphDragger* dragger = activeDragger();
    // Layers are drawn only with an active dragger and no input flags set; the base class has no
    // dragger, so it draws none.
    if (!dragger || m_inputFlags != 0)
        return;
    painter.save();
    painter.setClipRect(m_bounds, Qt::IntersectClip);
    // The painter is moved to the plot origin so that the dragger draws at the same offsets that
    // pixelOf gives.
    painter.translate(m_plot.topLeft());
    (dragger->*layer)(painter);
    painter.restore();
}
