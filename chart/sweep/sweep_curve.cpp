/*
 * Plots a single-axis sweep as settling time against the swept value. markOf sorts each case into
 * a line point, ring, cross or triangle, and the legend and the painting share that sorting, so
 * the legend lists just the marks that appear. layoutSweepCurve turns the swept values and plotted
 * times into the view and hands the texts to the shared sweep frame with no room beside the plot.
 * paintSweepCurve draws background and legend, grid, axes, the settled runs and finally the other
 * marks, so markers lie over the line.
 */
#include "chart/sweep/sweep_curve.h"

#include "chart/chart_furniture.h"
#include "chart/device_pixels.h"
#include "chart/sweep/sweep_frame.h"
#include "input/words.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QColor settledColour = colourOf(palette::sweep::settled);
const QColor notSettledColour = colourOf(palette::sweep::notSettled);
const QColor failedColour = colourOf(palette::sweep::failed);
const QColor unstableColour = colourOf(palette::sweep::unstable);

constexpr double lineWidth = 2.0;
constexpr double markerRadius = 3.5;
// Room around the data, so markers at the extremes stay clear of the frame.
constexpr double xPadding = 0.02;
constexpr double yPadding = 0.05;

// Any finite time except an unstable case's is plotted, so rings and crosses with a time sit at
// that time and the y axis spans them too; a NaN or infinite time counts as none.
std::optional<double> plottedTime(const SweepSample& sample)
{
    if (sample.outcome != SweepOutcome::Unstable && sample.settlingTime && std::isfinite(*sample.settlingTime))
        return sample.settlingTime;
    return std::nullopt;
}

// How a case shows: a settled one without a time has nothing to put on the
// line and shows as failed; an unstable one has no settling time to show and
// sits on the top edge, where the times would run out of the plot.
enum class Mark { Line, Ring, Cross, Triangle };

Mark markOf(const SweepSample& sample)
{
    if (sample.outcome == SweepOutcome::Unstable)
        return Mark::Triangle;
    if (sample.outcome == SweepOutcome::NotSettled)
        return Mark::Ring;
    // A settled case reaches the line only with a plotted time; one whose time is missing or
    // infinite falls through to a cross, like a failed case.
    return sample.outcome == SweepOutcome::Settled && plottedTime(sample) ? Mark::Line : Mark::Cross;
}

// The values must not be empty, since both extremes are dereferenced; a sweep axis holds at least
// two.
AxisRange extentOf(const std::vector<double>& values)
{
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return {*low, *high};
}

// Without any settling time the axis still shows 0..1.
AxisRange timeExtent(const std::vector<SweepSample>& samples)
{
    // Starting inverted lets the first time set both ends; if no case has a time the range stays
    // inverted and the default range is returned.
    AxisRange extent{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const SweepSample& sample : samples)
        if (const std::optional<double> time = plottedTime(sample))
            extent = {std::min(extent.min, *time), std::max(extent.max, *time)};
    if (extent.min > extent.max)
        return {};
    return padded(widenedTimesIfFlat(extent), yPadding);
}

QPen dataPen(const QPainter& painter, const QColor& colour)
{
    // Flat caps end a line at its end points, so a run stops on its first and last case instead of
    // overshooting by half the pen's width.
    QPen pen(colour, DeviceLines(painter).width(lineWidth));
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void paintRing(QPainter& painter, QPointF centre)
{
    painter.setPen(dataPen(painter, notSettledColour));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, markerRadius, markerRadius);
}

void paintCross(QPainter& painter, QPointF centre)
{
    painter.setPen(dataPen(painter, failedColour));
    // d and e are the two diagonals, so the cross reaches markerRadius (3.5) from the centre along
    // each axis.
    const QPointF d(markerRadius, markerRadius);
    const QPointF e(markerRadius, -markerRadius);
    painter.drawLine(centre - d, centre + d);
    painter.drawLine(centre - e, centre + e);
}

// Pointing up, its tip on the point.
void paintTriangle(QPainter& painter, QPointF tip)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(unstableColour);
    // Side 2 * 3.5 + 1 = 8 and height 8 * 0.87 = 6.96 make it about equilateral; the base lies
    // below the tip, so a triangle on the plot's top edge hangs into the plot.
    const double side = 2.0 * markerRadius + 1.0;
    const QPointF corners[] = {tip, tip + QPointF(side / 2.0, side * 0.87), tip + QPointF(-side / 2.0, side * 0.87)};
    painter.drawPolygon(corners, 3);
}

void paintDot(QPainter& painter, QPointF centre)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(settledColour);
    // A run of one settled case has no line to draw, so it shows as a dot one pixel smaller than
    // the other markers.
    painter.drawEllipse(centre, markerRadius - 1.0, markerRadius - 1.0);
}

std::vector<LegendEntry> legendFor(const std::vector<SweepSample>& samples)
{
    const auto any = [&](Mark mark) {
        return std::any_of(samples.begin(), samples.end(), [&](const SweepSample& s) { return markOf(s) == mark; });
    };
    // Entries keep the fixed order line, ring, cross, triangle, and a mark is listed only if some
    // case gets it.
    std::vector<LegendEntry> legend;
    if (any(Mark::Line))
        legend.push_back({QString::fromUtf8(words::caseSettled), [](QPainter& painter, const QRectF& box) {
                              painter.setPen(dataPen(painter, settledColour));
                              const DeviceLines lines(painter);
                              const double y = std::round(box.center().y());
                              painter.drawLine(lines.at(QPointF(box.left(), y), lineWidth),
                                               lines.at(QPointF(box.right(), y), lineWidth));
                          }});
    if (any(Mark::Ring))
        legend.push_back({QString::fromUtf8(words::caseNotSettled),
                          [](QPainter& painter, const QRectF& box) { paintRing(painter, box.center()); }});
    if (any(Mark::Cross))
        legend.push_back({QString::fromUtf8(words::caseFailed),
                          [](QPainter& painter, const QRectF& box) { paintCross(painter, box.center()); }});
    if (any(Mark::Triangle))
        legend.push_back({QString::fromUtf8(words::caseUnstable), [](QPainter& painter, const QRectF& box) {
                              // The triangle hangs below its tip, so raising the tip by
                              // markerRadius puts its roughly 7-pixel height near the box's
                              // middle.
                              paintTriangle(painter, box.center() - QPointF(0, markerRadius));
                          }});
    return legend;
}

// Runs of neighbouring settled cases become one line each; the line breaks
// where a case between them did not settle, since nothing is known there.
void paintSettledLine(QPainter& painter, const SweepPicture& picture, const PlotMapping& mapping)
{
    const std::vector<double>& values = picture.axes[0].values;
    std::vector<QPointF> run;
    const auto finishRun = [&] {
        // Set for every run because paintDot leaves the painter without a pen.
        painter.setPen(dataPen(painter, settledColour));
        if (run.size() == 1)
            paintDot(painter, run.front());
        else if (run.size() > 1)
            painter.drawPolyline(run.data(), static_cast<int>(run.size()));
        run.clear();
    };
    // Samples are indexed by the values' positions, so there must be one per value; a Line mark
    // guarantees the settling time read below is present and finite.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const SweepSample& sample = picture.samples[i];
        if (markOf(sample) == Mark::Line)
            run.push_back(mapping.toPixel(values[i], *sample.settlingTime));
        else
            finishRun();
    }
    // The last run ends with the loop, not at a break, so it is drawn here.
    finishRun();
}

void paintOtherCases(QPainter& painter, const SweepPicture& picture, const SweepFrame& frame)
{
    const PlotMapping mapping = frame.mapping();
    const std::vector<double>& values = picture.axes[0].values;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const SweepSample& sample = picture.samples[i];
        const Mark mark = markOf(sample);
        if (mark == Mark::Line)
            continue;
        // Only x depends on the swept value and only y on the time, so each is taken from its own
        // mapping with the other coordinate left at 0.
        const double x = mapping.toPixel(values[i], 0.0).x();
        if (mark == Mark::Triangle) {
            paintTriangle(painter, QPointF(x, frame.plot.top()));
            continue;
        }
        const std::optional<double> time = plottedTime(sample);
        // A ring or cross without a plotted time sits on the plot's bottom edge.
        const QPointF at(x, time ? mapping.toPixel(0.0, *time).y() : frame.plot.bottom());
        if (mark == Mark::Ring)
            paintRing(painter, at);
        else
            paintCross(painter, at);
    }
}

} // namespace

SweepFrame layoutSweepCurve(const SweepPicture& picture, const QFontMetricsF& metrics, QSize size, qreal pixelRatio)
{
    // The x range is widened where all swept values are equal and padded so the outer markers
    // clear the frame; the right room of 0 leaves nothing beside the plot.
    const ViewRange view{padded(widenedIfFlat(extentOf(picture.axes[0].values)), xPadding),
                         timeExtent(picture.samples)};
    const SweepTexts texts{axisTitle(picture.axes[0]), QString::fromUtf8(words::settlingTimeAxis), picture.caption,
                           legendFor(picture.samples)};
    return layoutSweepFrame(size, pixelRatio, metrics, view, picture.separator, texts, [](double) { return 0.0; });
}

void paintSweepCurve(QPainter& painter, const SweepPicture& picture, const SweepFrame& frame)
{
    // The background goes first because it fills the whole picture; the data goes last so it lies
    // over grid and frame.
    paintSweepBackground(painter, frame);
    paintGrid(painter, frame.plot, frame.mapping(), frame.xTicks, frame.yTicks);
    paintSweepAxes(painter, frame, picture.separator);
    paintSettledLine(painter, picture, frame.mapping());
    paintOtherCases(painter, picture, frame);
}
