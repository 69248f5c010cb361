/*
 * Keeps a list's first shown row and its thumb offset in step. scrollTo derives the thumb from the
 * first row, and dragTo derives the first row from the thumb, both scaled by travel() against
 * lastFirst. Painting is separate: paintRow colours one row by its look, and paintScrollBar draws
 * the rail and the thumb at the stored offset.
 */
#include "gqgui/list_rows.h"

#include "gqgui/gui_image.h"

#include <QPainter>

void tcListRows::setLayout(int rows, int rowHeight, int barWidth)
{
    m_rows = rows;
    m_rowHeight = rowHeight;
    m_barWidth = barWidth;
}

void tcListRows::scrollTo(int first, int lastFirst)
{
    // When lastFirst is 0 or less, first is held at 0. Example: 5 rows 10 high give a travel of
    // 40, so first 3 of lastFirst 6 puts the thumb at 3*40/6 = 20.
    m_first = std::clamp(first, 0, std::max(lastFirst, 0));
    m_thumb = lastFirst > 0 ? m_first * travel() / lastFirst : 0;
}

void tcListRows::startDrag(int y)
{
    m_dragging = true;
    m_dragY = y;
}

bool tcListRows::dragTo(int y, int lastFirst)
{
    if (!m_dragging || travel() <= 0)
        return false;
    m_thumb = std::clamp(m_thumb + y - m_dragY, 0, travel());
    m_dragY = y;
    // Integer division rounds down: a thumb at 25 of a travel of 40 with lastFirst 6 gives 150/40
    // = first 3.
    m_first = lastFirst * m_thumb / travel();
    return true;
}

void tcListRows::paintRow(QPainter& painter, const QRect& rect, const QString& text, Look look,
                          const tcListColors& colors)
{
    QRgb fg = colors.fgList;
    QRgb bg = colors.bgList;
    if (look == LOOK_SELECTED) {
        fg = colors.fgSelect;
        bg = colors.bgSelect;
    } else if (look == LOOK_HILITE) {
        fg = colors.fgHilite;
        bg = colors.bgHilite;
    }
    painter.fillRect(rect, QColor::fromRgba(bg));
    painter.setPen(QColor::fromRgba(fg));
    painter.drawText(rect.adjusted(LIST_TEXT_INDENT, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     text);
}

void tcListRows::paintScrollBar(QPainter& painter, const QRect& rail, const tcGuiImage* bitmap,
                                const tcListColors& colors) const
{
    painter.fillRect(rail, QColor::fromRgba(colors.bgRail));
    const int top = rail.top() + m_thumb;
    if (bitmap)
        bitmap->drawSectionPart(painter, rail.left(), top, 0, QRect(0, 0, rail.width(), m_rowHeight));
    else
        painter.fillRect(rail.left(), top, rail.width(), m_rowHeight, QColor::fromRgba(colors.fgList));
}
