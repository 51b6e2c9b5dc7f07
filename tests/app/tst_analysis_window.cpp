// The analysis window: its figures against the command line's analysis of
// the same cells, the suggested step applied to the step cell, what it shows
// after a calculation error, how it follows the calculate button, where it
// stands beside the main window, and its keys.

#include "app_test_support.h"

#include "app/analysis_window.h"
#include "chart/response/chart_widget.h"
#include "input/words.h"
#include "report/analysis_metrics.h"

#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QTableWidget>
#include <cmath>

using namespace app_test;

namespace {

QString word(const char* text)
{
    return QString::fromUtf8(text);
}

// The ten cells in grid order, a0 … b3, dt, T; an empty one keeps its default.
using CellList = QStringList;

const char* const optionNames[] = {"--a0", "--a1", "--a2", "--a3", "--b0", "--b1", "--b2", "--b3", "--dt", "--time"};

// The analysis of `stepresponse-cli --analysis --format json` for the cells,
// written with a full stop; null where it has none.
QJsonValue commandLineAnalysis(const CellList& cells)
{
    QStringList arguments{"--separator", ".", "--analysis", "--format", "json", "--no-series"};
    for (int i = 0; i < cells.size(); ++i)
        if (!cells[i].isEmpty())
            arguments << optionNames[i] << cells[i];
    QProcess cli;
    cli.start(QStringLiteral(STEPRESPONSE_CLI), arguments);
    if (!cli.waitForFinished(60000))
        qFatal("stepresponse-cli did not finish");
    return QJsonDocument::fromJson(cli.readAllStandardOutput()).object().value("analysis");
}

// The numbers a line shows, in turn, as the window writes them with a full stop.
QStringList numbersIn(const QString& line)
{
    static const QRegularExpression number(R"(-?\d+(?:\.\d+)?(?:E-?\d+)?)");
    QStringList numbers;
    for (const QRegularExpressionMatch& match : number.globalMatch(line))
        numbers << match.captured();
    return numbers;
}

// A figure shown with five significant digits lies within half a unit of
// its fifth digit of the value; "нет" shows a value that is not there.
bool showsValue(const QString& shown, const QJsonValue& value, double scale = 0)
{
    if (value.isNull())
        return shown == word(words::none);
    bool ok = false;
    const double figure = shown.toDouble(&ok);
    const double exact = value.toDouble();
    return ok && std::fabs(figure - exact) <= 5e-5 * std::max(std::fabs(exact), scale);
}

#define VERIFY_SHOWS(shown, value, ...)                                                                          \
    QVERIFY2(showsValue(shown, value, ##__VA_ARGS__),                                                          \
             qPrintable(QStringLiteral("%1 shows %2").arg(shown, QJsonDocument(QJsonArray{value}).toJson())))

// A pole as the window writes it: "-1", "-0.5+0.86603i", "0-1i".
std::pair<QString, QString> poleParts(const QString& text)
{
    static const QRegularExpression pole(R"(^(-?[\d.E-]+?)(?:([+-])([\d.E-]+)i)?$)");
    const QRegularExpressionMatch match = pole.match(text);
    if (!match.hasMatch())
        return {text, "not a pole"};
    const QString im = match.captured(3).isEmpty() ? "0" : match.captured(2).replace("+", "") + match.captured(3);
    return {match.captured(1), im};
}

} // namespace

class AnalysisWindowTest : public WindowTest {
    Q_OBJECT

private slots:
    void menuItemFollowsCopyWithItsShortcut();
    void shortcutWorksFromOpenCellEditor();
    void figuresEqualCommandLine_data();
    void figuresEqualCommandLine();
    void applyingSuggestedStepWritesCellAndCalculates();
    void followsCalculationsWhileOpen();
    void sharesItsCalculationWithTheChartsAdditions();
    void windowStandsBesideMainWindow();
    void neverCoversTheChart();
    void windowShortcutsWorkFromIt();
    void tableCopiesAsTabSeparatedRows();

private:
    AnalysisWindow* analysisWindow() { return form->findChild<AnalysisWindow*>(); }
    QLabel& shown(const char* name) { return control<QLabel>(*analysisWindow(), name); }
    QTableWidget& metricsTable() { return control<QTableWidget>(*analysisWindow(), "metricsTable"); }
    QPushButton& applyButton() { return control<QPushButton>(*analysisWindow(), "applyStepButton"); }
    QAction& analysisAction() { return control<QAction>(*form, "analysisAction"); }

    void setCells(const CellList& cells)
    {
        for (int row = 1; row <= 8; ++row)
            coefficients().setCellText(row, 1, cells[row - 1]);
        parameters().setCellText(1, 1, cells[8]);
        parameters().setCellText(2, 1, cells[9]);
    }

    // Opens the analysis as the menu item does and waits for its figures.
    void openAnalysis()
    {
        analysisAction().trigger();
        QTRY_VERIFY(analysisWindow() && analysisWindow()->isVisible());
        QTRY_VERIFY(!shown("systemText").text().isEmpty());
    }

    void compareWithCommandLine(const QJsonObject& cli);
};

void AnalysisWindowTest::menuItemFollowsCopyWithItsShortcut()
{
    const QList<QAction*> items = control<QMenu>(*form, "chartMenu").actions();
    const auto copy = std::find_if(items.begin(), items.end(), [](QAction* a) { return a->objectName() == "copyAction"; });
    const auto analysis = std::find(items.begin(), items.end(), &analysisAction());
    QVERIFY(copy == items.begin());
    QVERIFY(analysis != items.end());
    QCOMPARE(analysisAction().text(), "Анализ…");
    // A window-level shortcut, shown in the menu, apart from the grids'
    // editing keys (Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z, Shift+Ins …).
    QCOMPARE(analysisAction().shortcut(), QKeySequence("Ctrl+L"));
    QCOMPARE(analysisAction().shortcutContext(), Qt::WindowShortcut);
    QVERIFY(form->actions().contains(&analysisAction()));
    for (const NamedKey& key : namedKeys)
        QVERIFY(QKeySequence(key.modifiers | key.key) != analysisAction().shortcut());
}

// The shortcut reaches the window from wherever the focus is, an open cell
// editor too, and the analysis is of what the editor holds.
void AnalysisWindowTest::shortcutWorksFromOpenCellEditor()
{
    typeKeys(*form, "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{F2}2");
    QVERIFY(openEditor(coefficients()));
    QTest::keyClick(form->windowHandle(), Qt::Key_L, Qt::ControlModifier);
    QTRY_VERIFY(analysisWindow() && analysisWindow()->isVisible());
    QTRY_COMPARE(shown("systemText").text().section(u'\n', 0, 0), "Установившееся значение: 2");
    QCOMPARE(coefficients().cellText(8, 1), "2");
}

void AnalysisWindowTest::figuresEqualCommandLine_data()
{
    QTest::addColumn<CellList>("cells");
    QTest::addColumn<bool>("fails");

    QTest::newRow("third-order lag") << CellList{"", "3", "3", "", "", "", "", "1", "", ""} << false;
    QTest::newRow("overshoot, complex poles")
        << CellList{"1", "2.4", "1.8", "2", "", "", "", "2", "0.001", "20"} << false;
    QTest::newRow("numerator's p³ and p² terms")
        << CellList{"", "3", "3", "", "1", "0.5", "", "1", "", ""} << false;
    QTest::newRow("coarse step, Euler unstable") << CellList{"", "3", "3", "", "", "", "", "1", "2.5", "50"} << false;
    QTest::newRow("too small a step for single precision")
        << CellList{"", "3", "3", "", "", "", "", "1", "0.000002", "15"} << false;
    QTest::newRow("unstable: no metrics") << CellList{"", "", "", "", "", "", "", "1", "", ""} << false;
    QTest::newRow("marginal: no metrics") << CellList{"", "1", "1", "1", "", "", "", "1", "", ""} << false;
    QTest::newRow("final value 0: no metrics") << CellList{"", "3", "3", "", "", "", "1", "0", "", ""} << false;
    // The run overflows: the part that needs no completed run.
    QTest::newRow("overflow") << CellList{"", "", "", "", "", "", "", "1", "", "1000"} << true;
    // Nothing to analyse: a0 = 0, or a cell that is not a number.
    QTest::newRow("a0 = 0") << CellList{"0", "", "", "", "", "", "", "1", "", ""} << true;
    QTest::newRow("not a number") << CellList{"", "1.2.3", "", "", "", "", "", "1", "", ""} << true;
}

void AnalysisWindowTest::figuresEqualCommandLine()
{
    QFETCH(CellList, cells);
    QFETCH(bool, fails);

    form->setDecimalSeparator('.');
    setCells(cells);
    MessageBoxWatcher watcher;
    openAnalysis();
    if (fails)
        QTRY_VERIFY(watcher.seen);
    else
        QVERIFY(!watcher.seen);

    const QJsonValue cli = commandLineAnalysis(cells);
    if (cli.isNull()) {
        QCOMPARE(shown("systemText").text(), word(words::noAnalysis));
        QVERIFY(shown("metricsHeading").isHidden());
        QVERIFY(metricsTable().isHidden());
        QVERIFY(shown("runText").isHidden());
        QVERIFY(!applyButton().isEnabled());
        return;
    }
    compareWithCommandLine(cli.toObject());
}

void AnalysisWindowTest::compareWithCommandLine(const QJsonObject& cli)
{
    const QStringList system = shown("systemText").text().split(u'\n');
    QCOMPARE(system.size(), 4);

    QVERIFY(system[0].startsWith(word(words::finalValue).remove("%1")));
    VERIFY_SHOWS(system[0].section(": ", 1), cli["final_value"]);

    const QStringList poles = system[1].section(": ", 1).split("; ");
    const QJsonArray cliPoles = cli["poles"].toArray();
    QCOMPARE(poles.size(), cliPoles.size());
    for (qsizetype i = 0; i < poles.size(); ++i) {
        const QJsonObject pole = cliPoles[i].toObject();
        const double size = std::hypot(pole["re"].toDouble(), pole["im"].toDouble());
        const auto [re, im] = poleParts(poles[i]);
        VERIFY_SHOWS(re, pole["re"], size);
        VERIFY_SHOWS(im, pole["im"], size);
    }

    const QString stability = cli["stability"].toString();
    QCOMPARE(system[2], word(stability == "stable"     ? words::systemStable
                             : stability == "marginal" ? words::systemMarginal
                                                       : words::systemUnstable));

    const bool eulerStable = cli["euler_stable"].toBool();
    QVERIFY(system[3].startsWith(word(eulerStable ? words::eulerStable : words::eulerUnstable).section("%1", 0, 0)));
    const QStringList euler = numbersIn(system[3]);
    const bool limit = !cli["euler_max_stable_dt"].isNull();
    QCOMPARE(euler.size(), limit ? 3 : 2);
    VERIFY_SHOWS(euler[1], cli["euler_growth"]);
    if (limit)
        VERIFY_SHOWS(euler[2], cli["euler_max_stable_dt"]);

    // The metrics: a table exactly where the command line has exact figures.
    const QJsonObject exact = cli["exact"].toObject();
    const QJsonObject eulerMetrics = cli["euler"].toObject();
    const bool defined = std::any_of(exact.begin(), exact.end(), [](const QJsonValue& v) { return !v.isNull(); });
    QCOMPARE(metricsTable().isVisible(), defined);
    QCOMPARE(shown("metricsHeading").text().startsWith(word(words::metricsUndefined).section("%1", 0, 0)), !defined);
    if (defined) {
        QCOMPARE(metricsTable().rowCount(), int(std::size(analysisMetrics)));
        for (int row = 0; row < metricsTable().rowCount(); ++row) {
            const AnalysisMetric& metric = analysisMetrics[row];
            QCOMPARE(metricsTable().item(row, 0)->text(), word(metric.rowName));
            VERIFY_SHOWS(metricsTable().item(row, 1)->text(), exact[metric.jsonKey]);
            VERIFY_SHOWS(metricsTable().item(row, 2)->text(), eulerMetrics[metric.jsonKey]);
        }
    }

    // The run's lines: its error and the step advice, or that it stopped.
    const QStringList run = shown("runText").text().split(u'\n');
    const QJsonValue suggested = cli["suggested_dt"];
    QCOMPARE(applyButton().isEnabled(), !suggested.isNull());
    if (cli["max_error"].isNull()) {
        QCOMPARE(run, QStringList{word(words::runStopped)});
        return;
    }
    QCOMPARE(run.size(), 2);
    const QStringList error = numbersIn(run[0]);
    QCOMPARE(error.size(), cli["max_error_relative"].isNull() ? 1 : 2);
    VERIFY_SHOWS(error[0], cli["max_error"]);
    if (error.size() == 2)
        VERIFY_SHOWS(error[1], QJsonValue(cli["max_error_relative"].toDouble() * 100));
    if (suggested.isNull())
        QCOMPARE(run[1], word(words::noSuggestedStep));
    else
        QCOMPARE(numbersIn(run[1]).value(0).toDouble(), suggested.toDouble());
}

void AnalysisWindowTest::applyingSuggestedStepWritesCellAndCalculates()
{
    form->setDecimalSeparator(',');
    setCells({"", "3", "3", "", "", "", "", "1", "0,1", ""});
    openAnalysis();
    QVERIFY(applyButton().isEnabled());
    QVERIFY(shown("runText").text().endsWith("Рекомендуемый шаг: 0,01"));

    MessageBoxWatcher watcher;
    click(*analysisWindow(), centreOf(*analysisWindow(), applyButton()));
    QTRY_COMPARE(parameters().cellText(1, 1), "0,01");
    // Calculated again at the new step: the label and the analysis follow.
    QTRY_COMPARE(label().text(), "Время п/п: 6,2700 сек");
    QVERIFY(!watcher.seen);
    QVERIFY(shown("systemText").text().contains("Метод Эйлера с шагом 0,01 устойчив"));
    QVERIFY(analysisWindow()->isVisible());
    // The suggested step is now the one in use: nothing to apply.
    QVERIFY(shown("runText").text().endsWith("Рекомендуемый шаг: 0,01"));
    QVERIFY(!applyButton().isEnabled());
}

void AnalysisWindowTest::followsCalculationsWhileOpen()
{
    form->setDecimalSeparator('.');
    setCells({"", "", "", "", "", "", "", "1", "", ""});
    openAnalysis();
    QCOMPARE(shown("systemText").text().section(u'\n', 2, 2), word(words::systemUnstable));

    // The button refreshes it, an error too.
    setCells({"", "3", "3", "", "", "", "", "1", "", ""});
    clickButton();
    QTRY_COMPARE(shown("systemText").text().section(u'\n', 2, 2), word(words::systemStable));
    QVERIFY(metricsTable().isVisible());
    setCells({"", "3", "3", "", "", "", "", "1", "-1", ""});
    MessageBoxWatcher watcher;
    clickButton();
    QTRY_VERIFY(watcher.seen);
    QCOMPARE(watcher.seen->text, "Шаг интегрирования должен быть положительным.");
    QTRY_COMPARE(shown("runText").text(), word(words::runStopped));
    QVERIFY(!applyButton().isEnabled());

    // Closed, it is left as it was: the calculation runs without it.
    analysisWindow()->close();
    setCells({"", "", "", "", "", "", "", "1", "", ""});
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    const QString labelBefore = label().text();
    clickButton();
    QTRY_VERIFY(label().text() != labelBefore);
    QCOMPARE(shown("runText").text(), word(words::runStopped));

    // Opened again, it shows the cells as they are now.
    openAnalysis();
    QTRY_COMPARE(shown("systemText").text().section(u'\n', 2, 2), word(words::systemUnstable));
}

// With the analysis window open, one analysed calculation feeds it and the
// chart's exact response and characteristic points alike; after an error
// the chart has none, while the window shows what needs no completed run.
void AnalysisWindowTest::sharesItsCalculationWithTheChartsAdditions()
{
    form->setDecimalSeparator('.');
    control<QAction>(*form, "exactAction").trigger();
    control<QAction>(*form, "characteristicsAction").trigger();
    setCells({"", "2", "2", "", "", "", "", "1", "", ""});
    openAnalysis();
    QVERIFY(chart().content().comparison);
    QVERIFY(chart().content().characteristics);
    QVERIFY(!chart().content().comparison->points.points().empty());
    QCOMPARE(chart().content().characteristics->curve, CharacteristicPoints::Curve::exact);
    QCOMPARE(chart().content().characteristics->steadyState, 1.0);

    setCells({"", "2", "2", "", "", "", "", "1", "-1", ""});
    MessageBoxWatcher watcher;
    clickButton();
    QTRY_VERIFY(watcher.seen);
    QTRY_COMPARE(shown("runText").text(), word(words::runStopped));
    QVERIFY(!chart().content().comparison);
    QVERIFY(!chart().content().characteristics);
}

void AnalysisWindowTest::windowStandsBesideMainWindow()
{
    setCells({"", "3", "3", "", "", "", "", "1", "", ""});
    openAnalysis();
    AnalysisWindow& window = *analysisWindow();
    QVERIFY(window.isWindow());
    QCOMPARE(window.windowModality(), Qt::NonModal);
    QVERIFY(window.windowTitle().startsWith("Анализ"));
    QCOMPARE(window.font(), form->font());
    // The main window stays usable: its button calculates with the analysis open.
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), &applyButton());
    // The main window's actions, whose shortcuts work from here too.
    for (QAction* action : form->actions())
        QVERIFY(window.actions().contains(action));
    // The table shows every figure whole, without scrolling.
    QTableWidget& table = metricsTable();
    QVERIFY(table.isVisible());
    for (int column = 0; column < table.columnCount(); ++column)
        QVERIFY(table.columnViewportPosition(column) + table.columnWidth(column) <= table.viewport()->width());
    QVERIFY(table.rowViewportPosition(table.rowCount() - 1) + table.rowHeight(table.rowCount() - 1) <=
            table.viewport()->height());
}

// The chart as it stands on the screen.
static QRect chartOnScreen(ChartWidget& chart)
{
    return QRect(chart.mapToGlobal(QPoint(0, 0)), chart.size());
}

// Opened with empty cells, grown by nothing after a calculation, and
// opened again after the main window moved: never over the chart, nor over
// the main window where the screen has room beside it. The suite runs on a
// small and a large screen.
void AnalysisWindowTest::neverCoversTheChart()
{
    const QRect screen = form->screen()->availableGeometry();
    const auto checkPlace = [&](const char* when) {
        const QRect frame = analysisWindow()->frameGeometry();
        QVERIFY2(screen.contains(frame), when);
        QVERIFY2(!frame.intersects(chartOnScreen(chart())), when);
        // Wherever a band beside the main window holds its least size, it
        // keeps out of the main window altogether.
        if (screen.height() - form->frameGeometry().height() >= analysisWindow()->minimumSizeHint().height())
            QVERIFY2(!frame.intersects(form->frameGeometry()), when);
    };

    openAnalysis();
    checkPlace("opened with empty cells");
    const QSize opened = analysisWindow()->size();
    QVERIFY(opened.width() <= analysisWindow()->sizeHint().width());

    setCells({"", "3", "3", "", "", "", "", "1", "", ""});
    clickButton();
    QTRY_COMPARE(shown("systemText").text().section(u'\n', 2, 2), word(words::systemStable));
    QCOMPARE(analysisWindow()->size(), opened);
    checkPlace("after a calculation");

    analysisWindow()->close();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->move(screen.topLeft() + QPoint(screen.width() - form->frameGeometry().width(), 0));
    QTRY_COMPARE(form->frameGeometry().top(), screen.top());
    openAnalysis();
    checkPlace("opened again after the main window moved");
    QCOMPARE(analysisWindow()->size().width(), opened.width());
}

// With the analysis window active the window's shortcuts still work, and
// Escape closes it.
void AnalysisWindowTest::windowShortcutsWorkFromIt()
{
    setCells({"", "3", "3", "", "", "", "", "1", "", ""});
    openAnalysis();
    QVERIFY(QTest::qWaitForWindowActive(analysisWindow()));
    QWindow* window = analysisWindow()->windowHandle();
    QTest::keyClick(window, Qt::Key_M, Qt::ControlModifier);
    QVERIFY(control<QAction>(*form, "characteristicsAction").isChecked());
    QTRY_VERIFY(chart().content().characteristics);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
             chart().renderToImage().convertToFormat(QImage::Format_RGB32));
    QVERIFY(analysisWindow()->isVisible());

    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(!analysisWindow()->isVisible());
}

void AnalysisWindowTest::tableCopiesAsTabSeparatedRows()
{
    form->setDecimalSeparator(',');
    setCells({"", "3", "3", "", "", "", "", "1", "", ""});
    openAnalysis();
    QTableWidget& table = metricsTable();
    table.setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), &table);
    QWindow* window = analysisWindow()->windowHandle();
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
    const QStringList rows = QGuiApplication::clipboard()->text().split(u'\n');
    QCOMPARE(rows.size(), table.rowCount() + 1);
    QCOMPARE(rows.last(), "");
    for (int row = 0; row < table.rowCount(); ++row)
        QCOMPARE(rows[row], QStringList({table.item(row, 0)->text(), table.item(row, 1)->text(),
                                         table.item(row, 2)->text()})
                                .join(u'\t'));
    QCOMPARE(rows[0], "Время нарастания\t4,2203\t4,2195");

    // Two figures of one column, and cells left out of a selection.
    table.clearSelection();
    table.setRangeSelected(QTableWidgetSelectionRange(1, 1, 2, 1), true);
    QCOMPARE(selectedCellsText(table), table.item(1, 1)->text() + "\n" + table.item(2, 1)->text() + "\n");
    table.setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 0), true);
    QCOMPARE(selectedCellsText(table).section(u'\n', 0, 1),
             table.item(0, 0)->text() + "\t\n\t" + table.item(1, 1)->text());
}

STEPRESPONSE_APP_TEST_MAIN(AnalysisWindowTest)
#include "tst_analysis_window.moc"
