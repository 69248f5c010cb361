#include "groups/curve_dragger.h"

#include "gqgui/bench_master.h"
#include "gqgui/graph_axis.h"
#include "gqgui/graph_spectrum_tables.h"
#include "gqgui/gui_apgraph.h"
#include "groups/control_group.h"
#include "groups/response_curves.h"
#include "groups/vector_registers.h"
#include "model/device_globals.h"
#include "model/global_list.h"
#include "model/model_globals.h"
#include "model/param_map.h"

#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace {
// A stroke joins neighbouring columns, so a changed row redraws pixels this far either side.
constexpr int STROKE_REACH = 2;
}

tcCurveDragger::tcCurveDragger(tcGuiApGraph* graph, tcControlGroup& group, tcGraphAxis& scale)
    : tcGuiGraphDragger(graph), m_group(group), m_scale(scale)
{
    m_scale.setLength(plotHeight());
}

void tcCurveDragger::startCurves()
{
    m_frequencies.assign(size_t(std::max(plotWidth(), 0)), 0.0f);
    curveFrequencies(m_frequencies);
    resizeCurves(int(m_frequencies.size()));
    changed();
}

// A new height moves every row, so the curves are all computed again like for a new width.
void tcCurveDragger::setPlotSize(int width, int height)
{
    const bool resized = width != plotWidth() || height != plotHeight();
    tcGuiGraphDragger::setPlotSize(width, height);
    m_scale.setLength(height);
    if (resized)
        startCurves();
    else
        changed();
}

void tcCurveDragger::changed()
{
    m_dirty = true;
    placeHandles();
}

bool tcCurveDragger::store(float& field, float value)
{
    if (field == value)
        return false;
    field = value;
    changed();
    return true;
}

bool tcCurveDragger::store(bool& field, bool value)
{
    if (field == value)
        return false;
    field = value;
    changed();
    return true;
}

tcCurveDragger::tcRepaintBatch::tcRepaintBatch(tcCurveDragger& dragger) : m_dragger(dragger)
{
    m_dragger.m_repaintsHeld = true;
    m_dragger.m_repaintWanted = false;
}

tcCurveDragger::tcRepaintBatch::~tcRepaintBatch()
{
    m_dragger.m_repaintsHeld = false;
    if (std::exchange(m_dragger.m_repaintWanted, false))
        m_dragger.repaintChanges();
}

int tcCurveDragger::onRightPress(int x, int y)
{
    return unitIsLocal() ? 0 : tcGuiGraphDragger::onRightPress(x, y);
}

void tcCurveDragger::ensureCurves()
{
    clearUpperVectorRegisters();
    if (!m_dirty)
        return;
    computeCurves();
    m_dirty = false;
}

void tcCurveDragger::noteHandlesDrawn()
{
    m_marksShown.clear();
    if (editable())
        listHandleMarks(m_marksShown);
}

// The curves are computed now rather than at the paint, so that the pixels they changed are
// known; with the handles that moved, where the screen shows them and where they go, they
// make the one rectangle repainted (a single pass over the graph). Between two paints every
// change comes here or repaints the whole graph, so the rows compared with are never newer
// than the screen.
void tcCurveDragger::repaintChanges()
{
    tcGuiApGraph* shown = graph();
    if (!shown)
        return;
    if (m_repaintsHeld) {
        m_repaintWanted = true;
        return;
    }
    if (shown->dragger() != this || !curvesShown()) {
        shown->update();
        return;
    }
    m_changed = QRect();
    ensureCurves();
    QRect changed = m_changed | movedMarks();
    if (m_wholeColumns)
        changed = QRect(changed.left(), 0, changed.width(), plotHeight() + 1);
    changed &= plotArea();
    if (!changed.isEmpty())
        shown->updatePlotPart(changed);
}

// Marks that stay where they are drop out; a moved one counts where it was and where it is.
QRect tcCurveDragger::movedMarks()
{
    m_marksNow.clear();
    if (editable())
        listHandleMarks(m_marksNow);
    QRect moved;
    for (size_t i = 0; i < std::max(m_marksShown.size(), m_marksNow.size()); ++i) {
        const QRect was = i < m_marksShown.size() ? m_marksShown[i] : QRect();
        const QRect is = i < m_marksNow.size() ? m_marksNow[i] : QRect();
        if (was != is)
            moved |= was | is;
    }
    return moved;
}

bool tcCurveDragger::curvesShown() const
{
    return graph() && (graph()->mode() & APGRAPH_MODE_CURVES);
}

bool tcCurveDragger::unitIsLocal()
{
    const tcDeviceGlobals* globals = deviceGlobals();
    return globals && globals->getBool(GLOBAL_IS_LOCAL);
}

int tcCurveDragger::columnOf(float hz) const
{
    return graph() ? graph()->frequencyAxis().pixelOf(hz) : 0;
}

float tcCurveDragger::frequencyAt(int x) const
{
    return graph() ? float(graph()->frequencyAxis().valueAt(x)) : 0.0f;
}

float tcCurveDragger::levelAt(int y) const
{
    return float(m_scale.valueAt(y));
}

int tcCurveDragger::rowOn(const tcGraphAxis& scale, float dB)
{
    return scale.pixelOf(dB);
}

QRect tcCurveDragger::handleAround(const QPoint& centre)
{
    return QRect(centre.x() - HANDLE_REACH, centre.y() - HANDLE_REACH, 2 * HANDLE_REACH, 2 * HANDLE_REACH);
}

QRect tcCurveDragger::crossAround(const QPoint& centre)
{
    return QRect(centre.x() - HANDLE_REACH, centre.y() - HANDLE_REACH, 2 * HANDLE_REACH + 1, 2 * HANDLE_REACH + 1);
}

int tcCurveDragger::applyValue(int knobId, quint16 param, float value)
{
    const tcParamMap* map = liveMap();
    const std::optional<quint32> position = map ? map->positionOfValue(param, value) : std::nullopt;
    return position ? applyPosition(knobId, param, *position) : 0;
}

// The position is clamped before it goes to the knob: a bandwidth dragged below the table's
// start would otherwise wrap round to the widest band.
int tcCurveDragger::applyPosition(int knobId, quint16 param, qint64 position)
{
    tcParamMap* map = liveMap();
    if (!map)
        return 0;
    const auto clamped = quint32(std::clamp<qint64>(position, map->lowestPosition(param), map->highestPosition(param)));
    if (knobId != 0) {
        m_group.setKnob(knobId, clamped);
        return 0;
    }
    map->setPosition(param, clamped, TO_UNIT);
    return DRAG_REDRAW_CURVES;
}

float tcCurveDragger::parameterValue(quint16 param)
{
    const tcParamMap* map = liveMap();
    return map ? map->getFloat(param) : 0.0f;
}

void tcCurveDragger::toRows(std::span<const float> values, std::vector<int>& rows, float offset)
{
    m_newRows.resize(values.size());
    m_scale.pixelsOf(values, offset, m_newRows);
    if (rows.size() != m_newRows.size()) {
        m_changed = plotArea();
    } else if (const auto first = std::mismatch(rows.begin(), rows.end(), m_newRows.begin()).first; first != rows.end()) {
        const auto last = std::mismatch(rows.rbegin(), rows.rend(), m_newRows.rbegin()).first;
        noteChangedColumns(rows, int(first - rows.begin()), int(rows.rend() - last) - 1);
    }
    rows.swap(m_newRows);
}

// The strokes into and out of a changed column reach the rows of its neighbours. A fill
// from the curve to a base row changes only between the old and the new row.
void tcCurveDragger::noteChangedColumns(std::span<const int> oldRows, int first, int last)
{
    const int from = std::max(first - STROKE_REACH, 0);
    const int to = std::min(last + STROKE_REACH, int(oldRows.size()) - 1);
    int top = INT_MAX;
    int bottom = INT_MIN;
    for (int i = from; i <= to; ++i) {
        top = std::min({top, oldRows[size_t(i)], m_newRows[size_t(i)]});
        bottom = std::max({bottom, oldRows[size_t(i)], m_newRows[size_t(i)]});
    }
    m_changed |= QRect(QPoint(first - STROKE_REACH, top), QPoint(last + STROKE_REACH, bottom));
}

void tcCurveDragger::toStroke(std::span<const int> rows, QPolygon& stroke)
{
    // Capacity is kept, so a drag does not allocate.
    stroke.clear();
    int step = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const QPoint point(int(i), rows[i]);
        const int rise = stroke.isEmpty() ? 0 : point.y() - stroke.last().y();
        // The last point stays in the column before this one: it is dropped when the step
        // into it and the step out of it are the same.
        if (stroke.size() >= 2 && rise == step)
            stroke.last() = point;
        else
            stroke.append(point);
        step = rise;
    }
}

QRgb tcCurveDragger::skinColor(const char* name, QRgb fallback) const
{
    // Only a skin that was loaded from a file has a colour table.
    const auto* master = dynamic_cast<const tcBenchMaster*>(graph() ? graph()->bench() : nullptr);
    const QRgb* found = master ? master->colorByName(QString::fromLatin1(name)) : nullptr;
    return found ? *found : fallback;
}

std::pair<int, int> tcCurveDragger::paintedColumns(const QPainter& painter)
{
    if (!painter.hasClipping())
        return {INT_MIN, INT_MAX};
    const QRectF clip = painter.clipBoundingRect();
    return {int(std::floor(clip.left())), int(std::ceil(clip.right()))};
}

void tcCurveDragger::paintFillColumns(QPainter& painter, std::span<const int> rows, int baseRow, QRgb color) const
{
    const QColor fill = QColor::fromRgba(color);
    const auto [left, right] = paintedColumns(painter);
    const int end = std::min(right, int(rows.size()) - 1);
    for (int first = std::max(left, 0); first <= end;) {
        const int row = rows[size_t(first)];
        int last = first;
        while (last < end && rows[size_t(last) + 1] == row)
            ++last;
        painter.fillRect(QRect(QPoint(first, std::min(row, baseRow)), QPoint(last, std::max(row, baseRow))), fill);
        first = last + 1;
    }
}

// Only the points over the columns being painted, and one beyond each end, so that the
// segments crossing the edges are drawn whole: the same pixels there as the whole curve.
void tcCurveDragger::paintCurve(QPainter& painter, const QPolygon& curve, QRgb color) const
{
    const auto [left, right] = paintedColumns(painter);
    auto first = std::lower_bound(curve.begin(), curve.end(), left,
                                  [](const QPoint& point, int x) { return point.x() < x; });
    auto last = std::upper_bound(first, curve.end(), right, [](int x, const QPoint& point) { return x < point.x(); });
    if (first != curve.begin())
        --first;
    if (last != curve.end())
        ++last;
    if (first == last)
        return;
    painter.setPen(QColor::fromRgba(color));
    painter.drawPolyline(&*first, int(last - first));
}

void tcCurveDragger::paintCross(QPainter& painter, const QPoint& centre, QRgb color) const
{
    painter.setPen(QColor::fromRgba(color));
    painter.drawLine(centre.x() - HANDLE_REACH, centre.y(), centre.x() + HANDLE_REACH, centre.y());
    painter.drawLine(centre.x(), centre.y() - HANDLE_REACH, centre.x(), centre.y() + HANDLE_REACH);
}

QRect tcCurveDragger::plotArea() const
{
    return QRect(0, 0, plotWidth() + 1, plotHeight() + 1);
}

void tcCurveDragger::clipToPlot(QPainter& painter) const
{
    painter.setClipRect(plotArea(), Qt::IntersectClip);
}
