/*
 * Checks the axis that maps values to pixels and back on a linear or logarithmic scale. It covers
 * single values both ways, a whole curve at once against one value at a time, axes with no length
 * or range, values off the scale, and the tick list. Each axis is built from a name, a tick count,
 * scale 0 for linear or 1 for logarithmic, an orientation, a length in pixels, and a minimum and
 * maximum. Vertical axes count pixels from the top, so larger values get smaller pixels;
 * horizontal axes count from the left.
 */
#include "gqgui/graph_axis.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

class tst_GraphAxis : public QObject
{
    Q_OBJECT

private slots:
    void pixelsAndValuesBothWays_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("length");
        QTest::addColumn<float>("minimum");
        QTest::addColumn<float>("maximum");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("pixel");
        // Linear vertical: length - round((v - min) / (max - min) * length), from the top.
        QTest::newRow("linear top") << 0 << true << 200 << -50.0f << 0.0f << 0.0 << 0;
        QTest::newRow("linear bottom") << 0 << true << 200 << -50.0f << 0.0f << -50.0 << 200;
        QTest::newRow("linear middle") << 0 << true << 200 << -50.0f << 0.0f << -25.0 << 100;
        // -15..15 over 200 pixels: 7.5 is 22.5 of the 30 dB span, 150 pixels up, so the row is 200
        // - 150 = 50.
        QTest::newRow("linear quarter") << 0 << true << 200 << -15.0f << 15.0f << 7.5 << 50;
        // Linear horizontal from the left.
        QTest::newRow("linear left") << 0 << false << 160 << -80.0f << 0.0f << -80.0 << 0;
        QTest::newRow("linear three quarters") << 0 << false << 160 << -80.0f << 0.0f << -20.0 << 120;
        // Logarithmic: round(log10(v / min) * length / log10(max / min)) from the left.
        QTest::newRow("log 20 Hz") << 1 << false << 300 << 20.0f << 20000.0f << 20.0 << 0;
        // Three decades span 300 pixels, so each decade is 100 pixels: 200 Hz is one decade above
        // 20 Hz, which puts it at pixel 100.
        QTest::newRow("log 200 Hz") << 1 << false << 300 << 20.0f << 20000.0f << 200.0 << 100;
        QTest::newRow("log 2 kHz") << 1 << false << 300 << 20.0f << 20000.0f << 2000.0 << 200;
        QTest::newRow("log 20 kHz") << 1 << false << 300 << 20.0f << 20000.0f << 20000.0 << 300;
        // Vertical logarithmic axes measure from the bottom, so the 100 pixels of 200 Hz become
        // 300 - 100 = 200.
        QTest::newRow("log vertical from the bottom") << 1 << true << 300 << 20.0f << 20000.0f << 200.0 << 200;
    }

    void pixelsAndValuesBothWays()
    {
        QFETCH(int, scale);
        QFETCH(bool, vertical);
        QFETCH(int, length);
        QFETCH(float, minimum);
        QFETCH(float, maximum);
        QFETCH(double, value);
        QFETCH(int, pixel);
        const tcGraphAxis axis(QStringLiteral("dB"), 11, scale,
                               vertical ? tcGraphAxis::VERTICAL : tcGraphAxis::HORIZONTAL, length, minimum, maximum);
        QCOMPARE(axis.pixelOf(value), pixel);
        // valueAt must undo pixelOf within a thousandth of the value, or within an absolute
        // thousandth for values smaller than 1, such as 0.
        QVERIFY(qAbs(axis.valueAt(pixel) - value) < 1e-3 * qMax(1.0, qAbs(value)));
    }

    void logarithmicInverseBetweenDecades()
    {
        const tcGraphAxis axis(QString(), 0, tcGraphAxis::LOGARITHMIC, tcGraphAxis::HORIZONTAL, 300, 20.0f, 20000.0f);
        // 20 * 10^(3 * 150 / 300) = 632.456 Hz
        QVERIFY(qAbs(axis.valueAt(150) - 632.456) < 0.01);
        const tcGraphAxis linear(QString(), 0, tcGraphAxis::LINEAR, tcGraphAxis::VERTICAL, 200, -50.0f, 0.0f);
        // Linear vertical, read from the top: -50 + (200 - 40) / 200 * 50 = -10.
        QVERIFY(qAbs(linear.valueAt(40) - -10.0) < 1e-9);
    }

    // Axes without extent never divide by zero: every value sits at 0, every pixel reads
    // the minimum.
    void axesWithoutExtentStayDefined_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("length");
        QTest::addColumn<float>("minimum");
        QTest::addColumn<float>("maximum");
        QTest::newRow("no length") << 0 << 0 << -50.0f << 0.0f;
        QTest::newRow("empty range") << 0 << 200 << 3.0f << 3.0f;
        QTest::newRow("log from zero") << 1 << 200 << 0.0f << 100.0f;
        QTest::newRow("log negative") << 1 << 200 << -10.0f << 100.0f;
    }

    void axesWithoutExtentStayDefined()
    {
        QFETCH(int, scale);
        QFETCH(int, length);
        QFETCH(float, minimum);
        QFETCH(float, maximum);
        const tcGraphAxis axis(QString(), 0, scale, tcGraphAxis::VERTICAL, length, minimum, maximum);
        // The pixel of 50 is 0, and pixel 100 reads back exactly the minimum, including for a
        // logarithmic scale whose minimum is 0 or negative.
        QCOMPARE(axis.pixelOf(50.0), 0);
        QCOMPARE(axis.valueAt(100), double(minimum));
    }

    void valuesOffTheScaleStayDefined()
    {
        const tcGraphAxis log(QString(), 0, tcGraphAxis::LOGARITHMIC, tcGraphAxis::HORIZONTAL, 300, 20.0f, 20000.0f);
        // Zero and negative values have no logarithm, yet they give a pixel far before the start
        // rather than failing; NaN gives 0.
        QVERIFY(log.pixelOf(0.0) < -1000);
        QVERIFY(log.pixelOf(-5.0) < -1000);
        QCOMPARE(log.pixelOf(std::nan("")), 0);
        const tcGraphAxis linear(QString(), 0, tcGraphAxis::LINEAR, tcGraphAxis::VERTICAL, 200, -50.0f, 0.0f);
        // 1e30 lies far above a 0 dB top, so on a vertical axis it maps to a large negative row.
        QVERIFY(linear.pixelOf(1e30) < -1000);
    }

    // A curve's rows at once are the pixels one value at a time gives, halves rounded away
    // from zero on both sides, off the scale, not a number and axes without extent alike.
    void curveRowsAtOnceMatchOneByOne_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("length");
        QTest::addColumn<float>("minimum");
        QTest::addColumn<float>("maximum");
        QTest::addColumn<float>("offset");
        // 0 dB on a 215-pixel -15..+15 scale is 107.5 pixels from either end.
        QTest::newRow("dB scale, halves") << 0 << true << 215 << -15.0f << 15.0f << 0.0f;
        QTest::newRow("dB scale, lifted") << 0 << true << 215 << -15.0f << 15.0f << 2.5f;
        // -80.25 and -81.25 lie half a pixel and two and a half pixels before the start.
        QTest::newRow("below the start") << 0 << false << 160 << -80.0f << 0.0f << 0.0f;
        QTest::newRow("logarithmic") << 1 << false << 300 << 20.0f << 20000.0f << 0.0f;
        QTest::newRow("no extent") << 0 << true << 0 << -15.0f << 15.0f << 0.0f;
    }
    void curveRowsAtOnceMatchOneByOne()
    {
        QFETCH(int, scale);
        QFETCH(bool, vertical);
        QFETCH(int, length);
        QFETCH(float, minimum);
        QFETCH(float, maximum);
        QFETCH(float, offset);
        const tcGraphAxis axis(QString(), 0, scale, vertical ? tcGraphAxis::VERTICAL : tcGraphAxis::HORIZONTAL, length,
                               minimum, maximum);
        const float inf = std::numeric_limits<float>::infinity();
        // The fixed values are signed zeros, the ends and middle of the dB scale, halves around
        // the start of the horizontal scale, the frequency scale's ends, huge and infinite values,
        // and NaN.
        std::vector<float> values = {0.0f,   -0.0f,  7.5f,   -7.5f,  -15.0f, 15.0f,  -80.25f, -81.25f, -79.75f, 20.0f,
                                     632.5f, 1e30f,  -1e30f, inf,    -inf,   std::nanf(""), 3.1f, -12.9f, 19999.0f};
        // Every sixteenth from -25 to 25 follows, 801 values in all, crossing many pixel
        // boundaries.
        for (int i = -400; i <= 400; ++i)
            values.push_back(float(i) / 16.0f);
        // The rows are filled with -7, so an entry that pixelsOf leaves untouched shows up as a
        // mismatch.
        std::vector<int> rows(values.size(), -7);
        axis.pixelsOf(values, offset, rows);
        for (size_t i = 0; i < values.size(); ++i) {
            // pixelsOf applies offset to each value, so the reference is pixelOf of the sum.
            const int one = axis.pixelOf(values[i] + offset);
            QVERIFY2(rows[i] == one, qPrintable(QStringLiteral("%1: %2, %3").arg(values[i]).arg(rows[i]).arg(one)));
        }
    }

    void ticksOutsideTheCountAreIgnored()
    {
        // The tick count is 2. Only index 1 is set; indices 2 and -1 fall outside 0..1 and are
        // dropped. Tick 0, never set, keeps flags 0.
        tcGraphAxis axis(QStringLiteral("dB"), 2, tcGraphAxis::LINEAR, tcGraphAxis::VERTICAL, 100, -10.0f, 10.0f);
        axis.setTick(1, 10.0f, 13, QStringLiteral("+10"));
        axis.setTick(2, 5.0f, 13, QStringLiteral("+5"));
        axis.setTick(-1, 5.0f, 13, QStringLiteral("+5"));
        QCOMPARE(axis.ticks().size(), size_t(2));
        QCOMPARE(axis.ticks()[0].flags, 0);
        QCOMPARE(axis.ticks()[1].label, QStringLiteral("+10"));
        QCOMPARE(axis.ticks()[1].flags, 13);
    }
};

QTEST_MAIN(tst_GraphAxis)
#include "tst_graphaxis.moc"
