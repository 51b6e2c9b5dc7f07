// What the window adds to the chart, asked for from its menu or with the
// keyboard: the menu's items, the copy's shortcut, the exact response, the
// characteristic points, the values under the pointer and those pinned.

#include "app_test_support.h"

#include <QClipboard>
#include <QMenu>
#include <QMetaEnum>
#include <QToolTip>
#include <cmath>

using namespace app_test;

namespace {

// Keys typed from a0 down the coefficient grid: a1 = 3, a2 = 3, then five steps to b3 = 1; with a0
// and a3 read as 1, as the title line later shows, this is 1/(p+1)³.
const char* const tripleLag = "{Down}3{Down}3{Down}{Down}{Down}{Down}{Down}1";

// 1/(p+1)³ exactly.
double tripleLagResponse(double t) { return 1 - std::exp(-t) * (1 + t + t * t / 2); }

} // namespace

class WindowAdditionsTest : public WindowTest {
    Q_OBJECT

private slots:
    void menuHoldsTheNewItemsAfterTheCopy();
    void keyboardWalksTheMenuPastItsSeparators();
    void shortcutsAreNoEditingKeys();
    void shortcutsWorkFromTheGrids();
    void exactResponseFollowsTheCalculationsUntilUnchecked();
    void switchedOnAfterACalculationItShowsAtOnceAndKeepsTheZoom();
    void characteristicsLieOnTheCurveThatShows();
    void nothingIsAddedAfterAFailedCalculation();
    void tooltipReadsTheCurveAndLeavesChartAndMenuAlone();
    void copyShortcutCopiesTheChartFromTheGrids();
    void pinnedTipIsCopiedUntilTheMenuClearsIt();

private:
    QMenu& menu() { return control<QMenu>(*form, "chartMenu"); }
    QAction& action(const char* name) { return control<QAction>(*form, name); }
    void calculate(const char* keys)
    {
        typeKeys(*form, QString::fromUtf8(keys));
        clickButton();
    }
    // The response's plotted value at t.
    double plottedAt(double t)
    {
        // Matches x exactly, so t must fall on a plotted point: with dt = 0,5 the point t = 4
        // does, and any other t aborts the test through qFatal.
        for (const SeriesPoint& p : chart().content().series[series::response].points())
            if (p.x == t)
                return p.y;
        qFatal("No plotted point at t = %g", t);
    }
    void openMenu()
    {
        click(*form, chart().mapTo(form.get(), QPoint(300, 200)), Qt::RightButton);
        // QTRY waits for the menu to show before a test sends it keys or clicks.
        QTRY_VERIFY(menu().isVisible());
    }
};

void WindowAdditionsTest::menuHoldsTheNewItemsAfterTheCopy()
{
    QStringList names, texts, shortcuts;
    // Separators are skipped, so the three lists compare only items, in menu order.
    for (const QAction* a : menu().actions()) {
        if (a->isSeparator())
            continue;
        names << a->objectName();
        texts << a->text();
        shortcuts << a->shortcut().toString();
    }
    QCOMPARE(names, QStringList({"copyAction", "saveAction", "exactAction", "characteristicsAction", "analysisAction",
                                 "transferFunctionAction", "clearPinnedTipsAction"}));
    QCOMPARE(texts, QStringList({"Скопировать в буфер обмена", "Сохранить график…", "Точное решение",
                                 "Характеристики", "Анализ…", "Передаточная функция…", "Убрать метки"}));
    // Clearing pinned tips has no shortcut and so gives an empty string.
    QCOMPARE(shortcuts, QStringList({"Ctrl+Shift+C", "Ctrl+S", "Ctrl+R", "Ctrl+M", "Ctrl+L", "Ctrl+T", ""}));
    // Nothing is pinned yet.
    QVERIFY(!action("clearPinnedTipsAction").isEnabled());
    QVERIFY(action("exactAction").isCheckable() && !action("exactAction").isChecked());
    QVERIFY(action("characteristicsAction").isCheckable() && !action("characteristicsAction").isChecked());
}

void WindowAdditionsTest::keyboardWalksTheMenuPastItsSeparators()
{
    openMenu();
    QStringList visited;
    // Five Down presses from the opened menu reach the first five items one by one, never stopping
    // on a separator.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(menu().windowHandle(), Qt::Key_Down);
        visited << (menu().activeAction() ? menu().activeAction()->objectName() : QString());
    }
    QCOMPARE(visited, QStringList({"copyAction", "saveAction", "exactAction", "characteristicsAction", "analysisAction"}));
    // Enter on an item switches it.
    QTest::keyClick(menu().windowHandle(), Qt::Key_Up);
    QTest::keyClick(menu().windowHandle(), Qt::Key_Return);
    QTRY_VERIFY(!menu().isVisible());
    QVERIFY(action("characteristicsAction").isChecked());
}

// None of the window's shortcuts but Ctrl+S (saving) is a standard key of
// this platform, which the cell editor and the grids answer.
void WindowAdditionsTest::shortcutsAreNoEditingKeys()
{
    for (const char* name : {"copyAction", "exactAction", "characteristicsAction", "analysisAction"}) {
        const QKeySequence shortcut = action(name).shortcut();
        QVERIFY(!shortcut.isEmpty());
        // Every StandardKey is walked through the meta-enum, and keyBindings gives this platform's
        // sequences for each, so a clash is reported with the key's name.
        const QMetaEnum keys = QMetaEnum::fromType<QKeySequence::StandardKey>();
        for (int i = 0; i < keys.keyCount(); ++i)
            QVERIFY2(!QKeySequence::keyBindings(QKeySequence::StandardKey(keys.value(i))).contains(shortcut),
                     qPrintable(shortcut.toString() + " is " + keys.key(i)));
    }
    // Save is the one expected match, checked the other way round.
    QVERIFY(QKeySequence::keyBindings(QKeySequence::Save).contains(action("saveAction").shortcut()));
}

void WindowAdditionsTest::shortcutsWorkFromTheGrids()
{
    form->setDecimalSeparator(',');
    calculate(tripleLag);
    // After a calculation the focus rests on the button; one Tab brings it to the coefficient
    // grid, where Ctrl+R must still reach the window.
    QCOMPARE(QApplication::focusWidget(), &button());
    typeKeys(*form, "{Tab}");
    QCOMPARE(QApplication::focusWidget(), &coefficients());
    QTest::keyClick(form->windowHandle(), Qt::Key_R, Qt::ControlModifier);
    QVERIFY(action("exactAction").isChecked());
    QVERIFY(chart().content().comparison);
    typeKeys(*form, "{Tab}");
    QTest::keyClick(form->windowHandle(), Qt::Key_M, Qt::ControlModifier);
    QVERIFY(action("characteristicsAction").isChecked());
    QVERIFY(chart().content().characteristics);
    // With a cell's editor open the shortcut still switches, and the cell
    // keeps what was typed.
    typeKeys(*form, "{BackTab}7");
    // The 7 opens an editor on the grid's current cell, b3; Ctrl+R passes it by, and the Enter
    // that follows commits the 7.
    QVERIFY(openEditor(coefficients()));
    QTest::keyClick(form->windowHandle(), Qt::Key_R, Qt::ControlModifier);
    QVERIFY(!action("exactAction").isChecked());
    QVERIFY(!chart().content().comparison);
    typeKeys(*form, "{Enter}");
    QCOMPARE(coefficients().cellText(8, 1), "7");
}

void WindowAdditionsTest::exactResponseFollowsTheCalculationsUntilUnchecked()
{
    form->setDecimalSeparator(',');
    // Before a calculation there is nothing to compare with.
    action("exactAction").trigger();
    // Triggering before any calculation checks the item but adds no curve, since no run exists to
    // compare with.
    QVERIFY(!chart().content().comparison);

    calculate(tripleLag);
    const std::optional<ComparisonCurve>& curve = chart().content().comparison;
    QVERIFY(curve);
    const std::vector<SeriesPoint>& response = chart().content().series[series::response].points();
    // The exact curve is sampled at as many points as the Euler response, each within 1e-12 of the
    // closed form.
    QCOMPARE(curve->points.points().size(), response.size());
    for (const SeriesPoint& p : curve->points.points())
        QVERIFY2(std::abs(p.y - tripleLagResponse(p.x)) < 1e-12, qPrintable(QString::number(p.x)));
    QCOMPARE(curve->curveName, "Точное решение");

    // The next calculation brings its own.
    typeKeys(*form, "{Tab}{Tab}{Down}5{Enter}");
    // The keys before this put 5 in the parameter grid's second cell; the run then ends by t =
    // 5,01, and the exact curve ends with it.
    clickButton();
    QCOMPARE(chart().content().comparison->points.points().back().x,
             chart().content().series[series::response].points().back().x);
    QVERIFY(chart().content().series[series::response].points().back().x < 5.01);

    action("exactAction").trigger();
    QVERIFY(!chart().content().comparison);
    // Once unchecked, a new calculation brings no curve.
    clickButton();
    QVERIFY(!chart().content().comparison);
}

void WindowAdditionsTest::switchedOnAfterACalculationItShowsAtOnceAndKeepsTheZoom()
{
    form->setDecimalSeparator(',');
    calculate(tripleLag);
    // A drag from (200, 100) to (400, 300) in chart pixels zooms; the view is saved to show that
    // switching the curve on keeps it.
    const QPoint from = chart().mapTo(form.get(), QPoint(200, 100)), to = chart().mapTo(form.get(), QPoint(400, 300));
    QTest::mousePress(form->windowHandle(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(form->windowHandle(), to);
    QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, Qt::NoModifier, to);
    const ViewRange zoomed = chart().viewRange();
    const std::vector<SeriesPoint> response = chart().content().series[series::response].points();

    action("exactAction").trigger();
    QVERIFY(chart().content().comparison);
    // The same run again, off the chart: the same points.
    QCOMPARE(chart().content().comparison->points.points().size(), response.size());
    QCOMPARE(chart().content().series[series::response].points(), response);
    QCOMPARE(chart().viewRange().x.min, zoomed.x.min);
    QCOMPARE(chart().viewRange().y.max, zoomed.y.max);
    // The title's second line still shows the last run's coefficients and settling time, with the
    // window's comma.
    QCOMPARE(chart().titleLines()[1], "a0=1,0000 a1=3,0000 a2=3,0000 a3=1,0000 Время п/п=6,2952");
}

void WindowAdditionsTest::characteristicsLieOnTheCurveThatShows()
{
    form->setDecimalSeparator(',');
    calculate(tripleLag);
    action("characteristicsAction").trigger();
    // Read afresh on each call, since every trigger replaces the chart's content.
    const auto points = [this] { return *chart().content().characteristics; };
    QCOMPARE(points().curve, CharacteristicPoints::Curve::euler);
    // The Euler settling time lies between the run's ts, which the blue
    // marker shows, and the next step.
    QVERIFY(points().settling->t >= 6.2952 && points().settling->t <= 6.2952 + 0.0005 + 1e-4);
    QCOMPARE(points().steadyState, 1.0);

    action("exactAction").trigger();
    QCOMPARE(points().curve, CharacteristicPoints::Curve::exact);
    // riseEnd is where the exact response reaches 0,9, checked against the closed form.
    QVERIFY(std::abs(tripleLagResponse(points().riseEnd->t) - 0.9) < 1e-12);
    QVERIFY(chart().content().comparison);

    // Both stay on for the next calculation; the exact one off, the points
    // go back to the Euler curve.
    clickButton();
    // Rerunning keeps both items checked, so the points stay on the exact curve.
    QCOMPARE(points().curve, CharacteristicPoints::Curve::exact);
    action("exactAction").trigger();
    QCOMPARE(points().curve, CharacteristicPoints::Curve::euler);
    QVERIFY(!chart().content().comparison);
    action("characteristicsAction").trigger();
    QVERIFY(!chart().content().characteristics);
}

void WindowAdditionsTest::nothingIsAddedAfterAFailedCalculation()
{
    form->setDecimalSeparator(',');
    calculate(tripleLag);
    action("exactAction").trigger();
    action("characteristicsAction").trigger();
    // Both items are on before the failing run, so the test shows that it removes both.
    QVERIFY(chart().content().comparison && chart().content().characteristics);

    // a0 = 0 stops at the first step: the box shows the calculation's own
    // error and nothing else.
    typeKeys(*form, "{Tab}{Up}{Up}{Up}{Up}{Up}{Up}{Up}0{Enter}");
    MessageBoxWatcher watcher;
    // The keys before this go from the button into the grid at b3 and up seven rows to a0, typing
    // 0 there.
    clickButton();
    QTRY_VERIFY(watcher.seen);
    QCOMPARE(watcher.seen->text, "Invalid floating point operation.");
    // The watcher answers the box; the test waits for it to close before reading the chart.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(!chart().content().comparison);
    QVERIFY(!chart().content().characteristics);
    // Switching after it finds nothing to show either.
    action("exactAction").trigger();
    action("exactAction").trigger();
    QVERIFY(!chart().content().comparison);
}

void WindowAdditionsTest::tooltipReadsTheCurveAndLeavesChartAndMenuAlone()
{
    form->setDecimalSeparator(',');
    // Tab to the dt cell sets 0,5, and BackTab returns to the coefficients for the 1/(p+1)³ keys.
    calculate("{Tab}0,5{Enter}{BackTab}{Down}3{Down}3{Down}{Down}{Down}{Down}{Down}1");
    action("exactAction").trigger();
    const ViewRange view = chart().viewRange();
    // The plotted point at t = 4, far from its neighbours at dt = 0,5.
    const QPoint pos = chart().plotMapping().toPixel(4, plottedAt(4)).toPoint();
    QTest::mouseMove(form->windowHandle(), chart().mapTo(form.get(), pos));
    // The tooltip is asked for with a help event sent straight to the chart at the plotted point's
    // pixel.
    QHelpEvent help(QEvent::ToolTip, pos, chart().mapToGlobal(pos));
    QApplication::sendEvent(&chart(), &help);
    QTRY_VERIFY(QToolTip::isVisible());
    const QStringList lines = QToolTip::text().split(u'\n');
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], "t = 4");
    QVERIFY2(lines[1].startsWith("y = 0,"), qPrintable(lines[1]));
    // 0,7619 is 1 - 13e^-4, the closed form at t = 4; the Euler value on the line above is only
    // checked to start with 0,.
    QCOMPARE(lines[2], "Точное решение: 0,7619");
    QVERIFY(!menu().isVisible());
    // Hovering must neither open the menu nor change the view.
    QCOMPARE(chart().viewRange().x.max, view.x.max);
    QCOMPARE(chart().viewRange().y.min, view.y.min);
}

void WindowAdditionsTest::copyShortcutCopiesTheChartFromTheGrids()
{
    form->setDecimalSeparator(',');
    calculate(tripleLag);
    // Cleared first so that only the shortcut can fill the clipboard.
    QGuiApplication::clipboard()->clear();
    typeKeys(*form, "{Tab}7");
    QVERIFY(openEditor(coefficients()));
    QTest::keyClick(form->windowHandle(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QImage copied = QGuiApplication::clipboard()->image();
    // Both images are converted to RGB32 before comparing, so a format difference from the
    // clipboard cannot fail the check.
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32), chart().renderToImage().convertToFormat(QImage::Format_RGB32));
    // The editor keeps what was typed: the shortcut was the window's alone.
    typeKeys(*form, "{Enter}");
    QCOMPARE(coefficients().cellText(8, 1), "7");
}

// A click beside the curve pins its values; the copy holds them, and the
// menu's last item takes them away again.
void WindowAdditionsTest::pinnedTipIsCopiedUntilTheMenuClearsIt()
{
    form->setDecimalSeparator(',');
    calculate("{Tab}0,5{Enter}{BackTab}{Down}3{Down}3{Down}{Down}{Down}{Down}{Down}1");
    const QImage plain = chart().renderToImage();
    // Two pixels below the plotted point at t = 4: beside the curve, but near enough to pin that
    // point.
    const QPoint pos = chart().plotMapping().toPixel(4, plottedAt(4)).toPoint() + QPoint(0, 2);
    click(*form, chart().mapTo(form.get(), pos));
    QCOMPARE(chart().content().pinned.size(), std::size_t(1));
    QCOMPARE(chart().content().pinned.front().x, 4.0);
    QVERIFY(action("clearPinnedTipsAction").isEnabled());

    QTest::keyClick(form->windowHandle(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(copied, chart().renderToImage().convertToFormat(QImage::Format_RGB32));
    // The pinned tip is drawn, so the copy differs from the render taken before the click.
    QVERIFY(copied != plain.convertToFormat(QImage::Format_RGB32));

    openMenu();
    QTest::mouseClick(menu().windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      menu().actionGeometry(&action("clearPinnedTipsAction")).center());
    // QTRY waits for the menu's click to clear the tips.
    QTRY_VERIFY(chart().content().pinned.empty());
    QVERIFY(!action("clearPinnedTipsAction").isEnabled());
    // With the tip gone, the chart renders as it did before the click.
    QCOMPARE(chart().renderToImage(), plain);
}

STEPRESPONSE_APP_TEST_MAIN(WindowAdditionsTest)
#include "tst_window_additions.moc"
