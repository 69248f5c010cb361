#pragma once

#include "groups/curve_dragger.h"

#include <QPolygon>
#include <QRect>

#include <vector>

// The input filter's curves on the main graph: the high-pass and low-pass sections with a
// handle each and their sum filled beneath while the filter is in. Dragging a handle
// sideways turns the filter's frequency knob through the input group. Owned by the input
// group. GUI thread only.
class tcFILDragger : public tcCurveDragger
{
    Q_OBJECT

public:
    // Drag modes.
    enum DragMode { DRAG_NONE = 0, DRAG_HPF = 1, DRAG_LPF = 2 };

    tcFILDragger(tcGuiApGraph* graph, tcControlGroup& group, tcGraphAxis& scale, int lpfKnob, int hpfKnob,
                 quint16 lpfParam, quint16 hpfParam);

    void setHpfFrequency(float hz);
    void setLpfFrequency(float hz);
    // "Filter In": the sum follows the sections only while enabled.
    void setEnabled(bool on);

    void paintFill(QPainter& painter) override;
    void paintCurves(QPainter& painter) override;
    void paintHandles(QPainter& painter) override;
    int onPress(int x, int y) override;
    int onRelease(int x, int y) override;
    int onDrag(int dx, int dy) override;

    float hpfFrequency() const { return m_hpf; }
    float lpfFrequency() const { return m_lpf; }
    bool enabled() const { return m_enabled; }
    int dragMode() const { return m_dragMode; }
    QRect hpfHandle() const { return m_hpfHandle; }
    QRect lpfHandle() const { return m_lpfHandle; }

protected:
    void resizeCurves(int points) override;
    void computeCurves() override;
    void placeHandles() override;
    void listHandleMarks(std::vector<QRect>& marks) const override;

private:
    QPoint hpfCentre() const;
    QPoint lpfCentre() const;

    float m_hpf = 80.0f;
    float m_lpf = 4000.0f;
    bool m_enabled = false;
    QRect m_hpfHandle;
    QRect m_lpfHandle;
    int m_dragMode = DRAG_NONE;
    QPoint m_dragAt;
    int m_lpfKnob;
    int m_hpfKnob;
    quint16 m_lpfParam;
    quint16 m_hpfParam;
    QRgb m_hpfColor;
    QRgb m_lpfColor;
    QRgb m_fillColor;
    std::vector<float> m_hpfCurve;
    std::vector<float> m_lpfCurve;
    std::vector<float> m_sum;
    std::vector<int> m_hpfRows;
    std::vector<int> m_lpfRows;
    std::vector<int> m_sumRows;
    QPolygon m_hpfStroke;
    QPolygon m_lpfStroke;
};
