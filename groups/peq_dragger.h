#pragma once

#include "groups/curve_dragger.h"

#include <QPolygon>
#include <QRect>

#include <array>
#include <memory>
#include <vector>

class QAction;
class QMenu;

// The knobs and parameters of one EQ band; a shelf has no bandwidth (0).
struct tcEqBandIds
{
    int frequencyKnob;
    int bandwidthKnob;
    int liftKnob;
    quint16 frequencyParam;
    quint16 bandwidthParam;
    quint16 liftParam;
};

// The parametric EQ's curves on the main graph: two peaking bands and the low and high
// shelves, each with its own curve and handle, their sum filled beneath, the selected
// band drawn last and, for a peak, with a bandwidth handle. Dragging a handle turns the
// band's knobs through the EQ group; the right button picks the selected band from a menu.
// Owned by the EQ group. GUI thread only.
class tcPEQDragger : public tcCurveDragger
{
    Q_OBJECT

public:
    static constexpr int BANDS = 4;
    static constexpr int PEAKS = 2;
    // Band indexes: the peaks first, then the shelves.
    static constexpr int LOW_SHELF = 2;
    static constexpr int HIGH_SHELF = 3;
    // No band selected (as made).
    static constexpr int NO_BAND = -1;
    // Drag modes.
    enum DragMode { DRAG_NONE = 0, DRAG_MOVE = 1, DRAG_BANDWIDTH = 2 };

    // ids in band order: peak 0, peak 1, low shelf, high shelf.
    tcPEQDragger(tcGuiApGraph* graph, tcControlGroup& group, tcGraphAxis& scale,
                 const std::array<tcEqBandIds, BANDS>& ids);
    ~tcPEQDragger() override;

    // Peak band 0 or 1; other bands are ignored.
    void setPeakFrequency(int band, float hz);
    void setPeakBandwidth(int band, float octaves);
    void setPeakLift(int band, float dB);
    // Shelf 0 (low) or 1 (high); others are ignored.
    void setShelfFrequency(int shelf, float hz);
    void setShelfLift(int shelf, float dB);
    // "EQ In": the sum follows the bands only while enabled.
    void setEnabled(bool on);
    // Selects band 0..3: drawn last, its handle tested first, its menu entry ticked.
    void selectBand(int band);

    void paintFill(QPainter& painter) override;
    void paintCurves(QPainter& painter) override;
    void paintHandles(QPainter& painter) override;
    int onPress(int x, int y) override;
    int onRelease(int x, int y) override;
    int onRightPress(int x, int y) override;
    int onDrag(int dx, int dy) override;

    int selectedBand() const { return m_selected; }
    // Band indexes in drawing order, the selected one last.
    const std::array<int, BANDS>& drawingOrder() const { return m_order; }
    int dragMode() const { return m_dragMode; }
    bool enabled() const { return m_enabled; }
    float frequency(int band) const;
    float bandwidth(int band) const;
    float lift(int band) const;
    QRect handle(int band) const;
    // Empty unless a peak band is selected.
    QRect bandwidthHandle() const { return m_bandwidthHandle; }
    // Curves in dB per plot column, after the last paint layer.
    std::span<const float> curve(int band) const;
    std::span<const float> sum() const { return m_sum; }
    // The right-button menu with "PEQ 1", "PEQ 2", "Lo Shelf", "Hi Shelf".
    QMenu& menu() const { return *m_menu; }

public slots:
    void slot_select_eq1();
    void slot_select_eq2();
    void slot_select_eq3();
    void slot_select_eq4();

protected:
    void resizeCurves(int points) override;
    void computeCurves() override;
    void placeHandles() override;
    void listHandleMarks(std::vector<QRect>& marks) const override;

private:
    struct tcBand
    {
        tcEqBandIds ids;
        float frequency = 1000.0f;
        float bandwidth = 1.0f;
        float lift = 0.0f;
        QRgb color = 0xFFFFFFFF;
        QRect handle;
        std::vector<float> curve;
        std::vector<int> rows;
        QPolygon stroke;
        // The curve's values and stroke wait for recomputing: only a band that changed is
        // computed again.
        bool stale = true;
    };

    static bool isPeak(int band) { return band >= 0 && band < PEAKS; }
    // Stores a value of the band; a change marks its curve stale.
    void storeBand(int band, float tcBand::*field, float value);
    // The band's curve at every column.
    void computeBand(tcBand& band, int index);
    QPoint handleCentre(const tcBand& band) const;
    // The row of the bandwidth marker: 2 dB below the lift, or above it for a cut.
    int bandwidthRow(const tcBand& band) const;
    void makeMenu();
    int dragMove(tcBand& band);
    int dragBandwidth(tcBand& band, int dx, int dy);

    std::array<tcBand, BANDS> m_bands;
    std::array<int, BANDS> m_order{0, 1, 2, 3};
    int m_selected = NO_BAND;
    bool m_enabled = false;
    int m_dragMode = DRAG_NONE;
    QPoint m_dragAt;
    QRect m_bandwidthHandle;
    QRgb m_fillColor;
    std::vector<float> m_sum;
    std::vector<int> m_sumRows;
    std::unique_ptr<QMenu> m_menu;
    std::array<QAction*, BANDS> m_actions{};
};
