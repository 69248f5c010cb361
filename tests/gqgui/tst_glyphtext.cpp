// Display text drawn from plain glyphs: the same pixels as the text engine's centred line,
// and the text engine left to do what plain glyphs cannot (kerned pairs, characters beyond
// printable ASCII).

#include "gqgui/glyph_text.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

constexpr int TEXT_FLAGS = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextIncludeTrailingSpaces;

QImage paper()
{
    QImage image(120, 60, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

} // namespace

class tst_GlyphText : public QObject
{
    Q_OBJECT

private slots:
    void theSamePixelsAsTheTextEngine_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("scale");
        // 1: drawn from plain glyphs, 0: left to the text engine, -1: either, as the font
        // that stands in for the family here has it.
        QTest::addColumn<int>("plain");
        // Installed by the build script.
        const QString mono = QStringLiteral("Liberation Mono");
        const QString sans = QStringLiteral("Liberation Sans");
        // The default skin asks for "Lucida Console", which fontconfig replaces.
        const QString skin = QStringLiteral("Lucida Console");
        QTest::newRow("frequency, mono") << mono << 13 << "1.00 kHz" << 1.0 << 1;
        QTest::newRow("lift padded, mono") << mono << 11 << "+ 6.5 dB  " << 1.0 << 1;
        QTest::newRow("mono, scaled") << mono << 13 << "-12.5 dB" << 1.5 << 1;
        QTest::newRow("frequency, skin font") << skin << 13 << "  20 Hz" << 1.0 << -1;
        QTest::newRow("level, skin font, scaled") << skin << 13 << "-12.5 dB" << 1.5 << -1;
        QTest::newRow("kerned pairs") << sans << 13 << "AVATAR Wa" << 1.0 << 0;
        QTest::newRow("beyond ASCII") << mono << 13 << QString::fromUtf8("250 \u00b5s") << 1.0 << 0;
        QTest::newRow("empty") << mono << 13 << QString() << 1.0 << 1;
    }
    void theSamePixelsAsTheTextEngine()
    {
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(QString, text);
        QFETCH(double, scale);
        QFETCH(int, plain);
        QFont font(family);
        font.setPixelSize(pixels);
        const QRect rect(7, 9, 70, 19);
        QImage engine = paper();
        {
            QPainter painter(&engine);
            painter.scale(scale, scale);
            painter.setPen(Qt::white);
            painter.setFont(font);
            painter.drawText(rect, TEXT_FLAGS, text);
        }
        tcGlyphText glyphText(font);
        // The second time the pairs are known.
        for (int turn = 0; turn < 2; ++turn) {
            QImage glyphs = paper();
            bool drawn = false;
            {
                QPainter painter(&glyphs);
                painter.scale(scale, scale);
                painter.setPen(Qt::white);
                drawn = glyphText.drawCentred(painter, QRectF(rect), text);
            }
            if (plain >= 0)
                QCOMPARE(drawn, plain == 1);
            QCOMPARE(glyphs, drawn ? engine : paper());
        }
    }
};

QTEST_MAIN(tst_GlyphText)
#include "tst_glyphtext.moc"
