#include "groups/response_curves.h"

#include <cmath>
#include <complex>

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
    const float a = amplitude(lift);
    const float x = lift < 0.0f ? a / bandwidth : 1.0f / bandwidth;
    const float r = f / fc;
    const float t = r - 1.0f / r;
    // H = 1 + (A - 1) / (1 + jxt): with m = 1 / sqrt(1 + x²t²) and phi = atan(-xt),
    // m cos(phi) = m² and m sin(phi) = -xt m², so no angle needs computing.
    const float m2 = 1.0f / (1.0f + x * x * t * t);
    const float re = 1.0f + (a - 1.0f) * m2;
    const float im = -(a - 1.0f) * x * t * m2;
    return toDb(std::sqrt(re * re + im * im));
}

float lowShelfResponse(float f, float fc, float lift)
{
    const float a = amplitude(lift);
    const float corner = lift < 0.0f ? fc / a : fc;
    const std::complex<float> s(0.0f, f / (LOW_SHELF_SPREAD * corner));
    return toDb(std::abs(1.0f + (a - 1.0f) / (1.0f + s)));
}

float highShelfResponse(float f, float fc, float lift)
{
    const float a = amplitude(lift);
    const float corner = lift < 0.0f ? fc * a : fc;
    const std::complex<float> s(0.0f, f / (HIGH_SHELF_SPREAD * corner));
    return toDb(std::abs(1.0f + (a - 1.0f) * s / (1.0f + s)));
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
