#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "input/decimal_separator.h"

// What a picture of many responses shows, one curve a case of a batch or a
// sweep, as plain data: the batch gathers it, the painting draws it.

// A point of a response as the picture keeps it. The calculation's values
// are single precision already, and an exact response's rounded to it is far
// finer than a pixel; at half the memory of doubles for thousands of curves.
struct ResponsePoint {
    float t = 0, y = 0;
};

// One case's response.
struct DrawnResponse {
    // What sets its case apart from the others, for its legend entry where
    // each curve has one of its own.
    std::string name;
    // Where there are too many for that: its place along the colour map.
    double colourValue = 0;
    std::vector<ResponsePoint> euler;
    // The exact response at the same times, with --analysis; else empty.
    std::vector<ResponsePoint> exact;
};

// The most responses a picture keeps; a sweep asks for no more, a batch's
// later cases are counted in the note. Ten thousand curves are a smear
// already, and at the 2 000 points a run plots at most they hold 160 MB
// (twice that with their exact responses).
inline constexpr std::int64_t maxDrawnResponses = 10'000;

// The cases a picture leaves out, by why, for its note.
struct LeftOutCases {
    std::int64_t failed = 0;   // ended in an error
    std::int64_t unstable = 0; // their poles say unstable: their growth would swamp the others
    std::int64_t beyondMost = 0; // after the first maxDrawnResponses

    bool any() const { return failed || unstable || beyondMost; }
};

struct ResponsesPicture {
    std::vector<DrawnResponse> responses; // in the cases' order
    // What the colour values are: the swept cell's name, or the batch's line number.
    std::string colourTitle;
    LeftOutCases leftOut;
    // The decimal separator of the tick labels, as the chart uses it.
    char separator = defaultDecimalSeparator;
    // A sweep's fixed cells, as its other pictures' caption has them; none for a batch.
    std::vector<std::string> caption;
};
