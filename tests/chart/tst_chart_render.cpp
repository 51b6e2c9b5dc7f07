// What the chart paints, read back from renderToImage on a widget that is
// never shown, as the clipboard copy and the command-line tool use it.

#include "calc/calculate.h"
#include "calc/recorded_chart.h"
#include "chart/chart_furniture.h"
#include "chart/response/auto_scale.h"
#include "chart/response/chart_image.h"
#include "chart/response/chart_layout.h"
#include "chart/response/title_wrap.h"
#include "chart/tick_fit.h"
#include "chart/tick_label.h"
#include "chart_test_support.h"
#include "input/cell_texts.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>
#include <set>

using namespace chart_test;

namespace {

struct Point {
    double x;
    double y;
};
using Points = std::vector<Point>;

void resetChart(ChartWidget& chart)
{
    chart.resize(windowSize);
    for (int s = 0; s < series::count; ++s)
        chart.clearSeries(s);
}

void addAll(ChartWidget& chart, int index, const Points& points)
{
    for (const Point& p : points)
        chart.addPoint(index, p.x, p.y);
}

bool isWhite(const QImage& image, QPointF logical)
{
    return image.pixelColor(imagePixel(image, logical)) == QColor(Qt::white);
}

// What a run up to T leaves: a rising response, the title of the run.
ChartContent runUpTo(double T)
{
    ChartContent content;
    content.decimalSeparator = ',';
    addResponseScene(content);
    content.clearSeries(series::response);
    for (int i = 0; i <= 100; ++i)
        content.addPoint(series::response, T * i / 100.0, 1.0 - std::exp(-i / 10.0));
    content.setTitleLine(1, "a0=1,0000 a1=3,0000 a2=3,0000 a3=1,0000 Время п/п=6,2952");
    return content;
}

// How many device pixels of the colour a line has across, measured through
// a point on it: along the column for a horizontal line, along the row for
// a vertical one.
int thicknessAt(const QImage& image, QPointF logical, Qt::Orientation line, const QColor& colour)
{
    const QPoint centre = imagePixel(image, logical);
    const int reach = static_cast<int>(4 * image.devicePixelRatio());
    int count = 0;
    for (int d = -reach; d <= reach; ++d) {
        const QPoint p = line == Qt::Horizontal ? centre + QPoint(0, d) : centre + QPoint(d, 0);
        count += image.valid(p) && image.pixelColor(p) == colour;
    }
    return count;
}

// The thickness in device pixels that every grid line, every tick and
// every side of the plot's frame has, measured between the crossings;
// -1 when they differ.
int everyGridLineAndTickIsThisThick(const QImage& image, const ChartLayout& layout)
{
    const PlotMapping mapping = layout.mapping();
    const QRectF& plot = layout.plot;
    const QColor grid = colourOf(palette::grid), frame = colourOf(palette::frame);
    const AxisTicks &x = layout.xTicks, &y = layout.yTicks;
    const double betweenRows = mapping.toPixel(0, (y.value(0) + y.value(1)) / 2).y();
    const double betweenColumns = mapping.toPixel((x.value(0) + x.value(1)) / 2, 0).x();
    const double tickMiddle = chartSpacing::tickLength / 2;
    std::set<int> thicknesses;
    for (int i = 0; i < x.count; ++i) {
        const double at = mapping.toPixel(x.value(i), 0).x();
        if (at > plot.left() + 2 && at < plot.right() - 2)
            thicknesses.insert(thicknessAt(image, QPointF(at, betweenRows), Qt::Vertical, grid));
        thicknesses.insert(thicknessAt(image, QPointF(at, plot.bottom() + tickMiddle), Qt::Vertical, frame));
    }
    for (int i = 0; i < y.count; ++i) {
        const double at = mapping.toPixel(0, y.value(i)).y();
        if (at > plot.top() + 2 && at < plot.bottom() - 2)
            thicknesses.insert(thicknessAt(image, QPointF(betweenColumns, at), Qt::Horizontal, grid));
        thicknesses.insert(thicknessAt(image, QPointF(plot.left() - tickMiddle, at), Qt::Horizontal, frame));
    }
    for (const QPointF side : {QPointF(betweenColumns, plot.top()), QPointF(betweenColumns, plot.bottom())})
        thicknesses.insert(thicknessAt(image, side, Qt::Horizontal, frame));
    for (const QPointF side : {QPointF(plot.left(), betweenRows), QPointF(plot.right(), betweenRows)})
        thicknesses.insert(thicknessAt(image, side, Qt::Vertical, frame));
    return thicknesses.size() == 1 ? *thicknesses.begin() : -1;
}

// How many pixels of the colour hang together (also across corners) with
// the first one found, row by row.
int connectedPixels(const QImage& image, const QColor& colour)
{
    QList<QPoint> todo;
    for (int y = 0; y < image.height() && todo.isEmpty(); ++y)
        for (int x = 0; x < image.width() && todo.isEmpty(); ++x)
            if (image.pixelColor(x, y) == colour)
                todo << QPoint(x, y);
    QSet<std::pair<int, int>> seen;
    while (!todo.isEmpty()) {
        const QPoint p = todo.takeLast();
        if (!image.valid(p) || image.pixelColor(p) != colour || seen.contains({p.x(), p.y()}))
            continue;
        seen.insert({p.x(), p.y()});
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                todo << p + QPoint(dx, dy);
    }
    return int(seen.size());
}

bool lies(const QRectF& box, const QRectF& area)
{
    return box.left() >= area.left() && box.right() <= area.right() && box.top() >= area.top() &&
           box.bottom() <= area.bottom();
}

} // namespace

Q_DECLARE_METATYPE(Points)
Q_DECLARE_METATYPE(AxisRange)

class ChartRenderTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void imageHasWidgetSizeAndWhiteBackground();
    void eachSeriesTakesItsPaletteColour();
    void equalXMakesVerticalSegmentInInsertionOrder();
    void laterSeriesLieOnTop();
    void responseSceneShowsAllThreeColours();
    void degenerateDataStillDrawsFramedAxes_data();
    void degenerateDataStillDrawsFramedAxes();
    void tickLabelsKeepClearOfEachOther_data();
    void tickLabelsKeepClearOfEachOther();
    void decimalSeparatorReachesTickLabels();
    void titleKeepsTwoLinesAndRendersCyrillic();
    void longTitleLineWrapsAndNothingIsCut_data();
    void longTitleLineWrapsAndNothingIsCut();
    void titleLineBreaksAtBlanksOrInsideLongWords_data();
    void titleLineBreaksAtBlanksOrInsideLongWords();
    void tickLabelsLieWhollyInsideThePicture_data();
    void tickLabelsLieWhollyInsideThePicture();
    void tickOnTheRunsEndKeepsItsLabel_data();
    void tickOnTheRunsEndKeepsItsLabel();
    void tickWithinHalfADevicePixelOfTheEndCounts_data();
    void tickWithinHalfADevicePixelOfTheEndCounts();
    void everySizeGivesAPictureOfThatSize_data();
    void everySizeGivesAPictureOfThatSize();
    void linesKeepTheirThicknessAtAnyPixelRatio_data();
    void linesKeepTheirThicknessAtAnyPixelRatio();
    void windowLinesAreWholeDevicePixels();
    void denseCurveIsDrawnWithoutGaps_data();
    void denseCurveIsDrawnWithoutGaps();

private:
    ChartWidget chart_;
};

void ChartRenderTest::init()
{
    resetChart(chart_);
    chart_.setDecimalSeparator(',');
}

void ChartRenderTest::imageHasWidgetSizeAndWhiteBackground()
{
    addResponseScene(chart_);
    const QImage image = chart_.renderToImage();
    QCOMPARE(image.deviceIndependentSize().toSize(), windowSize);
    QCOMPARE(image.size(), windowSize * image.devicePixelRatio());

    // Inside the plot away from lines and grid, and in the margins.
    const QPointF belowCurve = pixelOf(chart_, 8.5, 0.25);
    QVERIFY(isWhite(image, belowCurve));
    QVERIFY(isWhite(image, QPointF(4, windowSize.height() / 2)));
    QVERIFY(isWhite(image, QPointF(windowSize.width() - 4, windowSize.height() / 2)));
}

// The calculation names the series; the palette colours them.
void ChartRenderTest::eachSeriesTakesItsPaletteColour()
{
    addAll(chart_, series::response, {{0, 0}, {10, 0.2}});
    addAll(chart_, series::lowerBand, {{0, 0.5}, {10, 0.5}});
    addAll(chart_, series::marker, {{7, 0}, {7, 1}});
    const QImage image = chart_.renderToImage();

    QVERIFY(hasColourNear(image, pixelOf(chart_, 2.5, 0.05), colourOf(palette::response)));
    QVERIFY(hasColourNear(image, pixelOf(chart_, 2.5, 0.5), colourOf(palette::band)));
    QVERIFY(hasColourNear(image, pixelOf(chart_, 7, 0.8), colourOf(palette::marker)));
}

void ChartRenderTest::equalXMakesVerticalSegmentInInsertionOrder()
{
    // Added out of order: (5, 0) must come before (5, 1), giving a step
    // 0 -> 0 -> 1 -> 1 rather than a diagonal.
    addAll(chart_, series::response, {{0, 0}, {10, 1}, {5, 0}, {5, 1}});
    const QImage image = chart_.renderToImage();

    QVERIFY(hasColourNear(image, pixelOf(chart_, 2.5, 0.0), green));
    QVERIFY(hasColourNear(image, pixelOf(chart_, 5.0, 0.5), green));
    QVERIFY(hasColourNear(image, pixelOf(chart_, 7.5, 1.0), green));
    QVERIFY(!hasColourNear(image, pixelOf(chart_, 2.5, 0.5), green));
    QVERIFY(!hasColourNear(image, pixelOf(chart_, 7.5, 0.5), green));
}

void ChartRenderTest::laterSeriesLieOnTop()
{
    // Identical lines in all series; the last one drawn wins.
    for (int s = 0; s < series::count; ++s)
        addAll(chart_, s, {{0, 0.5}, {10, 0.5}});
    const QImage image = chart_.renderToImage();

    QVERIFY(hasColourNear(image, pixelOf(chart_, 5.0, 0.5), blue));
    QCOMPARE(countColour(image, green), 0);
    QCOMPARE(countColour(image, red), 0);
}

void ChartRenderTest::responseSceneShowsAllThreeColours()
{
    addResponseScene(chart_);
    const QImage image = chart_.renderToImage();

    QVERIFY(hasColourNear(image, pixelOf(chart_, 5.0, 1.0 - std::exp(-2.5)), green));
    QVERIFY(hasColourNear(image, pixelOf(chart_, 2.0, 1.05), red));
    QVERIFY(hasColourNear(image, pixelOf(chart_, 2.0, 0.95), red));
    QVERIFY(hasColourNear(image, pixelOf(chart_, 6.3, 0.5), blue));
    // Lines of one pixel, long enough to be lines and not specks.
    const double ratio = image.devicePixelRatio();
    QVERIFY(countColour(image, green) > 400 * ratio);
    QVERIFY(countColour(image, red) > 2 * 400 * ratio);
    QVERIFY(countColour(image, blue) > 200 * ratio);
}

void ChartRenderTest::degenerateDataStillDrawsFramedAxes_data()
{
    QTest::addColumn<Points>("points");

    QTest::newRow("no points") << Points{};
    QTest::newRow("single point") << Points{{3, 7}};
    QTest::newRow("flat line") << Points{{0, 2}, {10, 2}};
    QTest::newRow("vertical line") << Points{{4, 0}, {4, 1}};
    QTest::newRow("tiny values") << Points{{0, 1e-7}, {1e-6, 3e-7}};
    QTest::newRow("huge values") << Points{{-1e12, 1e9}, {1e12, -1e9}};
}

void ChartRenderTest::degenerateDataStillDrawsFramedAxes()
{
    QFETCH(Points, points);
    addAll(chart_, series::response, points);

    const ViewRange view = chart_.viewRange();
    for (double end : {view.x.min, view.x.max, view.y.min, view.y.max})
        QVERIFY(std::isfinite(end));
    QVERIFY(view.x.span() > 0 && view.y.span() > 0);

    const QImage image = chart_.renderToImage();
    const QColor black(Qt::black);
    const PlotMapping mapping = chart_.plotMapping();
    QVERIFY(hasColourNear(image, mapping.toPixel(view.x.min, view.y.min), black));
    QVERIFY(hasColourNear(image, mapping.toPixel(view.x.max, view.y.max), black));

    // Some tick label left of the plot: dark pixels in the left margin.
    const int plotLeft = static_cast<int>(mapping.toPixel(view.x.min, 0).x());
    bool labelled = false;
    for (int y = 0; y < windowSize.height() && !labelled; ++y)
        for (int x = 2; x < plotLeft - 6 && !labelled; ++x)
            labelled = image.pixelColor(imagePixel(image, QPointF(x, y))).lightness() < 100;
    QVERIFY(labelled);
}

void ChartRenderTest::tickLabelsKeepClearOfEachOther_data()
{
    QTest::addColumn<AxisRange>("range");

    QTest::newRow("unit") << AxisRange{0, 1};
    QTest::newRow("ten") << AxisRange{0, 10};
    QTest::newRow("around zero") << AxisRange{-2, 2};
    QTest::newRow("tiny") << AxisRange{0, 3e-5};
    QTest::newRow("deep zoom") << AxisRange{0.7768686, 0.776871};
    QTest::newRow("huge") << AxisRange{-1e12, 1e12};
    QTest::newRow("large, not huge") << AxisRange{0, 1234567};
}

// Labels are as dense as they can be without touching: on both axes, with
// the same range, at least three of them and none overlapping its neighbour.
void ChartRenderTest::tickLabelsKeepClearOfEachOther()
{
    QFETCH(AxisRange, range);

    const QFontMetricsF metrics(chart_.font());
    const ChartLayout layout = layoutChart(windowSize, 1.0, metrics, {range, range}, ChartContent{});
    const PlotMapping mapping = layout.mapping();

    const AxisTicks& x = layout.xTicks;
    QVERIFY(x.count >= 3);
    for (int i = 0; i + 1 < x.count; ++i) {
        const double distance = mapping.toPixel(x.value(i + 1), 0).x() - mapping.toPixel(x.value(i), 0).x();
        const double halfWidths = (metrics.horizontalAdvance(tickLabel(x, i, ',')) +
                                   metrics.horizontalAdvance(tickLabel(x, i + 1, ','))) / 2.0;
        QVERIFY2(distance >= halfWidths + 4.0, qPrintable(tickLabel(x, i, ',')));
    }

    const AxisTicks& y = layout.yTicks;
    QVERIFY(y.count >= 3);
    const double yDistance = mapping.toPixel(0, y.value(0)).y() - mapping.toPixel(0, y.value(1)).y();
    QVERIFY(yDistance >= metrics.height());
}

void ChartRenderTest::decimalSeparatorReachesTickLabels()
{
    addAll(chart_, series::response, {{0, 0}, {1, 1}});
    const QImage withComma = chart_.renderToImage();
    chart_.setDecimalSeparator('.');
    const QImage withPoint = chart_.renderToImage();
    QVERIFY(withComma != withPoint);
}

void ChartRenderTest::titleKeepsTwoLinesAndRendersCyrillic()
{
    const QString first = QString::fromUtf8(words::chartTitle);
    QCOMPARE(chart_.titleLines(), (QStringList{first, QString()}));

    chart_.setTitleLine(1, "W(p) = 1 / (p³ + 2p² + 2p + 1)");
    chart_.setTitleLine(2, "ignored");
    chart_.setTitleLine(-1, "ignored");
    QCOMPARE(chart_.titleLines(), (QStringList{first, QString::fromUtf8("W(p) = 1 / (p³ + 2p² + 2p + 1)")}));

    QVERIFY(!QFontInfo(chart_.font()).family().isEmpty());
    QVERIFY(QFontMetrics(chart_.font()).inFontUcs4(U'Х'));

    // Both lines are drawn: ink in the band above the plot.
    const QImage image = chart_.renderToImage();
    const double plotTop = pixelOf(chart_, 0, chart_.viewRange().y.max).y();
    int inked = 0;
    for (int y = 1; y < plotTop - 2; ++y)
        for (int x = 1; x < windowSize.width() - 1; ++x)
            inked += image.pixelColor(imagePixel(image, QPointF(x, y))).lightness() < 128;
    QVERIFY(inked > 200);
}

void ChartRenderTest::longTitleLineWrapsAndNothingIsCut_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("lines");

    QTest::newRow("window: wider than the plot only") << windowSize << 2;
    QTest::newRow("narrow: wraps once") << QSize(400, 300) << 3;
}

// The title of a run with large coefficients: at the window's size it is
// wider than the plot, below it wider than the whole chart.
void ChartRenderTest::longTitleLineWrapsAndNothingIsCut()
{
    QFETCH(QSize, size);
    QFETCH(int, lines);

    chart_.resize(size);
    addAll(chart_, series::response, {{0, 0}, {10, 1}});
    chart_.setTitleLine(1, "");
    const double shortTitlePlotTop = pixelOf(chart_, 0, chart_.viewRange().y.max).y();
    chart_.setTitleLine(1, "a0=1,2346E6 a1=-2,3457E6 a2=-3,4568E6 a3=-1,2346E6 "
                           "Время п/п - процесс не закончился");

    const QFontMetricsF metrics(chart_.font());
    const ChartLayout layout =
        layoutChart(size, chart_.devicePixelRatioF(), metrics, chart_.viewRange(), ChartContent{});
    const ChartLayout wrapped = [&] {
        ChartContent content;
        content.setTitleLine(1, chart_.titleLines()[1].toStdString());
        return layoutChart(size, chart_.devicePixelRatioF(), metrics, chart_.viewRange(), content);
    }();
    QCOMPARE(wrapped.titleLines.size(), lines);
    QCOMPARE(wrapped.titleLines.mid(1).join(u' '), chart_.titleLines()[1]);
    // The plot gives up the room of the added lines, to the rounded pixel.
    const double addedRoom = (lines - 2) * metrics.lineSpacing();
    QVERIFY(qAbs(wrapped.plot.top() - layout.plot.top() - addedRoom) <= 1.0);
    QCOMPARE(pixelOf(chart_, 0, chart_.viewRange().y.max).y() - shortTitlePlotTop,
             wrapped.plot.top() - layout.plot.top());

    // No ink of the title reaches the margins at the sides.
    const QImage image = chart_.renderToImage();
    int inkedInTitle = 0;
    for (int y = 1; y < wrapped.plot.top() - 2; ++y) {
        for (int x = 1; x < size.width() - 1; ++x) {
            const bool inked = image.pixelColor(imagePixel(image, QPointF(x, y))).lightness() < 160;
            const bool inMargin = x < chartSpacing::margin / 2 || x >= size.width() - chartSpacing::margin / 2;
            QVERIFY2(!(inked && inMargin), qPrintable(QStringLiteral("ink at %1, %2").arg(x).arg(y)));
            inkedInTitle += inked;
        }
    }
    QVERIFY(inkedInTitle > 400);
}

void ChartRenderTest::titleLineBreaksAtBlanksOrInsideLongWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("joiner");

    QTest::newRow("fits") << "a0=1,0000 a1=3,0000" << 600.0 << " ";
    QTest::newRow("empty") << "" << 50.0 << " ";
    QTest::newRow("at blanks") << "a0=1,0000 a1=3,0000 a2=3,0000 a3=1,0000 Время п/п=6,2952" << 120.0 << " ";
    QTest::newRow("inside a word") << QString(60, u'Ж') << 100.0 << "";
    QTest::newRow("surrogate pairs stay whole") << QString::fromUtf8("😀😀😀😀😀😀😀😀😀😀") << 30.0 << "";
    QTest::newRow("no room: a character a line") << "a0=1,0000" << 0.0 << "";
    QTest::newRow("less than no room") << "Время" << -8.0 << "";
}

void ChartRenderTest::titleLineBreaksAtBlanksOrInsideLongWords()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(QString, joiner);

    const QFontMetricsF metrics(chart_.font());
    const QStringList lines = wrappedTitleLine(text, metrics, width);
    QCOMPARE(lines.join(joiner), text);
    for (const QString& line : lines) {
        QVERIFY(!line.isEmpty() || text.isEmpty());
        QVERIFY(line.size() == 1 || (line.size() == 2 && line[0].isHighSurrogate()) ||
                metrics.horizontalAdvance(line) <= width);
        QVERIFY(line.isEmpty() || !line.back().isHighSurrogate());
    }
}

void ChartRenderTest::tickLabelsLieWhollyInsideThePicture_data()
{
    QTest::addColumn<double>("T");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("lastLabel");

    QTest::newRow("T = 10") << 10.0 << windowSize << "10";
    QTest::newRow("T = 100000") << 1e5 << windowSize << "100000";
    QTest::newRow("T = 1000000") << 1e6 << windowSize << "1000000";
    QTest::newRow("T = 1000000, small") << 1e6 << QSize(300, 200) << "1000000";
    QTest::newRow("T = 1E12") << 1e12 << windowSize << "1E12";
}

// The last x label sits on the plot's right edge, half of it beyond: a long
// one takes more room there rather than being cut by the picture's edge.
void ChartRenderTest::tickLabelsLieWhollyInsideThePicture()
{
    QFETCH(double, T);
    QFETCH(QSize, size);
    QFETCH(QString, lastLabel);

    const ChartContent content = runUpTo(T);
    const ViewRange view = autoScaledView(content.series);
    const QImage image = chartImage(content, view, size);
    QVERIFY(whiteAlongTheEdges(image, chartSpacing::labelClearance - 1));

    const QFontMetricsF metrics(chart_.font());
    const ChartLayout layout = layoutChart(size, 1.0, metrics, view, content);
    const AxisTicks& x = layout.xTicks;
    QCOMPARE(tickLabel(x, x.count - 1, ','), lastLabel);
    QCOMPARE(layout.mapping().toPixel(x.value(x.count - 1), 0).x(), layout.plot.right());

    // The plot reaches as far right as the label lets it: the label keeps
    // its clearance from the picture's edge to the pixel, unless the usual
    // room beside the plot is enough for it.
    const double edge = size.width() - chartSpacing::labelClearance;
    const QRectF last = bottomTickLabelBox(metrics, layout.plot.bottomRight(), lastLabel);
    QVERIFY(last.right() <= edge);
    if (layout.plot.right() != std::round(size.width() - chartSpacing::lastXLabelRoom))
        QVERIFY2(last.right() > edge - 1, qPrintable(QString::number(last.right())));
}

void ChartRenderTest::tickOnTheRunsEndKeepsItsLabel_data()
{
    QTest::addColumn<QString>("T");
    QTest::addColumn<QString>("lastLabel");

    // In single precision 0,7 and 0,02 lie just below the typed values, 2,2
    // just above.
    QTest::newRow("T = 0,7") << "0,7" << "0,7";
    QTest::newRow("T = 0,02") << "0,02" << "0,02";
    QTest::newRow("T = 2,2") << "2,2" << "2,2";
}

// The axis ends where the run ends, at T as the calculation holds it: the
// tick at the typed end keeps its label, in the window at its pixel ratio
// and in the pictures.
void ChartRenderTest::tickOnTheRunsEndKeepsItsLabel()
{
    QFETCH(QString, T);
    QFETCH(QString, lastLabel);

    CellTexts cells;
    cells.setText(Cell::a1, "3");
    cells.setText(Cell::a2, "3");
    cells.setText(Cell::b3, "1");
    cells.setText(Cell::T, T.toStdString());
    ChartContent content;
    content.decimalSeparator = ',';
    RecordedLabel label;
    CalculationResult result;
    calculate(cells, content, label, ',', result);
    const ViewRange view = autoScaledView(content.series);
    for (const qreal ratio : {1.0, chart_.devicePixelRatioF()}) {
        const ChartLayout layout = layoutChart(windowSize, ratio, QFontMetricsF(chart_.font()), view, content);
        const AxisTicks& x = layout.xTicks;
        QCOMPARE(tickLabel(x, x.count - 1, ','), lastLabel);
    }
}

void ChartRenderTest::tickWithinHalfADevicePixelOfTheEndCounts_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<double>("devicePixels");
    QTest::addColumn<QString>("lastLabel");

    for (const qreal ratio : {1.0, 2.0}) {
        QTest::addRow("ratio %g, 0,49 device pixel", ratio) << ratio << 0.49 << "0,7";
        QTest::addRow("ratio %g, 0,51 device pixel", ratio) << ratio << 0.51 << "0,6";
    }
}

// A tick so close beyond the end is drawn on the end's device pixels.
void ChartRenderTest::tickWithinHalfADevicePixelOfTheEndCounts()
{
    QFETCH(qreal, ratio);
    QFETCH(double, devicePixels);
    QFETCH(QString, lastLabel);

    const QFontMetricsF metrics(chart_.font());
    ChartContent content;
    content.decimalSeparator = ',';
    const double width = layoutChart(windowSize, ratio, metrics, {{0, 0.7}, {0, 1}}, content).plot.width();
    const double end = 0.7 - devicePixels / ratio * 0.7 / width;
    const ChartLayout layout = layoutChart(windowSize, ratio, metrics, {{0, end}, {0, 1}}, content);
    QCOMPARE(layout.plot.width(), width);
    const AxisTicks& x = layout.xTicks;
    QCOMPARE(tickLabel(x, x.count - 1, ','), lastLabel);
}

void ChartRenderTest::everySizeGivesAPictureOfThatSize_data()
{
    QTest::addColumn<QSize>("size");

    for (const QSize size : {QSize(1, 1), QSize(15, 425), QSize(16, 425), QSize(425, 15), QSize(60, 400),
                             QSize(100, 100), QSize(300, 60), QSize(673, 50), QSize(1, 9999), QSize(9999, 1)})
        QTest::addRow("%dx%d", size.width(), size.height()) << size;
}

// However cramped, the picture ends with its size, a title wrapped as far
// as it can be, a plot of a pixel at least each way and no tick label
// beyond the picture's edge.
void ChartRenderTest::everySizeGivesAPictureOfThatSize()
{
    QFETCH(QSize, size);

    const ChartContent content = runUpTo(10);
    const ViewRange view = autoScaledView(content.series);
    QCOMPARE(chartImage(content, view, size).size(), size);

    const QFontMetricsF metrics(chart_.font());
    const ChartLayout layout = layoutChart(size, 1.0, metrics, view, content);
    const double titleWidth = size.width() - 2.0 * chartSpacing::margin;
    for (const QString& line : layout.titleLines)
        QVERIFY(line.size() <= 1 || metrics.horizontalAdvance(line) <= titleWidth);
    const QString plot = QString("%1x%2").arg(layout.plot.width()).arg(layout.plot.height());
    QVERIFY2(layout.plot.width() >= 1 && layout.plot.height() >= 1, qPrintable(plot));

    const QRectF area(0, 0, size.width(), size.height());
    const PlotMapping mapping = layout.mapping();
    for (int i = 0; i < layout.xTicks.count; ++i) {
        const QPointF tick(mapping.toPixel(layout.xTicks.value(i), 0).x(), layout.plot.bottom());
        QVERIFY(lies(bottomTickLabelBox(metrics, tick, tickLabel(layout.xTicks, i, ',')), area));
    }
    for (int i = 0; i < layout.yTicks.count; ++i) {
        const QPointF tick(layout.plot.left(), mapping.toPixel(0, layout.yTicks.value(i)).y());
        QVERIFY(lies(sideTickLabelBox(metrics, tick, TickSide::Left, tickLabel(layout.yTicks, i, ',')), area));
    }
}

void ChartRenderTest::linesKeepTheirThicknessAtAnyPixelRatio_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1") << 1.0;
    QTest::newRow("1,25") << 1.25;
    QTest::newRow("1,5") << 1.5;
    QTest::newRow("1,75") << 1.75;
    QTest::newRow("2") << 2.0;
}

// Every line is a logical pixel wide, as thick as the text and the window's
// own lines are at the ratio, in whole device pixels: a series, the marker,
// the grid, the plot's frame and the bevel. At a fractional ratio that is
// the ratio rounded, for every grid line and tick wherever it falls.
void ChartRenderTest::linesKeepTheirThicknessAtAnyPixelRatio()
{
    QFETCH(qreal, ratio);
    ChartContent content;
    content.addPoint(series::response, 0, 0.55);
    content.addPoint(series::response, 10, 0.55);
    content.addPoint(series::marker, 6.5, 0);
    content.addPoint(series::marker, 6.5, 1);
    const ViewRange view{{0, 10}, {0, 1}};
    const QImage image = chartImage(content, view, windowSize, ratio);
    const ChartLayout layout = layoutChart(windowSize, ratio, QFontMetricsF(chart_.font()), view, content);
    const PlotMapping mapping = layout.mapping();

    const int expected = static_cast<int>(std::lround(ratio));
    QCOMPARE(thicknessAt(image, mapping.toPixel(2.5, 0.55), Qt::Horizontal, green), expected);
    QCOMPARE(thicknessAt(image, mapping.toPixel(6.5, 0.25), Qt::Vertical, blue), expected);
    QCOMPARE(thicknessAt(image, mapping.toPixel(2.5, 0.2), Qt::Horizontal, colourOf(palette::grid)), expected);
    QCOMPARE(thicknessAt(image, QPointF(layout.plot.center().x(), layout.plot.top()), Qt::Horizontal, Qt::black),
             expected);
    const QColor bevel(128, 128, 128);
    QCOMPARE(thicknessAt(image, QPointF(windowSize.width() / 2, windowSize.height() - 1), Qt::Horizontal, bevel),
             expected);
    QCOMPARE(thicknessAt(image, QPointF(windowSize.width() - 1, windowSize.height() / 2), Qt::Vertical, bevel),
             expected);
    // The bevel takes the outermost device pixels.
    QCOMPARE(image.pixelColor(image.width() / 2, image.height() - 1), bevel);
    QCOMPARE(image.pixelColor(image.width() - 1, image.height() / 2), bevel);
    QCOMPARE(everyGridLineAndTickIsThisThick(image, layout), expected);
}

// The window itself, at its screen's ratio, and its copy.
void ChartRenderTest::windowLinesAreWholeDevicePixels()
{
    addAll(chart_, series::response, {{0, 0.2}, {10, 0.9}});
    chart_.setTitleLine(0, "");
    chart_.setTitleLine(1, "");
    const QFontMetricsF metrics(chart_.font());
    const qreal ratio = chart_.devicePixelRatioF();
    const ChartLayout layout = layoutChart(windowSize, ratio, metrics, chart_.viewRange(), ChartContent{});
    const int expected = static_cast<int>(std::lround(ratio));
    QCOMPARE(everyGridLineAndTickIsThisThick(chart_.grab().toImage(), layout), expected);
    QCOMPARE(everyGridLineAndTickIsThisThick(chart_.renderToImage(), layout), expected);
}

void ChartRenderTest::denseCurveIsDrawnWithoutGaps_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1") << 1.0;
    QTest::newRow("1,5") << 1.5;
    QTest::newRow("2") << 2.0;
}

// A thousand points whose segments are shorter than a pixel, at every
// slope, where Qt's raster used to drop pixels between segments: the curve's
// pixels hang together as one line.
void ChartRenderTest::denseCurveIsDrawnWithoutGaps()
{
    QFETCH(qreal, ratio);
    ChartContent content;
    for (int i = 0; i <= 1051; ++i) {
        const double t = i * 0.0095;
        content.addPoint(series::response, t, 0.5 + 0.4 * std::sin(t * 0.5));
    }
    const QImage image = chartImage(content, ViewRange{{0, 10}, {0, 1}}, windowSize, ratio);
    QCOMPARE(countColour(image, green) - connectedPixels(image, green), 0);
}

QTEST_MAIN(ChartRenderTest)
#include "tst_chart_render.moc"
