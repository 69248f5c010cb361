/*
 * Computes magnitude responses in dB for a simulated unit's spectrum display. pointFrequency lays
 * out POINTS frequencies, and voiceShapeDb gives a fixed speech-like level at a frequency.
 * filterResponseDb, eqResponseDb and deesserBandDb read their corner frequencies, widths and lifts
 * from a tcParamMap. Each stage is a complex expression evaluated at one frequency and turned into
 * dB with toDb, so a chain of stages is added in dB.
 */
#include "sim/sim_spectrum.h"

#include "model/param_list.h"
#include "model/param_map.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace sim_spectrum {

namespace {

// The two peaking bands: frequency, bandwidth and lift.
struct tcPeakBand {
    // Each field holds a parameter id that eqResponseDb looks up in the map, not a value.
    quint16 freq;
    quint16 bandwidth;
    quint16 lift;
};
constexpr std::array<tcPeakBand, 2> PEAK_BANDS = {{
    {PARAM_PEQ1_FREQ, PARAM_PEQ1_BW, PARAM_PEQ1_LIFT},
    {PARAM_PEQ2_FREQ, PARAM_PEQ2_BW, PARAM_PEQ2_LIFT},
}};

double toDb(double magnitude)
{
    // The clamp keeps log10 away from zero, so the result never falls below 20 * log10(1e-12) =
    // -240 dB.
    return 20.0 * std::log10(std::max(magnitude, 1e-12));
}

double amplitude(double gainDb)
{
    // This is the inverse of toDb: +6 dB gives about 1.995 and -6 dB about 0.501.
    return std::pow(10.0, gainDb / 20.0);
}

double peakDb(double f, double fc, double bandwidth, double gainDb)
{
    const double a = amplitude(gainDb);
    // At the centre h equals a, so the peak reaches exactly gainDb. Scaling the width term by a
    // for cuts makes a cut the exact dB mirror of a boost of the same size, because the two
    // responses are reciprocals.
    const double x = (gainDb < 0.0 ? a : 1.0) / bandwidth;
    // r - 1/r is zero at fc and symmetric on a log axis: r = 2 gives 1.5 and r = 0.5 gives -1.5.
    const double r = f / fc;
    const std::complex<double> h = 1.0 + (a - 1.0) / std::complex<double>(1.0, x * (r - 1.0 / r));
    return toDb(std::abs(h));
}

double lowShelfDb(double f, double fc, double gainDb)
{
    const double a = amplitude(gainDb);
    // Low frequencies tend to the full gain a and high frequencies to 0 dB. For a cut the scale
    // point moves up to fc / a.
    const double s = f / (2.75 * (gainDb < 0.0 ? fc / a : fc));
    return toDb(std::abs(1.0 + (a - 1.0) / std::complex<double>(1.0, s)));
}

double highShelfDb(double f, double fc, double gainDb)
{
    const double a = amplitude(gainDb);
    // Opposite of the low shelf: low frequencies tend to 0 dB and high ones to a. For a cut the
    // scale point moves down to fc * a.
    const double s = f / (0.364 * (gainDb < 0.0 ? fc * a : fc));
    const std::complex<double> js(0.0, s);
    return toDb(std::abs(1.0 + (a - 1.0) * js / (1.0 + js)));
}

// Second-order filter slope; u is the normalised distance into the stop band.
double passDb(double u)
{
    // u = 0 gives 0 dB and u = 1 about -3.01 dB. Far past the knee, doubling u costs about 12 dB
    // more.
    return toDb(1.0 / std::sqrt(u * u * u * u + 3.836073575902432e-05 * u * u + 1.0));
}

// A bump of height dB centred on centre Hz, width in octaves squared.
double bump(double f, double centre, double width, double height)
{
    const double octaves = std::log2(f / centre);
    // This is a bell on a log2 axis. With width 0.5, one octave from the centre leaves height *
    // e^-2, about 13.5 % of it.
    return height * std::exp(-octaves * octaves / width);
}

} // namespace

double pointFrequency(size_t i)
{
    // i = 0 gives 20 Hz and i = POINTS - 1 gives 20 kHz, with an equal ratio between neighbouring
    // points.
    return 20.0 * std::pow(1000.0, double(i) / double(POINTS - 1));
}

double voiceShapeDb(double f)
{
    // Falls 12 dB per octave below 150 Hz and 6 dB per octave above 700 Hz, with a first
    // formant near 300 Hz and a presence bump near 2.5 kHz.
    const double low = 12.0 * std::max(0.0, std::log2(150.0 / f));
    const double high = 6.0 * std::max(0.0, std::log2(f / 700.0));
    // At 75 Hz: 12 dB low slope, both bumps negligible, about -17 dB. At 300 Hz the result is
    // about -2 dB. The min keeps the shape at or below 0 dB.
    return std::min(0.0, -5.0 - low - high + bump(f, 300.0, 0.5, 3.0) + bump(f, 2500.0, 0.3, 2.0));
}

double filterResponseDb(const tcParamMap& map, double f)
{
    if (!map.getBool(PARAM_FILTER_IN))
        return 0.0;
    // The high-pass term grows as f falls and the low-pass term as f rises. At f = 0.7937 * the
    // high-pass frequency, u = 1 and that term is about -3 dB.
    return passDb(0.7937 * map.getFloat(PARAM_FILTER_HPF_FREQ) / f) + passDb(f / (1.256 * map.getFloat(PARAM_FILTER_LPF_FREQ)));
}

double eqResponseDb(const tcParamMap& map, double f)
{
    if (!map.getBool(PARAM_EQ_IN))
        return 0.0;
    // Adding the four sections in dB equals multiplying their magnitudes, as for sections in
    // series.
    double sum = 0.0;
    for (const tcPeakBand& band : PEAK_BANDS)
        sum += peakDb(f, map.getFloat(band.freq), map.getFloat(band.bandwidth), map.getFloat(band.lift));
    sum += lowShelfDb(f, map.getFloat(PARAM_LO_SHELF_FREQ), map.getFloat(PARAM_LO_SHELF_LIFT));
    sum += highShelfDb(f, map.getFloat(PARAM_HI_SHELF_FREQ), map.getFloat(PARAM_HI_SHELF_LIFT));
    return sum;
}

double deesserBandDb(const tcParamMap& map, double f)
{
    const double r = f / map.getFloat(PARAM_DEESSER_FREQ);
    const double t = r - 1.0 / r;
    // This band-pass shape is 0 dB at the de-esser frequency. At r = 2, t = 1.5, which gives about
    // -5.1 dB. No switch in the map disables it.
    return toDb(1.0 / std::sqrt(t * t + 1.0));
}

} // namespace sim_spectrum
