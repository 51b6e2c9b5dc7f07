// What the chart draws beside the described series when asked: the
// characteristic points with their legend and labels, the values under the
// pointer in a tooltip, and the values pinned with a click.

#include "chart/chart_font.h"
#include "chart/chart_furniture.h"
#include "chart/response/auto_scale.h"
#include "analysis/analysis.h"
#include "analysis/chart_characteristics.h"
#include "calc/calculate.h"
#include "chart/response/characteristic_marks.h"
#include "chart/response/chart_annotations.h"
#include "chart/response/chart_image.h"
#include "chart/response/chart_layout.h"
#include "chart/response/pinned_tips.h"
#include "chart/response/point_values.h"
#include "chart_test_support.h"
#include "input/cell_texts.h"
#include "input/transfer_function_cells.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

using namespace chart_test;

Q_DECLARE_METATYPE(CellTexts)
Q_DECLARE_METATYPE(CharacteristicPoints::Curve)

namespace {

namespace colours = palette::characteristics;

// The response scene's points as a run of 1 − e^{−t/2} would mark them.
CharacteristicPoints scenePoints()
{
    CharacteristicPoints p;
    p.curve = CharacteristicPoints::Curve::euler;
    p.riseStart = MarkedPoint{0.2107, 0.1};
    p.riseEnd = MarkedPoint{4.6052, 0.9};
    p.peak = MarkedPoint{10, 0.99326};
    p.settling = MarkedPoint{5.9915, 0.95};
    p.steadyState = 1.0;
    return p;
}

ChartContent sceneContent()
{
    ChartContent content;
    content.decimalSeparator = ',';
    addResponseScene(content);
    return content;
}

// The response every half second, far apart on the screen.
void addCoarseResponse(ChartSink& chart)
{
    addResponseScene(chart);
    chart.clearSeries(series::response);
    for (int i = 0; i <= 20; ++i)
        chart.addPoint(series::response, i / 2.0, 1.0 - std::exp(-i / 4.0));
}

QImage drawn(const ChartContent& content, qreal ratio)
{
    return chartImage(content, autoScaledView(content.series), windowSize, ratio);
}

ChartLayout layoutOf(const ChartContent& content)
{
    return layoutChart(windowSize, 1, QFontMetricsF(chartFont()), autoScaledView(content.series), content);
}

// The legend's lines for the points: each point's, then what it adds.
QStringList legendTexts(const CharacteristicPoints& points, char separator)
{
    QStringList texts;
    for (const MarkedCharacteristic& m : markedCharacteristics(points, separator))
        texts << m.legend << m.notes;
    return texts;
}

// The chart of a calculation of the cells, with the characteristic points
// on the exact response or the Euler curve, and the exact response drawn
// with the former, as the window and the command line make it.
ChartContent analysedContent(const CellTexts& cells, CharacteristicPoints::Curve curve)
{
    ChartContent content;
    content.decimalSeparator = ',';
    CellTexts typed = cells;
    RecordedLabel label;
    CalculationResult result;
    AnalysisCollector collector(settlingBandPercent);
    calculate(typed, content, label, ',', result, collector);
    const Analysis analysis = collector.analysis(content.series[series::response]).value();
    const PointSeries& response = content.series[series::response];
    if (curve == CharacteristicPoints::Curve::exact)
        content.comparison = exactComparison(response, analysis.exactAtPlotted);
    content.characteristics = characteristicPoints(analysis, response, curve);
    return content;
}

CellTexts transferFunction(const char* text)
{
    CellTexts cells;
    writeTransferFunction(cells, text, ',');
    return cells;
}

CellTexts withStep(CellTexts cells, const char* dt)
{
    cells.setText(Cell::dt, dt);
    return cells;
}

} // namespace

class ChartAdditionsTest : public QObject {
    Q_OBJECT

private slots:
    void eachPointIsMarkedInItsColour_data();
    void eachPointIsMarkedInItsColour();
    void pointsThatDoNotExistAreNotDrawn();
    void legendNamesEachPointWithItsValue();
    void legendSaysWhyThereIsNoPoint_data();
    void legendSaysWhyThereIsNoPoint();
    void legendAndLabelsKeepClearOfTheMarks_data();
    void legendAndLabelsKeepClearOfTheMarks();
    void markAtThePlotsEdgeIsDrawnWhole();
    void valuesNearAPixelAreThoseOfTheNearestPoint_data();
    void valuesNearAPixelAreThoseOfTheNearestPoint();
    void tooltipShowsTheValuesAndChangesNothing();
    void clickPinsTheValuesUntilClickedAgain();
    void pinnedTipsStayThroughZoomingUntilANewResponse();
};

void ChartAdditionsTest::eachPointIsMarkedInItsColour_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1") << qreal(1);
    QTest::newRow("2") << qreal(2);
}

void ChartAdditionsTest::eachPointIsMarkedInItsColour()
{
    QFETCH(qreal, ratio);
    ChartContent content = sceneContent();
    content.characteristics = scenePoints();
    const QImage image = drawn(content, ratio);
    const PlotMapping mapping = layoutOf(content).mapping();
    const auto at = [&](const std::optional<MarkedPoint>& p) { return mapping.toPixel(p->t, p->y); };
    const CharacteristicPoints& p = *content.characteristics;
    QVERIFY(hasColourNear(image, at(p.riseStart), colourOf(colours::rise), 1));
    QVERIFY(hasColourNear(image, at(p.riseEnd), colourOf(colours::rise), 1));
    QVERIFY(hasColourNear(image, at(p.peak) - QPointF(2, 0), colourOf(colours::peak), 1));
    QVERIFY(hasColourNear(image, at(p.settling), colourOf(colours::settling), 1));
    // The steady state's line runs across the plot, dashed.
    int onLine = 0;
    for (double t = 0.5; t < 10; t += 0.25)
        onLine += hasColourNear(image, mapping.toPixel(t, 1.0), colourOf(colours::steadyState), 1);
    QVERIFY2(onLine > 15, qPrintable(QString::number(onLine)));

    // Without the points the picture is as described.
    ChartContent plain = sceneContent();
    for (const Rgb& colour : {colours::rise, colours::peak, colours::settling, colours::steadyState})
        QCOMPARE(countColour(drawn(plain, ratio), colourOf(colour)), 0);
}

void ChartAdditionsTest::pointsThatDoNotExistAreNotDrawn()
{
    ChartContent content = sceneContent();
    CharacteristicPoints onlySteady;
    onlySteady.steadyState = 1.0;
    content.characteristics = onlySteady;
    const QImage image = drawn(content, 1);
    for (const Rgb& colour : {colours::rise, colours::peak, colours::settling})
        QCOMPARE(countColour(image, colourOf(colour)), 0);
    QVERIFY(countColour(image, colourOf(colours::steadyState)) > 0);

    // Nothing at all: no marks, and a legend that says why.
    content.characteristics = CharacteristicPoints{};
    content.characteristics->absence = CharacteristicPoints::Absence::unstable;
    const QImage none = drawn(content, 1);
    for (const Rgb& colour : {colours::rise, colours::peak, colours::settling, colours::steadyState})
        QCOMPARE(countColour(none, colourOf(colour)), 0);
    QVERIFY(none != drawn(sceneContent(), 1));
}

void ChartAdditionsTest::legendNamesEachPointWithItsValue()
{
    CharacteristicPoints p = scenePoints();
    p.riseTime = 4.3945;
    p.overshoot = 12.5;
    QCOMPARE(legendTexts(p, ','),
             QStringList({"Нарастание 10 %: t = 0,2107", "Нарастание 90 %: t = 4,6052", "Время нарастания 10–90 %: 4,3945",
                          "Пик: 0,99326 при t = 10", "Перерегулирование: 12,5 %", "Время п/п: 5,9915, вход в полосу",
                          "в заголовке: последний шаг вне полосы"}));
    QCOMPARE(legendTexts(p, '.')[3], "Пик: 0.99326 при t = 10");
    QStringList labels;
    for (const MarkedCharacteristic& m : markedCharacteristics(p, ','))
        labels << m.label;
    QCOMPARE(labels, QStringList({"10 %", "90 %", "Пик", "Время п/п"}));
    QCOMPARE(steadyStateLegend(1.0, ','), "Установившееся значение: 1");
    QCOMPARE(characteristicsHeading(p), "Характеристики кривой Эйлера:");
    CharacteristicPoints exact = p;
    exact.curve = CharacteristicPoints::Curve::exact;
    QCOMPARE(characteristicsHeading(exact), "Характеристики точного решения:");
    QCOMPARE(absenceLegend(p), std::nullopt);

    // The heading tells the curves apart on the picture too.
    ChartContent onEuler = sceneContent(), onExact = sceneContent();
    onEuler.characteristics = p;
    onExact.characteristics = exact;
    QVERIFY(drawn(onEuler, 1) != drawn(onExact, 1));
}

void ChartAdditionsTest::legendSaysWhyThereIsNoPoint_data()
{
    QTest::addColumn<CellTexts>("cells");
    QTest::addColumn<QString>("line");
    const auto cells = [](std::initializer_list<std::pair<Cell, const char*>> texts) {
        CellTexts c;
        for (const auto& [cell, text] : texts)
            c.setText(cell, text);
        return c;
    };
    // The defaults, 0/(p³ + 1): unstable before its final value is 0.
    QTest::newRow("defaults") << cells({}) << "Характеристик нет: система неустойчива";
    QTest::newRow("marginal") << cells({{Cell::a1, "1"}, {Cell::a2, "1"}, {Cell::b3, "1"}})
                              << "Характеристик нет: система на границе устойчивости";
    QTest::newRow("final value 0") << cells({{Cell::a1, "3"}, {Cell::a2, "3"}, {Cell::b2, "1"}})
                                   << "Характеристик нет: установившееся значение равно 0";
    // Over 0,1 s the lag neither rises nor settles, and does not overshoot.
    QTest::newRow("not settled") << cells({{Cell::a1, "3"}, {Cell::a2, "3"}, {Cell::b3, "1"}, {Cell::T, "0,1"}})
                                 << "Характеристик нет: процесс не закончился";
}

void ChartAdditionsTest::legendSaysWhyThereIsNoPoint()
{
    QFETCH(CellTexts, cells);
    QFETCH(QString, line);
    for (const auto curve : {CharacteristicPoints::Curve::exact, CharacteristicPoints::Curve::euler}) {
        const CharacteristicPoints points = *analysedContent(cells, curve).characteristics;
        QVERIFY(markedCharacteristics(points, ',').empty());
        QCOMPARE(absenceLegend(points), line);
    }
}

void ChartAdditionsTest::legendAndLabelsKeepClearOfTheMarks_data()
{
    QTest::addColumn<CellTexts>("cells");
    QTest::addColumn<CharacteristicPoints::Curve>("curve");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("labelled"); // marks with a label, at least
    QTest::addColumn<bool>("clearLegend"); // a corner of the plot holds the legend clear of the marks
    using Curve = CharacteristicPoints::Curve;
    const CellTexts oscillating = transferFunction("1/(p^2+0,2p+1)");
    const CellTexts settling = transferFunction("1/(p^2+0,8p+1)");
    const CellTexts lag = transferFunction("1/(p+1)^3");
    QTest::newRow("oscillating, exact") << oscillating << Curve::exact << windowSize << 3 << true;
    QTest::newRow("oscillating, Euler") << oscillating << Curve::euler << windowSize << 3 << true;
    QTest::newRow("overshoot that settles, exact") << settling << Curve::exact << windowSize << 4 << true;
    QTest::newRow("lag at dt 0,1, Euler") << withStep(lag, "0,1") << Curve::euler << windowSize << 3 << true;
    // Every corner of a small plot covers one mark: it covers no more.
    QTest::newRow("oscillating, a small picture") << oscillating << Curve::exact << QSize(400, 300) << 0 << false;
}

// No mark lies under the legend (but one, where every corner covers one) or
// under another mark's label, and every label lies inside the plot clear of
// the legend and of the other labels.
void ChartAdditionsTest::legendAndLabelsKeepClearOfTheMarks()
{
    QFETCH(CellTexts, cells);
    QFETCH(CharacteristicPoints::Curve, curve);
    QFETCH(QSize, size);
    QFETCH(int, labelled);
    QFETCH(bool, clearLegend);
    const ChartContent content = analysedContent(cells, curve);
    const ChartLayout layout =
        layoutChart(size, 1, QFontMetricsF(chartFont()), autoScaledView(content.series), content);
    const ChartAnnotations a = annotateChart(content, layout, QFontMetricsF(chartFont()));
    QVERIFY(a.legend);
    QVERIFY(!a.marks.empty());
    int labels = 0, underLegend = 0;
    for (std::size_t i = 0; i < a.marks.size(); ++i) {
        underLegend += markBox(a.marks[i].centre).intersects(*a.legend);
        if (!a.marks[i].labelBox)
            continue;
        ++labels;
        const QRectF label = *a.marks[i].labelBox;
        QVERIFY(layout.plot.contains(label));
        QVERIFY(!label.intersects(*a.legend));
        for (std::size_t j = 0; j < a.marks.size(); ++j) {
            if (j == i)
                continue;
            QVERIFY(!label.intersects(markBox(a.marks[j].centre)));
            if (a.marks[j].labelBox)
                QVERIFY(!label.intersects(*a.marks[j].labelBox));
        }
    }
    QVERIFY2(labels >= labelled, qPrintable(QString::number(labels)));
    QCOMPARE(underLegend, clearLegend ? 0 : 1);
}

// The last point of the run lies on the plot's right edge: its mark is not
// cut there.
void ChartAdditionsTest::markAtThePlotsEdgeIsDrawnWhole()
{
    ChartContent content = sceneContent();
    CharacteristicPoints p;
    p.settling = MarkedPoint{10, 1 - std::exp(-5.0)};
    content.characteristics = p;
    const QImage image = drawn(content, 1);
    const QPointF centre = layoutOf(content).mapping().toPixel(10, 1 - std::exp(-5.0));
    QVERIFY(hasColourNear(image, centre + QPointF(2, 0), colourOf(colours::settling), 0));
    QVERIFY(!hasColourNear(image, centre + QPointF(8, 0), colourOf(colours::settling), 1));
}

void ChartAdditionsTest::valuesNearAPixelAreThoseOfTheNearestPoint_data()
{
    QTest::addColumn<QPointF>("offset"); // from the point at t = 2, in pixels
    QTest::addColumn<bool>("read");
    QTest::newRow("on it") << QPointF(0, 0) << true;
    QTest::newRow("8 pixels below") << QPointF(0, 8) << true;
    QTest::newRow("within 8 pixels aslant") << QPointF(5.6, -5.6) << true;
    QTest::newRow("9 pixels below") << QPointF(0, 9) << false;
    QTest::newRow("beyond 8 pixels aslant") << QPointF(-5.7, 5.7) << false;
}

void ChartAdditionsTest::valuesNearAPixelAreThoseOfTheNearestPoint()
{
    QFETCH(QPointF, offset);
    QFETCH(bool, read);
    ChartContent content;
    content.decimalSeparator = ',';
    addCoarseResponse(content);
    const ChartLayout layout = layoutOf(content);
    const PlotMapping mapping = layout.mapping();
    // The response's point at t = 2; y = 1 − e^{−1}.
    const QPointF pixel = mapping.toPixel(2, 1 - std::exp(-1.0)) + offset;
    QCOMPARE(valuesNear(content, layout, pixel), read ? std::optional<QString>("t = 2\ny = 0,63212") : std::nullopt);
    // The exact response where the chart draws it.
    content.comparison = exactComparison(content.series[series::response],
                                         std::vector<double>(content.series[series::response].points().size(), 0.5));
    if (read)
        QCOMPARE(valuesNear(content, layout, pixel), QString("t = 2\ny = 0,63212\nТочное решение: 0,5"));
    // Off the plot there is nothing to read.
    QCOMPARE(valuesNear(content, layout, layout.plot.topLeft() - QPointF(5, 5)), std::nullopt);
    // Nor without a calculation.
    ChartContent empty;
    QCOMPARE(valuesNear(empty, layoutOf(empty), layout.plot.center()), std::nullopt);
}

void ChartAdditionsTest::tooltipShowsTheValuesAndChangesNothing()
{
    ChartWidget chart;
    chart.resize(windowSize);
    chart.setDecimalSeparator(',');
    addCoarseResponse(chart);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    const ViewRange view = chart.viewRange();
    const QPoint pos = pixelOf(chart, 2, 1 - std::exp(-1.0)).toPoint();

    QHelpEvent help(QEvent::ToolTip, pos, chart.mapToGlobal(pos));
    QApplication::sendEvent(&chart, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), "t = 2\ny = 0,63212");
    // It follows the pointer.
    const QPoint later = pixelOf(chart, 6, 1 - std::exp(-3.0)).toPoint();
    sendMouse(chart, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, later);
    QCOMPARE(QToolTip::text(), "t = 6\ny = 0,95021");
    QCOMPARE(chart.viewRange().x.min, view.x.min);
    QCOMPARE(chart.viewRange().x.max, view.x.max);
    QCOMPARE(chart.viewRange().y.min, view.y.min);
    QCOMPARE(chart.viewRange().y.max, view.y.max);

    // Off the plot it goes.
    sendMouse(chart, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, QPoint(2, 2));
    QTRY_VERIFY(!QToolTip::isVisible());
}

// A click that does not drag pins the point within reach; a click on the
// pinned tip takes it away; a click away from every point does nothing.
void ChartAdditionsTest::clickPinsTheValuesUntilClickedAgain()
{
    ChartWidget chart;
    chart.resize(windowSize);
    chart.setDecimalSeparator(',');
    addCoarseResponse(chart);
    const QImage plain = chart.renderToImage();
    int changes = 0;
    connect(&chart, &ChartWidget::pinnedTipsChanged, [&changes] { ++changes; });
    const ViewRange view = chart.viewRange();

    const QPoint point = (pixelOf(chart, 2, 1 - std::exp(-1.0)) + QPointF(2, 3)).toPoint();
    drag(chart, Qt::LeftButton, point, point + QPoint(1, -1));
    QCOMPARE(chart.content().pinned, std::vector<SeriesPoint>({{2, 1 - std::exp(-1.0)}}));
    QCOMPARE(changes, 1);
    QCOMPARE(chart.viewRange().x.max, view.x.max);
    const QImage pinned = chart.renderToImage();
    QVERIFY(pinned != plain);
    // The box is drawn where the layout puts it, with the point's values.
    const ChartLayout layout = layoutChart(windowSize, 1, QFontMetricsF(chartFont()), view, chart.content());
    const std::vector<PlacedTip> tips = placedTips(chart.content(), layout, QFontMetricsF(chartFont()));
    QCOMPARE(tips.size(), std::size_t(1));
    QCOMPARE(tips[0].lines, QStringList({"t = 2", "y = 0,63212"}));
    QVERIFY(layout.plot.contains(tips[0].box));
    QVERIFY(hasColourNear(pinned, tips[0].box.topLeft(), colourOf(palette::legendFrame), 1));

    // Far from every point, nothing.
    const QPoint away = pixelOf(chart, 8, 0.2).toPoint();
    drag(chart, Qt::LeftButton, away, away);
    QCOMPARE(chart.content().pinned.size(), std::size_t(1));
    // A second point, then a click on the first tip's box takes only it.
    const QPoint second = pixelOf(chart, 6, 1 - std::exp(-3.0)).toPoint();
    drag(chart, Qt::LeftButton, second, second);
    QCOMPARE(chart.content().pinned.size(), std::size_t(2));
    const QPoint onBox = tips[0].box.center().toPoint();
    drag(chart, Qt::LeftButton, onBox, onBox);
    QCOMPARE(chart.content().pinned, std::vector<SeriesPoint>({{6, 1 - std::exp(-3.0)}}));
    QCOMPARE(changes, 3);
    chart.clearPinnedTips();
    QVERIFY(chart.content().pinned.empty());
    QCOMPARE(chart.renderToImage(), plain);
}

// Pinned values are the data's, so they follow it when zoomed; a new
// response takes them away.
void ChartAdditionsTest::pinnedTipsStayThroughZoomingUntilANewResponse()
{
    ChartWidget chart;
    chart.resize(windowSize);
    chart.setDecimalSeparator(',');
    addCoarseResponse(chart);
    const QPoint point = pixelOf(chart, 4, 1 - std::exp(-2.0)).toPoint();
    drag(chart, Qt::LeftButton, point, point);
    QCOMPARE(chart.content().pinned.size(), std::size_t(1));

    drag(chart, Qt::LeftButton, pixelOf(chart, 3, 0.9).toPoint(), pixelOf(chart, 6, 0.6).toPoint());
    QVERIFY(chart.viewRange().x.min > 2.5);
    QCOMPARE(chart.content().pinned.size(), std::size_t(1));
    const ChartLayout layout =
        layoutChart(windowSize, 1, QFontMetricsF(chartFont()), chart.viewRange(), chart.content());
    const std::vector<PlacedTip> tips = placedTips(chart.content(), layout, QFontMetricsF(chartFont()));
    QCOMPARE(tips.size(), std::size_t(1));
    QCOMPARE(tips[0].at, pixelOf(chart, 4, 1 - std::exp(-2.0)));
    QVERIFY(hasColourNear(chart.renderToImage(), tips[0].box.topLeft(), colourOf(palette::legendFrame), 1));

    chart.clearSeries(series::response);
    QVERIFY(chart.content().pinned.empty());
}

QTEST_MAIN(ChartAdditionsTest)
#include "tst_chart_additions.moc"
