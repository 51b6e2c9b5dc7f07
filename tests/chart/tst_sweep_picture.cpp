// The sweep pictures read back pixel by pixel: where each case lands, in
// which colour, and that the legend and the colour bar tell the same.

#include "chart/chart_font.h"
#include "chart/chart_spacing.h"
#include "chart/sweep/colour_map.h"
#include "chart/sweep/sweep_picture.h"
#include "chart/tick_label.h"
#include "chart/tick_label_box.h"
#include "image_probes.h"

#include <QTest>
#include <stdexcept>

using namespace chart_test;

namespace {

// These are the colours the pictures are expected to draw. Several checks compare pixels for exact
// equality, so each value must match the drawing to the last channel. The green, orange and red
// mark curve outcomes; the greys and unstableRed fill heat-map cells; purple marks unstable cases
// on a curve.
const QColor settledGreen(0, 128, 0);
const QColor notSettledOrange(230, 120, 0);
const QColor failedRed(255, 0, 0);
const QColor notSettledGrey(210, 210, 210);
const QColor failedGrey(130, 130, 130);
const QColor unstablePurple(150, 0, 150);
const QColor unstableRed(205, 80, 80);

// The frame and the image are always built at the same logical size, so the frame's coordinates
// can be used to look up pixels in the image.
constexpr QSize reportSize(673, 425);

using Values = std::vector<double>;
using Samples = std::vector<SweepSample>;

SweepSample settled(double ts)
{
    return {SweepOutcome::Settled, ts};
}

SweepSample notSettled(double ts)
{
    return {SweepOutcome::NotSettled, ts};
}

SweepSample failed()
{
    // A failed case carries no time; an unstable one may carry one or not.
    return {SweepOutcome::Failed, std::nullopt};
}

SweepSample unstable(std::optional<double> ts)
{
    return {SweepOutcome::Unstable, ts};
}

SweepPicture curve(const Values& values, const Samples& samples, char separator = ',')
{
    // A curve has one axis, "a3", and its samples pair with the values index by index.
    return {{{"a3", values}}, samples, separator};
}

// Cases (i0, i1) with the settling time from `time`.
template <typename Time>
SweepPicture heatMap(const Values& across, const Values& upwards, Time time, char separator = ',')
{
    // Samples are pushed with i1 varying fastest, so case (i0, i1) lands at index i0 ·
    // upwards.size() + i1. The time formula in the corner test relies on this order.
    SweepPicture picture{{{"a1", across}, {"a2", upwards}}, {}, separator};
    for (std::size_t i0 = 0; i0 < across.size(); ++i0)
        for (std::size_t i1 = 0; i1 < upwards.size(); ++i1)
            picture.samples.push_back(time(i0, i1));
    return picture;
}

int countColourIn(const QImage& image, const QRectF& logical, const QColor& colour)
{
    // The logical rectangle is scaled by the image's ratio, rounded outward and clipped to the
    // image. For example, (10, 10, 5, 5) at ratio 2 covers pixels 20 … 29 on each axis. Only exact
    // colour matches are counted.
    const QRect pixels = QRectF(logical.topLeft() * image.devicePixelRatio(),
                                logical.size() * image.devicePixelRatio()).toAlignedRect() & image.rect();
    int count = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}

// The row of the legend: everything above the plot.
QRectF legendRow(const SweepFrame& frame)
{
    // The row starts at the image's top, so it covers any caption lines as well as the legend. It
    // stops one unit above the plot so the plot's border is not counted.
    return QRectF(0, 0, frame.size.width(), frame.plot.top() - 1);
}

QColor colourAt(const QImage& image, QPointF logical)
{
    return image.pixelColor(imagePixel(image, logical));
}

bool isNear(const QColor& a, const QColor& b, int tolerance)
{
    // Each channel must lie within the tolerance; alpha is not compared.
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Whether two images differ anywhere inside a rectangle.
bool differIn(const QImage& a, const QImage& b, const QRectF& logical)
{
    // The rectangle is converted with a's ratio, so both images must share the same size and ratio
    // for the same pixels to be compared.
    const QRect pixels = QRectF(logical.topLeft() * a.devicePixelRatio(), logical.size() * a.devicePixelRatio())
                             .toAlignedRect() & a.rect();
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return true;
    return false;
}

// This curve covers all three outcomes over 0 … 4: cases 0, 3 and 4 settle, case 1 does not settle
// (time 4), and case 2 fails.
const SweepPicture mixedCurve = curve({0, 1, 2, 3, 4}, {settled(1), notSettled(4), failed(), settled(2), settled(2)});

// The cells a sweep of a3 leaves fixed.
const std::vector<std::string> fixedCells{"a0=1", "a1=3", "a2=3", "b0=0", "b1=0", "b2=0", "b3=1", "dt=0,0005", "T=10"};

SweepPicture withCaption(SweepPicture picture)
{
    // The picture is taken by value, so the shared mixedCurve keeps no caption.
    picture.caption = fixedCells;
    return picture;
}

} // namespace

// This lets SweepPicture serve as a column type in the QTest data tables below.
Q_DECLARE_METATYPE(SweepPicture)

class SweepPictureTest : public QObject {
    Q_OBJECT

private slots:
    void imageHasRequestedSizeAndFramedPlot_data();
    void imageHasRequestedSizeAndFramedPlot();
    void curvePassesThroughSettledCases_data();
    void curvePassesThroughSettledCases();
    void curveBreaksWhereCasesDidNotSettle();
    void markersShareTheirLegendsColours();
    void legendNamesOnlyOutcomesThatOccur();
    void unstableCasesHaveTheirOwnMarkAndColour();
    void heatMapCornersTakeTheEndsOfTheColourMap_data();
    void heatMapCornersTakeTheEndsOfTheColourMap();
    void unsettledAndFailedCellsAreGreyAsInTheLegend();
    void colourBarRunsFromShortestToLongestTime();
    void separatorReachesEveryTickLabel_data();
    void separatorReachesEveryTickLabel();
    void nothingIsCutAtTheEdges_data();
    void nothingIsCutAtTheEdges();
    void everySizeGivesAPictureOfThatSize_data();
    void everySizeGivesAPictureOfThatSize();
    void degenerateSweepsStillDrawAPlot_data();
    void degenerateSweepsStillDrawAPlot();
    void timesAllZeroShowNoNegativeTicks();
    void mismatchedShapesAreRejected_data();
    void mismatchedShapesAreRejected();
    void colourMapRisesInLightnessFromVioletToYellow();
    void captionNamesTheSystemAboveTheLegend();
    void sweptTimesHaveTheirUnit();
};

void SweepPictureTest::imageHasRequestedSizeAndFramedPlot_data()
{
    QTest::addColumn<SweepPicture>("picture");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");

    // A 3 × 2 map whose times i0 + i1 give it more than one colour.
    const SweepPicture map = heatMap({1, 2, 3}, {1, 2}, [](auto i0, auto i1) { return settled(i0 + i1); });
    QTest::newRow("curve, report size") << mixedCurve << reportSize << 1.0;
    QTest::newRow("curve, small, ratio 2") << mixedCurve << QSize(320, 200) << 2.0;
    QTest::newRow("map, report size") << map << reportSize << 1.0;
    QTest::newRow("map, wide, ratio 1.5") << map << QSize(1200, 500) << 1.5;
}

void SweepPictureTest::imageHasRequestedSizeAndFramedPlot()
{
    QFETCH(SweepPicture, picture);
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);

    const QImage image = sweepImage(picture, size, ratio);
    // The image's pixel size is the logical size times the ratio; 320 × 200 at ratio 2 gives 640 ×
    // 400. deviceIndependentSize gives back the logical size.
    QCOMPARE(image.size(), size * ratio);
    QCOMPARE(image.devicePixelRatio(), ratio);
    QCOMPARE(image.deviceIndependentSize().toSize(), size);

    // The frame is built without a ratio: its coordinates are logical whatever ratio the image is
    // drawn at.
    const SweepFrame frame = sweepFrame(picture, size);
    QCOMPARE(frame.size, size);
    QVERIFY(QRectF(QPointF(0, 0), size).contains(frame.plot));
    QVERIFY(frame.plot.width() > size.width() / 2 && frame.plot.height() > size.height() / 2);
    QVERIFY(hasColourNear(image, frame.plot.topLeft(), Qt::black, 1));
    QVERIFY(hasColourNear(image, frame.plot.bottomRight(), Qt::black, 1));
    // Mid-grey near the right edge, halfway down, is the bevel that frames the picture.
    QVERIFY(hasColourNear(image, QPointF(size.width() - 1, size.height() / 2), QColor(128, 128, 128), 1));
}

void SweepPictureTest::curvePassesThroughSettledCases_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("ratio 1") << 1.0;
    QTest::newRow("ratio 2") << 2.0;
}

void SweepPictureTest::curvePassesThroughSettledCases()
{
    QFETCH(qreal, ratio);
    // A descending grid: the line follows the cases, not the order given.
    const Values values{1.2, 0.95, 0.7, 0.45, 0.2};
    const Samples times{settled(5), settled(3), settled(2), settled(2.5), settled(4)};
    const SweepPicture picture = curve(values, times);
    const QImage image = sweepImage(picture, reportSize, ratio);
    const PlotMapping mapping = sweepFrame(picture, reportSize).mapping();

    // Each case's point lies on the green line at its (value, time).
    for (std::size_t i = 0; i < values.size(); ++i)
        QVERIFY2(hasColourNear(image, mapping.toPixel(values[i], *times[i].settlingTime), settledGreen, 1),
                 qPrintable(QString::number(values[i])));
    // 1.075 lies halfway between 1.2 and 0.95, whose times are 5 and 3, so the straight segment
    // between them passes time 4. Green must be found there and not at time 3 in the same column.
    QVERIFY(hasColourNear(image, mapping.toPixel(1.075, 4.0), settledGreen, 1));
    QVERIFY(!hasColourNear(image, mapping.toPixel(1.075, 3.0), settledGreen, 3));
    // Every case settled, so neither orange nor red appears anywhere, legend included.
    QCOMPARE(countColour(image, notSettledOrange), 0);
    QCOMPARE(countColour(image, failedRed), 0);
}

void SweepPictureTest::curveBreaksWhereCasesDidNotSettle()
{
    // Case 2 fails, case 4 does not settle and case 6 fails; the others settle at times 2, 2, 2
    // and 3.
    const SweepPicture picture = curve({0, 1, 2, 3, 4, 5, 6}, {settled(2), settled(2), failed(), settled(2),
                                                               notSettled(9), settled(3), failed()});
    const QImage image = sweepImage(picture, reportSize);
    const PlotMapping mapping = sweepFrame(picture, reportSize).mapping();

    // 0.5 lies between two settled cases at the same time, so the line is drawn there.
    QVERIFY(hasColourNear(image, mapping.toPixel(0.5, 2), settledGreen, 1));
    // The points around case 2 (1.7, 2.3) and around case 4 (3.7, 4.3, 4.7), at time 2, must have
    // no green: the line must not bridge the failed or unsettled case.
    for (double x : {1.7, 2.3, 3.7, 4.3, 4.7})
        QVERIFY2(!hasColourNear(image, mapping.toPixel(x, 2), settledGreen, 1), qPrintable(QString::number(x)));
    // Cut off on both sides, the cases at 3 and 5 still show.
    QVERIFY(hasColourNear(image, mapping.toPixel(3, 2), settledGreen, 1));
    QVERIFY(hasColourNear(image, mapping.toPixel(5, 3), settledGreen, 1));
}

void SweepPictureTest::markersShareTheirLegendsColours()
{
    const QImage image = sweepImage(mixedCurve, reportSize);
    const SweepFrame frame = sweepFrame(mixedCurve, reportSize);
    const PlotMapping mapping = frame.mapping();

    // A ring around the unsettled case's time, hollow in the middle.
    const QPointF ring = mapping.toPixel(1, 4);
    // Orange lies within five units of the point, but the point itself is not orange, so the
    // marker is a ring and not a dot.
    QVERIFY(hasColourNear(image, ring, notSettledOrange, 5));
    QVERIFY(colourAt(image, ring) != notSettledOrange);
    // A cross on the bottom edge at the failed case, its centre inked.
    const QPointF cross(mapping.toPixel(2, 0).x(), frame.plot.bottom());
    QVERIFY(hasColourNear(image, cross, failedRed, 0));
    // No red may appear at time 2 above the failed case: its mark stays on the edge.
    QVERIFY(!hasColourNear(image, mapping.toPixel(2, 2), failedRed, 5));

    // Each colour used in the plot also appears in the legend row, more than five pixels of it.
    for (const QColor& colour : {settledGreen, notSettledOrange, failedRed})
        QVERIFY2(countColourIn(image, legendRow(frame), colour) > 5, qPrintable(colour.name()));
}

void SweepPictureTest::legendNamesOnlyOutcomesThatOccur()
{
    // A settled case without a time cannot join the line and shows as failed.
    const SweepPicture timeless = curve({0, 1}, {settled(1), SweepSample{SweepOutcome::Settled, std::nullopt}});
    const SweepFrame timelessFrame = sweepFrame(timeless, reportSize);
    const QImage timelessImage = sweepImage(timeless, reportSize);
    QVERIFY(countColourIn(timelessImage, legendRow(timelessFrame), failedRed) > 5);
    // The timeless case's cross lies on the bottom edge at x = 1, like any failed case.
    const double timelessX = timelessFrame.mapping().toPixel(1, 0).x();
    QVERIFY(hasColourNear(timelessImage, QPointF(timelessX, timelessFrame.plot.bottom()), failedRed, 0));

    // With every case settled, the legend names only the settled outcome, and no other marker
    // colour appears anywhere in the image.
    const SweepPicture allSettled = curve({0, 1, 2}, {settled(1), settled(2), settled(1.5)});
    const QImage image = sweepImage(allSettled, reportSize);
    const QRectF legend = legendRow(sweepFrame(allSettled, reportSize));
    QVERIFY(countColourIn(image, legend, settledGreen) > 5);
    QCOMPARE(countColour(image, notSettledOrange), 0);
    QCOMPARE(countColour(image, failedRed), 0);
    QCOMPARE(countColour(image, unstablePurple), 0);

    // A map where every case settles draws neither grey in its legend or its cells.
    const SweepPicture settledMap = heatMap({1, 2}, {1, 2}, [](auto i0, auto i1) { return settled(i0 + i1); });
    const QImage map = sweepImage(settledMap, reportSize);
    const SweepFrame mapFrame = sweepFrame(settledMap, reportSize);
    QCOMPARE(countColourIn(map, legendRow(mapFrame), notSettledGrey), 0);
    QCOMPARE(countColourIn(map, legendRow(mapFrame), failedGrey), 0);
    QCOMPARE(countColourIn(map, mapFrame.plot, notSettledGrey), 0);
    QCOMPARE(countColourIn(map, mapFrame.plot, failedGrey), 0);
}

// An unstable system's run may well report a settling time; the pictures
// show neither that time nor the run's verdict, but a category of its own.
void SweepPictureTest::unstableCasesHaveTheirOwnMarkAndColour()
{
    // Case 1 is unstable with a reported time of 9; case 2 is unstable with no time.
    const SweepPicture picture = curve({0, 1, 2, 3}, {settled(2), unstable(9), unstable(std::nullopt), settled(3)});
    const QImage image = sweepImage(picture, reportSize);
    const SweepFrame frame = sweepFrame(picture, reportSize);
    const PlotMapping mapping = frame.mapping();
    for (double x : {1.0, 2.0}) {
        const double column = mapping.toPixel(x, 0).x();
        // The unstable mark sits four units below the plot's top, exactly in purple, and not on
        // the bottom edge where failed crosses go.
        QVERIFY2(colourAt(image, QPointF(column, frame.plot.top() + 4)) == unstablePurple,
                 qPrintable(QString::number(x)));
        QVERIFY(!hasColourNear(image, QPointF(column, frame.plot.bottom()), unstablePurple, 3));
    }
    QVERIFY(frame.view.y.max < 9); // the reported time does not stretch the axis
    // The line does not bridge them, and they are named in the legend.
    QVERIFY(!hasColourNear(image, mapping.toPixel(1.5, 2.5), settledGreen, 3));
    QVERIFY(countColourIn(image, legendRow(frame), unstablePurple) > 5);

    const SweepPicture map = heatMap({1, 2, 3}, {1, 2, 3}, [](auto i0, auto i1) {
        // On the diagonal the case settles, above it (i1 > i0) it is unstable, and below it does
        // not settle. Cell (1, 3) is i0 = 0, i1 = 2, so it is unstable; cell (3, 1) does not
        // settle.
        return i0 == i1 ? settled(3.0 + i0) : i1 > i0 ? unstable(5) : notSettled(10);
    });
    const QImage mapImage = sweepImage(map, reportSize);
    const SweepFrame mapFrame = sweepFrame(map, reportSize);
    QCOMPARE(colourAt(mapImage, mapFrame.mapping().toPixel(1, 3)), unstableRed);
    QCOMPARE(colourAt(mapImage, mapFrame.mapping().toPixel(3, 1)), notSettledGrey);
    QVERIFY(countColourIn(mapImage, legendRow(mapFrame), unstableRed) > 20);
}

void SweepPictureTest::heatMapCornersTakeTheEndsOfTheColourMap_data()
{
    QTest::addColumn<Values>("across");
    QTest::addColumn<Values>("upwards");

    // The axis values are reordered from row to row so the corners are found by value, not by
    // position: in a descending row, front() is still index 0 and so the shortest time.
    QTest::newRow("ascending") << Values{1, 2, 3, 4} << Values{10, 20, 30};
    QTest::newRow("second descending") << Values{1, 2, 3, 4} << Values{30, 20, 10};
    QTest::newRow("first descending") << Values{4, 3, 2, 1} << Values{10, 20, 30};
    QTest::newRow("60 by 60") << Values(60, 0.0) << Values(60, 0.0);
}

// The time grows with both indices: the first case is the shortest, the
// last the longest, and case (1, 0) lies a known fraction along the map.
void SweepPictureTest::heatMapCornersTakeTheEndsOfTheColourMap()
{
    QFETCH(Values, across);
    QFETCH(Values, upwards);
    // The 60-value rows are filled here with evenly spaced values: value i is 1 + 4i/59, so i = 59
    // gives 5.
    if (across.size() == 60)
        for (std::size_t i = 0; i < 60; ++i) {
            across[i] = 1.0 + 4.0 * i / 59.0;
            upwards[i] = 1.0 + 4.0 * i / 59.0;
        }
    const std::size_t n1 = upwards.size();
    // The time follows heatMap's push order: 3.0 + 0.5 · index. For the 4 × 3 rows it runs from
    // 3.0 to 3.0 + 0.5 · 11 = 8.5.
    const auto time = [n1](std::size_t i0, std::size_t i1) { return 3.0 + 0.5 * (i0 * n1 + i1); };
    const SweepPicture picture = heatMap(across, upwards, [&](auto i0, auto i1) { return settled(time(i0, i1)); });
    const QImage image = sweepImage(picture, reportSize);
    const PlotMapping mapping = sweepFrame(picture, reportSize).mapping();

    const double longest = time(across.size() - 1, n1 - 1);
    QCOMPARE(colourAt(image, mapping.toPixel(across.front(), upwards.front())), viridis(0));
    QCOMPARE(colourAt(image, mapping.toPixel(across.back(), upwards.back())), viridis(1));
    // With n1 = 3, time(1, 0) = 4.5, which lies (4.5 − 3) / (8.5 − 3) ≈ 0.27 along the map. An
    // exact match means the cell's colour is placed linearly between the shortest and the longest
    // time.
    QCOMPARE(colourAt(image, mapping.toPixel(across[1], upwards[0])), viridis((time(1, 0) - 3.0) / (longest - 3.0)));
    QCOMPARE(colourAt(image, mapping.toPixel(across[0], upwards[1])), viridis((time(0, 1) - 3.0) / (longest - 3.0)));
}

void SweepPictureTest::unsettledAndFailedCellsAreGreyAsInTheLegend()
{
    // Settled along the diagonal, unsettled above it, failed below; a
    // settled case without a time has nothing to show and counts as failed.
    const Values values{1, 2, 3};
    // Cell (2, 2), the largest values, settles but has no time.
    const SweepPicture picture = heatMap(values, values, [](auto i0, auto i1) {
        if (i0 == 2 && i1 == 2)
            return SweepSample{SweepOutcome::Settled, std::nullopt};
        return i0 == i1 ? settled(4.0 + i0) : i1 > i0 ? notSettled(10) : failed();
    });
    const QImage image = sweepImage(picture, reportSize);
    const SweepFrame frame = sweepFrame(picture, reportSize);
    const PlotMapping mapping = frame.mapping();

    // Cell (1, 3) is above the diagonal (i0 = 0, i1 = 2), so it is unsettled grey. Cell (3, 1) is
    // below it, so it is failed grey. The timeless cell (3, 3) is failed grey too.
    QCOMPARE(colourAt(image, mapping.toPixel(1, 3)), notSettledGrey);
    QCOMPARE(colourAt(image, mapping.toPixel(3, 1)), failedGrey);
    QCOMPARE(colourAt(image, mapping.toPixel(3, 3)), failedGrey);
    // Of the cells with times, 4 at (1, 1) is the shortest and 5 at (2, 2) the longest, so they
    // take the map's two ends. The timeless cell does not widen the range.
    QCOMPARE(colourAt(image, mapping.toPixel(1, 1)), viridis(0));
    QCOMPARE(colourAt(image, mapping.toPixel(2, 2)), viridis(1));
    QVERIFY(countColourIn(image, legendRow(frame), notSettledGrey) > 20);
    QVERIFY(countColourIn(image, legendRow(frame), failedGrey) > 20);
}

void SweepPictureTest::colourBarRunsFromShortestToLongestTime()
{
    // The times 2 + i0 + 2·i1 give 2, 4, 3 and 5, so the bar runs from 2 to 5. The image is drawn
    // at ratio 2 while the frame stays logical.
    const SweepPicture picture = heatMap({1, 2}, {1, 2}, [](auto i0, auto i1) { return settled(2.0 + i0 + 2 * i1); });
    const QImage image = sweepImage(picture, reportSize, 2);
    const SweepFrame frame = sweepFrame(picture, reportSize);
    const QRectF bar = frame.colourBar;
    QVERIFY(!bar.isEmpty());
    QVERIFY(bar.left() > frame.plot.right() && bar.right() < reportSize.width());

    const double x = bar.center().x();
    // The longest time is at the top of the bar and the shortest at the bottom. A tolerance of 3
    // allows for the bar's colour being sampled one unit inside its ends.
    QVERIFY(isNear(colourAt(image, QPointF(x, bar.top() + 1)), viridis(1), 3));
    QVERIFY(isNear(colourAt(image, QPointF(x, bar.bottom() - 1)), viridis(0), 3));
    QVERIFY(isNear(colourAt(image, bar.center()), viridis(0.5), 3));

    // Tick labels right of the bar.
    QVERIFY(countColourIn(image, QRectF(bar.right() + 4, bar.top(), 30, bar.height()), Qt::black) > 20);

    // Without a settled case the bar goes and the plot takes its room.
    const SweepPicture unsettled = heatMap({1, 2}, {1, 2}, [](auto, auto) { return notSettled(10); });
    const SweepFrame wider = sweepFrame(unsettled, reportSize);
    QVERIFY(wider.colourBar.isEmpty());
    // Without the bar, the plot's right edge reaches past where the bar's right edge was.
    QVERIFY(wider.plot.right() > bar.right());
    // Every cell is unsettled, so the plot's centre is filled with the unsettled grey.
    QCOMPARE(colourAt(sweepImage(unsettled, reportSize), wider.plot.center()), notSettledGrey);
}

void SweepPictureTest::separatorReachesEveryTickLabel_data()
{
    QTest::addColumn<SweepPicture>("picture");

    // The values and times are fractional, so every tick label carries a separator.
    QTest::newRow("curve") << curve({0.2, 0.7, 1.2}, {settled(4.5), settled(5.5), settled(5)});
    QTest::newRow("map") << heatMap({0.2, 0.7, 1.2}, {0.1, 0.6}, [](auto i0, auto i1) {
        return settled(4.5 + 0.3 * i0 + 0.4 * i1);
    });
}

// Only the labels change: x below the plot, y left of it and the colour
// bar's right of the bar; the plot itself stays the same.
void SweepPictureTest::separatorReachesEveryTickLabel()
{
    QFETCH(SweepPicture, picture);
    picture.separator = ',';
    const QImage comma = sweepImage(picture, reportSize);
    picture.separator = '.';
    const QImage point = sweepImage(picture, reportSize);
    const SweepFrame frame = sweepFrame(picture, reportSize);
    const QRectF& plot = frame.plot;

    // The plot's interior, inset by one unit, is identical under both separators.
    QVERIFY(!differIn(comma, point, plot.adjusted(1, 1, -1, -1)));
    // This strip below the plot, widened by 30 on each side and 20 high, holds the x labels.
    QVERIFY(differIn(comma, point, QRectF(plot.left() - 30, plot.bottom() + 1, plot.width() + 60, 20)));
    // This strip left of the plot holds the y labels.
    QVERIFY(differIn(comma, point, QRectF(0, plot.top(), plot.left() - 1, plot.height())));
    if (!frame.colourBar.isEmpty())
        QVERIFY(differIn(comma, point, QRectF(frame.colourBar.right() + 1, plot.top(), 60, plot.height())));
}

void SweepPictureTest::nothingIsCutAtTheEdges_data()
{
    QTest::addColumn<SweepPicture>("picture");
    QTest::addColumn<QSize>("size");

    // Large values with fractions and long times give long labels at both ends of each axis.
    const Values wide{-123456.5, -23456.25, 76543.75};
    const auto longTimes = [](auto i0, auto i1) { return settled(98765.4321 + 1111.125 * i0 + 0.5 * i1); };
    QTest::newRow("curve, long labels") << curve(wide, {settled(98765.4321), failed(), notSettled(123456.789)})
                                        << reportSize;
    QTest::newRow("curve, small") << mixedCurve << QSize(240, 150);
    QTest::newRow("curve, small, with a caption") << withCaption(mixedCurve) << QSize(240, 150);
    QTest::newRow("map, long labels") << heatMap(wide, wide, longTimes) << reportSize;
    QTest::newRow("map, small") << heatMap(wide, {1, 2}, longTimes) << QSize(320, 200);
    // The last x tick at the plot's right edge, with a long label.
    const Values upToAMillion{0, 490196.1, 980392.2};
    QTest::newRow("curve, last label 1000000")
        << curve(upToAMillion, {settled(1), settled(2), settled(3)}) << reportSize;
    // The map's x values reach 8e5, so its last x tick falls at the plot's right edge, next to the
    // colour bar.
    QTest::newRow("map, last label 1000000") << heatMap({0, 4e5, 8e5}, {1, 2}, longTimes) << reportSize;
}

// A band inside the bevel stays white on every side: no label, title or
// marker reaches the image's edge.
void SweepPictureTest::nothingIsCutAtTheEdges()
{
    QFETCH(SweepPicture, picture);
    QFETCH(QSize, size);
    const QImage image = sweepImage(picture, size);
    // The band lies two units short of the margin, inside a one-unit border left for the bevel.
    // Each of the four strips must be wholly white: the count of white pixels must equal the
    // strip's pixel count.
    const double band = chartSpacing::margin - 2.0;
    const QColor white(Qt::white);
    const QRectF inner(1, 1, size.width() - 2, size.height() - 2);
    const std::array<QRectF, 4> edges{QRectF(inner.left(), inner.top(), inner.width(), band),
                                      QRectF(inner.left(), inner.bottom() - band, inner.width(), band),
                                      QRectF(inner.left(), inner.top(), band, inner.height()),
                                      QRectF(inner.right() - band, inner.top(), band, inner.height())};
    for (const QRectF& edge : edges) {
        const QRect pixels = edge.toAlignedRect();
        QCOMPARE(countColourIn(image, edge, white), pixels.width() * pixels.height());
    }

    // The x labels keep clear of the colour bar too.
    const SweepFrame frame = sweepFrame(picture, size);
    if (!frame.colourBar.isEmpty()) {
        // The x labels start below the plot at tickLength + labelGap. The strip labelClearance
        // wide just left of the bar, one font height tall, must stay white so that no label runs
        // into the bar.
        const double labelTop = frame.plot.bottom() + chartSpacing::tickLength + chartSpacing::labelGap;
        const QRectF beforeBar(frame.colourBar.left() - chartSpacing::labelClearance + 1, labelTop,
                               chartSpacing::labelClearance - 1, QFontMetricsF(chartFont()).height());
        const QRect pixels = beforeBar.toAlignedRect();
        QCOMPARE(countColourIn(image, beforeBar, white), pixels.width() * pixels.height());
    }
}

void SweepPictureTest::everySizeGivesAPictureOfThatSize_data()
{
    QTest::addColumn<SweepPicture>("picture");
    QTest::addColumn<QSize>("size");

    const SweepPicture map = heatMap({1, 2, 3}, {1, 2}, [](auto i0, auto i1) { return settled(i0 + i1); });
    // The sizes range down to 1 × 1 and out to very thin and very flat shapes.
    for (const QSize size : {QSize(1, 1), QSize(15, 425), QSize(60, 400), QSize(100, 100), QSize(400, 40)}) {
        QTest::addRow("curve, %dx%d", size.width(), size.height()) << mixedCurve << size;
        QTest::addRow("map, %dx%d", size.width(), size.height()) << map << size;
    }
}

// However cramped, the picture has its size and no tick label leaves it.
void SweepPictureTest::everySizeGivesAPictureOfThatSize()
{
    QFETCH(SweepPicture, picture);
    QFETCH(QSize, size);
    // However cramped, the image has exactly the requested size.
    QCOMPARE(sweepImage(picture, size).size(), size);

    const SweepFrame frame = sweepFrame(picture, size);
    const QFontMetricsF metrics(chartFont());
    const QRectF area(0, 0, size.width(), size.height());
    const auto inside = [&](const QRectF& box) { return area.contains(box); };
    const PlotMapping mapping = frame.mapping();
    // Each tick label's box is rebuilt with tickLabel and the box helpers at the tick's anchor: x
    // labels below the plot's bottom, y labels left of the plot, bar labels right of the bar. Each
    // box must lie within the image.
    for (int i = 0; i < frame.xTicks.count; ++i) {
        const QPointF tick(mapping.toPixel(frame.xTicks.value(i), 0).x(), frame.plot.bottom());
        QVERIFY(inside(bottomTickLabelBox(metrics, tick, tickLabel(frame.xTicks, i, ','))));
    }
    for (int i = 0; i < frame.yTicks.count; ++i) {
        const QPointF tick(frame.plot.left(), mapping.toPixel(0, frame.yTicks.value(i)).y());
        QVERIFY(inside(sideTickLabelBox(metrics, tick, TickSide::Left, tickLabel(frame.yTicks, i, ','))));
    }
    // On the bar's mapping, only y carries meaning: it places a time along the bar.
    const PlotMapping bar = frame.colourBarMapping();
    for (int i = 0; i < frame.colourBarTicks.count; ++i) {
        const QPointF tick(frame.colourBar.right(), bar.toPixel(0, frame.colourBarTicks.value(i)).y());
        QVERIFY(inside(sideTickLabelBox(metrics, tick, TickSide::Right, tickLabel(frame.colourBarTicks, i, ','))));
    }
}

void SweepPictureTest::degenerateSweepsStillDrawAPlot_data()
{
    QTest::addColumn<SweepPicture>("picture");

    // Each row collapses a range: a single swept value, no time at all, an infinite time, or a
    // single time for every cell.
    QTest::newRow("curve, one value swept") << curve({2, 2, 2}, {settled(1), settled(1), settled(1)});
    QTest::newRow("curve, every case failed") << curve({0, 1}, {failed(), failed()});
    QTest::newRow("curve, infinite time") << curve({0, 1}, {settled(1), notSettled(HUGE_VAL)});
    QTest::newRow("map, one value across") << heatMap({3, 3}, {1, 2}, [](auto, auto i1) { return settled(i1); });
    QTest::newRow("map, every case failed") << heatMap({1, 2}, {1, 2}, [](auto, auto) { return failed(); });
    QTest::newRow("map, one time") << heatMap({1, 2}, {1, 2}, [](auto, auto) { return settled(7); });
}

void SweepPictureTest::degenerateSweepsStillDrawAPlot()
{
    QFETCH(SweepPicture, picture);
    const SweepFrame frame = sweepFrame(picture, reportSize);
    // Even so, the view's ends stay finite with a positive span, and each axis keeps at least two
    // ticks.
    for (double end : {frame.view.x.min, frame.view.x.max, frame.view.y.min, frame.view.y.max})
        QVERIFY(std::isfinite(end));
    QVERIFY(frame.view.x.span() > 0 && frame.view.y.span() > 0);
    QVERIFY(frame.xTicks.count >= 2 && frame.yTicks.count >= 2);

    const QImage image = sweepImage(picture, reportSize);
    QVERIFY(hasColourNear(image, frame.plot.topLeft(), Qt::black, 1));
    // In a map, the plot's centre is filled with a cell's colour, not left white.
    if (picture.axes.size() == 2)
        QVERIFY(colourAt(image, frame.plot.center()) != QColor(Qt::white));
}

// A sweep whose output is zero everywhere settles at once in every case: the
// time axis widens upwards, never into negative seconds.
void SweepPictureTest::timesAllZeroShowNoNegativeTicks()
{
    // With every time zero, the y range must grow upwards to at least 1, and the lowest tick must
    // not be negative.
    const SweepFrame frame = sweepFrame(curve({1, 2, 3}, {settled(0), settled(0), settled(0)}), reportSize);
    QVERIFY(frame.yTicks.count >= 2);
    QVERIFY(frame.yTicks.value(0) >= 0.0);
    QVERIFY(frame.view.y.max >= 1.0);
}

void SweepPictureTest::mismatchedShapesAreRejected_data()
{
    QTest::addColumn<SweepPicture>("picture");

    const SweepAxis two{"a1", {1, 2}};
    // Each row breaks the shape: no axis, three axes, an axis with one value, a 2 × 2 map with
    // three samples, or one axis of two values with three samples. Both the image and the frame
    // must reject it with invalid_argument.
    QTest::newRow("no axis") << SweepPicture{{}, {settled(1)}};
    QTest::newRow("three axes") << SweepPicture{{two, two, two}, Samples(8, settled(1))};
    QTest::newRow("one value") << SweepPicture{{{"a1", {1}}}, {settled(1)}};
    QTest::newRow("too few samples") << SweepPicture{{two, two}, Samples(3, settled(1))};
    QTest::newRow("too many samples") << SweepPicture{{two}, Samples(3, settled(1))};
}

void SweepPictureTest::mismatchedShapesAreRejected()
{
    QFETCH(SweepPicture, picture);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, sweepImage(picture, reportSize));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, sweepFrame(picture, reportSize));
}

// Lightness that rises step by step is what makes the map readable in grey
// and keeps a slip in its table from going unnoticed.
void SweepPictureTest::colourMapRisesInLightnessFromVioletToYellow()
{
    // Both ends are pinned to exact colours. Inputs below 0 or above 1 clamp to the ends, and NaN
    // maps to the low end.
    QCOMPARE(viridis(0), QColor(0x44, 0x01, 0x54));
    QCOMPARE(viridis(1), QColor(0xFD, 0xE7, 0x25));
    QCOMPARE(viridis(-1), viridis(0));
    QCOMPARE(viridis(2), viridis(1));
    QCOMPARE(viridis(std::nan("")), viridis(0));
    // The luma uses the Rec. 709 weights. Each of the 64 steps of 1/64 must be strictly lighter
    // than the one before it.
    const auto luma = [](const QColor& c) { return 0.2126 * c.red() + 0.7152 * c.green() + 0.0722 * c.blue(); };
    for (int i = 0; i < 64; ++i)
        QVERIFY2(luma(viridis((i + 1) / 64.0)) > luma(viridis(i / 64.0)), qPrintable(QString::number(i)));
}

// The caption takes the first lines, broken between cells where the width
// ends, and the legend and the plot move down below it, as far as the plot
// keeps the height of its upright title.
void SweepPictureTest::captionNamesTheSystemAboveTheLegend()
{
    const double lineSpacing = QFontMetricsF(chartFont()).lineSpacing();
    const SweepFrame without = sweepFrame(mixedCurve, reportSize);
    const SweepPicture captioned = withCaption(mixedCurve);
    const SweepFrame with = sweepFrame(captioned, reportSize);
    // At report width all nine cells fit on one caption line, and the plot moves down by one line
    // spacing, give or take a unit.
    QCOMPARE(with.caption.size(), 1u);
    QCOMPARE(with.caption[0].size(), fixedCells.size());
    QVERIFY(std::abs(with.plot.top() - (without.plot.top() + lineSpacing)) <= 1.0);

    const QImage image = sweepImage(captioned, reportSize);
    // The first line below the top margin holds the caption's black text and no green; the
    // legend's green shows up one line lower.
    const QRectF firstLine(0, chartSpacing::margin, reportSize.width(), lineSpacing);
    QVERIFY(countColourIn(image, firstLine, Qt::black) > 50);
    QCOMPARE(countColourIn(image, firstLine, settledGreen), 0);
    QVERIFY(countColourIn(image, firstLine.translated(0, lineSpacing), settledGreen) > 5);

    // At width 240 the caption wraps over several lines. Counted together, the lines still hold
    // every cell once.
    const SweepFrame narrow = sweepFrame(captioned, QSize(240, 300));
    QVERIFY(narrow.caption.size() > 1);
    std::size_t items = 0;
    for (const std::vector<QString>& line : narrow.caption)
        items += line.size();
    QCOMPARE(items, fixedCells.size());
    // Too low for both, the picture keeps the plot and leaves the caption out.
    QVERIFY(sweepFrame(captioned, QSize(240, 150)).caption.empty());
}

void SweepPictureTest::sweptTimesHaveTheirUnit()
{
    // The third field marks a swept time: its title gets the unit after a comma, and any other
    // axis keeps its bare name.
    QCOMPARE(axisTitle({"dt", {0.1, 0.2}, true}), QString("dt, сек"));
    QCOMPARE(axisTitle({"T", {1, 2}, true}), QString("T, сек"));
    QCOMPARE(axisTitle({"a3", {1, 2}, false}), QString("a3"));
}

QTEST_MAIN(SweepPictureTest)
#include "tst_sweep_picture.moc"
