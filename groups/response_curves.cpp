#include "groups/response_curves.h"

#include <algorithm>
#include <cmath>

namespace {

// The unit's own figure for ln 10, and the dB factor.
constexpr float LN_10 = 2.3025851249694824f;
constexpr float DB_FACTOR = 20.0f;
constexpr float LOWEST_HZ = 20.0f;
constexpr float DECADES_SPANNED = 1000.0f;
// Where the shelves and filter sections sit relative to their frequency, and the filter's
// second-order term.
constexpr float LOW_SHELF_SPREAD = 2.75f;
constexpr float HIGH_SHELF_SPREAD = 0.364f;
constexpr float HIGH_PASS_SHIFT = 0.7937f;
constexpr float LOW_PASS_SHIFT = 1.256f;
constexpr float FILTER_SQUARE_TERM = 3.836073575902432e-05f;
constexpr float DEESSER_SHARPNESS = 1.0f;

float toDb(float magnitude)
{
    return DB_FACTOR * std::log(magnitude) / LN_10;
}

float amplitude(float lift)
{
    return std::exp(lift / DB_FACTOR * LN_10);
}

float filterSection(float u)
{
    const float u2 = u * u;
    return toDb(1.0f / std::sqrt(u2 * u2 + FILTER_SQUARE_TERM * u2 + 1.0f));
}

// Each EQ band in two steps, what depends on the band and the response at one frequency,
// shared by the one-point and the whole-axis forms so that both give the same values.
struct tcPeak
{
    float a;
    float x;
    float fc;
};

tcPeak peakOf(float fc, float bandwidth, float lift)
{
    const float a = amplitude(lift);
    return {a, lift < 0.0f ? a / bandwidth : 1.0f / bandwidth, fc};
}

float peakMagnitude(const tcPeak& peak, float f)
{
    const float r = f / peak.fc;
    const float t = r - 1.0f / r;
    // H = 1 + (A - 1) / (1 + jxt): with m = 1 / sqrt(1 + x²t²) and phi = atan(-xt),
    // m cos(phi) = m² and m sin(phi) = -xt m², so no angle needs computing.
    const float m2 = 1.0f / (1.0f + peak.x * peak.x * t * t);
    const float re = 1.0f + (peak.a - 1.0f) * m2;
    const float im = -(peak.a - 1.0f) * peak.x * t * m2;
    return std::sqrt(re * re + im * im);
}

float peakAt(const tcPeak& peak, float f)
{
    return toDb(peakMagnitude(peak, f));
}

struct tcShelf
{
    float a;
    float spread;
};

tcShelf lowShelfOf(float fc, float lift)
{
    const float a = amplitude(lift);
    const float corner = lift < 0.0f ? fc / a : fc;
    return {a, LOW_SHELF_SPREAD * corner};
}

tcShelf highShelfOf(float fc, float lift)
{
    const float a = amplitude(lift);
    const float corner = lift < 0.0f ? fc * a : fc;
    return {a, HIGH_SHELF_SPREAD * corner};
}

// The shelves' H = 1 + (A - 1) / (1 + s) and 1 + (A - 1) s / (1 + s) with s = jw, written
// out in real arithmetic: 1 / (1 + jw) = (1 - jw) / (1 + w²).
float lowShelfMagnitude(const tcShelf& shelf, float f)
{
    const float w = f / shelf.spread;
    const float k = (shelf.a - 1.0f) / (1.0f + w * w);
    const float re = 1.0f + k;
    const float im = -k * w;
    return std::sqrt(re * re + im * im);
}

float highShelfMagnitude(const tcShelf& shelf, float f)
{
    const float w = f / shelf.spread;
    const float k = (shelf.a - 1.0f) / (1.0f + w * w);
    const float re = 1.0f + k * w * w;
    const float im = k * w;
    return std::sqrt(re * re + im * im);
}

float lowShelfAt(const tcShelf& shelf, float f)
{
    return toDb(lowShelfMagnitude(shelf, f));
}

float highShelfAt(const tcShelf& shelf, float f)
{
    return toDb(highShelfMagnitude(shelf, f));
}

// The magnitudes first, in a loop without calls that the compiler turns into vector
// arithmetic (the same operations, so the same values as one point at a time), then the
// logarithms.
template <typename Band, typename Magnitude>
void fillResponses(std::span<const float> points, const Band& band, Magnitude magnitude, std::span<float> out)
{
    const size_t count = std::min(points.size(), out.size());
    for (size_t i = 0; i < count; ++i)
        out[i] = magnitude(band, points[i]);
    for (size_t i = 0; i < count; ++i)
        out[i] = toDb(out[i]);
}

} // namespace

void curveFrequencies(std::span<float> points)
{
    if (points.empty())
        return;
    const float q = points.size() > 1 ? std::exp(std::log(DECADES_SPANNED) / float(points.size() - 1)) : 1.0f;
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = LOWEST_HZ * std::pow(q, float(i));
}

float peakResponse(float f, float fc, float bandwidth, float lift)
{
    return peakAt(peakOf(fc, bandwidth, lift), f);
}

float lowShelfResponse(float f, float fc, float lift)
{
    return lowShelfAt(lowShelfOf(fc, lift), f);
}

float highShelfResponse(float f, float fc, float lift)
{
    return highShelfAt(highShelfOf(fc, lift), f);
}

void peakResponses(std::span<const float> points, float fc, float bandwidth, float lift, std::span<float> out)
{
    fillResponses(points, peakOf(fc, bandwidth, lift), peakMagnitude, out);
}

void lowShelfResponses(std::span<const float> points, float fc, float lift, std::span<float> out)
{
    fillResponses(points, lowShelfOf(fc, lift), lowShelfMagnitude, out);
}

void highShelfResponses(std::span<const float> points, float fc, float lift, std::span<float> out)
{
    fillResponses(points, highShelfOf(fc, lift), highShelfMagnitude, out);
}

float highPassResponse(float f, float fc)
{
    return filterSection(HIGH_PASS_SHIFT * fc / f);
}

float lowPassResponse(float f, float fc)
{
    return filterSection(f / (LOW_PASS_SHIFT * fc));
}

float deEsserResponse(float f, float fc)
{
    const float r = f / fc;
    const float t = r - 1.0f / r;
    const float k = DEESSER_SHARPNESS;
    return toDb(1.0f / std::sqrt(k * k * t * t + 1.0f));
}
