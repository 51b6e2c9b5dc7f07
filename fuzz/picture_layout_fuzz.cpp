// The chart, the sweep pictures and the picture of many responses at any
// allowed size, with arbitrary views, titles and data, characteristic points
// and pinned points: every picture is laid out and painted (libFuzzer's time
// and memory limits catch a layout that does not end), a picture painted into
// an image has the size asked for, each title line fits the width or holds a
// single character, and no tick label leaves the picture.

#include <QGuiApplication>
#include <QPainter>
#include <QPicture>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_font.h"
#include "chart/palette.h"
#include "chart/response/auto_scale.h"
#include "chart/response/chart_image.h"
#include "chart/response/chart_layout.h"
#include "chart/response/chart_painter.h"
#include "chart/responses/responses_picture.h"
#include "chart/sweep/sweep_curve.h"
#include "chart/sweep/sweep_heat_map.h"
#include "chart/sweep/sweep_picture.h"
#include "chart/tick_label.h"
#include "chart/tick_label_box.h"
#include "fuzz/fuzz_target.h"

namespace {

// Each side is taken modulo this and then raised by one, so it runs from 1 to maxSide.
constexpr int maxSide = 9999;
// Larger pictures are painted into a QPicture: the same painting, without
// the pixels, whose filling would only slow the fuzzer down.
constexpr double maxImagePixels = 1e6;
// The counts of chart points and of a curve's points are taken modulo this, so at most 255 are
// made.
constexpr int maxPoints = 256;
constexpr int maxPinned = 16;
// A sweep axis gets between 2 and maxSweepValues values.
constexpr int maxSweepValues = 40;
// Past the styles a legend names, so both kinds of picture come.
constexpr int maxResponses = 2 * int(palette::curveStyleCount);

// The input read front to back; past its end every value is zero.
class Bytes {
public:
    // The bytes stay the caller's; only a position and the count left are kept.
    Bytes(const std::uint8_t* data, std::size_t size)
        : data_(data)
        , size_(size)
    {
    }

    // Copies as many bytes as remain, up to the value's size, into a zeroed value. With one byte
    // left, a two-byte value gets that byte as its first memory byte and a zero after it.
    template <typename T>
    T take()
    {
        T value{};
        const std::size_t n = std::min(sizeof value, size_);
        std::memcpy(&value, data_, n);
        data_ += n;
        size_ -= n;
        return value;
    }

    // A length byte, then up to that many bytes, cut short at the end of the input. That gives at
    // most 255 arbitrary bytes, which need not be UTF-8.
    std::string text()
    {
        const std::size_t n = std::min<std::size_t>(take<std::uint8_t>(), size_);
        std::string bytes(reinterpret_cast<const char*>(data_), n);
        data_ += n;
        size_ -= n;
        return bytes;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

// One QGuiApplication for the whole process, on the offscreen platform, so fonts and painters work
// without a display. argc and argv are static because Qt requires them to outlive the application
// object.
void startGui()
{
    static int argc = 1;
    static char name[] = "picture_layout_fuzz";
    static char* argv[] = {name, nullptr};
    static const bool started = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
        return true;
    }();
    (void)started;
}

// Two 16-bit values; for example, 65535 gives 65535 % 9999 + 1 = 5542.
QSize sizeFrom(Bytes& in)
{
    const int width = in.take<std::uint16_t>() % maxSide + 1;
    return {width, in.take<std::uint16_t>() % maxSide + 1};
}

// Compared in logical pixels; a box touching an edge still counts as inside.
bool inside(const QRectF& box, QSize size)
{
    return box.left() >= 0 && box.top() >= 0 && box.right() <= size.width() && box.bottom() <= size.height();
}

// Each x tick's label box hangs from the axis at that tick's pixel x. Only the x coordinate of the
// mapped point is used, so the 0 passed as y does not matter.
void checkBottomLabels(const AxisTicks& ticks, const PlotMapping& mapping, double axisY, QSize size, char separator)
{
    const QFontMetricsF metrics(chartFont());
    for (int i = 0; i < ticks.count; ++i) {
        const QString label = tickLabel(ticks, i, separator);
        const QRectF box = bottomTickLabelBox(metrics, {mapping.toPixel(ticks.value(i), 0).x(), axisY}, label);
        FUZZ_CHECK(inside(box, size), "x label %s outside %dx%d", qPrintable(label), size.width(), size.height());
    }
}

// Each y tick's label box sits beside x at that tick's pixel y; the side chooses left or right of
// x.
void checkSideLabels(const AxisTicks& ticks, const PlotMapping& mapping, double x, TickSide side, QSize size,
                     char separator)
{
    const QFontMetricsF metrics(chartFont());
    for (int i = 0; i < ticks.count; ++i) {
        const QString label = tickLabel(ticks, i, separator);
        const QRectF box = sideTickLabelBox(metrics, {x, mapping.toPixel(0, ticks.value(i)).y()}, side, label);
        FUZZ_CHECK(inside(box, size), "y label %s outside %dx%d", qPrintable(label), size.width(), size.height());
    }
}

// Paints into an image when it is small enough, else into a picture.
template <typename Paint, typename PaintImage>
void paint(QSize size, qreal ratio, const Paint& paintInto, const PaintImage& paintImage)
{
    // Pixels are counted on the device, so ratio 2 quadruples them. For example, 600×500 at ratio
    // 2 is 1.2e6, which is over the limit and goes to a QPicture.
    if (double(size.width()) * size.height() * ratio * ratio <= maxImagePixels) {
        const QImage image = paintImage(ratio);
        // The device-independent size divides out the pixel ratio, so it must match the logical
        // size asked for.
        FUZZ_CHECK(image.deviceIndependentSize().toSize() == size, "an image of %dx%d", image.width(),
                   image.height());
        return;
    }
    // Nothing is checked on this path: the painting only has to end.
    QPicture picture;
    QPainter painter(&picture);
    painter.setFont(chartFont());
    paintInto(painter);
}

// Finite, as the analysis gives them.
std::optional<double> finiteFrom(Bytes& in)
{
    // Any eight bytes make a double; NaN and the infinities become absent.
    const double value = in.take<double>();
    return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

std::optional<MarkedPoint> markedFrom(Bytes& in)
{
    const std::optional<double> t = finiteFrom(in), y = finiteFrom(in);
    // Both coordinates are read even when the first is not finite, so a point always takes 16
    // bytes.
    return t && y ? std::optional(MarkedPoint{*t, *y}) : std::nullopt;
}

CharacteristicPoints characteristicsFrom(Bytes& in)
{
    CharacteristicPoints points;
    // Bit 0 picks the curve, and bit 1 says a byte with one of four absence values follows.
    const auto flags = in.take<std::uint8_t>();
    points.curve = flags & 1 ? CharacteristicPoints::Curve::exact : CharacteristicPoints::Curve::euler;
    for (auto* point : {&points.riseStart, &points.riseEnd, &points.peak, &points.settling})
        *point = markedFrom(in);
    for (auto* figure : {&points.steadyState, &points.riseTime, &points.overshoot})
        *figure = finiteFrom(in);
    if (flags & 2)
        points.absence = CharacteristicPoints::Absence(in.take<std::uint8_t>() % 4);
    return points;
}

// Bytes are read in this order: two titles, the point count, then each point's series, x and y, a
// comparison flag with its texts and values, a characteristics flag with its points, and finally
// the pinned points.
ChartContent chartFrom(Bytes& in, char separator)
{
    ChartContent content;
    content.decimalSeparator = separator;
    content.setTitleLine(0, in.text());
    content.setTitleLine(1, in.text());
    const int points = in.take<std::uint8_t>() % maxPoints;
    for (int i = 0; i < points; ++i) {
        const int series = in.take<std::uint8_t>() % series::count;
        // x is read in its own statement because the order in which a call's arguments are
        // evaluated is unspecified, and x must take the bytes before y.
        const double x = in.take<double>();
        content.addPoint(series, x, in.take<double>());
    }
    if (in.take<std::uint8_t>() & 1) {
        content.comparison = ComparisonCurve{{}, in.text(), in.text()};
        // One y per response point, at that point's x; braced initialisation reads the two texts
        // in order.
        for (const SeriesPoint& p : content.series[series::response].points())
            content.comparison->points.add({p.x, in.take<double>()});
    }
    if (in.take<std::uint8_t>() & 1)
        content.characteristics = characteristicsFrom(in);
    const std::vector<SeriesPoint>& response = content.series[series::response].points();
    // With no response points there is nothing to pin, and no byte is read, so the modulo below
    // never divides by zero.
    const int pinned = response.empty() ? 0 : in.take<std::uint8_t>() % maxPinned;
    for (int i = 0; i < pinned; ++i)
        content.pinned.push_back(response[in.take<std::uint16_t>() % response.size()]);
    return content;
}

// A view as auto-scaling gives it, or one a zoom could leave.
ViewRange viewFor(Bytes& in, const ChartContent& content)
{
    if (!(in.take<std::uint8_t>() & 1))
        return autoScaledView(content.series);
    ViewRange view;
    view.x.min = in.take<double>();
    view.x.max = in.take<double>();
    view.y.min = in.take<double>();
    view.y.max = in.take<double>();
    // A NaN bound fails the strict comparisons, and so does a reversed or empty range, so such a
    // view falls back to auto-scaling.
    return isResolvable(view) && view.x.min < view.x.max && view.y.min < view.y.max ? view
                                                                                     : autoScaledView(content.series);
}

void fuzzChart(Bytes& in, QSize size, qreal ratio, char separator)
{
    const ChartContent content = chartFrom(in, separator);
    const ViewRange view = viewFor(in, content);
    const QFontMetricsF metrics(chartFont());
    const ChartLayout layout = layoutChart(size, ratio, metrics, view, content);

    // The picture width less the margin on each side.
    const double titleWidth = size.width() - 2.0 * chartSpacing::margin;
    // A line too wide still passes when it is a single character: one UTF-16 unit, or a surrogate
    // pair.
    for (const QString& line : layout.titleLines)
        FUZZ_CHECK(line.size() <= 1 || (line.size() == 2 && line[0].isHighSurrogate()) ||
                       metrics.horizontalAdvance(line) <= titleWidth,
                   "title line %s wider than %g", qPrintable(line), titleWidth);
    checkBottomLabels(layout.xTicks, layout.mapping(), layout.plot.bottom(), size, separator);
    checkSideLabels(layout.yTicks, layout.mapping(), layout.plot.left(), TickSide::Left, size, separator);

    // The QPicture path paints the layout already checked, while the image path lays out again
    // from the content and view.
    paint(
        size, ratio, [&](QPainter& painter) { paintChart(painter, content, layout); },
        [&](qreal r) { return chartImage(content, view, size, r); });
}

// Each swept cell runs over a linear grid of floats, as on the command line.
SweepPicture sweepFrom(Bytes& in, bool twoAxes, char separator)
{
    SweepPicture picture{{}, {}, separator};
    std::size_t cases = 1;
    // Two axes sweep a1 and a2 and are painted as a heat map; one axis sweeps T and is painted as
    // a curve.
    for (const char* cell : twoAxes ? std::vector{"a1", "a2"} : std::vector{"T"}) {
        SweepAxis axis{cell, {}};
        // For example, 255 % 39 + 2 gives 23 values.
        const int count = in.take<std::uint8_t>() % (maxSweepValues - 1) + 2;
        const float from = in.take<float>(), to = in.take<float>();
        for (int i = 0; i < count; ++i)
            axis.values.push_back(static_cast<float>(from + (double(to) - from) * i / (count - 1)));
        // One sample per grid cell; axes of 3 and 4 values need 12 samples.
        cases *= axis.values.size();
        picture.axes.push_back(axis);
    }
    for (std::size_t i = 0; i < cases; ++i) {
        const std::uint8_t kind = in.take<std::uint8_t>();
        // The byte modulo 3 picks the outcome, and bit 2 adds a settling time of any float bits.
        SweepSample sample{static_cast<SweepOutcome>(kind % 3), std::nullopt};
        if (kind & 4)
            sample.settlingTime = in.take<float>();
        picture.samples.push_back(sample);
    }
    return picture;
}

bool allFinite(const SweepPicture& picture)
{
    for (const SweepAxis& axis : picture.axes)
        if (!std::all_of(axis.values.begin(), axis.values.end(), [](double v) { return std::isfinite(v); }))
            return false;
    return true;
}

void fuzzSweep(Bytes& in, QSize size, qreal ratio, bool twoAxes, char separator)
{
    const SweepPicture picture = sweepFrom(in, twoAxes, separator);
    // A picture whose axis values include a NaN or an infinity is not laid out.
    if (!allFinite(picture))
        return;
    const SweepFrame frame = sweepFrame(picture, size, ratio);
    checkBottomLabels(frame.xTicks, frame.mapping(), frame.plot.bottom(), size, separator);
    checkSideLabels(frame.yTicks, frame.mapping(), frame.plot.left(), TickSide::Left, size, separator);
    // Colour bar labels go to the right of the bar and are checked only when there is a bar.
    if (!frame.colourBar.isEmpty())
        checkSideLabels(frame.colourBarTicks, frame.colourBarMapping(), frame.colourBar.right(), TickSide::Right,
                        size, separator);

    paint(
        size, ratio,
        [&](QPainter& painter) {
            if (twoAxes)
                paintSweepHeatMap(painter, picture, frame);
            else
                paintSweepCurve(painter, picture, frame);
        },
        [&](qreal r) { return sweepImage(picture, size, r); });
}

std::vector<ResponsePoint> pointsFrom(Bytes& in)
{
    // Each point is two floats, taken as given, NaN and infinities included.
    std::vector<ResponsePoint> points(in.take<std::uint8_t>() % maxPoints);
    for (ResponsePoint& point : points)
        point = {in.take<float>(), in.take<float>()};
    return points;
}

// Curves of any points, names and counts; the colour values finite, as a
// swept cell's value or a line number is.
ResponsesPicture responsesFrom(Bytes& in, char separator)
{
    ResponsesPicture picture{{}, in.text(), {}, separator};
    // A braced list evaluates left to right, so the three bytes are read in order.
    picture.leftOut = {in.take<std::uint8_t>(), in.take<std::uint8_t>(), in.take<std::uint8_t>()};
    // From none up to maxResponses curves, inclusive.
    const int count = in.take<std::uint8_t>() % (maxResponses + 1);
    for (int i = 0; i < count; ++i) {
        const float value = in.take<float>();
        // Within the braces the name is read before the points; a value that is not finite becomes
        // 0.
        DrawnResponse response{in.text(), std::isfinite(value) ? value : 0.0, pointsFrom(in), {}};
        if (in.take<std::uint8_t>() & 1)
            response.exact = pointsFrom(in);
        picture.responses.push_back(std::move(response));
    }
    return picture;
}

void fuzzResponses(Bytes& in, QSize size, qreal ratio, char separator)
{
    const ResponsesPicture picture = responsesFrom(in, separator);
    const SweepFrame frame = responsesFrame(picture, size, ratio);
    checkBottomLabels(frame.xTicks, frame.mapping(), frame.plot.bottom(), size, separator);
    checkSideLabels(frame.yTicks, frame.mapping(), frame.plot.left(), TickSide::Left, size, separator);
    if (!frame.colourBar.isEmpty())
        checkSideLabels(frame.colourBarTicks, frame.colourBarMapping(), frame.colourBar.right(), TickSide::Right,
                        size, separator);

    paint(
        size, ratio,
        [&](QPainter& painter) { responsesPainting(picture, size)(painter, QFontMetricsF(chartFont())); },
        [&](qreal r) { return responsesImage(picture, size, r); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Must come before any font, metrics or painter is made.
    startGui();
    Bytes in(data, size);
    // Bit 0 picks the separator, bit 1 the ratio 2, bit 2 a sweep, bit 3 a sweep's second axis,
    // and bit 4 the many-responses picture, which overrides bits 2 and 3.
    const std::uint8_t kind = in.take<std::uint8_t>();
    const char separator = kind & 1 ? ',' : '.';
    const qreal ratio = kind & 2 ? 2.0 : 1.0;
    const QSize pictureSize = sizeFrom(in);
    // For example, kind 13 sets bits 0, 2 and 3: a comma, ratio 1, and a two-axis heat map.
    if (kind & 16)
        fuzzResponses(in, pictureSize, ratio, separator);
    else if (kind & 4)
        fuzzSweep(in, pictureSize, ratio, kind & 8, separator);
    else
        fuzzChart(in, pictureSize, ratio, separator);
    return 0;
}
