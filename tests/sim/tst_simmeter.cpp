/*
 * Drives tcSimMeter directly, without a network, and checks the 528-byte datagrams it returns for
 * given parameter and global settings. run() builds default settings, lets a setup function change
 * them and collects datagrams from a new meter; helpers turn reduction bytes into dB and find
 * minima. Tests compare runs that differ in one setting, datagram by datagram, so they rely on a
 * new meter giving the same sequence under equal settings. Level and reduction bytes count
 * quarter-dB steps down from 255, and the graph area from byte 28 holds 500 points of spectrum or
 * waveform.
 */
#include "sim/sim_meter.h"

#include "model/device_globals.h"
#include "model/global_list.h"
#include "model/param_list.h"
#include "model/param_map.h"

#include <QTest>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>

namespace {

// Datagram bytes (the receiver's layout).
constexpr size_t IN_LEVEL = 20, IN_PEAK = 21, IN_OVERLOAD = 22;
constexpr size_t EXP_LEVEL = 23, DES_LEVEL = 24, CMP_LEVEL = 25;
constexpr size_t OUT_LEVEL = 26, OUT_PEAK = 27, GRAPH = 28;
// RATE datagrams make one second, so 15 * RATE is 15 seconds of signal.
constexpr int RATE = 20;

// The unit's settings for one run of the meter.
struct tcSettings
{
    // Default-constructed, these hold the unit's defaults, such as the 20 dB input gain that
    // levelsMoveAndPeaksSitAboveThem relies on.
    tcParamMap map;
    tcDeviceGlobals globals;
};

using tcSetup = std::function<void(tcSettings&)>;

// count datagrams (at 20 a second) of a fresh meter under the settings that setup makes.
std::vector<tMeterDatagram> run(const tcSetup& setup, int count)
{
    // A new settings object and meter for each run keep one run's state out of the next, so runs
    // can be compared position by position.
    tcSettings settings;
    setup(settings);
    tcSimMeter meter(RATE);
    std::vector<tMeterDatagram> out;
    // The third argument lands in byte 17 of each datagram, as datagramLayout shows with 0xAB.
    for (int i = 0; i < count; ++i)
        out.push_back(meter.next(settings.map, settings.globals, 1));
    return out;
}

// Mean gain reduction in dB shown by byte at over the datagrams: (255 - index) / 4 dB.
double meanReduction(const std::vector<tMeterDatagram>& datagrams, size_t at)
{
    double sum = 0.0;
    for (const tMeterDatagram& datagram : datagrams)
        sum += (255 - datagram[at]) / 4.0;
    return sum / double(datagrams.size());
}

int minimum(const std::vector<tMeterDatagram>& datagrams, size_t at)
{
    // Starting at 255 means a stage that never reduces returns 255, which the tests use to show a
    // stage doing nothing.
    int lowest = 255;
    for (const tMeterDatagram& datagram : datagrams)
        lowest = std::min<int>(lowest, datagram[at]);
    return lowest;
}

tcSetup compressor(bool in, float threshold, float ratio)
{
    return [=](tcSettings& s) {
        s.map.setBool(PARAM_COMP_IN, in, TO_GUI);
        s.map.setFloat(PARAM_COMP_THRESH, threshold, TO_GUI);
        s.map.setFloat(PARAM_COMP_RATIO, ratio, TO_GUI);
    };
}

// Graph point of about 1 kHz (point i is at 20 x 1000^(i / 499) Hz) and one of about 20 Hz.
constexpr size_t POINT_1KHZ = 283;
// Point 283 is 20 x 10^(3 x 283 / 499), about 20 x 50.3 or 1006 Hz; point 1 is about 20.3 Hz.
constexpr size_t POINT_20HZ = 1;

tcSetup eqAtOutput(bool eqIn, float peq1Lift, int source = 1)
{
    return [=](tcSettings& s) {
        // The source picks which signal feeds the graph: 1 in the output tests and 0 in
        // inputSpectrumIsNotShapedByTheEq.
        s.globals.setInt(GLOBAL_MAP_STRM, uint32_t(source), TO_GUI);
        s.map.setBool(PARAM_EQ_IN, eqIn, TO_GUI);
        // These four are set to 0 so that, with peq1Lift at 0, the EQ-in run matches the EQ-out
        // run exactly.
        for (quint16 lift : {6110, 6106, 6107, 6111})
            s.map.setFloat(lift, 0.0f, TO_GUI);
        s.map.setFloat(PARAM_PEQ1_FREQ, 1000.0f, TO_GUI);
        s.map.setFloat(PARAM_PEQ1_BW, 0.5f, TO_GUI);
        s.map.setFloat(PARAM_PEQ1_LIFT, peq1Lift, TO_GUI);
    };
}

} // namespace

class tst_SimMeter : public QObject
{
    Q_OBJECT

private slots:
    void datagramLayout()
    {
        tcSettings settings;
        tcSimMeter meter(RATE);
        const tMeterDatagram datagram = meter.next(settings.map, settings.globals, 0xAB);
        // 28 header bytes plus 500 graph points (i from 0 to 499) make 528.
        QCOMPARE(datagram.size(), size_t(528));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(datagram.data()), 16), QByteArray("TB_K7_METERMSG__"));
        QCOMPARE(datagram[16], uint8_t(1));
        QCOMPARE(datagram[17], uint8_t(0xAB));
        QCOMPARE(datagram[18], uint8_t(0));
        QCOMPARE(datagram[19], uint8_t(0));
    }

    void levelsMoveAndPeaksSitAboveThem()
    {
        const std::vector<tMeterDatagram> datagrams = run([](tcSettings&) {}, 200);
        std::set<int> inLevels;
        std::set<int> outLevels;
        for (const tMeterDatagram& d : datagrams) {
            inLevels.insert(d[IN_LEVEL]);
            outLevels.insert(d[OUT_LEVEL]);
            // 255 means no peak, so a peak at full scale shows as 254.
            QVERIFY(d[IN_PEAK] == 255 || d[IN_PEAK] >= std::min<int>(d[IN_LEVEL], 254));
            QVERIFY(d[OUT_PEAK] == 255 || d[OUT_PEAK] >= std::min<int>(d[OUT_LEVEL], 254));
        }
        // Over 200 datagrams, or 10 seconds, both levels take at least 20 different values, so the
        // signal is moving.
        QVERIFY(inLevels.size() >= 20);
        QVERIFY(outLevels.size() >= 20);
        // Talking at the default gain of 20 dB: between -40 and 0 dBFS (index 95 to 255).
        QVERIFY(datagrams[0][IN_LEVEL] >= 95);
        // A pause follows within ten seconds: the level drops below -40 dBFS.
        QVERIFY(minimum(datagrams, IN_LEVEL) < 95);
    }

    void overloadComesWithTooMuchGainOnly_data()
    {
        QTest::addColumn<float>("gain");
        QTest::addColumn<bool>("overload");
        QTest::newRow("-10 dB: never") << -10.0f << false;
        QTest::newRow("default 20 dB: on the shout") << 20.0f << true;
        QTest::newRow("70 dB: often") << 70.0f << true;
    }
    void overloadComesWithTooMuchGainOnly()
    {
        QFETCH(float, gain);
        QFETCH(bool, overload);
        // Only the input gain differs between rows.
        const std::vector<tMeterDatagram> datagrams =
            run([gain](tcSettings& s) { s.map.setFloat(PARAM_IN_GAIN, gain, TO_GUI); }, 15 * RATE);
        const auto lit = std::count_if(datagrams.begin(), datagrams.end(),
                                       [](const tMeterDatagram& d) { return d[IN_OVERLOAD] != 0; });
        // A lit lamp is any non-zero overload byte.
        QCOMPARE(lit > 0, overload);
        if (overload) // the lamp holds a second
            QVERIFY(lit >= RATE);
    }

    void compressorReductionFollowsItsSettings()
    {
        constexpr int count = 10 * RATE;
        // Switched out, or at a ratio of 1, the compressor byte never leaves 255, meaning no
        // reduction.
        QCOMPARE(minimum(run(compressor(false, -50.0f, 20.0f), count), CMP_LEVEL), 255);
        QCOMPARE(minimum(run(compressor(true, -50.0f, 1.0f), count), CMP_LEVEL), 255);
        const double deep = meanReduction(run(compressor(true, -50.0f, 20.0f), count), CMP_LEVEL);
        const double high = meanReduction(run(compressor(true, -30.0f, 20.0f), count), CMP_LEVEL);
        const double gentle = meanReduction(run(compressor(true, -30.0f, 1.5f), count), CMP_LEVEL);
        // A lower threshold, and then a higher ratio, must each add a clear margin of mean
        // reduction in dB.
        QVERIFY2(deep > high + 5.0, qPrintable(QString("%1 %2").arg(deep).arg(high)));
        QVERIFY2(high > gentle + 2.0, qPrintable(QString("%1 %2").arg(high).arg(gentle)));
        QVERIFY(gentle > 0.0);
        // The output shows the reduction: a deep compression lowers the mean output level.
        const auto meanOut = [](const tcSetup& setup) {
            double sum = 0;
            for (const tMeterDatagram& d : run(setup, count))
                sum += d[OUT_LEVEL];
            return sum / count;
        };
        // 40 index steps is 10 dB of lower mean output level.
        QVERIFY(meanOut(compressor(true, -50.0f, 20.0f)) < meanOut(compressor(false, -50.0f, 20.0f)) - 40.0);
    }

    void expanderReductionFollowsItsSettings()
    {
        const auto expander = [](bool in, float threshold, float depth) {
            return [=](tcSettings& s) {
                s.map.setBool(PARAM_EXPANDER_IN, in, TO_GUI);
                s.map.setFloat(PARAM_EXPANDER_THRESH, threshold, TO_GUI);
                s.map.setFloat(PARAM_EXPANDER_DEPTH, depth, TO_GUI);
            };
        };
        const int count = 10 * RATE; // talking, then a pause
        // Switched out, or at 0 dB depth, the expander shows no reduction.
        QCOMPARE(minimum(run(expander(false, 0.0f, 40.0f), count), EXP_LEVEL), 255);
        QCOMPARE(minimum(run(expander(true, 0.0f, 0.0f), count), EXP_LEVEL), 255);
        // Never more than its depth: 10 dB is index 215.
        QCOMPARE(minimum(run(expander(true, 0.0f, 10.0f), count), EXP_LEVEL), 215);
        // Raising the threshold from -50 to -20 dB must add more than 5 dB of mean reduction.
        QVERIFY(meanReduction(run(expander(true, -20.0f, 40.0f), count), EXP_LEVEL)
                > meanReduction(run(expander(true, -50.0f, 40.0f), count), EXP_LEVEL) + 5.0);
    }

    void deesserReductionFollowsItsSettings()
    {
        const auto deesser = [](bool in, float threshold) {
            return [=](tcSettings& s) {
                s.map.setBool(PARAM_DEESSER_IN, in, TO_GUI);
                s.map.setFloat(PARAM_DEESSER_THRESH, threshold, TO_GUI);
                s.map.setFloat(PARAM_DEESSER_FREQ, 6000.0f, TO_GUI);
            };
        };
        const int count = 10 * RATE;
        QCOMPARE(minimum(run(deesser(false, -60.0f), count), DES_LEVEL), 255);
        // A -60 dB threshold must reduce more than a -30 dB one, by over 5 dB on average.
        QVERIFY(meanReduction(run(deesser(true, -60.0f), count), DES_LEVEL)
                > meanReduction(run(deesser(true, -30.0f), count), DES_LEVEL) + 5.0);
    }

    void outputGainMovesTheOutputLevel()
    {
        const std::vector<tMeterDatagram> plain = run([](tcSettings&) {}, RATE);
        const std::vector<tMeterDatagram> lower =
            run([](tcSettings& s) { s.map.setFloat(PARAM_OUT_GAIN, -20.0f, TO_GUI); }, RATE);
        for (int i = 0; i < RATE; ++i) {
            // The output may differ from the expected 80 steps by one, while the input bytes must
            // match exactly, so the output gain acts only on the output meter.
            QVERIFY(std::abs(plain[i][OUT_LEVEL] - lower[i][OUT_LEVEL] - 80) <= 1); // 20 dB = 80 steps
            QCOMPARE(plain[i][IN_LEVEL], lower[i][IN_LEVEL]);
        }
    }

    void outputSpectrumIsShapedByTheEq()
    {
        const std::vector<tMeterDatagram> off = run(eqAtOutput(false, 14.0f), RATE);
        const std::vector<tMeterDatagram> flat = run(eqAtOutput(true, 0.0f), RATE);
        const std::vector<tMeterDatagram> lifted = run(eqAtOutput(true, 14.0f), RATE);
        for (int i = 0; i < RATE; ++i) {
            // All lifts at 0 dB: the same as the EQ switched out.
            QVERIFY(std::equal(off[i].begin() + GRAPH, off[i].end(), flat[i].begin() + GRAPH));
            // +14 dB at 1 kHz is 14 / 50 of the byte's 255 steps higher; 20 Hz stays.
            const int lift = lifted[i][GRAPH + POINT_1KHZ] - flat[i][GRAPH + POINT_1KHZ];
            // 14 x 255 / 50 = 71.4, so 71, with two steps of tolerance.
            QVERIFY2(std::abs(lift - 71) <= 2, qPrintable(QString::number(lift)));
            QVERIFY(std::abs(lifted[i][GRAPH + POINT_20HZ] - flat[i][GRAPH + POINT_20HZ]) <= 1);
        }
    }

    void inputSpectrumIsNotShapedByTheEq()
    {
        // With source 0 the graph shows the input, which stays the same whether the EQ is in or
        // out.
        const std::vector<tMeterDatagram> off = run(eqAtOutput(false, 14.0f, 0), RATE);
        const std::vector<tMeterDatagram> lifted = run(eqAtOutput(true, 14.0f, 0), RATE);
        for (int i = 0; i < RATE; ++i)
            QVERIFY(std::equal(off[i].begin() + GRAPH, off[i].end(), lifted[i].begin() + GRAPH));
    }

    void firstGraphByteTellsSpectrumFromWaveform()
    {
        // Bit 0 of the first graph byte is 0 for a spectrum and 1 once GLOBAL_OSCOPE is set.
        for (const tMeterDatagram& d : run([](tcSettings&) {}, RATE))
            QCOMPARE(d[GRAPH] & 1, 0);
        const std::vector<tMeterDatagram> scope =
            run([](tcSettings& s) { s.globals.setBool(GLOBAL_OSCOPE, true, TO_GUI); }, RATE);
        for (const tMeterDatagram& d : scope)
            QCOMPARE(d[GRAPH] & 1, 1);
        // Signed samples around zero: both halves of the wave are there.
        const auto& graph = scope.front();
        // Read as two's-complement bytes, 1 to 127 are positive and above 128 negative, so finding
        // one of each shows both halves.
        QVERIFY(std::any_of(graph.begin() + GRAPH, graph.end(), [](uint8_t b) { return b > 0 && b < 128; }));
        QVERIFY(std::any_of(graph.begin() + GRAPH, graph.end(), [](uint8_t b) { return b > 128; }));
    }
};

QTEST_MAIN(tst_SimMeter)
#include "tst_simmeter.moc"
