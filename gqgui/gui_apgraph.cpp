/*
 * Shows a spectrum trace or a controller's gain-reduction layer over a logarithmic frequency axis,
 * and routes mouse input to one of two draggers. Input handlers convert graph coordinates to plot
 * coordinates and pass them to the controller's dragger while curve mode is set and one is
 * attached, otherwise to the owned spectrum dragger. Each dragger returns result bits that handle
 * turns into a redraw or a repaint. Panel rectangles are collected part by part before loading,
 * resolved in finishLoading, and selectPanel later moves the graph between them. Each change of
 * mode, channel, title, range, scales or panel goes through rebuildAxes, which rebuilds the shown
 * axes, the spectrum row tables and the draggers' plot size.
 */
#include "gqgui/gui_apgraph.h"

#include "gqgui/bench.h"
#include "gqgui/graph_spectrum_dragger.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace {
constexpr tcGuiGraph::Gutters APGRAPH_GUTTERS{30, 30, 15, 20};
// Indices into a PanelParts array, in the order the four panel setters store x, y, width and
// height.
constexpr int PART_X = 0;
constexpr int PART_Y = 1;
constexpr int PART_W = 2;
constexpr int PART_H = 3;
// The trace may reach two pixels past the plot's edges.
constexpr int FRAME_MARGIN = 2;
// A drag with Shift held multiplies each move by this factor, so a 2-pixel move reaches the
// dragger as 10.
constexpr int DRAG_SHIFT_FACTOR = 5;
// Wheel steps per unit of delta, without and with Shift; a delta of -1 with Shift gives -10 steps.
constexpr int WHEEL_STEPS = 3;
constexpr int WHEEL_SHIFT_STEPS = 10;
}

// The dB axis gets its length only in rebuildAxes, once the plot has a height; m_width and
// m_height, at these defaults or as loaded, fill any panel size the skin leaves out.
tcGuiApGraph::tcGuiApGraph(const QString& id, tcBench* bench, int serial)
    : tcGuiGraph(id, bench, serial, GUI_KIND_APGRAPH, APGRAPH_GUTTERS),
      m_frequencyAxis(axisFromTicks(QString(), tcGraphAxis::LOGARITHMIC, tcGraphAxis::HORIZONTAL, FREQUENCY_MINIMUM,
                                    FREQUENCY_MAXIMUM, FREQUENCY_TICKS)),
      m_spectrumAxis(axisFromTicks(QStringLiteral("dB"), tcGraphAxis::LINEAR, tcGraphAxis::VERTICAL,
                                   SPECTRUM_AXIS_MINIMUM, SPECTRUM_AXIS_MAXIMUM, SPECTRUM_AXIS_TICKS))
{
    m_width = 560;
    m_height = 250;
    m_spectrumDragger = std::make_unique<tcSpectrumDragger>(this);
}

tcGuiApGraph::~tcGuiApGraph() = default;

void tcGuiApGraph::finishLoading()
{
    // Each part the skin left unset takes the object's own value, so a skin giving only x for
    // panel 3 gets a panel at that x with the object's y, width and height.
    for (int panel = 0; panel < PANELS; ++panel) {
        const PanelParts& parts = m_panelParts[panel];
        m_panels[panel] = QRect(parts[PART_X].value_or(m_x), parts[PART_Y].value_or(m_y),
                                parts[PART_W].value_or(m_width), parts[PART_H].value_or(m_height));
    }
    tcGuiGraph::finishLoading();
    // Runs after base loading, reading m_plot as that leaves it.
    rebuildAxes();
}

bool tcGuiApGraph::mousePress(int x, int y)
{
    if (inputRefused())
        return false;
    m_leftHeld = true;
    // A press left or right of the plot goes to the spectrum dragger even in curve mode; the flag
    // is kept so drag and release reach the same dragger.
    m_pressToSpectrum = outsidePlot(x);
    m_lastX = x;
    m_lastY = y;
    handle(pressDragger()->onPress(x - m_plot.left(), y - m_plot.top()));
    return true;
}

void tcGuiApGraph::mouseRelease(int x, int y)
{
    if (m_leftHeld) {
        // Fetched before the flag is cleared, since pressDragger reads it; clearing first would
        // send the release of an outside press to the curve editor.
        tcGuiGraphDragger* dragger = pressDragger();
        m_leftHeld = false;
        m_pressToSpectrum = false;
        handle(dragger->onRelease(x - m_plot.left(), y - m_plot.top()));
    } else if (m_rightHeld) {
        m_rightHeld = false;
        handle(activeDragger()->onRightRelease(x - m_plot.left(), y - m_plot.top()));
    }
}

bool tcGuiApGraph::rightPress(int x, int y)
{
    if (inputRefused())
        return false;
    m_rightHeld = true;
    handle(activeDragger()->onRightPress(x - m_plot.left(), y - m_plot.top()));
    return true;
}

void tcGuiApGraph::mouseDrag(int x, int y, int modifiers)
{
    if (!m_leftHeld)
        return;
    // Drags report deltas, not positions; m_lastX and m_lastY start at the press point, so the
    // first drag measures from there.
    const int factor = (modifiers & GUI_MOD_SHIFT) ? DRAG_SHIFT_FACTOR : 1;
    const int dx = (x - m_lastX) * factor;
    const int dy = (y - m_lastY) * factor;
    m_lastX = x;
    m_lastY = y;
    handle(pressDragger()->onDrag(dx, dy));
}

// Hover is no gesture: it never asks the lock, and leaves the graph's hover look alone.
void tcGuiApGraph::mouseHover(int x, int y, int)
{
    // Only hovers inside the graph are forwarded, and always to the active dragger, not the press
    // dragger.
    if (hitTest(x, y))
        handle(activeDragger()->onHover(x - m_plot.left(), y - m_plot.top()));
}

void tcGuiApGraph::wheel(int delta, int modifiers)
{
    if (inputRefused())
        return;
    const int steps = delta * ((modifiers & GUI_MOD_SHIFT) ? WHEEL_SHIFT_STEPS : WHEEL_STEPS);
    handle(activeDragger()->onWheel(steps));
}

void tcGuiApGraph::doubleClick(int x, int y)
{
    if (inputRefused())
        return;
    handle(activeDragger()->onDoubleClick(x - m_plot.left(), y - m_plot.top()));
}

bool tcGuiApGraph::acceptsRightPress() const
{
    return true;
}

bool tcGuiApGraph::acceptsWheel() const
{
    return true;
}

bool tcGuiApGraph::acceptsDoubleClick() const
{
    return true;
}

bool tcGuiApGraph::wantsHover() const
{
    return true;
}

void tcGuiApGraph::paintOwnLayer(QPainter& painter)
{
    if (m_mode & APGRAPH_MODE_AUDIO)
        paintTrace(painter);
    // Painted only while m_inputFlags is zero, clipped to the graph's bounds and translated so the
    // controller draws with the plot's top-left at 0,0.
    if ((m_mode & APGRAPH_MODE_REDUCTION) && m_external && m_inputFlags == 0) {
        painter.save();
        painter.setClipRect(m_bounds, Qt::IntersectClip);
        painter.translate(m_plot.topLeft());
        m_external->paintReduction(painter);
        painter.restore();
    }
}

void tcGuiApGraph::paintTrace(QPainter& painter) const
{
    QPolygon points(SPECTRUM_POINTS);
    // The running x is kept exact and rounded per point, so that a plot narrower than the
    // point count still spreads the points over its whole width.
    const double step = double(m_plot.width()) / SPECTRUM_POINTS;
    // With a 250-pixel plot and 500 points the step is 0.5, so point 3 lands at left + lround(1.5)
    // = left + 2.
    for (int i = 0; i < SPECTRUM_POINTS; ++i)
        points[i] = QPoint(m_plot.left() + int(std::lround(i * step)), traceRow(i));
    painter.save();
    // The clip lets the trace run FRAME_MARGIN pixels past each side; the extra 1 on the right and
    // bottom is needed because QRect's right and bottom edges lie one pixel inside its width and
    // height.
    painter.setClipRect(m_plot.adjusted(-FRAME_MARGIN, -FRAME_MARGIN, FRAME_MARGIN + 1, FRAME_MARGIN + 1),
                        Qt::IntersectClip);
    painter.setPen(QColor::fromRgba(m_audioColor));
    painter.drawPolyline(points);
    painter.restore();
}

int tcGuiApGraph::traceRow(int point) const
{
    // Points outside the array map to the plot's top.
    if (point < 0 || point >= SPECTRUM_POINTS)
        return m_plot.top();
    const uint8_t value = m_data[size_t(point)];
    // Bit 0 of the first byte picks the mapping for the whole trace: set, each byte is read as
    // signed and mapped by reductionRow; clear, it indexes the current range's table.
    const int row = (m_data[0] & 1) ? reductionRow(int8_t(value), m_plot.top(), m_plot.height())
                                    : m_tables[size_t(m_range)][value];
    const int bottom = m_plot.top() + m_plot.height();
    // A row below the plot is pinned FRAME_MARGIN pixels past the bottom, where paintTrace's clip
    // still shows it.
    return row > bottom ? bottom + FRAME_MARGIN : row;
}

void tcGuiApGraph::setPanelX(int panel, int x)
{
    setPanelPart(panel, PART_X, x);
}

void tcGuiApGraph::setPanelY(int panel, int y)
{
    setPanelPart(panel, PART_Y, y);
}

void tcGuiApGraph::setPanelWidth(int panel, int width)
{
    setPanelPart(panel, PART_W, width);
}

void tcGuiApGraph::setPanelHeight(int panel, int height)
{
    setPanelPart(panel, PART_H, height);
}

void tcGuiApGraph::setPanelPart(int panel, int part, int value)
{
    // Panels outside 0..8 are dropped; part comes only from the four setters, so it is always
    // 0..3.
    if (panel >= 0 && panel < PANELS)
        m_panelParts[size_t(panel)][size_t(part)] = value;
}

void tcGuiApGraph::selectPanel(int panel)
{
    // Ignored until loaded, since the rectangles are built in finishLoading; m_panel starts at -1,
    // so the first valid panel always applies.
    if (panel < 0 || panel >= PANELS || panel == m_panel || !m_loaded)
        return;
    const QRect old = m_bounds.united(m_captionBox);
    m_panel = panel;
    const QRect& rect = m_panels[size_t(panel)];
    m_x = rect.x();
    m_y = rect.y();
    m_width = rect.width();
    m_height = rect.height();
    placePlot();
    setBoundsFromGeometry();
    m_captionBox = m_bounds;
    rebuildAxes();
    // The invalidated area joins the old bounds and caption box with the new bounds, so both the
    // old and the new place repaint.
    if (m_bench)
        m_bench->invalidate(old.united(m_bounds));
}

QRect tcGuiApGraph::panelRect(int panel) const
{
    return panel >= 0 && panel < PANELS ? m_panels[size_t(panel)] : QRect();
}

void tcGuiApGraph::setMode(int mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    rebuildAxes();
    update();
}

void tcGuiApGraph::setChannel(int channel, int naming)
{
    // Any value other than 1 counts as 0, so setChannel(5, 0) on channel 0 with naming 0 changes
    // nothing.
    const int newChannel = channel == 1 ? 1 : 0;
    const int newNaming = naming == 1 ? 1 : 0;
    if (newChannel == m_channel && newNaming == m_naming)
        return;
    m_channel = newChannel;
    m_naming = newNaming;
    rebuildAxes();
    update();
}

void tcGuiApGraph::setExtraTitle(const QString& text)
{
    if (text == m_extraTitle)
        return;
    m_extraTitle = text;
    rebuildAxes();
    update();
}

void tcGuiApGraph::setSpectrumData(std::span<const uint8_t> data)
{
    // At most SPECTRUM_POINTS bytes are copied and the rest zeroed; an empty span zeroes every
    // byte, which also clears the mapping bit of byte 0.
    const size_t count = std::min(data.size(), m_data.size());
    std::copy_n(data.begin(), count, m_data.begin());
    std::fill(m_data.begin() + ptrdiff_t(count), m_data.end(), uint8_t(0));
    if (m_mode & (APGRAPH_MODE_AUDIO | APGRAPH_MODE_REDUCTION))
        update();
}

void tcGuiApGraph::clearSpectrumData()
{
    setSpectrumData({});
}

void tcGuiApGraph::setSpectrumRange(int range)
{
    // Out-of-range values are clamped, not refused: -3 becomes 0.
    const int clamped = std::clamp(range, 0, RANGE_MAX);
    if (clamped == m_range)
        return;
    m_range = clamped;
    rebuildAxes();
    update();
}

void tcGuiApGraph::setRanges(int first, int second)
{
    // Only stored; nothing is rebuilt or repainted.
    m_ranges = {first, second};
}

void tcGuiApGraph::setDragger(tcGuiGraphDragger* dragger)
{
    // m_external is a QPointer, so a dragger destroyed elsewhere reads as null and activeDragger
    // falls back to the spectrum dragger.
    m_external = dragger;
    if (dragger)
        dragger->setPlotSize(m_plot.width(), m_plot.height());
    update();
}

void tcGuiApGraph::updatePlotPart(const QRect& area)
{
    if (m_bench)
        m_bench->invalidate(area.translated(m_plot.topLeft()).intersected(m_bounds));
}

void tcGuiApGraph::setScales(tcGraphAxis* left, tcGraphAxis* right)
{
    m_leftScale = left;
    m_rightScale = right;
    rebuildAxes();
    update();
}

tcGuiGraphDragger* tcGuiApGraph::activeDragger() const
{
    if ((m_mode & APGRAPH_MODE_CURVES) && m_external)
        return m_external;
    return m_spectrumDragger.get();
}

// While curves are edited the controller's scales are shown; otherwise the right side
// shows its own dB axis while audio is shown. Its spectrum tables always
// use that dB axis, whichever scale is shown.
void tcGuiApGraph::rebuildAxes()
{
    const bool curves = (m_mode & APGRAPH_MODE_CURVES) != 0;
    tcGraphAxis* spectrum = (m_mode & APGRAPH_MODE_AUDIO) ? &m_spectrumAxis : nullptr;
    // In curve mode without a right scale from the controller, the right side falls back to the dB
    // axis while audio is shown, else none.
    tcGraphAxis* right = curves && m_rightScale ? m_rightScale : spectrum;
    showAxes(&m_frequencyAxis, curves ? m_leftScale : nullptr, right);
    // The length must be set before the tables are built from this axis, measured from the plot's
    // top.
    m_spectrumAxis.setLength(m_plot.height());
    m_tables = ::spectrumTables(m_spectrumAxis, m_plot.top());
    m_spectrumDragger->setPlotSize(m_plot.width(), m_plot.height());
    if (m_external)
        m_external->setPlotSize(m_plot.width(), m_plot.height());
    setTitle(spectrumTitle(m_mode, m_channel, m_naming, m_extraTitle));
}

void tcGuiApGraph::handle(int result)
{
    // When both bits are set only redraw runs.
    if (result & DRAG_REDRAW)
        redraw();
    else if (result & DRAG_REPAINT)
        update();
}

tcGuiGraphDragger* tcGuiApGraph::pressDragger() const
{
    return m_pressToSpectrum ? m_spectrumDragger.get() : activeDragger();
}

bool tcGuiApGraph::outsidePlot(int x) const
{
    // Only x is checked; x equal to left + width still counts as inside.
    return x < m_plot.left() || x > m_plot.left() + m_plot.width();
}
