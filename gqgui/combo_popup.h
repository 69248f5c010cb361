#pragma once

#include "gqgui/list_rows.h"

#include <QWidget>

class tcGuiCombo;

// The drop-down list of a DROP combo: a child window of the combo's dialog parent that
// lists the items from the current one on, with a scroll bar when they do not all fit.
// A left press on a row chooses it; a right-button release closes the list. GUI thread only.
class tcComboPopup : public QWidget
{
    Q_OBJECT

public:
    // At least this many rows are shown once a scroll bar is needed.
    static constexpr int MIN_SCROLL_ROWS = 3;

    tcComboPopup(tcGuiCombo* combo, QWidget* parent);

    // Forgets the combo: from then on the list only waits to be deleted.
    void detach() { m_combo = nullptr; }

    int rows() const { return m_rows.rows(); }
    int rowHeight() const { return m_rows.rowHeight(); }
    bool hasScrollBar() const { return m_rows.hasScrollBar(); }
    int scrollBarWidth() const { return m_rows.barWidth(); }
    int firstItem() const { return m_rows.first(); }
    int thumbPosition() const { return m_rows.thumb(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int itemCount() const;
    int rowAt(const QPoint& pos) const;
    bool onScrollBar(const QPoint& pos) const;
    void paintRows(QPainter& painter);
    void choose(int item);

    tcGuiCombo* m_combo;
    tcListRows m_rows;
    int m_hoverRow = -1;
};
