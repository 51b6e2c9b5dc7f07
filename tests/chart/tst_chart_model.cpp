// The chart's arithmetic without a widget: series order, ticks, tick
// labels and auto-scaling.

#include "calc/point_series.h"
#include "chart/axis_ticks.h"
#include "chart/response/auto_scale.h"
#include "chart/tick_label.h"

#include <QTest>
#include <cmath>
#include <limits>
#include <vector>

using Points = std::vector<SeriesPoint>;
// These declarations register Points, AxisRange and AxisTicks with Qt's meta-type system, which
// QTest needs before addColumn and QFETCH can carry them as data columns.
Q_DECLARE_METATYPE(Points)
Q_DECLARE_METATYPE(AxisRange)
Q_DECLARE_METATYPE(AxisTicks)

namespace {

// y tags each point, so the order of the stored ys tells the order of points.
std::vector<double> ysOf(const PointSeries& series)
{
    std::vector<double> ys;
    for (const SeriesPoint& p : series.points())
        ys.push_back(p.y);
    return ys;
}

// The expected ranges below are typed decimals such as -1.06 that no double holds exactly, so
// equality is loosened. The tolerance scales with the expected span and is never below 1e-12: a
// span of 2.12 allows 2.12e-12, and a span of 0.5 allows 1e-12.
bool near(const AxisRange& actual, const AxisRange& expected)
{
    const double tolerance = 1e-12 * std::max(1.0, expected.span());
    return std::abs(actual.min - expected.min) <= tolerance && std::abs(actual.max - expected.max) <= tolerance;
}

} // namespace

// QTest runs each private slot as a test, and feeds a slot the rows of its namesake ending in
// _data, one run per row.
class ChartModelTest : public QObject {
    Q_OBJECT

private slots:
    void seriesKeepsAscendingXAndInsertionOrderAtEqualX_data();
    void seriesKeepsAscendingXAndInsertionOrderAtEqualX();
    void seriesTakesAnyOrderInLinearTime();
    void seriesDropsPointsOffTheNumberLine();

    void niceStepFollowsOneTwoFive_data();
    void niceStepFollowsOneTwoFive();
    void ticksIncludeRangeEndsDespiteRounding_data();
    void ticksIncludeRangeEndsDespiteRounding();
    void ticksStayBoundedForUnresolvableSteps();

    void tickLabels_data();
    void tickLabels();

    void autoScaleCoversAllSeries_data();
    void autoScaleCoversAllSeries();
};

void ChartModelTest::seriesKeepsAscendingXAndInsertionOrderAtEqualX_data()
{
    QTest::addColumn<Points>("added");
    QTest::addColumn<std::vector<double>>("expectedYs");

    QTest::newRow("ascending") << Points{{0, 1}, {1, 2}, {2, 3}} << std::vector<double>{1, 2, 3};
    QTest::newRow("out of order") << Points{{2, 3}, {0, 1}, {1, 2}} << std::vector<double>{1, 2, 3};
    QTest::newRow("equal x goes after") << Points{{0, 1}, {5, 2}, {5, 3}, {5, 4}} << std::vector<double>{1, 2, 3, 4};
    // The points sort to x 0, 5, 5, 10, so the ys read 1, 2, 3, 9. The two points at x 5 arrive
    // after x 10 yet keep their own order.
    QTest::newRow("equal x added after later x") << Points{{0, 1}, {10, 9}, {5, 2}, {5, 3}}
                                                 << std::vector<double>{1, 2, 3, 9};
    // The point (1, 7) arrives after the smaller x 0, yet still goes behind the points at x 1 that
    // were added before it, giving ys 1, 5, 6, 7.
    QTest::newRow("equal x at the front") << Points{{1, 5}, {1, 6}, {0, 1}, {1, 7}}
                                          << std::vector<double>{1, 5, 6, 7};
}

void ChartModelTest::seriesKeepsAscendingXAndInsertionOrderAtEqualX()
{
    QFETCH(Points, added);
    QFETCH(std::vector<double>, expectedYs);

    PointSeries series;
    for (const SeriesPoint& p : added)
        series.add(p);
    QCOMPARE(ysOf(series), expectedYs);
}

// Points arriving against the order cost no more than in order: a million
// of them, each with the smallest x so far, and pairs with equal x, come out
// ascending with equal x in the order added. Inserting each at the front
// would take hours.
void ChartModelTest::seriesTakesAnyOrderInLinearTime()
{
    constexpr int count = 1'000'000;
    PointSeries series;
    for (int i = count; i > 0; --i) {
        // Integer division pairs the points: i = 999999 and i = 999998 both give x 499999, in that
        // order. At equal x the earlier point therefore has the larger y, which the loop below
        // checks.
        series.add({double(i / 2), double(i)});
        // Only even i reach this check, and by then both points of the pair at x = i / 2 are in.
        // The front must already be that smallest x while points are still being added.
        if (i % 100'000 == 0)
            QCOMPARE(series.points().front().x, double(i / 2)); // reading in between
    }
    const std::vector<SeriesPoint>& points = series.points();
    QCOMPARE(points.size(), std::size_t(count));
    for (std::size_t i = 1; i < points.size(); ++i) {
        QVERIFY(points[i - 1].x <= points[i].x);
        if (points[i - 1].x == points[i].x)
            QVERIFY(points[i - 1].y > points[i].y);
    }
}

void ChartModelTest::seriesDropsPointsOffTheNumberLine()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    PointSeries series;
    series.add({0, 1});
    series.add({nan, 2});
    series.add({1, nan});
    series.add({inf, 3});
    series.add({2, -inf});
    series.add({3, 4});
    // A point is dropped when either coordinate is NaN or infinite, so only (0, 1) and (3, 4)
    // remain.
    QCOMPARE(ysOf(series), (std::vector<double>{1, 4}));

    series.clear();
    QVERIFY(series.points().empty());
}

void ChartModelTest::niceStepFollowsOneTwoFive_data()
{
    QTest::addColumn<double>("gross");
    QTest::addColumn<double>("step");

    // Per these rows, the step rounds down to 1, 2 or 5 times a power of ten, but exactly 5 gives
    // 2. So 0.00031 gives 2e-4 and 3e7 gives 2e7.
    QTest::newRow("exact power of ten") << 1.0 << 1.0;
    QTest::newRow("just above one") << 1.1 << 1.0;
    QTest::newRow("above two") << 2.1 << 2.0;
    QTest::newRow("five itself stays two") << 5.0 << 2.0;
    QTest::newRow("above five") << 5.1 << 5.0;
    QTest::newRow("below ten") << 9.9 << 5.0;
    QTest::newRow("small") << 0.00031 << 0.0002;
    QTest::newRow("large") << 3.0e7 << 2.0e7;
}

void ChartModelTest::niceStepFollowsOneTwoFive()
{
    QFETCH(double, gross);
    QFETCH(double, step);
    // QCOMPARE on doubles is a fuzzy compare, so an expected 0.0002 matches a step computed as 2
    // times 1e-4.
    QCOMPARE(niceStep(gross), step);
}

void ChartModelTest::ticksIncludeRangeEndsDespiteRounding_data()
{
    QTest::addColumn<AxisRange>("range");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("slack");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("last");
    QTest::addColumn<int>("count");

    // Step 0.2 over 0..1 gives 0, 0.2, 0.4, 0.6, 0.8, 1: six ticks, both ends included.
    QTest::newRow("unit range") << AxisRange{0, 1} << 0.2 << 0.0 << 0.0 << 1.0 << 6;
    QTest::newRow("symmetric tenths") << AxisRange{-0.3, 0.3} << 0.1 << 0.0 << -0.3 << 0.3 << 7;
    QTest::newRow("ends between ticks") << AxisRange{-0.05, 1.05} << 0.5 << 0.0 << 0.0 << 1.0 << 3;
    // No multiple of 1 lies within 0.1..0.2, so the count is 0 and the first and last columns go
    // unread.
    QTest::newRow("no tick inside") << AxisRange{0.1, 0.2} << 1.0 << 0.0 << 0.0 << 0.0 << 0;
    // 0,7 in single precision ends the range just below the tick.
    const double below = 0.7f;
    QTest::newRow("end within the slack") << AxisRange{0, below} << 0.1 << 1e-4 << 0.0 << 0.7 << 8;
    // With slack 1e-4, an end 2e-4 short of 0.7 loses the tick at 0.7, leaving 0 to 0.6, seven
    // ticks.
    QTest::newRow("end beyond the slack") << AxisRange{0, 0.7 - 2e-4} << 0.1 << 1e-4 << 0.0 << 0.6 << 7;
    // At the start, a tick 0.9e-4 outside the range is kept and one 1.1e-4 outside is dropped, per
    // the next row.
    QTest::newRow("start within the slack") << AxisRange{0.3 + 0.9e-4, 1} << 0.1 << 1e-4 << 0.3 << 1.0 << 8;
    QTest::newRow("start beyond the slack") << AxisRange{0.3 + 1.1e-4, 1} << 0.1 << 1e-4 << 0.4 << 1.0 << 7;
}

void ChartModelTest::ticksIncludeRangeEndsDespiteRounding()
{
    QFETCH(AxisRange, range);
    QFETCH(double, step);
    QFETCH(double, slack);
    QFETCH(double, first);
    QFETCH(double, last);
    QFETCH(int, count);

    const AxisTicks ticks = ticksWithin(range, step, slack);
    QCOMPARE(ticks.count, count);
    // First and last are read only when ticks exist. They are compared with a tolerance because
    // they are computed by multiplication.
    if (count > 0) {
        QVERIFY(std::abs(ticks.value(0) - first) < 1e-12);
        QVERIFY(std::abs(ticks.value(count - 1) - last) < 1e-12);
    }
}

// A step below what the values can resolve must neither loop forever nor
// yield a tick that is not a number.
void ChartModelTest::ticksStayBoundedForUnresolvableSteps()
{
    // Around 1e16, neighbouring doubles are 2 apart, so adding 1e-3 leaves a value unchanged. Any
    // loop stepping this way could never reach the end.
    const AxisTicks tiny = ticksWithin({1e16, 1e16 + 4}, 1e-3, 0.0);
    QVERIFY(tiny.count <= 1000);
    for (int i = 0; i < tiny.count; ++i)
        QVERIFY(std::isfinite(tiny.value(i)));

    // An infinite step or a zero step yields no ticks at all.
    QCOMPARE(ticksWithin({0, 1}, std::numeric_limits<double>::infinity(), 0.0).count, 0);
    QCOMPARE(ticksWithin({0, 1}, 0.0, 0.0).count, 0);
}

void ChartModelTest::tickLabels_data()
{
    QTest::addColumn<AxisTicks>("ticks");
    QTest::addColumn<int>("index");
    QTest::addColumn<char>("separator");
    QTest::addColumn<QString>("label");

    // The rows imply that tick i is (second field + i) times the first: {0.05, -25, 10} at index 0
    // is -1.25, and {100, 12345, 3} is 1234500.
    const AxisTicks halves{0.5, 0, 5}; // 0 .. 2
    QTest::newRow("half") << halves << 1 << ',' << "0,5";
    QTest::newRow("whole number drops its decimals") << halves << 2 << ',' << "1";
    QTest::newRow("one and a half") << halves << 3 << ',' << "1,5";
    QTest::newRow("point separator") << halves << 3 << '.' << "1.5";
    // The value 3 * 0.1 is 0.30000000000000004 in double precision; the label must still read 0,3.
    QTest::newRow("rounding noise") << AxisTicks{0.1, 0, 11} << 3 << ',' << "0,3";
    QTest::newRow("negative hundredths") << AxisTicks{0.05, -25, 10} << 0 << ',' << "-1,25";
    // A start of negative zero must not print a minus sign.
    QTest::newRow("negative zero") << AxisTicks{0.1, -0.0, 3} << 0 << ',' << "0";
    QTest::newRow("no thousands separator") << AxisTicks{100, 12345, 3} << 0 << ',' << "1234500";
    // The value 5 * 5e-6 = 2.5e-5 switches to exponent form, while 1234500 in an earlier row stays
    // fixed.
    QTest::newRow("tiny values") << AxisTicks{5e-6, 0, 7} << 5 << ',' << "2,5E-5";
    // The value 10 * 1e-5 must print as 1E-4, not as a mantissa of 10 with E-5.
    QTest::newRow("tiny values, rounding carries into exponent") << AxisTicks{1e-5, 0, 11} << 10 << ','
                                                                  << "1E-4";
    QTest::newRow("huge values") << AxisTicks{1e6, 0, 31} << 3 << ',' << "3E6";
    QTest::newRow("huge values, finer mantissa") << AxisTicks{2e6, -6, 4} << 0 << '.' << "-1.2E7";
    // The step 1e-7 is tiny, but the value 0.7768686 stays in fixed form.
    QTest::newRow("deep zoom near one stays fixed") << AxisTicks{1e-7, 7768686, 5} << 0 << ','
                                                    << "0,7768686";
}

void ChartModelTest::tickLabels()
{
    QFETCH(AxisTicks, ticks);
    QFETCH(int, index);
    QFETCH(char, separator);
    QFETCH(QString, label);
    QCOMPARE(tickLabel(ticks, index, separator), label);
}

void ChartModelTest::autoScaleCoversAllSeries_data()
{
    QTest::addColumn<Points>("response");
    QTest::addColumn<Points>("marker");
    QTest::addColumn<AxisRange>("x");
    QTest::addColumn<AxisRange>("y");

    // y is padded by 3 % of its span on each side.
    QTest::newRow("no points") << Points{} << Points{} << AxisRange{0, 1} << AxisRange{0, 1};
    // x spans 0..12 across both series. y spans -1..1, and 3 % of its span of 2 is 0.06, giving
    // -1.06..1.06.
    QTest::newRow("extremes in different series")
        << Points{{0, 0}, {10, 1}} << Points{{12, -1}, {12, 1}} << AxisRange{0, 12} << AxisRange{-1.06, 1.06};
    // A lone point at (2, 3) widens x to 2 ± 0.2 and y to 2.7..3.3. The padding of 3 % of 0.6 is
    // 0.018, giving 2.682..3.318.
    QTest::newRow("single point") << Points{{2, 3}} << Points{} << AxisRange{1.8, 2.2}
                                  << AxisRange{2.682, 3.318};
    // A flat line at zero widens y to -1..1 before padding; at -5 it widens to -5.5..-4.5, and
    // padding 0.03 gives -5.53..-4.47.
    QTest::newRow("flat at zero") << Points{{0, 0}, {4, 0}} << Points{} << AxisRange{0, 4}
                                  << AxisRange{-1.06, 1.06};
    QTest::newRow("flat, negative") << Points{{0, -5}, {4, -5}} << Points{} << AxisRange{0, 4}
                                    << AxisRange{-5.53, -4.47};
    QTest::newRow("vertical only") << Points{{-3, 0}} << Points{{-3, 2}} << AxisRange{-3.3, -2.7}
                                   << AxisRange{-0.06, 2.06};
}

void ChartModelTest::autoScaleCoversAllSeries()
{
    QFETCH(Points, response);
    QFETCH(Points, marker);
    QFETCH(AxisRange, x);
    QFETCH(AxisRange, y);

    // All series slots exist; only the response and marker slots get points, and the rest stay
    // empty.
    std::array<PointSeries, series::count> all;
    for (const SeriesPoint& p : response)
        all[series::response].add(p);
    for (const SeriesPoint& p : marker)
        all[series::marker].add(p);

    const ViewRange view = autoScaledView(all);
    // On failure, the message prints the actual range.
    QVERIFY2(near(view.x, x), qPrintable(QStringLiteral("x %1..%2").arg(view.x.min).arg(view.x.max)));
    QVERIFY2(near(view.y, y), qPrintable(QStringLiteral("y %1..%2").arg(view.y.min).arg(view.y.max)));
}

// The main function runs the tests without a QApplication. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_APPLESS_MAIN(ChartModelTest)
#include "tst_chart_model.moc"
