#include "gqgui/graph_axis.h"

#include <algorithm>
#include <cmath>

namespace {
// Pixels far outside any plot are held here, so that rounding stays defined.
constexpr double PIXEL_LIMIT = 1.0e6;

// std::lround for offsets within the limit, without a library call: the whole part is exact
// in a long and the fraction left is exact in a double, so halves round away from zero.
long roundedPixel(double offset)
{
    const long whole = long(offset);
    const double part = offset - double(whole);
    return whole + (part >= 0.5 ? 1 : 0) - (part <= -0.5 ? 1 : 0);
}

// The pixel of an offset from the minimum's end (fraction × length), held within the
// limit; vertical axes put the maximum at the top.
int pixelAtOffset(double offset, int length, bool vertical)
{
    const long rounded = roundedPixel(std::clamp(offset, -PIXEL_LIMIT, PIXEL_LIMIT));
    return int(vertical ? length - rounded : rounded);
}
}

tcGraphAxis::tcGraphAxis(const QString& name, int tickCount, int scale, Orientation orientation, int length,
                         float minimum, float maximum)
    : m_name(name), m_scale(scale == LOGARITHMIC ? LOGARITHMIC : LINEAR), m_orientation(orientation),
      m_length(length), m_minimum(minimum), m_maximum(maximum),
      m_ticks(size_t(std::max(tickCount, 0)), tcAxisTick{minimum, 0, QString()})
{
}

void tcGraphAxis::setTick(int index, float value, int flags, const QString& label)
{
    if (index >= 0 && index < int(m_ticks.size()))
        m_ticks[size_t(index)] = tcAxisTick{value, flags, label};
}

int tcGraphAxis::pixelOf(double value) const
{
    return hasExtent() ? pixelWithExtent(value) : 0;
}

void tcGraphAxis::pixelsOf(std::span<const float> values, float offset, std::span<int> pixels) const
{
    const size_t count = std::min(values.size(), pixels.size());
    if (!hasExtent()) {
        std::fill_n(pixels.begin(), count, 0);
        return;
    }
    if (m_scale != LINEAR) {
        for (size_t i = 0; i < count; ++i)
            pixels[i] = pixelWithExtent(values[i] + offset);
        return;
    }
    // pixelWithExtent on a linear scale with the fraction written out, so that the loop
    // holds no calls.
    const double span = double(m_maximum) - m_minimum;
    const bool vertical = m_orientation == VERTICAL;
    for (size_t i = 0; i < count; ++i) {
        const double value = values[i] + offset;
        pixels[i] = std::isnan(value) ? 0 : pixelAtOffset((value - m_minimum) / span * m_length, m_length, vertical);
    }
}

int tcGraphAxis::pixelWithExtent(double value) const
{
    return std::isnan(value) ? 0 : pixelAtOffset(fraction(value) * m_length, m_length, m_orientation == VERTICAL);
}

double tcGraphAxis::valueAt(double pixel) const
{
    if (!hasExtent())
        return m_minimum;
    const double offset = m_orientation == VERTICAL ? m_length - pixel : pixel;
    return valueAtFraction(offset / m_length);
}

bool tcGraphAxis::hasExtent() const
{
    if (m_length <= 0 || m_maximum == m_minimum)
        return false;
    return m_scale == LINEAR || (m_minimum > 0.0f && m_maximum > 0.0f);
}

double tcGraphAxis::fraction(double value) const
{
    if (m_scale == LINEAR)
        return (value - m_minimum) / (double(m_maximum) - m_minimum);
    // Values at or below zero lie infinitely far below a logarithmic axis.
    if (!(value > 0.0))
        return -PIXEL_LIMIT;
    return std::log10(value / m_minimum) / std::log10(double(m_maximum) / m_minimum);
}

double tcGraphAxis::valueAtFraction(double fraction) const
{
    if (m_scale == LINEAR)
        return m_minimum + fraction * (double(m_maximum) - m_minimum);
    return m_minimum * std::pow(10.0, std::log10(double(m_maximum) / m_minimum) * fraction);
}
