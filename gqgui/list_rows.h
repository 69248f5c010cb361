#pragma once

#include "gqgui/list_colors.h"

#include <QRect>
#include <QString>

#include <algorithm>

class QPainter;
class tcGuiImage;

// The rows a list box or a combo's drop-down shows of its items: how many fit and how
// high each is, which item heads them and the scroll bar whose thumb moves them. It
// paints the rows and the bar; which rows are selected and where the pointer is stay with
// the owner, which also knows where the rows are. GUI thread only.
class tcListRows
{
public:
    // How a row is drawn.
    enum Look { LOOK_PLAIN, LOOK_HILITE, LOOK_SELECTED };

    // rows rows of rowHeight pixels, beside a scroll bar barWidth wide.
    void setLayout(int rows, int rowHeight, int barWidth);
    // The scroll bar is needed when the count of items is more than the rows.
    void fit(int count) { m_scrollBar = count > m_rows; }
    // The item at the top becomes first, held within 0..lastFirst; the thumb follows.
    void scrollTo(int first, int lastFirst);
    // A press on the scroll bar at y starts dragging its thumb.
    void startDrag(int y);
    void stopDrag() { m_dragging = false; }
    // Moves the dragged thumb with the pointer to y and the rows with the thumb, lastFirst
    // at the end of its travel; false when no thumb is dragged or it cannot travel.
    bool dragTo(int y, int lastFirst);

    // Paints a row: its background and its text, indented, in the colours of its look.
    static void paintRow(QPainter& painter, const QRect& rect, const QString& text, Look look,
                         const tcListColors& colors);
    // Paints the rail and the thumb on it: one row high, cut from the bitmap's first
    // section, or filled in the list's text colour when there is no bitmap.
    void paintScrollBar(QPainter& painter, const QRect& rail, const tcGuiImage* bitmap,
                        const tcListColors& colors) const;

    int rows() const { return m_rows; }
    int rowHeight() const { return m_rowHeight; }
    int barWidth() const { return m_barWidth; }
    bool hasScrollBar() const { return m_scrollBar; }
    int first() const { return m_first; }
    int thumb() const { return m_thumb; }
    // Distance the thumb can travel: the rows but one.
    int travel() const { return std::max(m_rows - 1, 0) * m_rowHeight; }

private:
    int m_rows = 0;
    int m_rowHeight = 1;
    int m_barWidth = LIST_SCROLL_BAR_WIDTH;
    bool m_scrollBar = false;
    int m_first = 0;
    int m_thumb = 0;
    bool m_dragging = false;
    int m_dragY = 0;
};
