// The response curves of the EQ, filter and de-esser: the frequency axis of the plot and
// each section's value at chosen frequencies. The expected values are worked out by hand
// from the sections' transfer functions (in double precision) and written out here.

#include "groups/response_curves.h"

#include <QTest>

#include <cmath>
#include <vector>

namespace {

// The order matters: response() maps the first five enumerators to their own functions and sends
// every other value, DEESSER included, to the de-esser. The rows pass these enumerators as plain
// ints.
enum tSection { PEAK, LOW_SHELF, HIGH_SHELF, HIGH_PASS, LOW_PASS, DEESSER };

// Each section is given only the arguments it uses. The shelves drop bandwidth, and the two passes
// and the de-esser drop both bandwidth and lift, so rows for those sections put 0 in the unused
// columns.
float response(int section, float f, float fc, float bandwidth, float lift)
{
    switch (section) {
    case PEAK: return peakResponse(f, fc, bandwidth, lift);
    case LOW_SHELF: return lowShelfResponse(f, fc, lift);
    case HIGH_SHELF: return highShelfResponse(f, fc, lift);
    case HIGH_PASS: return highPassResponse(f, fc);
    case LOW_PASS: return lowPassResponse(f, fc);
    default: return deEsserResponse(f, fc);
    }
}

// The vector's length sets how many points the axis has: curveFrequencies fills the zeroed vector
// in place and does not resize it.
std::vector<float> axis(int points)
{
    std::vector<float> hz(size_t(points), 0.0f);
    curveFrequencies(hz);
    return hz;
}

// Single precision over a few multiplications: a thousandth of a dB.
constexpr double DB_TOLERANCE = 1e-3;

} // namespace

class tst_ResponseCurves : public QObject
{
    Q_OBJECT

private slots:
    // Each row carries its own tolerance, because the error of the float axis grows toward the
    // top. The 20 Hz start is compared exactly, while 20 kHz is allowed 0.5 Hz.
    void frequencyAxis_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("hz");
        QTest::addColumn<double>("tolerance");
        // 20 * 1000^(i / (n - 1)); the end is 20 kHz up to single precision.
        QTest::newRow("250 points start at 20 Hz") << 250 << 0 << 20.0 << 0.0;
        QTest::newRow("250 points end at 20 kHz") << 250 << 249 << 20000.0 << 0.5;
        // Index 83 of 249 is a third of the way up: 20 * 1000^(1/3) = 20 * 10 = 200 Hz.
        QTest::newRow("250 points: the 84th is 200 Hz") << 250 << 83 << 200.0 << 0.01;
        QTest::newRow("500 points end at 20 kHz") << 500 << 499 << 20000.0 << 0.5;
        // With two points, the exponent at index 1 is 1/1, which gives 20 * 1000 = 20 kHz.
        QTest::newRow("two points: 20 kHz") << 2 << 1 << 20000.0 << 0.01;
        // With one point, n - 1 is zero. The row requires the single entry to come out as 20 Hz
        // anyway.
        QTest::newRow("one point: 20 Hz") << 1 << 0 << 20.0 << 0.0;
    }
    // The row checks the axis length first, so the index lookup below stays in range. On failure,
    // the message shows the actual frequency to four decimals.
    void frequencyAxis()
    {
        QFETCH(int, points);
        QFETCH(int, index);
        QFETCH(double, hz);
        QFETCH(double, tolerance);
        const std::vector<float> frequencies = axis(points);
        QCOMPARE(int(frequencies.size()), points);
        QVERIFY2(std::abs(frequencies[size_t(index)] - hz) <= tolerance,
                 qPrintable(QString::number(frequencies[size_t(index)], 'f', 4)));
    }

    // Equal ratios between neighbours mean the points are evenly spaced on a log scale. Checking
    // every pair catches one bad step that the end-point rows would miss.
    void theAxisRisesByOneRatio()
    {
        const std::vector<float> frequencies = axis(250);
        // 1000^(1/249)
        const double ratio = 1.0281270;
        // The loop starts at 1 so that each point is divided by the one before it.
        for (size_t i = 1; i < frequencies.size(); ++i)
            QVERIFY2(std::abs(frequencies[i] / frequencies[i - 1] - ratio) < 1e-5, qPrintable(QString::number(i)));
    }

    void sectionValues_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<double>("f");
        QTest::addColumn<double>("fc");
        QTest::addColumn<double>("bandwidth");
        QTest::addColumn<double>("lift");
        QTest::addColumn<double>("dB");
        // At its own frequency, a peak gives exactly its lift. The 0 dB and -12 dB rows below
        // check the same thing for no lift and for a cut.
        QTest::newRow("+6 dB peak at its frequency") << int(PEAK) << 1000.0 << 1000.0 << 1.0 << 6.0 << 6.0;
        QTest::newRow("+6 dB 1-octave peak at 1 kHz, 500 Hz") << int(PEAK) << 500.0 << 1000.0 << 1.0 << 6.0 << 2.8268;
        QTest::newRow("-6 dB 1-octave peak at 1 kHz, 500 Hz") << int(PEAK) << 500.0 << 1000.0 << 1.0 << -6.0 << -2.8268;
        // 2 kHz is an octave above 1 kHz, and 500 Hz is an octave below. The same -2.8268 at both
        // checks that the peak is symmetric on a log axis.
        QTest::newRow("-6 dB 1-octave peak at 1 kHz, 2 kHz") << int(PEAK) << 2000.0 << 1000.0 << 1.0 << -6.0 << -2.8268;
        QTest::newRow("-12 dB peak at its frequency") << int(PEAK) << 1000.0 << 1000.0 << 1.0 << -12.0 << -12.0;
        QTest::newRow("0 dB peak") << int(PEAK) << 1000.0 << 1000.0 << 1.0 << 0.0 << 0.0;
        // 3 kHz is almost two octaves from an 800 Hz peak only half an octave wide, so only about
        // a tenth of a dB is left.
        QTest::newRow("-4 dB half-octave peak at 800 Hz, 3 kHz") << int(PEAK) << 3000.0 << 800.0 << 0.5 << -4.0
                                                                  << -0.1306;
        // Far below its corner, the shelf comes close to the full lift (5.9829 of 6). At the
        // corner it gives 5.6026, not half the lift. Two decades above, it is almost flat.
        QTest::newRow("+6 dB low shelf at 100 Hz, 20 Hz") << int(LOW_SHELF) << 20.0 << 100.0 << 0.0 << 6.0 << 5.9829;
        QTest::newRow("+6 dB low shelf at 100 Hz, 100 Hz") << int(LOW_SHELF) << 100.0 << 100.0 << 0.0 << 6.0 << 5.6026;
        QTest::newRow("-6 dB low shelf at 100 Hz, 100 Hz") << int(LOW_SHELF) << 100.0 << 100.0 << 0.0 << -6.0
                                                           << -5.6026;
        QTest::newRow("+6 dB low shelf at 100 Hz, 10 kHz") << int(LOW_SHELF) << 10000.0 << 100.0 << 0.0 << 6.0 << 0.0098;
        QTest::newRow("+8 dB high shelf at 8 kHz, 20 kHz") << int(HIGH_SHELF) << 20000.0 << 8000.0 << 0.0 << 8.0
                                                           << 7.9235;
        QTest::newRow("+8 dB high shelf at 8 kHz, 8 kHz") << int(HIGH_SHELF) << 8000.0 << 8000.0 << 0.0 << 8.0 << 7.5499;
        QTest::newRow("-8 dB high shelf at 8 kHz, 8 kHz") << int(HIGH_SHELF) << 8000.0 << 8000.0 << 0.0 << -8.0
                                                          << -7.5499;
        QTest::newRow("+8 dB high shelf at 8 kHz, 100 Hz") << int(HIGH_SHELF) << 100.0 << 8000.0 << 0.0 << 8.0 << 0.0271;
        // Both filters lose about 1.45 dB at their corner and about 8.7 dB an octave into the
        // stopband. Well inside the passband they are flat to within the tolerance.
        QTest::newRow("80 Hz high-pass at its corner") << int(HIGH_PASS) << 80.0 << 80.0 << 0.0 << 0.0 << -1.4516;
        QTest::newRow("80 Hz high-pass an octave below") << int(HIGH_PASS) << 40.0 << 80.0 << 0.0 << 0.0 << -8.6627;
        QTest::newRow("80 Hz high-pass at 1 kHz") << int(HIGH_PASS) << 1000.0 << 80.0 << 0.0 << 0.0 << -0.0001;
        QTest::newRow("4 kHz low-pass at its corner") << int(LOW_PASS) << 4000.0 << 4000.0 << 0.0 << 0.0 << -1.4670;
        QTest::newRow("4 kHz low-pass an octave above") << int(LOW_PASS) << 8000.0 << 4000.0 << 0.0 << 0.0 << -8.7095;
        QTest::newRow("4 kHz low-pass at 100 Hz") << int(LOW_PASS) << 100.0 << 4000.0 << 0.0 << 0.0 << 0.0;
        // The de-esser band is 0 dB at its centre and falls by the same 5.1188 dB an octave either
        // side.
        QTest::newRow("de-esser band at its frequency") << int(DEESSER) << 4000.0 << 4000.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("de-esser band an octave above") << int(DEESSER) << 8000.0 << 4000.0 << 0.0 << 0.0 << -5.1188;
        QTest::newRow("de-esser band an octave below") << int(DEESSER) << 2000.0 << 4000.0 << 0.0 << 0.0 << -5.1188;
    }
    void sectionValues()
    {
        QFETCH(int, section);
        QFETCH(double, f);
        QFETCH(double, fc);
        QFETCH(double, bandwidth);
        QFETCH(double, lift);
        QFETCH(double, dB);
        // The double columns are narrowed to float before the call. The float result is then
        // compared in double against the hand-worked value, within a thousandth of a dB.
        const float value = response(section, float(f), float(fc), float(bandwidth), float(lift));
        QVERIFY2(std::abs(value - dB) <= DB_TOLERANCE, qPrintable(QString::number(value, 'f', 5)));
    }

    // Over the whole axis: a 0 dB peak or shelf is flat, and a cut mirrors the boost of the
    // same size in dB.
    // The whole plot's curve at once holds exactly the values of one point at a time.
    void theWholeAxisAtOnceGivesThePointValues_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<double>("fc");
        QTest::addColumn<double>("bandwidth");
        QTest::addColumn<double>("lift");
        QTest::newRow("peak boost") << int(PEAK) << 1000.0 << 1.0 << 6.0;
        // A band a twentieth of an octave wide at 12 kHz checks the batch call where the curve
        // changes sharply between neighbouring axis points.
        QTest::newRow("narrow peak cut") << int(PEAK) << 12000.0 << 0.05 << -15.0;
        QTest::newRow("flat peak") << int(PEAK) << 100.0 << 2.0 << 0.0;
        QTest::newRow("low shelf boost") << int(LOW_SHELF) << 200.0 << 0.0 << 12.0;
        QTest::newRow("low shelf cut") << int(LOW_SHELF) << 80.0 << 0.0 << -9.0;
        QTest::newRow("high shelf boost") << int(HIGH_SHELF) << 8000.0 << 0.0 << 4.0;
        QTest::newRow("high shelf cut") << int(HIGH_SHELF) << 2000.0 << 0.0 << -6.0;
    }
    void theWholeAxisAtOnceGivesThePointValues()
    {
        QFETCH(int, section);
        QFETCH(double, fc);
        QFETCH(double, bandwidth);
        QFETCH(double, lift);
        const std::vector<float> hz = axis(500);
        // The curve starts filled with -1, so any entry the batch call leaves unwritten fails the
        // comparison below even where the true value is 0 dB.
        std::vector<float> curve(hz.size(), -1.0f);
        // The rows use only the peak and the two shelves, so the else branch stands for the high
        // shelf.
        if (section == PEAK)
            peakResponses(hz, float(fc), float(bandwidth), float(lift), curve);
        else if (section == LOW_SHELF)
            lowShelfResponses(hz, float(fc), float(lift), curve);
        else
            highShelfResponses(hz, float(fc), float(lift), curve);
        for (size_t i = 0; i < hz.size(); ++i) {
            const float point = response(section, hz[i], float(fc), float(bandwidth), float(lift));
            // This is an exact float comparison, not one within a tolerance. The batch call must
            // round exactly as the single-point call does.
            QVERIFY2(curve[i] == point,
                     qPrintable(QStringLiteral("%1 Hz: %2 / %3").arg(hz[i]).arg(curve[i]).arg(point)));
        }
    }

    void boostAndCutMirrorEachOther_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<double>("fc");
        QTest::addColumn<double>("bandwidth");
        QTest::newRow("1-octave peak at 1 kHz") << int(PEAK) << 1000.0 << 1.0;
        QTest::newRow("3-octave peak at 50 Hz") << int(PEAK) << 50.0 << 3.0;
        QTest::newRow("0.2-octave peak at 12 kHz") << int(PEAK) << 12000.0 << 0.2;
        QTest::newRow("low shelf at 200 Hz") << int(LOW_SHELF) << 200.0 << 0.0;
        QTest::newRow("high shelf at 2 kHz") << int(HIGH_SHELF) << 2000.0 << 0.0;
    }
    void boostAndCutMirrorEachOther()
    {
        QFETCH(int, section);
        QFETCH(double, fc);
        QFETCH(double, bandwidth);
        // The check runs at each of the 250 axis frequencies, so the mirror property holds across
        // the whole plot and not only at fc.
        for (const float hz : axis(250)) {
            const float flat = response(section, hz, float(fc), float(bandwidth), 0.0f);
            // With no lift, a section must be flat to 1e-5 dB, a tighter bound than DB_TOLERANCE.
            QVERIFY2(std::abs(flat) < 1e-5, qPrintable(QString::number(hz)));
            for (const float lift : {6.0f, 14.0f}) {
                const float boost = response(section, hz, float(fc), float(bandwidth), lift);
                const float cut = response(section, hz, float(fc), float(bandwidth), -lift);
                // A boost and a cut of the same size must add to about 0 dB at each frequency.
                // Example: at 500 Hz, +2.8268 and -2.8268 for the 1-octave 6 dB peak.
                QVERIFY2(std::abs(boost + cut) < DB_TOLERANCE, qPrintable(QString("%1 Hz: %2 / %3").arg(hz).arg(boost).arg(cut)));
            }
        }
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(tst_ResponseCurves)
#include "tst_responsecurves.moc"
