#pragma once

// The chart's size in the window, in pixels, and so of its copies and
// pictures.
inline constexpr int chartWidth = 673;
inline constexpr int chartHeight = 425;
