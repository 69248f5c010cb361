/*
 * Draws and edits the input filter's high-pass and low-pass responses on the main graph. The
 * setters record the two frequencies and the enable state. computeCurves evaluates both responses
 * at each graph frequency and adds them into the sum only while enabled. It then turns the three
 * buffers into rows and the two sections into strokes. Painting fills the sum against the 0 dB
 * row, then draws the strokes and the handle crosses. A press picks the handle under the mouse, a
 * drag turns that section's knob through applyValue, and a release ends the drag.
 */
#include "groups/fil_dragger.h"

#include "groups/response_curves.h"

#include <QPainter>

namespace {

// Fallbacks for when the skin names no colour; the two sections share one default.
constexpr QRgb SECTION_DEFAULT_COLOR = 0xFFFFFFFF;
constexpr QRgb FILL_DEFAULT_COLOR = 0xFF808080;
// The handles ride above the 0 dB line, apart from each other.
constexpr float HPF_HANDLE_DB = 3.0f;
constexpr float LPF_HANDLE_DB = 2.0f;

} // namespace

// The knob and parameter arguments come LPF before HPF, and the input group passes them in that
// order. The three colours are read from the skin once, here.
tcFILDragger::tcFILDragger(tcGuiApGraph* graph, tcControlGroup& group, tcGraphAxis& scale, int lpfKnob, int hpfKnob,
                           quint16 lpfParam, quint16 hpfParam)
    : tcCurveDragger(graph, group, scale), m_lpfKnob(lpfKnob), m_hpfKnob(hpfKnob), m_lpfParam(lpfParam),
      m_hpfParam(hpfParam), m_hpfColor(skinColor("HPFcolor", SECTION_DEFAULT_COLOR)),
      m_lpfColor(skinColor("LPFcolor", SECTION_DEFAULT_COLOR)),
      m_fillColor(skinColor("PEQSUMcolor", FILL_DEFAULT_COLOR))
{
    // Called from this constructor's body, so any virtual call it makes reaches this class's
    // overrides.
    startCurves();
}

void tcFILDragger::setHpfFrequency(float hz)
{
    store(m_hpf, hz);
}

void tcFILDragger::setLpfFrequency(float hz)
{
    store(m_lpf, hz);
}

void tcFILDragger::setEnabled(bool on)
{
    store(m_enabled, on);
}

// Only the float buffers are sized here. computeCurves writes them by index, so they must hold as
// many points as frequencies() returns.
void tcFILDragger::resizeCurves(int points)
{
    for (std::vector<float>* buffer : {&m_hpfCurve, &m_lpfCurve, &m_sum})
        buffer->assign(size_t(points), 0.0f);
}

void tcFILDragger::computeCurves()
{
    const std::span<const float> hz = frequencies();
    // The loop runs over the frequency span and indexes the buffers with it, so it relies on
    // resizeCurves having used the same point count.
    for (size_t i = 0; i < hz.size(); ++i) {
        m_hpfCurve[i] = highPassResponse(hz[i], m_hpf);
        m_lpfCurve[i] = lowPassResponse(hz[i], m_lpf);
        // Responses in dB add, so HPF -3 dB and LPF -0.5 dB at a point give -3.5 dB. While the
        // filter is out, every sum point is 0 dB.
        m_sum[i] = m_enabled ? m_hpfCurve[i] + m_lpfCurve[i] : 0.0f;
    }
    toRows(m_hpfCurve, m_hpfRows);
    toRows(m_lpfCurve, m_lpfRows);
    toRows(m_sum, m_sumRows);
    // Only the two sections get strokes; the sum is drawn only as fill columns.
    toStroke(m_hpfRows, m_hpfStroke);
    toStroke(m_lpfRows, m_lpfStroke);
}

QPoint tcFILDragger::hpfCentre() const
{
    // The column follows the cutoff and the row stays at HPF_HANDLE_DB, so a handle moves only
    // sideways.
    return QPoint(columnOf(m_hpf), rowOf(HPF_HANDLE_DB));
}

QPoint tcFILDragger::lpfCentre() const
{
    return QPoint(columnOf(m_lpf), rowOf(LPF_HANDLE_DB));
}

void tcFILDragger::placeHandles()
{
    // These rectangles are what onPress hit-tests; the crosses are drawn around the same centres.
    m_hpfHandle = handleAround(hpfCentre());
    m_lpfHandle = handleAround(lpfCentre());
}

void tcFILDragger::listHandleMarks(std::vector<QRect>& marks) const
{
    marks.push_back(crossAround(hpfCentre()));
    marks.push_back(crossAround(lpfCentre()));
}

void tcFILDragger::paintFill(QPainter& painter)
{
    ensureCurves();
    // The fill is skipped while curves are not shown, but paintCurves below draws the sections
    // without this check.
    if (!curvesShown())
        return;
    clipToPlot(painter);
    paintFillColumns(painter, m_sumRows, rowOf(0.0f), m_fillColor);
}

void tcFILDragger::paintCurves(QPainter& painter)
{
    ensureCurves();
    clipToPlot(painter);
    paintCurve(painter, m_hpfStroke, m_hpfColor);
    paintCurve(painter, m_lpfStroke, m_lpfColor);
}

void tcFILDragger::paintHandles(QPainter& painter)
{
    ensureCurves();
    // Noted before the editable check, so it is recorded even when no cross is painted.
    noteHandlesDrawn();
    if (!editable())
        return;
    clipToPlot(painter);
    paintCross(painter, hpfCentre(), m_hpfColor);
    paintCross(painter, lpfCentre(), m_lpfColor);
}

int tcFILDragger::onPress(int x, int y)
{
    tcGuiGraphDragger::onPress(x, y);
    if (!editable())
        return 0;
    m_dragAt = QPoint(x, y);
    // The high-pass handle is tested first, so where the two rectangles overlap, a press takes the
    // high-pass section.
    m_dragMode = m_hpfHandle.contains(m_dragAt) ? DRAG_HPF : m_lpfHandle.contains(m_dragAt) ? DRAG_LPF : DRAG_NONE;
    return 0;
}

int tcFILDragger::onRelease(int, int)
{
    m_dragMode = DRAG_NONE;
    return 0;
}

// Only the frequency follows the mouse; the sections have no level to drag.
int tcFILDragger::onDrag(int dx, int dy)
{
    if (!editable() || m_dragMode == DRAG_NONE)
        return 0;
    // Deltas are added to the press point, so the tracked point follows the mouse from where it
    // went down.
    m_dragAt += QPoint(dx, dy);
    const bool hpf = m_dragMode == DRAG_HPF;
    const quint16 param = hpf ? m_hpfParam : m_lpfParam;
    // The pointer column becomes a frequency. Only when applyValue returns non-zero is the
    // frequency read back from the parameter, so the handle lands on the value the parameter holds
    // rather than on the raw mouse position.
    const int result = applyValue(hpf ? m_hpfKnob : m_lpfKnob, param, frequencyAt(m_dragAt.x()));
    if (result)
        store(hpf ? m_hpf : m_lpf, parameterValue(param));
    return result;
}
