#pragma once

// The four line series of the chart, by index.
namespace series {
inline constexpr int response = 0;
inline constexpr int upperBand = 1;
inline constexpr int lowerBand = 2;
inline constexpr int marker = 3;
inline constexpr int count = 4;

constexpr bool isIndex(int index) { return index >= 0 && index < count; }
}
