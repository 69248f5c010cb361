#pragma once

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRawFont>

#include <bitset>
#include <cstddef>
#include <memory>

class QPainter;
class QRectF;
class QString;

// Draws a short single line of text in one font straight from the font's glyphs, without
// the text layout and shaping engine, which a display that changes its value on every
// drag event would otherwise run each time. It draws only what gives the same pixels as
// QPainter::drawText with Qt::AlignCenter, Qt::TextSingleLine and
// Qt::TextIncludeTrailingSpaces: printable ASCII whose every character has a glyph of the
// font's own face, and no neighbouring pair the shaper kerns or joins (each pair is
// checked once against the shaper and remembered). Anything else is left to drawText.
// GUI thread only.
class tcGlyphText
{
public:
    explicit tcGlyphText(const QFont& font);

    // The one instance of that font, shared by every display that draws with it (so that
    // each pair is checked once for all of them), kept while any of them holds it.
    static std::shared_ptr<tcGlyphText> forFont(const QFont& font);

    const QFont& font() const { return m_font; }
    // Draws the text centred in the rectangle with the painter's pen; false, with nothing
    // drawn, when the text needs the shaping engine.
    bool drawCentred(QPainter& painter, const QRectF& rect, const QString& text);

private:
    // True when the shaper sets the pair (or the one character, second 0) at the plain
    // advances of its glyphs.
    bool plainPair(char16_t first, char16_t second);
    bool plainText(const QString& text);

    // Printable ASCII; a pair is one of those first, then nothing or one of those.
    static constexpr char16_t FIRST_PLAIN = 0x20;
    static constexpr char16_t LAST_PLAIN = 0x7E;
    static constexpr size_t FIRSTS = LAST_PLAIN - FIRST_PLAIN + 1;
    static constexpr size_t SECONDS = FIRSTS + 1;

    QFont m_font;
    QRawFont m_raw;
    qreal m_ascent = 0;
    qreal m_height = 0;
    // Which pairs were checked, and which of those were plain: a fixed 2.3 kB.
    std::bitset<FIRSTS * SECONDS> m_checked;
    std::bitset<FIRSTS * SECONDS> m_plain;
    QList<quint32> m_glyphs;
    QList<QPointF> m_positions;
};
