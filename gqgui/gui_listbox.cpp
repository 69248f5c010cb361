/*
 * Keeps a copy of the rows and their selection and draws the visible window of them, while
 * tcListRows holds the scroll position, the row layout and the thumb drag. finishLoading sizes
 * that window from the list font's spacing. Presses on the scroll bar drag the thumb, hover tracks
 * the row under the pointer, and double clicks go through select, which reports changes to the
 * callback for the list's type. In a SINGLE list the selection is m_current alone, and the items'
 * own flags are read only by setItems; a MULTI list uses the flags and leaves m_current as
 * setItems set it.
 */
#include "gqgui/gui_listbox.h"

#include "gqgui/gui_image.h"
#include "gqgui/skin_font.h"

#include <QPainter>

#include <algorithm>
#include <iterator>

namespace {
constexpr const char* LISTBOX_TYPE_NAMES[] = {"SINGLE", "MULTI"};
static_assert(std::size(LISTBOX_TYPE_NAMES) == tcGuiListbox::TYPE_COUNT);
}

tcGuiListbox::tcGuiListbox(const QString& id, tcBench* bench, int serial)
    : tcGuiList(id, bench, serial, GUI_KIND_LISTBOX)
{
    m_width = 50;
    m_height = 20;
}

std::unique_ptr<tcGuiObject> tcGuiListbox::clone(tcBench* bench) const
{
    auto copy = std::make_unique<tcGuiListbox>(*this);
    copy->rebindList(bench);
    // The copy keeps the rows and selection but starts with no hovered row, no thumb drag and no
    // callbacks.
    copy->m_hovered = -1;
    copy->m_rows.stopDrag();
    copy->m_single = nullptr;
    copy->m_multi = nullptr;
    return copy;
}

void tcGuiListbox::finishLoading()
{
    defaultListFonts();
    int barWidth = m_rows.barWidth();
    if (m_bitmap) {
        m_bitmap->finishLoading();
        // The scroll bar is as wide as one bitmap section, and at least 1 pixel wide.
        barWidth = std::max(m_bitmap->sectionWidth(), 1);
    }
    // A font without spacing would make every row zero high.
    const int rowHeight = std::max(m_listFont ? m_listFont->space() : 0, 1);
    // Whole rows only: a height of 100 with font spacing 14 gives 7 rows. The text takes the width
    // left of the bar.
    m_rows.setLayout(m_height / rowHeight, rowHeight, barWidth);
    m_textWidth = m_width - barWidth;
    setBoundsFromGeometry();
    placeCaption();
    // Fitted to the item count only after setLayout has set the row count.
    m_rows.fit(itemCount());
    m_loaded = true;
}

bool tcGuiListbox::mousePress(int x, int y)
{
    // Refuses the press when any input flag is set or the point is off the scroll bar.
    if (m_inputFlags != 0 || !onScrollBar(x, y))
        return false;
    m_rows.startDrag(y);
    return true;
}

void tcGuiListbox::mouseRelease(int x, int y)
{
    // The drag ends before the base class sees the release.
    m_rows.stopDrag();
    tcGuiObject::mouseRelease(x, y);
}

void tcGuiListbox::mouseDrag(int, int y, int)
{
    // lastTopRow bounds the drag, and a repaint follows only when dragTo reports a change.
    if (m_rows.dragTo(y, lastTopRow()))
        update();
}

void tcGuiListbox::mouseHover(int x, int y, int)
{
    const int row = rowAt(x, y);
    if (row != m_hovered) {
        m_hovered = row;
        update();
    }
}

void tcGuiListbox::doubleClick(int x, int y)
{
    if (m_inputFlags != 0)
        return;
    // The row under the click itself: hover moves are throttled and may lag behind.
    m_hovered = rowAt(x, y);
    if (m_hovered < 0)
        return;
    // A SINGLE list only selects on double click, so it never clears its current row this way; a
    // MULTI list toggles the row.
    if (m_type == TYPE_SINGLE)
        select(m_hovered, true, true);
    else
        select(m_hovered, !m_items[size_t(m_hovered)].selected, true);
}

void tcGuiListbox::paint(QPainter& painter)
{
    painter.save();
    painter.setClipRect(m_bounds, Qt::IntersectClip);
    painter.fillRect(m_bounds, QColor::fromRgba(m_colors.bg));
    // A disabled look shows the background and scroll bar but no rows.
    if (!isDisabledLook())
        paintRows(painter);
    if (m_rows.hasScrollBar())
        m_rows.paintScrollBar(painter, QRect(m_x + m_textWidth, m_y, m_rows.barWidth(), m_height), m_bitmap, m_colors);
    painter.restore();
    drawCaption(painter, m_captionAlign, 0);
}

void tcGuiListbox::paintRows(QPainter& painter)
{
    painter.setFont(listDrawingFont());
    const int rowHeight = m_rows.rowHeight();
    for (int row = 0; row < m_rows.rows() && m_rows.first() + row < itemCount(); ++row) {
        const int item = m_rows.first() + row;
        // A selected row takes the selected look even when it is also hovered.
        const tcListRows::Look look = isSelected(item) ? tcListRows::LOOK_SELECTED
                                      : item == m_hovered ? tcListRows::LOOK_HILITE
                                                          : tcListRows::LOOK_PLAIN;
        const QRect rect(m_x, m_y + row * rowHeight, m_textWidth, rowHeight);
        tcListRows::paintRow(painter, rect, m_items[size_t(item)].text, look, m_colors);
    }
}

int tcGuiListbox::typeFromName(const QString& name)
{
    for (int type = 0; type < TYPE_COUNT; ++type) {
        if (name == QLatin1String(LISTBOX_TYPE_NAMES[type]))
            return type;
    }
    return -1;
}

void tcGuiListbox::setItems(const std::vector<Item>& items)
{
    m_items = items;
    m_current = -1;
    // The last selected item wins: with items 1 and 4 selected, 4 becomes current.
    for (int row = 0; row < itemCount(); ++row) {
        if (m_items[size_t(row)].selected)
            m_current = row;
    }
    m_hovered = -1;
    // Scrolls back to the top before fit sees the new count.
    m_rows.scrollTo(0, lastTopRow());
    m_rows.fit(itemCount());
    if (m_visible)
        update();
}

void tcGuiListbox::select(int row, bool state, bool notify)
{
    if (row < 0 || row >= itemCount())
        return;
    bool changed = false;
    if (m_type == TYPE_SINGLE) {
        // Deselecting a row that is not current keeps the current row; deselecting the current row
        // makes it -1.
        const int current = state ? row : (m_current == row ? -1 : m_current);
        changed = current != m_current;
        m_current = current;
        // The callback gets the new current row, and -1 is included.
        if (changed && notify && m_single)
            m_single(m_context, m_parameterId, m_current);
    } else {
        Item& item = m_items[size_t(row)];
        changed = item.selected != state;
        item.selected = state;
        if (changed && notify && m_multi)
            m_multi(m_context, m_parameterId, row, state);
    }
    if (changed && m_visible)
        update();
}

void tcGuiListbox::setTopRow(int row)
{
    m_rows.scrollTo(row, lastTopRow());
    if (m_visible)
        update();
}

void tcGuiListbox::setType(int type)
{
    if (type >= 0 && type < TYPE_COUNT)
        m_type = type;
}

void tcGuiListbox::setCallbacks(SingleFn single, MultiFn multi)
{
    m_single = single;
    m_multi = multi;
}

bool tcGuiListbox::isSelected(int row) const
{
    if (row < 0 || row >= itemCount())
        return false;
    return m_type == TYPE_SINGLE ? row == m_current : m_items[size_t(row)].selected;
}

int tcGuiListbox::rowAt(int x, int y) const
{
    // Returns -1 for points outside, on the scroll bar, or below the last visible row slot.
    if (!hitTest(x, y) || onScrollBar(x, y) || y >= m_y + m_rows.rows() * m_rows.rowHeight())
        return -1;
    // Example: with row height 14, a point 30 pixels below the top and first row 5, the result is
    // row 2 + 5 = 7, if the list has that many items.
    const int row = (y - m_y) / m_rows.rowHeight() + m_rows.first();
    return row < itemCount() ? row : -1;
}

bool tcGuiListbox::onScrollBar(int x, int y) const
{
    // Strictly right of the text area, so the column at m_x + m_textWidth counts as text.
    return m_rows.hasScrollBar() && hitTest(x, y) && x > m_x + m_textWidth;
}

int tcGuiListbox::lastTopRow() const
{
    // 10 items and 7 rows give 3; fewer items than rows give 0.
    return std::max(itemCount() - m_rows.rows(), 0);
}
