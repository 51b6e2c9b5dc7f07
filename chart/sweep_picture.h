#pragma once

#include "chart/chart_image.h"
#include "chart/sweep_frame.h"
#include "input/decimal_separator.h"

#include <QImage>
#include <QSize>
#include <optional>
#include <string>
#include <vector>

// How one case of a sweep ended; an unstable system whatever its run did.
enum class SweepOutcome { Settled, NotSettled, Failed, Unstable };

struct SweepSample {
    SweepOutcome outcome = SweepOutcome::Failed;
    // The calculation's settling time when it has one (settled or not).
    std::optional<double> settlingTime;
};

// One swept cell and its grid of values.
struct SweepAxis {
    // The cell's name as the user wrote it: "a0".."b3", "dt", "T".
    std::string cell;
    // An ascending or descending grid of at least two values.
    std::vector<double> values;
};

// Everything a sweep's picture shows.
struct SweepPicture {
    // One or two.
    std::vector<SweepAxis> axes;
    // One per case; with two axes the case of values (i0, i1) is at
    // i0 * axes[1].values.size() + i1 (first axis outer).
    std::vector<SweepSample> samples;
    // The decimal separator of the tick labels, as the chart uses it.
    char separator = defaultDecimalSeparator;
};

// Paints the sweep into an image of `size` device-independent pixels: the
// settling time against the swept value for one axis, a heat map of it over
// both cells for two. Needs a GUI application object for the fonts, but no
// widget.
// Throws std::invalid_argument when the axes and samples do not fit
// together.
QImage sweepImage(const SweepPicture& picture, QSize size, qreal devicePixelRatio = 1);

// The same painting for any device of `size` (an SVG or PDF writer), for
// paintWithFormFont (chart/chart_image.h); it refers to the picture. Throws
// as sweepImage does.
Painting sweepPainting(const SweepPicture& picture, QSize size);

// Where sweepImage puts the plot and the colour bar, and the values they
// span: how a case finds its pixel.
SweepFrame sweepFrame(const SweepPicture& picture, QSize size);
