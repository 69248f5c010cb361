#include "groups/curve_dragger.h"

#include "gqgui/bench_master.h"
#include "gqgui/graph_axis.h"
#include "gqgui/graph_spectrum_tables.h"
#include "gqgui/gui_apgraph.h"
#include "groups/control_group.h"
#include "groups/response_curves.h"
#include "model/device_globals.h"
#include "model/global_list.h"
#include "model/model_globals.h"
#include "model/param_map.h"

#include <QPainter>

#include <algorithm>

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

int tcCurveDragger::onRightPress(int x, int y)
{
    return unitIsLocal() ? 0 : tcGuiGraphDragger::onRightPress(x, y);
}

void tcCurveDragger::ensureCurves()
{
    if (!m_dirty)
        return;
    computeCurves();
    m_dirty = false;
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

void tcCurveDragger::toRows(std::span<const float> values, QPolygon& rows, float offset) const
{
    rows.resize(qsizetype(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        rows[qsizetype(i)] = QPoint(int(i), rowOf(values[i] + offset));
}

void tcCurveDragger::toStroke(std::span<const float> values, QPolygon& stroke, float offset) const
{
    // Capacity is kept, so a drag does not allocate.
    stroke.clear();
    int step = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        const QPoint point(int(i), rowOf(values[i] + offset));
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

void tcCurveDragger::paintFillColumns(QPainter& painter, const QPolygon& curve, int baseRow, QRgb color) const
{
    const QColor fill = QColor::fromRgba(color);
    for (qsizetype first = 0; first < curve.size();) {
        const int row = curve[first].y();
        qsizetype last = first;
        while (last + 1 < curve.size() && curve[last + 1].y() == row)
            ++last;
        painter.fillRect(QRect(QPoint(curve[first].x(), std::min(row, baseRow)),
                               QPoint(curve[last].x(), std::max(row, baseRow))),
                         fill);
        first = last + 1;
    }
}

void tcCurveDragger::paintCurve(QPainter& painter, const QPolygon& curve, QRgb color) const
{
    painter.setPen(QColor::fromRgba(color));
    painter.drawPolyline(curve);
}

void tcCurveDragger::paintCross(QPainter& painter, const QPoint& centre, QRgb color) const
{
    painter.setPen(QColor::fromRgba(color));
    painter.drawLine(centre.x() - HANDLE_REACH, centre.y(), centre.x() + HANDLE_REACH, centre.y());
    painter.drawLine(centre.x(), centre.y() - HANDLE_REACH, centre.x(), centre.y() + HANDLE_REACH);
}

void tcCurveDragger::clipToPlot(QPainter& painter) const
{
    painter.setClipRect(QRect(0, 0, plotWidth() + 1, plotHeight() + 1), Qt::IntersectClip);
}
