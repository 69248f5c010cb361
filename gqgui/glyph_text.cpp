/*
 * Draws plain ASCII text straight from a QRawFont's glyph indexes and advances. Before drawing,
 * plainText checks every character together with the one after it through plainPair, which lays
 * that pair out once with QTextLayout and compares the shaper's run with the raw glyphs. Each
 * result is kept in the m_checked and m_plain bitsets. forFont keeps one instance per font in a
 * static list of weak pointers, so every display using that font shares the same cache.
 * drawCentred reuses m_glyphs and m_positions from call to call.
 */
#include "gqgui/glyph_text.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

#include <vector>

tcGlyphText::tcGlyphText(const QFont& font) : m_font(font), m_raw(QRawFont::fromFont(font))
{
    const QFontMetricsF metrics(font);
    // The ascent and line height are what drawCentred uses to place the baseline.
    m_ascent = metrics.ascent();
    m_height = metrics.height();
}

std::shared_ptr<tcGlyphText> tcGlyphText::forFont(const QFont& font)
{
    static std::vector<std::weak_ptr<tcGlyphText>> made;
    // Expired entries are removed first, so lock below always yields a live instance.
    std::erase_if(made, [](const std::weak_ptr<tcGlyphText>& entry) { return entry.expired(); });
    for (const std::weak_ptr<tcGlyphText>& entry : made) {
        std::shared_ptr<tcGlyphText> shared = entry.lock();
        // The first instance whose font compares equal under QFont equality is shared.
        if (shared->font() == font)
            return shared;
    }
    auto fresh = std::make_shared<tcGlyphText>(font);
    made.push_back(fresh);
    return fresh;
}

// Laid out the way drawText lays out one centred line: the run's natural width centred,
// the line's ascent and descent centred.
bool tcGlyphText::drawCentred(QPainter& painter, const QRectF& rect, const QString& text)
{
    // This runs before the buffers are touched; an invalid raw font makes every call return false.
    if (!m_raw.isValid() || !plainText(text))
        return false;
    const int count = int(text.size());
    // Empty text draws nothing but still counts as drawn.
    if (count == 0)
        return true;
    m_glyphs.resize(count);
    m_positions.resize(count);
    int found = count;
    // Any character without a glyph in this face leaves found short of count, so the call returns
    // false.
    if (!m_raw.glyphIndexesForChars(text.constData(), count, m_glyphs.data(), &found) || found != count)
        return false;
    // Each advance lands in the x of m_positions, and the loop turns them into running offsets:
    // advances 7, 5 and 7 become x positions 0, 7 and 12, with a width of 19.
    m_raw.advancesForGlyphIndexes(m_glyphs.constData(), m_positions.data(), count);
    qreal width = 0;
    for (QPointF& position : m_positions) {
        const qreal advance = position.x();
        position = QPointF(width, 0);
        width += advance;
    }
    QGlyphRun run;
    run.setRawFont(m_raw);
    run.setRawData(m_glyphs.constData(), m_positions.constData(), count);
    // For a rect at y 0 that is 20 high, a line height of 14 and an ascent of 11, the baseline
    // sits at 3 + 11 = 14.
    painter.drawGlyphRun(QPointF(rect.x() + (rect.width() - width) / 2,
                                 rect.y() + (rect.height() - m_height) / 2 + m_ascent),
                         run);
    return true;
}

bool tcGlyphText::plainText(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Each character is paired with the one after it, and the last is paired with 0: "AB"
        // checks (A, B) and then (B, 0).
        const char16_t next = i + 1 < text.size() ? text[i + 1].unicode() : 0;
        if (!plainPair(text[i].unicode(), next))
            return false;
    }
    return true;
}

// The shaper's own run for the pair must be one run of this face with the same glyphs at
// the plain advances: no kerning, no ligature, no other face for a missing glyph.
bool tcGlyphText::plainPair(char16_t first, char16_t second)
{
    const bool printable = first >= FIRST_PLAIN && first <= LAST_PLAIN &&
                           (second == 0 || (second >= FIRST_PLAIN && second <= LAST_PLAIN));
    if (!printable)
        return false;
    // A lone space maps to 0. 'A' followed by 'B' maps to 33 * 96 + 34 + 1 = 3203. The largest
    // index is 94 * 96 + 95 = 9119, the last bit of the 95 * 96 sets.
    const size_t pair = size_t(first - FIRST_PLAIN) * SECONDS + (second == 0 ? 0 : size_t(second - FIRST_PLAIN) + 1);
    // Every pair is laid out at most once per instance; later calls read the stored result.
    if (m_checked.test(pair))
        return m_plain.test(pair);
    const QChar chars[2] = {QChar(first), QChar(second)};
    const int count = second == 0 ? 1 : 2;
    QTextLayout layout(QString(chars, count), m_font);
    QTextOption option;
    // Matches drawText's TextIncludeTrailingSpaces, so a trailing space counts in the natural
    // width.
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    quint32 glyphs[2] = {};
    QPointF advances[2];
    int found = count;
    // Plain means the shaper gave one run in this same raw font, with exactly the glyphs the raw
    // font maps these characters to.
    bool plain = runs.size() == 1 && runs[0].rawFont() == m_raw &&
                 m_raw.glyphIndexesForChars(chars, count, glyphs, &found) && found == count &&
                 runs[0].glyphIndexes() == QList<quint32>(glyphs, glyphs + count);
    if (plain) {
        m_raw.advancesForGlyphIndexes(glyphs, advances, count);
        const QList<QPointF> positions = runs[0].positions();
        // The line's natural width must equal the summed raw advances, and the second glyph must
        // sit exactly one first-glyph advance after the first. Both comparisons are exact.
        plain = line.naturalTextWidth() == advances[0].x() + (count == 2 ? advances[1].x() : 0) &&
                (count == 1 || positions[1].x() - positions[0].x() == advances[0].x());
    }
    // Failed pairs are stored as well as plain ones, so neither kind is laid out again.
    m_checked.set(pair);
    m_plain.set(pair, plain);
    return plain;
}
