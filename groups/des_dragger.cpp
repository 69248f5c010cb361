/*
 * Draws one band's response curve, computed by deEsserResponse for each plot column, with a filled
 * sum under it and a cross handle at the band's frequency. When the band is disabled, the sum
 * drops to OUT_LEVEL_DB. Dragging the handle sideways sets the frequency parameter, and
 * double-clicking it toggles the enable parameter. Both go through the group's knob or check box
 * when one is given, else straight into the live map. A second scale, depth, places a copy of the
 * band stroke for the activity overlay.
 */
#include "groups/des_dragger.h"

#include "gqgui/graph_axis.h"
#include "groups/control_group.h"
#include "groups/response_curves.h"
#include "model/model_globals.h"
#include "model/param_map.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr QRgb BAND_DEFAULT_COLOR = 0xFFFFFFFF;
constexpr QRgb FILL_DEFAULT_COLOR = 0xFF808080;
// The band is drawn this much higher than it is, so that its top stands clear of 0 dB;
// the handle sits on that top.
constexpr float BAND_LIFT_DB = 3.0f;
// The sum while the de-esser is out, well below the plot.
constexpr float OUT_LEVEL_DB = -40.0f;
// Activity steps per dB of reduction.
constexpr float ACTIVITY_STEPS_PER_DB = 4.0f;

} // namespace

tcDESDragger::tcDESDragger(tcGuiApGraph* graph, tcControlGroup& group, tcGraphAxis& boostCut, tcGraphAxis& depth,
                           int enableBox, int frequencyKnob, quint16 enableParam, quint16 frequencyParam)
    : tcCurveDragger(graph, group, boostCut), m_depth(depth), m_enableBox(enableBox), m_frequencyKnob(frequencyKnob),
      m_enableParam(enableParam), m_frequencyParam(frequencyParam), m_color(skinColor("DEEScolor", BAND_DEFAULT_COLOR)),
      m_fillColor(skinColor("PEQSUMcolor", FILL_DEFAULT_COLOR))
{
    // The graph never shows the depth scale, so it is kept at the plot's height here.
    m_depth.setLength(plotHeight());
    // The activity overlay draws the band's curve again lower down.
    setRepaintsWholeColumns(true);
    // Called last, once the colours and the depth scale are set, as the base class requires of a
    // subclass's constructor.
    startCurves();
}

void tcDESDragger::setFrequency(float hz)
{
    store(m_frequency, hz);
}

void tcDESDragger::setEnabled(bool on)
{
    store(m_enabled, on);
}

bool tcDESDragger::setActivity(int activity)
{
    // Activity is not curve state, so no changed() here: only paintReduction reads it, and true
    // tells the caller a repaint is due.
    const int clamped = std::clamp(activity, 0, NO_ACTIVITY);
    if (clamped == m_activity)
        return false;
    m_activity = clamped;
    return true;
}

void tcDESDragger::setPlotSize(int width, int height)
{
    m_depth.setLength(height);
    tcCurveDragger::setPlotSize(width, height);
}

void tcDESDragger::resizeCurves(int points)
{
    m_band.assign(size_t(points), 0.0f);
    m_sum.assign(size_t(points), OUT_LEVEL_DB);
}

void tcDESDragger::computeCurves()
{
    const std::span<const float> hz = frequencies();
    for (size_t i = 0; i < hz.size(); ++i) {
        m_band[i] = deEsserResponse(hz[i], m_frequency);
        // A disabled sum equals the fill's base row, so each fill column shrinks to that single
        // row below the plot and is clipped away.
        m_sum[i] = m_enabled ? m_band[i] : OUT_LEVEL_DB;
    }
    // Lifted like the handle's row, so the band's 0 dB level meets the handle's centre.
    toRows(m_band, m_bandRows, BAND_LIFT_DB);
    toRows(m_sum, m_sumRows, BAND_LIFT_DB);
    toStroke(m_bandRows, m_bandStroke);
}

QPoint tcDESDragger::handleCentre() const
{
    return QPoint(columnOf(m_frequency), rowOf(BAND_LIFT_DB));
}

void tcDESDragger::placeHandles()
{
    m_handle = handleAround(handleCentre());
}

void tcDESDragger::listHandleMarks(std::vector<QRect>& marks) const
{
    marks.push_back(crossAround(handleCentre()));
}

int tcDESDragger::reductionShift() const
{
    // NO_ACTIVITY means no reduction; each step below it is a quarter dB, so 8 steps short gives
    // -2 dB. The shift moves the lifted band top onto that level of the depth scale.
    const float reduction = -float(NO_ACTIVITY - m_activity) / ACTIVITY_STEPS_PER_DB;
    return rowOn(m_depth, reduction) - rowOf(BAND_LIFT_DB);
}

void tcDESDragger::paintFill(QPainter& painter)
{
    ensureCurves();
    clipToPlot(painter);
    paintFillColumns(painter, m_sumRows, rowOf(OUT_LEVEL_DB), m_fillColor);
}

void tcDESDragger::paintCurves(QPainter& painter)
{
    ensureCurves();
    clipToPlot(painter);
    paintCurve(painter, m_bandStroke, m_color);
}

void tcDESDragger::paintHandles(QPainter& painter)
{
    ensureCurves();
    // Noted before the editable test, so an uneditable state records no marks and the cross's
    // disappearance is repainted.
    noteHandlesDrawn();
    if (!editable())
        return;
    clipToPlot(painter);
    paintCross(painter, handleCentre(), m_color);
}

void tcDESDragger::paintReduction(QPainter& painter)
{
    ensureCurves();
    clipToPlot(painter);
    painter.translate(0, reductionShift());
    paintCurve(painter, m_bandStroke, m_color);
}

int tcDESDragger::onPress(int x, int y)
{
    if (!editable())
        return 0;
    tcGuiGraphDragger::onPress(x, y);
    // The point is tracked from the press so drags can add their offsets to it.
    m_dragAt = QPoint(x, y);
    m_grabbed = m_handle.contains(m_dragAt);
    return 0;
}

int tcDESDragger::onRelease(int, int)
{
    m_grabbed = false;
    return 0;
}

int tcDESDragger::onDoubleClick(int x, int y)
{
    if (!editable() || !m_handle.contains(x, y))
        return 0;
    tcParamMap* map = liveMap();
    if (!map)
        return 0;
    // The toggle starts from the live map's value, not from m_enabled.
    const bool inverted = !map->getBool(m_enableParam);
    if (m_enableBox != 0) {
        group().setSwitch(m_enableBox, inverted);
        return 0;
    }
    map->setBool(m_enableParam, inverted, TO_UNIT);
    setEnabled(inverted);
    return DRAG_REDRAW_CURVES;
}

int tcDESDragger::onDrag(int dx, int dy)
{
    if (!curvesShown())
        return 0;
    m_dragAt += QPoint(dx, dy);
    if (!m_grabbed || unitIsLocal())
        return 0;
    const int result = applyValue(m_frequencyKnob, m_frequencyParam, frequencyAt(m_dragAt.x()));
    // Nonzero only on the direct map path; the handle then takes the stored table value rather
    // than the pointer's raw frequency.
    if (result)
        setFrequency(parameterValue(m_frequencyParam));
    return result;
}
