#pragma once

#include "gqgui/graph_dragger.h"

#include <QPolygon>
#include <QRect>
#include <QRgb>

#include <span>
#include <utility>
#include <vector>

class tcControlGroup;
class tcGraphAxis;

// What the three response-curve draggers of the processing groups share: the frequency of
// every plot column, the conversions through the graph's frequency scale and the group's dB
// scale, the dirty flag of the curves, the way a dragged value reaches the unit (through
// the group's knob) and the strokes they paint with. GUI thread only.
class tcCurveDragger : public tcGuiGraphDragger
{
    Q_OBJECT

public:
    // Half the side of a handle, and of the cross drawn on it.
    static constexpr int HANDLE_REACH = 4;

    // The graph and the group are borrowed and outlive the dragger; scale is the group's
    // vertical dB scale, which the dragger keeps at the plot's height.
    tcCurveDragger(tcGuiApGraph* graph, tcControlGroup& group, tcGraphAxis& scale);

    // Keeps the scale at the new height, takes a new frequency for each column and
    // recomputes every curve when the size changed, else the curves and handles.
    void setPlotSize(int width, int height) override;
    // Nothing in local mode, else the press position is kept.
    int onRightPress(int x, int y) override;

    bool isDirty() const { return m_dirty; }
    // Brings the curves up to date and repaints the part of the graph where they or the
    // handles changed: one rectangle over the changed columns and the rows their old and
    // new strokes reach. The whole graph while it shows other curves or none.
    void repaintChanges();
    // The frequency of each plot column.
    std::span<const float> frequencies() const { return m_frequencies; }

protected:
    // Sizes the curve buffers for that many points.
    virtual void resizeCurves(int points) = 0;
    // Fills the curve buffers and their pixel rows from the state.
    virtual void computeCurves() = 0;
    // Places the handle rectangles from the state.
    virtual void placeHandles() = 0;
    // Appends a rectangle for each mark paintHandles draws with the current state (plot
    // coordinates), always in the same order.
    virtual void listHandleMarks(std::vector<QRect>& marks) const = 0;

    // Holds repaintChanges back while it lives and makes one repaint at its end, when one
    // was asked for: a drag that turns two knobs computes the curves once.
    class tcRepaintBatch
    {
    public:
        explicit tcRepaintBatch(tcCurveDragger& dragger);
        ~tcRepaintBatch();
        tcRepaintBatch(const tcRepaintBatch&) = delete;
        tcRepaintBatch& operator=(const tcRepaintBatch&) = delete;

    private:
        tcCurveDragger& m_dragger;
    };

    // Sizes the buffers for the plot and computes the curves and handles; the subclass's
    // constructor calls it once its state is set.
    void startCurves();
    // Marks the curves for recomputing and places the handles again.
    void changed();
    // Stores a value of the state; a change calls changed(). True when it changed.
    bool store(float& field, float value);
    bool store(bool& field, bool value);
    // Recomputes the curves when they are dirty; every paint layer calls it first. Clears
    // the upper vector registers either way, for the arithmetic of the curves and their
    // drawing.
    void ensureCurves();
    // paintHandles calls it first: the handles on the screen are now those of the state.
    void noteHandlesDrawn();

    tcControlGroup& group() const { return m_group; }
    tcGraphAxis& scale() const { return m_scale; }
    // True while the graph shows curve editing (mode bit 1).
    bool curvesShown() const;
    // True while the unit is in local mode ("IS_LOCAL").
    static bool unitIsLocal();
    // Curves shown and the unit not in local mode: the handles take the mouse.
    bool editable() const { return curvesShown() && !unitIsLocal(); }

    // Plot column of a frequency and the frequency at a column (the graph's scale).
    int columnOf(float hz) const;
    float frequencyAt(int x) const;
    // Plot row of a dB value on the group's scale, and the value at a row.
    int rowOf(float dB) const { return rowOn(m_scale, dB); }
    float levelAt(int y) const;
    static int rowOn(const tcGraphAxis& scale, float dB);
    // The 8 x 8 handle centred on a point.
    static QRect handleAround(const QPoint& centre);
    // The pixels of a cross (or any mark of the same reach) drawn on a point.
    static QRect crossAround(const QPoint& centre);

    // Applies a value to a parameter the way a knob would: the value's table position
    // (or, for the bandwidth drag, a position) clamped to the parameter's bounds goes
    // through the group's setKnob on the knob; with knob ID 0 it is stored with TO_UNIT
    // here and DRAG_REDRAW_CURVES is returned, else 0. Nothing without a live map.
    int applyValue(int knobId, quint16 param, float value);
    int applyPosition(int knobId, quint16 param, qint64 position);
    // The parameter's float value in the live map (0 without one).
    static float parameterValue(quint16 param);

    // Fills rows with the row of values[i] + offset for each column i (rows keeps the
    // values' size), noting for repaintChanges the pixels the changed rows touch.
    void toRows(std::span<const float> values, std::vector<int>& rows, float offset = 0.0f);
    // For a layer that repeats the curves elsewhere: repaintChanges repaints the changed
    // columns from top to bottom.
    void setRepaintsWholeColumns(bool on) { m_wholeColumns = on; }
    // Fills stroke with the curve through those rows as a polyline through the columns where
    // it bends: a point midway between two equal steps lies on their line and draws no
    // other pixels.
    static void toStroke(std::span<const int> rows, QPolygon& stroke);

    // The skin's colour of that name, or the fallback when the skin lacks it.
    QRgb skinColor(const char* name, QRgb fallback) const;

    // Strokes: a column per point from baseRow to the curve, both rows included (columns of
    // equal height side by side fill one rectangle); a curve joined point to point; a +-4
    // pixel cross. Each layer clips to the plot first, since the graph's clip is its whole
    // rectangle and its gutters carry the labels.
    void paintFillColumns(QPainter& painter, std::span<const int> rows, int baseRow, QRgb color) const;
    void paintCurve(QPainter& painter, const QPolygon& curve, QRgb color) const;
    void paintCross(QPainter& painter, const QPoint& centre, QRgb color) const;
    void clipToPlot(QPainter& painter) const;
    // The plot's pixels, its right and bottom edges included, in plot coordinates.
    QRect plotArea() const;
    // The first and last column the painter's clip lets through (all without a clip): a
    // repaint of some columns draws the fill and the curves over those alone.
    static std::pair<int, int> paintedColumns(const QPainter& painter);

private:
    // The bounding rectangle of the handle marks that moved since the screen showed them.
    QRect movedMarks();
    // Adds the pixels of a curve whose rows changed over [first, last] to the changes.
    void noteChangedColumns(std::span<const int> oldRows, int first, int last);

    tcControlGroup& m_group;
    tcGraphAxis& m_scale;
    // The pixels of the curves that changed since repaintChanges last repainted them, the
    // handle marks the screen shows and room for the current ones, and room for new rows.
    QRect m_changed;
    bool m_wholeColumns = false;
    std::vector<QRect> m_marksShown;
    std::vector<QRect> m_marksNow;
    bool m_repaintsHeld = false;
    bool m_repaintWanted = false;
    std::vector<int> m_newRows;
    std::vector<float> m_frequencies;
    bool m_dirty = true;
};
