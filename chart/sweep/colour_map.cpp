#include "chart/sweep/colour_map.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The map at nine even steps; between them it is close enough to straight
// in RGB that linear interpolation stays within a shade of the original.
constexpr std::array<std::array<int, 3>, 9> viridisSteps{{
    {0x44, 0x01, 0x54},
    {0x47, 0x2D, 0x7B},
    {0x3B, 0x52, 0x8B},
    {0x2C, 0x72, 0x8E},
    {0x21, 0x91, 0x8C},
    {0x28, 0xAE, 0x80},
    {0x5E, 0xC9, 0x62},
    {0xAD, 0xDC, 0x30},
    {0xFD, 0xE7, 0x25},
}};

} // namespace

QColor viridis(double fraction)
{
    const double clamped = std::clamp(std::isnan(fraction) ? 0.0 : fraction, 0.0, 1.0);
    const double position = clamped * (viridisSteps.size() - 1);
    const std::size_t below = std::min(static_cast<std::size_t>(position), viridisSteps.size() - 2);
    const double weight = position - below;
    const auto channel = [&](int c) {
        return static_cast<int>(std::lround(viridisSteps[below][c] * (1.0 - weight) + viridisSteps[below + 1][c] * weight));
    };
    return QColor(channel(0), channel(1), channel(2));
}

QGradientStops viridisStops()
{
    QGradientStops stops;
    for (std::size_t i = 0; i < viridisSteps.size(); ++i)
        stops.append({static_cast<double>(i) / (viridisSteps.size() - 1),
                      QColor(viridisSteps[i][0], viridisSteps[i][1], viridisSteps[i][2])});
    return stops;
}
