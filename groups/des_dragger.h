#pragma once

#include "groups/curve_dragger.h"

#include <QPolygon>
#include <QRect>

#include <vector>

// The de-esser's band on the main graph: its curve, the filled sum while the de-esser is
// in, a handle at its frequency, and while the graph shows gain reduction the band again,
// lowered by the de-esser's activity from the meter stream. Dragging the handle sideways
// turns the frequency knob and a double click on it switches "De-Esser In", both through
// the de-esser group. Owned by the de-esser group. GUI thread only.
class tcDESDragger : public tcCurveDragger
{
    Q_OBJECT

public:
    // Activity of a de-esser at rest: no reduction.
    static constexpr int NO_ACTIVITY = 255;

    // boostCut: the -15..+15 dB scale the band is drawn on; depth: the -30..0 dB scale of
    // the activity. Both are the group's and outlive the dragger.
    tcDESDragger(tcGuiApGraph* graph, tcControlGroup& group, tcGraphAxis& boostCut, tcGraphAxis& depth,
                 int enableBox, int frequencyKnob, quint16 enableParam, quint16 frequencyParam);

    void setFrequency(float hz);
    // "De-Esser In": the sum follows the band only while enabled.
    void setEnabled(bool on);
    // The de-esser meter byte, 0..255 (255 no reduction, 4 steps a dB; others clamped).
    // True when it changed.
    bool setActivity(int activity);

    void setPlotSize(int width, int height) override;
    void paintFill(QPainter& painter) override;
    void paintCurves(QPainter& painter) override;
    void paintHandles(QPainter& painter) override;
    // Drawn whatever the curve editing: the band's top at the activity's reduction.
    void paintReduction(QPainter& painter) override;
    int onPress(int x, int y) override;
    int onRelease(int x, int y) override;
    int onDoubleClick(int x, int y) override;
    int onDrag(int dx, int dy) override;

    float frequency() const { return m_frequency; }
    bool enabled() const { return m_enabled; }
    int activity() const { return m_activity; }
    bool grabbed() const { return m_grabbed; }
    QRect handle() const { return m_handle; }
    // The rows the reduction overlay moves the band by: from +3 dB on the boost/cut scale
    // to the activity's reduction on the depth scale.
    int reductionShift() const;

protected:
    void resizeCurves(int points) override;
    void computeCurves() override;
    void placeHandles() override;
    void listHandleMarks(std::vector<QRect>& marks) const override;

private:
    QPoint handleCentre() const;

    float m_frequency = 4000.0f;
    bool m_enabled = false;
    int m_activity = NO_ACTIVITY;
    QRect m_handle;
    bool m_grabbed = false;
    QPoint m_dragAt;
    tcGraphAxis& m_depth;
    int m_enableBox;
    int m_frequencyKnob;
    quint16 m_enableParam;
    quint16 m_frequencyParam;
    QRgb m_color;
    QRgb m_fillColor;
    std::vector<float> m_band;
    std::vector<float> m_sum;
    std::vector<int> m_bandRows;
    std::vector<int> m_sumRows;
    QPolygon m_bandStroke;
};
