/*
 * Edits the EQ on the main graph through four bands: two peaks, a low shelf and a high shelf, each
 * with frequency, lift and, for peaks, bandwidth. The group's setters store values and mark a band
 * stale, and computeCurves later recomputes only the stale bands' curves, rows and strokes, then
 * rebuilds the sum used for the fill. Mouse presses pick a band and a drag mode, and drags push
 * values through applyValue or applyPosition to the knob or parameter. The value the parameter
 * actually took is then stored back into the band. A right click pops up a menu of checkable band
 * actions that selects a band like a click on its handle.
 */
#include "groups/peq_dragger.h"

#include "gqgui/bench.h"
#include "gqgui/gui_apgraph.h"
#include "groups/response_curves.h"
#include "model/model_globals.h"
#include "model/param_map.h"

#include <QActionGroup>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <functional>
#include <cmath>

namespace {

// Per-band skin colour name and menu text, indexed in band order.
struct tcBandLook
{
    const char* colorName;
    const char* menuText;
};

constexpr tcBandLook BAND_LOOKS[tcPEQDragger::BANDS] = {
    {"PEQ1color", "PEQ 1"}, {"PEQ2color", "PEQ 2"}, {"SEQ1color", "Lo Shelf"}, {"SEQ2color", "Hi Shelf"}};
// Fallback colours used when the skin names no colour: opaque white for bands, grey for the sum
// fill.
constexpr QRgb BAND_DEFAULT_COLOR = 0xFFFFFFFF;
constexpr const char* FILL_COLOR_NAME = "EQSUMcolor";
constexpr QRgb FILL_DEFAULT_COLOR = 0xFF808080;

// The bandwidth marker sits this far from the handle, with a bar and two diagonals.
constexpr float BANDWIDTH_MARKER_DB = 2.0f;
// Height of the bandwidth grab rectangle, and how far its top is lifted above the marker row for
// negative lifts.
constexpr int BANDWIDTH_HANDLE_HEIGHT = 8;
constexpr int BANDWIDTH_HANDLE_ABOVE = 9;
// Side in pixels of each menu action's colour swatch.
constexpr int ICON_SIDE = 12;

} // namespace

tcPEQDragger::tcPEQDragger(tcGuiApGraph* graph, tcControlGroup& group, tcGraphAxis& scale,
                           const std::array<tcEqBandIds, BANDS>& ids)
    : tcCurveDragger(graph, group, scale), m_fillColor(skinColor(FILL_COLOR_NAME, FILL_DEFAULT_COLOR))
{
    // IDs and colours are set before makeMenu, because the swatches are filled with the band
    // colours.
    for (int band = 0; band < BANDS; ++band) {
        m_bands[size_t(band)].ids = ids[size_t(band)];
        m_bands[size_t(band)].color = skinColor(BAND_LOOKS[band].colorName, BAND_DEFAULT_COLOR);
    }
    makeMenu();
    startCurves();
}

tcPEQDragger::~tcPEQDragger() = default;

void tcPEQDragger::makeMenu()
{
    m_menu = std::make_unique<QMenu>();
    // The group is owned by the menu and is exclusive by default, so checking one band's action
    // unchecks the others.
    auto* exclusive = new QActionGroup(m_menu.get());
    // Chooser i selects band i, so this array must keep the BAND_LOOKS order.
    void (tcPEQDragger::*const choosers[BANDS])() = {&tcPEQDragger::slot_select_eq1, &tcPEQDragger::slot_select_eq2,
                                                  &tcPEQDragger::slot_select_eq3, &tcPEQDragger::slot_select_eq4};
    for (int band = 0; band < BANDS; ++band) {
        QPixmap swatch(ICON_SIDE, ICON_SIDE);
        swatch.fill(QColor::fromRgba(m_bands[size_t(band)].color));
        QAction* action = m_menu->addAction(QIcon(swatch), QString::fromLatin1(BAND_LOOKS[band].menuText));
        action->setCheckable(true);
        exclusive->addAction(action);
        connect(action, &QAction::triggered, this, choosers[band]);
        m_actions[size_t(band)] = action;
    }
}

void tcPEQDragger::setPeakFrequency(int band, float hz)
{
    // Indices outside the peaks are ignored, so a shelf can never take a peak value.
    if (isPeak(band))
        storeBand(band, &tcBand::frequency, hz);
}

void tcPEQDragger::setPeakBandwidth(int band, float octaves)
{
    if (isPeak(band))
        storeBand(band, &tcBand::bandwidth, octaves);
}

void tcPEQDragger::setPeakLift(int band, float dB)
{
    if (isPeak(band))
        storeBand(band, &tcBand::lift, dB);
}

void tcPEQDragger::setShelfFrequency(int shelf, float hz)
{
    // Shelf 0 is the low shelf, and shelf 1 is the band just after it; other numbers are ignored.
    if (shelf == 0 || shelf == 1)
        storeBand(LOW_SHELF + shelf, &tcBand::frequency, hz);
}

void tcPEQDragger::setShelfLift(int shelf, float dB)
{
    if (shelf == 0 || shelf == 1)
        storeBand(LOW_SHELF + shelf, &tcBand::lift, dB);
}

void tcPEQDragger::storeBand(int band, float tcBand::*field, float value)
{
    tcBand& stored = m_bands[size_t(band)];
    // The band is marked stale only when store reports a change, so re-sending an equal value
    // causes no recomputation.
    if (store(stored.*field, value))
        stored.stale = true;
}

void tcPEQDragger::setEnabled(bool on)
{
    // No band goes stale here: computeCurves rebuilds the sum on every call, and only the sum
    // depends on the enable.
    store(m_enabled, on);
}

void tcPEQDragger::selectBand(int band)
{
    // Out-of-range indices and the band already selected return early, with no redraw and no menu
    // change.
    if (band < 0 || band >= BANDS || band == m_selected)
        return;
    // Moves the band to the end of m_order and keeps the others' order. For example, {0,1,2,3}
    // with band 1 selected becomes {0,2,3,1}. The painters walk m_order, so the selected band is
    // drawn last, on top.
    const auto at = std::find(m_order.begin(), m_order.end(), band);
    std::rotate(at, at + 1, m_order.end());
    m_selected = band;
    // The bandwidth handle belongs to the selected peak, so it must be placed again.
    placeHandles();
    if (graph())
        graph()->redraw();
    // Keeps the menu's check mark in step when the selection comes from a mouse press.
    m_actions[size_t(band)]->setChecked(true);
}

void tcPEQDragger::slot_select_eq1()
{
    selectBand(0);
}

void tcPEQDragger::slot_select_eq2()
{
    selectBand(1);
}

void tcPEQDragger::slot_select_eq3()
{
    selectBand(LOW_SHELF);
}

void tcPEQDragger::slot_select_eq4()
{
    selectBand(HIGH_SHELF);
}

float tcPEQDragger::frequency(int band) const
{
    return band >= 0 && band < BANDS ? m_bands[size_t(band)].frequency : 0.0f;
}

float tcPEQDragger::bandwidth(int band) const
{
    return isPeak(band) ? m_bands[size_t(band)].bandwidth : 0.0f;
}

float tcPEQDragger::lift(int band) const
{
    return band >= 0 && band < BANDS ? m_bands[size_t(band)].lift : 0.0f;
}

QRect tcPEQDragger::handle(int band) const
{
    return band >= 0 && band < BANDS ? m_bands[size_t(band)].handle : QRect();
}

std::span<const float> tcPEQDragger::curve(int band) const
{
    if (band < 0 || band >= BANDS)
        return {};
    return m_bands[size_t(band)].curve;
}

void tcPEQDragger::resizeCurves(int points)
{
    for (tcBand& band : m_bands) {
        // A new point count zeroes every curve and marks every band stale, so the next
        // computeCurves fills them all.
        band.curve.assign(size_t(points), 0.0f);
        band.stale = true;
    }
    m_sum.assign(size_t(points), 0.0f);
}

void tcPEQDragger::computeBand(tcBand& band, int index)
{
    const std::span<const float> hz = frequencies();
    if (isPeak(index))
        peakResponses(hz, band.frequency, band.bandwidth, band.lift, band.curve);
    else if (index == LOW_SHELF)
        lowShelfResponses(hz, band.frequency, band.lift, band.curve);
    else
        highShelfResponses(hz, band.frequency, band.lift, band.curve);
}

// Peaks, then the low and the high shelf: each band's curve and stroke (computed again only
// when the band changed), added to the sum while the EQ is in.
// The sum is added up again from the four curves rather than corrected by the changed band's
// difference: the same few additions, and no rounding left behind by earlier drags.
void tcPEQDragger::computeCurves()
{
    // The sum starts from zero each time, so with the EQ out it stays flat and the fill collapses
    // onto the 0 dB row.
    std::fill(m_sum.begin(), m_sum.end(), 0.0f);
    for (int index = 0; index < BANDS; ++index) {
        tcBand& band = m_bands[size_t(index)];
        if (band.stale) {
            computeBand(band, index);
            // Rows and stroke come only from the curve, so they are rebuilt only together with it.
            toRows(band.curve, band.rows);
            toStroke(band.rows, band.stroke);
            band.stale = false;
        }
        if (m_enabled)
            std::transform(m_sum.begin(), m_sum.end(), band.curve.begin(), m_sum.begin(), std::plus<>());
    }
    // The sum's rows are rebuilt on every call, since the enable or any band may have changed the
    // sum.
    toRows(m_sum, m_sumRows);
}

QPoint tcPEQDragger::handleCentre(const tcBand& band) const
{
    return QPoint(columnOf(band.frequency), rowOf(band.lift));
}

int tcPEQDragger::bandwidthRow(const tcBand& band) const
{
    // The marker sits 2 dB toward 0 dB from the handle. A lift of +6 puts it at the row for +4 dB,
    // -6 at the row for -4 dB, and 0 at the row for -2 dB.
    return band.lift >= 0.0f ? rowOf(band.lift - BANDWIDTH_MARKER_DB) : rowOf(band.lift + BANDWIDTH_MARKER_DB);
}

void tcPEQDragger::placeHandles()
{
    for (tcBand& band : m_bands)
        band.handle = handleAround(handleCentre(band));
    m_bandwidthHandle = QRect();
    // Shelves have no bandwidth, so the rectangle stays empty and no press can fall in it.
    if (!isPeak(m_selected))
        return;
    const tcBand& band = m_bands[size_t(m_selected)];
    const int x = columnOf(band.frequency) - HANDLE_REACH;
    const int row = bandwidthRow(band);
    // With a positive lift the rectangle hangs 8 rows down from the marker row; otherwise it runs
    // from 9 rows above the marker to 1 above. It is 2*HANDLE_REACH wide and centred on the band's
    // column.
    const int top = band.lift >= 0.0f ? row : row - BANDWIDTH_HANDLE_ABOVE;
    m_bandwidthHandle = QRect(x, top, 2 * HANDLE_REACH, BANDWIDTH_HANDLE_HEIGHT);
}

void tcPEQDragger::listHandleMarks(std::vector<QRect>& marks) const
{
    for (const tcBand& band : m_bands)
        marks.push_back(crossAround(handleCentre(band)));
    if (isPeak(m_selected)) {
        const tcBand& band = m_bands[size_t(m_selected)];
        marks.push_back(crossAround(QPoint(columnOf(band.frequency), bandwidthRow(band))));
    }
}

void tcPEQDragger::paintFill(QPainter& painter)
{
    // Stale bands are brought up to date before the sum rows are read.
    ensureCurves();
    if (!curvesShown())
        return;
    clipToPlot(painter);
    // Columns are filled between the sum's rows and the 0 dB row.
    paintFillColumns(painter, m_sumRows, rowOf(0.0f), m_fillColor);
}

void tcPEQDragger::paintCurves(QPainter& painter)
{
    ensureCurves();
    clipToPlot(painter);
    for (const int index : m_order)
        paintCurve(painter, m_bands[size_t(index)].stroke, m_bands[size_t(index)].color);
}

void tcPEQDragger::paintHandles(QPainter& painter)
{
    ensureCurves();
    noteHandlesDrawn();
    if (!editable())
        return;
    clipToPlot(painter);
    for (const int index : m_order)
        paintCross(painter, handleCentre(m_bands[size_t(index)]), m_bands[size_t(index)].color);
    if (!isPeak(m_selected))
        return;
    // The bandwidth marker: a bar with two diagonals across it.
    const tcBand& band = m_bands[size_t(m_selected)];
    const int x = columnOf(band.frequency);
    const int y = bandwidthRow(band);
    painter.setPen(QColor::fromRgba(band.color));
    painter.drawLine(x - HANDLE_REACH, y, x + HANDLE_REACH, y);
    painter.drawLine(x - HANDLE_REACH, y - HANDLE_REACH, x + HANDLE_REACH, y + HANDLE_REACH);
    painter.drawLine(x - HANDLE_REACH, y + HANDLE_REACH, x + HANDLE_REACH, y - HANDLE_REACH);
}

int tcPEQDragger::onPress(int x, int y)
{
    tcGuiGraphDragger::onPress(x, y);
    if (!editable())
        return 0;
    const QPoint at(x, y);
    m_dragAt = at;
    // The selected band's handle wins over others that overlap it. Next comes the bandwidth
    // handle, then the first band in index order whose handle contains the point, which also gets
    // selected. A press on none of them leaves DRAG_NONE, so the drag does nothing.
    if (m_selected != NO_BAND && m_bands[size_t(m_selected)].handle.contains(at)) {
        m_dragMode = DRAG_MOVE;
    } else if (m_bandwidthHandle.contains(at)) {
        m_dragMode = DRAG_BANDWIDTH;
    } else {
        m_dragMode = DRAG_NONE;
        for (int band = 0; band < BANDS; ++band) {
            if (m_bands[size_t(band)].handle.contains(at)) {
                selectBand(band);
                m_dragMode = DRAG_MOVE;
                break;
            }
        }
    }
    return 0;
}

int tcPEQDragger::onRelease(int, int)
{
    // While not editable the drag mode is left as it stands.
    if (editable())
        m_dragMode = DRAG_NONE;
    return 0;
}

int tcPEQDragger::onRightPress(int x, int y)
{
    if (!editable())
        return 0;
    tcGuiGraphDragger::onRightPress(x, y);
    QPoint at(x, y);
    if (const tcGuiApGraph* shown = graph()) {
        // The press point is relative to the plot. It is moved by the plot's corner, then into the
        // bench's host, then to screen coordinates for the popup.
        at += shown->plotRect().topLeft();
        if (shown->bench())
            at = shown->bench()->toHost(at);
        if (const QWidget* host = shown->parentWidget())
            at = host->mapToGlobal(at);
    }
    m_menu->popup(at);
    return 0;
}

int tcPEQDragger::onDrag(int dx, int dy)
{
    if (!editable() || m_dragMode == DRAG_NONE || m_selected == NO_BAND)
        return 0;
    // Deltas build up from the press point, so m_dragAt tracks the pointer's absolute position
    // within the plot.
    m_dragAt += QPoint(dx, dy);
    tcBand& band = m_bands[size_t(m_selected)];
    return m_dragMode == DRAG_MOVE ? dragMove(band) : dragBandwidth(band, dx, dy);
}

// With a knob the group hands the new values back through the setters; without one the
// band takes the stored parameter's value itself.
int tcPEQDragger::dragMove(tcBand& band)
{
    // Held for the whole move, so the frequency and lift changes fall under one batch.
    const tcRepaintBatch batch(*this);
    const int byFrequency = applyValue(band.ids.frequencyKnob, band.ids.frequencyParam, frequencyAt(m_dragAt.x()));
    if (byFrequency)
        storeBand(m_selected, &tcBand::frequency, parameterValue(band.ids.frequencyParam));
    const int byLift = applyValue(band.ids.liftKnob, band.ids.liftParam, levelAt(m_dragAt.y()));
    if (byLift)
        storeBand(m_selected, &tcBand::lift, parameterValue(band.ids.liftParam));
    // Nonzero if either axis changed anything.
    return byFrequency | byLift;
}

// The larger movement wins: right widens and left narrows, up widens and down narrows.
int tcPEQDragger::dragBandwidth(tcBand& band, int dx, int dy)
{
    if (!isPeak(m_selected))
        return 0;
    const tcParamMap* map = liveMap();
    if (!map)
        return 0;
    // For example, dx 3 and dy -1 gives +3, while dx 1 and dy -4 gives +4. When |dx| equals |dy|,
    // the vertical movement is used.
    const int steps = std::abs(dx) > std::abs(dy) ? dx : -dy;
    // Widened to 64 bits, so a step below zero or above the 32-bit range does not wrap before
    // applyPosition sees it.
    const qint64 position = qint64(map->getPosition(band.ids.bandwidthParam)) + steps;
    const int result = applyPosition(band.ids.bandwidthKnob, band.ids.bandwidthParam, position);
    if (result)
        storeBand(m_selected, &tcBand::bandwidth, parameterValue(band.ids.bandwidthParam));
    return result;
}
