/*
 * Shared base for list controls. It remembers which caption coordinates the skin set, so that
 * placeCaption defaults only the others. It resolves the list font, falling back to the caption
 * font, and moves the bitmap and list font to another bench for clones.
 */
#include "gqgui/gui_list.h"

#include "gqgui/bench.h"
#include "gqgui/gui_image.h"
#include "gqgui/skin_font.h"

namespace {
constexpr const char* LIST_FONT = "GQGUI_HFONT";
}

tcGuiList::tcGuiList(const QString& id, tcBench* bench, int serial, int kind)
    : tcGuiObject(id, bench, serial, kind)
{
}

void tcGuiList::setCaptionX(int x)
{
    m_captionX = x;
    m_captionXGiven = true;
}

void tcGuiList::setCaptionY(int y)
{
    m_captionY = y;
    m_captionYGiven = true;
}

bool tcGuiList::acceptsDoubleClick() const
{
    return true;
}

bool tcGuiList::wantsHover() const
{
    return true;
}

QFont tcGuiList::listDrawingFont() const
{
    return m_listFont ? m_listFont->font() : captionDrawingFont();
}

void tcGuiList::rebindList(tcBench* bench)
{
    rebind(bench);
    m_bitmap = tcGuiImage::counterpart(m_bitmap, bench);
    if (m_listFont)
        m_listFont = bench ? bench->fontByName(m_listFont->name().text()) : nullptr;
}

void tcGuiList::defaultListFonts()
{
    defaultCaptionFont(LIST_FONT);
    if (!m_listFont && m_bench)
        m_listFont = m_bench->fontByName(QString::fromLatin1(LIST_FONT));
}

void tcGuiList::placeCaption()
{
    // Unset coordinates give the left edge and DEFAULT_CAPTION_Y, 12 pixels above the list.
    if (!m_captionXGiven)
        m_captionX = 0;
    if (!m_captionYGiven)
        m_captionY = DEFAULT_CAPTION_Y;
    // Measured with the alignment the caption is drawn with, after its anchor is final.
    updateCaptionBounds(m_captionAlign);
}
