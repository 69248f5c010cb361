#pragma once

#include "gqgui/gui_object.h"
#include "gqgui/list_colors.h"

#include <QFont>

class tcGuiImage;

// A drawn list of text items: the base of the combo and the list box. Holds what both
// take from the skin: the list font, the list colours, the bitmap the scroll thumb is cut
// from (the combo also draws its arrows from it) and a caption placed above the list
// unless the skin places it. GUI thread only.
class tcGuiList : public tcGuiObject
{
public:
    // Caption position when the skin gives none: above the list.
    static constexpr int DEFAULT_CAPTION_Y = -12;

    // Kept as given, so that finishing the load leaves them in place.
    void setCaptionX(int x) override;
    void setCaptionY(int y) override;
    // Both kinds follow the pointer (arrows, rows) and take double-clicks.
    bool acceptsDoubleClick() const override;
    bool wantsHover() const override;

    void setListFont(tcSkinFont* font) { m_listFont = font; }
    void setColors(const tcListColors& colors) { m_colors = colors; }
    void setBitmap(tcGuiImage* bitmap) { m_bitmap = bitmap; }

    tcSkinFont* listFont() const { return m_listFont; }
    // The list font, else the caption's.
    QFont listDrawingFont() const;
    const tcListColors& colors() const { return m_colors; }
    tcGuiImage* bitmap() const { return m_bitmap; }

protected:
    tcGuiList(const QString& id, tcBench* bench, int serial, int kind);

    // For clones: rebinds the copy to the bench and takes that bench's bitmap and list font.
    void rebindList(tcBench* bench);
    // The first step of finishing the load: the caption and the list take "GQGUI_HFONT"
    // when the skin gave them no font.
    void defaultListFonts();
    // The last step, once the bounds are set: the caption goes to the list's left edge and
    // above it where the skin did not place it, and its box is measured there.
    void placeCaption();

    tcGuiImage* m_bitmap = nullptr;
    tcSkinFont* m_listFont = nullptr;
    tcListColors m_colors;

private:
    bool m_captionXGiven = false;
    bool m_captionYGiven = false;
};
