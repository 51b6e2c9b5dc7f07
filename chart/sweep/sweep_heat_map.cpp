#include "chart/sweep/sweep_heat_map.h"

#include "chart/chart_furniture.h"
#include "chart/device_pixels.h"
#include "chart/sweep/colour_bar.h"
#include "chart/sweep/colour_map.h"
#include "chart/sweep/sweep_frame.h"
#include "input/words.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QColor notSettledColour = colourOf(palette::heatMap::notSettled);
const QColor failedColour = colourOf(palette::heatMap::failed);
const QColor unstableColour = colourOf(palette::heatMap::unstable);

// Where each cell of an axis begins and ends: halfway to its neighbours, and
// as far again beyond the outer values. An axis whose values are all equal
// has one place to show, so every cell spans the whole (widened) axis.
struct CellBounds {
    std::vector<AxisRange> cells;
    AxisRange extent;
};

CellBounds cellBounds(const std::vector<double>& values)
{
    const std::size_t n = values.size();
    std::vector<double> edges(n + 1);
    edges[0] = values[0] - (values[1] - values[0]) / 2.0;
    for (std::size_t i = 1; i < n; ++i)
        edges[i] = (values[i - 1] + values[i]) / 2.0;
    edges[n] = values[n - 1] + (values[n - 1] - values[n - 2]) / 2.0;
    const auto [low, high] = std::minmax_element(edges.begin(), edges.end());
    const AxisRange extent = widenedIfFlat({*low, *high});
    CellBounds bounds{{}, extent};
    for (std::size_t i = 0; i < n; ++i)
        bounds.cells.push_back(extent.span() > 0.0 && edges[i] == edges[i + 1]
                                   ? extent
                                   : AxisRange{std::min(edges[i], edges[i + 1]), std::max(edges[i], edges[i + 1])});
    return bounds;
}

std::optional<double> shownTime(const SweepSample& sample)
{
    if (sample.outcome == SweepOutcome::Settled && sample.settlingTime && std::isfinite(*sample.settlingTime))
        return sample.settlingTime;
    return std::nullopt;
}

// The settling times the colours span; empty when no case settled.
std::optional<AxisRange> timeRange(const std::vector<SweepSample>& samples)
{
    AxisRange range{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const SweepSample& sample : samples)
        if (const std::optional<double> time = shownTime(sample))
            range = {std::min(range.min, *time), std::max(range.max, *time)};
    if (range.min > range.max)
        return std::nullopt;
    return widenedTimesIfFlat(range);
}

QColor cellColour(const SweepSample& sample, const std::optional<AxisRange>& times)
{
    if (const std::optional<double> time = shownTime(sample))
        return viridis((*time - times->min) / times->span());
    if (sample.outcome == SweepOutcome::Unstable)
        return unstableColour;
    return sample.outcome == SweepOutcome::NotSettled ? notSettledColour : failedColour;
}

std::vector<LegendEntry> legendFor(const std::vector<SweepSample>& samples)
{
    const auto any = [&](SweepOutcome outcome) {
        return std::any_of(samples.begin(), samples.end(),
                           [&](const SweepSample& s) { return s.outcome == outcome && !shownTime(s); });
    };
    const auto swatch = [](const QColor& colour) {
        return [colour](QPainter& painter, const QRectF& box) {
            const double side = std::round(box.height() * 0.75);
            const QRectF square(std::round(box.center().x() - side / 2.0), std::round(box.center().y() - side / 2.0),
                                side, side);
            painter.fillRect(square, colour);
            painter.setPen(thinPen(painter, colourOf(palette::frame)));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(DeviceLines(painter).at(square));
        };
    };
    std::vector<LegendEntry> legend;
    if (any(SweepOutcome::NotSettled))
        legend.push_back({QString::fromUtf8(words::caseNotSettled), swatch(notSettledColour)});
    if (any(SweepOutcome::Settled) || any(SweepOutcome::Failed))
        legend.push_back({QString::fromUtf8(words::caseFailed), swatch(failedColour)});
    if (any(SweepOutcome::Unstable))
        legend.push_back({QString::fromUtf8(words::caseUnstable), swatch(unstableColour)});
    return legend;
}

void paintCells(QPainter& painter, const SweepPicture& picture, const SweepFrame& frame, const CellBounds& across,
                const CellBounds& upwards, const std::optional<AxisRange>& times)
{
    const PlotMapping mapping = frame.mapping();
    const std::size_t columns = upwards.cells.size();
    for (std::size_t i0 = 0; i0 < across.cells.size(); ++i0)
        for (std::size_t i1 = 0; i1 < columns; ++i1) {
            const AxisRange& x = across.cells[i0];
            const AxisRange& y = upwards.cells[i1];
            const QRectF cell(mapping.toPixel(x.min, y.max), mapping.toPixel(x.max, y.min));
            painter.fillRect(cell, cellColour(picture.samples[i0 * columns + i1], times));
        }
}

// Where each cell of an evenly spaced axis lies, counted in cells from the
// axis's low end; empty when the cells are not evenly spaced (a grid the
// tool never makes, or values that repeat), which one image cannot show.
std::vector<int> evenPlaces(const CellBounds& bounds)
{
    constexpr double tolerance = 1e-3; // of a cell, far above the values' rounding
    const int count = static_cast<int>(bounds.cells.size());
    const double width = bounds.extent.span() / count;
    std::vector<int> places;
    for (const AxisRange& cell : bounds.cells) {
        const double slot = (cell.min - bounds.extent.min) / width;
        const double nearest = std::round(slot);
        if (!(std::abs(slot - nearest) < tolerance && std::abs(cell.span() / width - 1.0) < tolerance &&
              nearest >= 0 && nearest < count))
            return {};
        places.push_back(static_cast<int>(nearest));
    }
    return places;
}

// Image pixels a cell takes along an axis: enough that a viewer which
// smooths the image as it scales it (librsvg does) blurs only a fraction of
// a picture pixel at the cells' edges, and at most what keeps the image
// within a bounded size however many cells and pixels there are.
int imagePixelsPerCell(double cellPixels, int cells)
{
    constexpr double imagePixelsPerPixel = 4.0;
    constexpr int maxImageSide = 2048;
    const double wanted = std::ceil(cellPixels * imagePixelsPerPixel);
    return static_cast<int>(std::clamp(wanted, 1.0, std::max(1.0, std::floor(double(maxImageSide) / cells))));
}

// A vector picture gets the cells as one image spanning the plot: filled
// shapes side by side show the background through their shared edges once
// a viewer smooths them, and tens of thousands of them make a huge file.
// Returns whether the cells could be drawn so.
bool paintCellImage(QPainter& painter, const SweepPicture& picture, const SweepFrame& frame,
                    const CellBounds& across, const CellBounds& upwards, const std::optional<AxisRange>& times)
{
    const std::vector<int> columns = evenPlaces(across), rows = evenPlaces(upwards);
    if (columns.empty() || rows.empty())
        return false;
    const int columnCount = static_cast<int>(columns.size()), rowCount = static_cast<int>(rows.size());
    const int cellWidth = imagePixelsPerCell(frame.plot.width() / columnCount, columnCount);
    const int cellHeight = imagePixelsPerCell(frame.plot.height() / rowCount, rowCount);
    QImage image(columnCount * cellWidth, rowCount * cellHeight, QImage::Format_RGB32);
    if (image.isNull())
        return false;
    for (int i0 = 0; i0 < columnCount; ++i0)
        for (int i1 = 0; i1 < rowCount; ++i1) {
            const QRgb colour = cellColour(picture.samples[i0 * rowCount + i1], times).rgb();
            const int left = columns[i0] * cellWidth, top = (rowCount - 1 - rows[i1]) * cellHeight;
            for (int y = top; y < top + cellHeight; ++y) {
                QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y)) + left;
                std::fill(line, line + cellWidth, colour);
            }
        }
    painter.save();
    // Unscaled colours: a pdf would store the image as JPEG.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(frame.plot, image);
    painter.restore();
    return true;
}

} // namespace

SweepFrame layoutSweepHeatMap(const SweepPicture& picture, const QFontMetricsF& metrics, QSize size,
                              qreal pixelRatio)
{
    const AxisRange across = cellBounds(picture.axes[0].values).extent;
    const AxisRange upwards = cellBounds(picture.axes[1].values).extent;
    const std::optional<AxisRange> times = timeRange(picture.samples);
    const RightRoom rightRoom = [&](double plotHeight) {
        return times ? colourBarRoom(metrics, *times, plotHeight, pixelRatio, picture.separator) : 0.0;
    };
    const SweepTexts texts{axisTitle(picture.axes[0]), axisTitle(picture.axes[1]), picture.caption,
                           legendFor(picture.samples)};
    SweepFrame frame = layoutSweepFrame(size, pixelRatio, metrics, {across, upwards}, picture.separator, texts,
                                        rightRoom);
    if (times)
        placeColourBar(frame, *times, metrics, pixelRatio, picture.separator);
    return frame;
}

void paintSweepHeatMap(QPainter& painter, const SweepPicture& picture, const SweepFrame& frame)
{
    const CellBounds across = cellBounds(picture.axes[0].values);
    const CellBounds upwards = cellBounds(picture.axes[1].values);
    const std::optional<AxisRange> times = timeRange(picture.samples);
    paintSweepBackground(painter, frame);
    if (drawsPixels(painter) || !paintCellImage(painter, picture, frame, across, upwards, times))
        paintCells(painter, picture, frame, across, upwards, times);
    paintSweepAxes(painter, frame, picture.separator);
    if (times)
        paintColourBar(painter, frame, QString::fromUtf8(words::settlingTimeAxis), picture.separator);
}
