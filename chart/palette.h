#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "calc/series_index.h"

// Every colour of the chart's look, by what it shows: the window's chart,
// the pictures and the colours JSON gives each series' points all take
// them from here. Plain data, no Qt.

struct Rgb {
    std::uint8_t red, green, blue;

    // "#rrggbb", as colours are written on the web.
    std::string webText() const
    {
        static constexpr char digits[] = "0123456789abcdef";
        std::string text = "#";
        for (const std::uint8_t channel : {red, green, blue}) {
            text += digits[channel >> 4];
            text += digits[channel & 0xF];
        }
        return text;
    }
};

namespace palette {

inline constexpr Rgb response{0, 128, 0};
inline constexpr Rgb band{255, 0, 0};
inline constexpr Rgb marker{0, 0, 255};
inline constexpr Rgb comparison{128, 128, 128}; // the exact response under the Euler curve
inline constexpr Rgb grid{225, 225, 225};
inline constexpr Rgb text{0, 0, 0};
inline constexpr Rgb frame{0, 0, 0};            // around the plot and the colour bar, a zoom's rubber band
inline constexpr Rgb legendFrame{128, 128, 128};
inline constexpr Rgb background{255, 255, 255};
inline constexpr Rgb bevelLight{235, 235, 235}; // the sunken edge around a picture
inline constexpr Rgb bevelDark{128, 128, 128};

// The marks of the characteristic points and the steady state's line.
namespace characteristics {
inline constexpr Rgb peak{200, 0, 200};
inline constexpr Rgb rise{230, 120, 0};
inline constexpr Rgb settling{0, 150, 150};
inline constexpr Rgb steadyState{160, 110, 0};
} // namespace characteristics

// The marks of the sweep curve, one for each way a case ended.
namespace sweep {
inline constexpr Rgb settled = response;
inline constexpr Rgb notSettled{230, 120, 0};
inline constexpr Rgb failed = band;
inline constexpr Rgb unstable{150, 0, 150};
} // namespace sweep

// The cells of the sweep heat map that have no settling time to colour by:
// greys apart from every colour of the map and from each other, and a red
// that the map does not hold.
namespace heatMap {
inline constexpr Rgb notSettled{210, 210, 210};
inline constexpr Rgb failed{130, 130, 130};
inline constexpr Rgb unstable{205, 80, 80};
} // namespace heatMap

// The looks of several responses on one chart, each told from the others
// and from the chart's own colours.
//
// The colours are Okabe and Ito's, which the common colour-vision
// deficiencies still tell apart, less the four that could be taken for the
// chart's own: bluish green for the response's green, vermillion for the
// band's red, blue for the marker's blue, and black, which has no hue, as
// the exact response's grey has none. The lightest, yellow, comes last.
inline constexpr Rgb distinguishable[] = {{230, 159, 0}, {86, 180, 233}, {204, 121, 167}, {240, 228, 66}};

// How a line is drawn along its length.
enum class Dash { solid, dashed, dotted };

// Once every colour has been used, each comes again with the next dash.
inline constexpr Dash curveDashes[] = {Dash::solid, Dash::dashed, Dash::dotted};

struct CurveStyle {
    Rgb colour;
    Dash dash;
};

// The number of curves whose styles all differ.
inline constexpr std::size_t curveStyleCount = std::size(distinguishable) * std::size(curveDashes);

// The style of the index-th curve (from 0); beyond curveStyleCount they repeat.
constexpr CurveStyle curveStyle(std::size_t index)
{
    const std::size_t colours = std::size(distinguishable);
    return {distinguishable[index % colours], curveDashes[index / colours % std::size(curveDashes)]};
}

// The colours of the chart's series, by index: the response, the band's
// upper and lower edge, the settling-time marker.
inline constexpr Rgb seriesColours[] = {response, band, band, marker};
static_assert(std::size(seriesColours) == series::count, "every series has its colour");

} // namespace palette
