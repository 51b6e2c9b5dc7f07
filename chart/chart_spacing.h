#pragma once

// Distances of the chart's furniture, in pixels, shared by every picture in
// the chart's look.
namespace chartSpacing {
inline constexpr double margin = 8.0;
inline constexpr double tickLength = 4.0;
inline constexpr double labelGap = 3.0;
// Right of the plot, for the last x label: centred on the right edge, half
// of it sticks out. A wider label gets more.
inline constexpr double lastXLabelRoom = 3.0 * margin;
// How far every tick label keeps from the picture's edge and from a colour
// bar beside the plot: the margin, less a pixel for the rounding of the
// plot's edges, which the bottom labels follow.
inline constexpr double labelClearance = margin - 1.0;
}
