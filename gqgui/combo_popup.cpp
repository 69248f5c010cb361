/*
 * Shows a combo's items as a popup list of rows. The constructor sizes the list from the item
 * count and the combo's drop rows, then scrolls it so the current item comes first. m_rows holds
 * the row layout, the first shown item and any thumb drag. The mouse handlers turn a point into a
 * row or a scroll-bar hit, then choose an item, drag the thumb or move the hover highlight.
 * Handlers that check m_combo do nothing once detach has cleared it.
 */
#include "gqgui/combo_popup.h"

#include "gqgui/gui_combo.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

tcComboPopup::tcComboPopup(tcGuiCombo* combo, QWidget* parent) : QWidget(parent), m_combo(combo)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    const int count = int(combo->items().size());
    // Never fewer than one row, never blank rows below the last item.
    const int wanted = std::max(combo->dropRows(), 1);
    // With 10 items and 2 drop rows there are 3 rows, because a scroll bar needs MIN_SCROLL_ROWS.
    // With 2 items and 5 drop rows there are 2 rows. With no items there is still 1 row.
    const int rows = count > wanted ? std::max(wanted, MIN_SCROLL_ROWS) : std::max(count, 1);
    // Kept at one pixel or more, because rowAt divides by it.
    const int rowHeight = std::max(combo->height(), 1);
    // The scroll bar takes the combo's arrow width when that is positive, and
    // LIST_SCROLL_BAR_WIDTH otherwise.
    m_rows.setLayout(rows, rowHeight, combo->arrowWidth() > 0 ? combo->arrowWidth() : LIST_SCROLL_BAR_WIDTH);
    m_rows.fit(count);
    // The current item heads the list, as far as the list can still be filled.
    m_rows.scrollTo(combo->index(), count - rows);
    resize(combo->width(), rows * rowHeight);
}

void tcComboPopup::paintEvent(QPaintEvent*)
{
    if (!m_combo)
        return;
    QPainter painter(this);
    paintRows(painter);
    // As in the list box, the thumb is cut from the combo's arrow bitmap.
    if (m_rows.hasScrollBar())
        m_rows.paintScrollBar(painter, QRect(width() - m_rows.barWidth(), 0, m_rows.barWidth(), height()),
                              m_combo->bitmap(), m_combo->colors());
}

void tcComboPopup::paintRows(QPainter& painter)
{
    // Row text stops where the scroll bar begins.
    const int textWidth = width() - (m_rows.hasScrollBar() ? m_rows.barWidth() : 0);
    const int rowHeight = m_rows.rowHeight();
    painter.setFont(m_combo->listDrawingFont());
    for (int row = 0; row < m_rows.rows(); ++row) {
        const int item = m_rows.first() + row;
        // The current item stays drawn as selected even while it is the hovered row.
        const tcListRows::Look look = item == m_combo->index() ? tcListRows::LOOK_SELECTED
                                      : row == m_hoverRow      ? tcListRows::LOOK_HILITE
                                                               : tcListRows::LOOK_PLAIN;
        // QList::value gives an empty item past the end, which covers the one row shown when the
        // combo has no items.
        tcListRows::paintRow(painter, QRect(0, row * rowHeight, textWidth, rowHeight), m_combo->items().value(item),
                             look, m_combo->colors());
    }
}

void tcComboPopup::mousePressEvent(QMouseEvent* event)
{
    if (!m_combo || event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    // A press on the bar only starts a drag and never chooses a row.
    if (onScrollBar(pos)) {
        m_rows.startDrag(pos.y());
        return;
    }
    const int row = rowAt(pos);
    // rowAt gives -1 outside the popup and for a row below the last item, so such presses do
    // nothing.
    if (row >= 0)
        choose(m_rows.first() + row);
}

void tcComboPopup::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_combo)
        return;
    const QPoint pos = event->position().toPoint();
    // The limit passed is the largest first item. While dragTo reports true, the list is repainted
    // and the hover row is left as it was.
    if (m_rows.dragTo(pos.y(), itemCount() - m_rows.rows())) {
        update();
        return;
    }
    // Over the scroll bar no row is hovered.
    const int row = onScrollBar(pos) ? -1 : rowAt(pos);
    if (row != m_hoverRow) {
        m_hoverRow = row;
        update();
    }
}

void tcComboPopup::mouseReleaseEvent(QMouseEvent* event)
{
    // A drag ends only on a left release, and only a right release closes the list.
    if (event->button() == Qt::LeftButton)
        m_rows.stopDrag();
    else if (event->button() == Qt::RightButton)
        close();
}

void tcComboPopup::leaveEvent(QEvent*)
{
    if (m_hoverRow != -1) {
        m_hoverRow = -1;
        update();
    }
}

int tcComboPopup::itemCount() const
{
    return m_combo ? int(m_combo->items().size()) : 0;
}

int tcComboPopup::rowAt(const QPoint& pos) const
{
    if (!rect().contains(pos))
        return -1;
    // With rows 20 pixels high, y 45 falls in row 2.
    const int row = pos.y() / m_rows.rowHeight();
    // Rejects a row past the last item, such as the single empty row of an empty combo.
    return row < m_rows.rows() && m_rows.first() + row < itemCount() ? row : -1;
}

bool tcComboPopup::onScrollBar(const QPoint& pos) const
{
    return m_rows.hasScrollBar() && rect().contains(pos) && pos.x() >= width() - m_rows.barWidth();
}

void tcComboPopup::choose(int item)
{
    // Kept in a local so the call after close reads nothing from this popup, which
    // WA_DeleteOnClose marks for deletion when it closes.
    tcGuiCombo* combo = m_combo;
    // Closed first: choosing may make the combo close or hide its drop-down.
    close();
    combo->setIndex(item, true);
}
