#pragma once

// The line series of the chart, by index; the count follows the list.
namespace series {
enum Index : int { response, upperBand, lowerBand, marker, count };

constexpr bool isIndex(int index) { return index >= 0 && index < count; }
}
