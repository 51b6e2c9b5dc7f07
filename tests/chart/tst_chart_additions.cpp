// What the chart draws beside the described series when asked: the
// characteristic points with their legend, and the values under the
// pointer in a tooltip.

#include "chart/chart_font.h"
#include "chart/chart_furniture.h"
#include "chart/response/auto_scale.h"
#include "chart/response/characteristic_marks.h"
#include "chart/response/chart_image.h"
#include "chart/response/chart_layout.h"
#include "chart/response/point_values.h"
#include "chart_test_support.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

using namespace chart_test;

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

QStringList legendTexts(const CharacteristicPoints& points, char separator)
{
    QStringList texts;
    for (const MarkedCharacteristic& m : markedCharacteristics(points, separator))
        texts << m.legend;
    return texts;
}

} // namespace

class ChartAdditionsTest : public QObject {
    Q_OBJECT

private slots:
    void eachPointIsMarkedInItsColour_data();
    void eachPointIsMarkedInItsColour();
    void pointsThatDoNotExistAreNotDrawn();
    void legendNamesEachPointWithItsValue();
    void valuesNearAPixelAreThoseOfTheNearestPoint();
    void tooltipShowsTheValuesAndChangesNothing();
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

    // Nothing at all: an empty legend under its heading, no marks.
    content.characteristics = CharacteristicPoints{};
    const QImage none = drawn(content, 1);
    for (const Rgb& colour : {colours::rise, colours::peak, colours::settling, colours::steadyState})
        QCOMPARE(countColour(none, colourOf(colour)), 0);
}

void ChartAdditionsTest::legendNamesEachPointWithItsValue()
{
    const CharacteristicPoints p = scenePoints();
    QCOMPARE(legendTexts(p, ','), QStringList({"Нарастание 10 %: t = 0,2107", "Нарастание 90 %: t = 4,6052",
                                               "Пик: 0,99326 при t = 10", "Время п/п: 5,9915"}));
    QCOMPARE(legendTexts(p, '.')[2], "Пик: 0.99326 при t = 10");
    QCOMPARE(steadyStateLegend(1.0, ','), "Установившееся значение: 1");
    QCOMPARE(characteristicsHeading(p), "Характеристики кривой Эйлера:");
    CharacteristicPoints exact = p;
    exact.curve = CharacteristicPoints::Curve::exact;
    QCOMPARE(characteristicsHeading(exact), "Характеристики точного решения:");

    // The heading tells the curves apart on the picture too.
    ChartContent onEuler = sceneContent(), onExact = sceneContent();
    onEuler.characteristics = p;
    onExact.characteristics = exact;
    QVERIFY(drawn(onEuler, 1) != drawn(onExact, 1));
}

void ChartAdditionsTest::valuesNearAPixelAreThoseOfTheNearestPoint()
{
    ChartContent content;
    content.decimalSeparator = ',';
    addCoarseResponse(content);
    const ChartLayout layout = layoutOf(content);
    const PlotMapping mapping = layout.mapping();
    // The response's point at t = 2 is the nearest; y = 1 − e^{−1}.
    const QPointF pixel = mapping.toPixel(2.2, 1 - std::exp(-1.0)) + QPointF(0, 3);
    QCOMPARE(valuesNear(content, layout, pixel), QString("t = 2\ny = 0,63212"));
    // The exact response where the chart draws it.
    content.comparison = exactComparison(content.series[series::response],
                                         std::vector<double>(content.series[series::response].points().size(), 0.5));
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

QTEST_MAIN(ChartAdditionsTest)
#include "tst_chart_additions.moc"
