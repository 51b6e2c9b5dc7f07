#include "app/main_window.h"

#include "ui_main_window.h"

#include "app/analysis_window.h"
#include "app/busy_cursor.h"
#include "app/chart_saving.h"
#include "app/grid_cells.h"
#include "app/settling_time_label.h"
#include "app/transfer_function_dialog.h"
#include "app/window_placement.h"
#include "analysis/chart_characteristics.h"
#include "chart/chart_font.h"
#include "input/calculation_error.h"
#include "input/key_filter.h"
#include "input/shortest_cell_text.h"
#include "input/system_separator.h"
#include "input/value_cells.h"
#include "input/words.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScopeGuard>

namespace {

// Where the window opens: its outer frame, in device-independent pixels.
constexpr QPoint windowPosition{155, 362};

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::MainWindow>())
{
    ui->setupUi(this);
    setFont(chartFont());
    fillTexts();
    // Static texts and the label size themselves to their text.
    ui->coefficientsCaption->adjustSize();
    ui->parametersCaption->adjustSize();
    ui->settlingTimeLabel->adjustSize();
    // Column widths are the one part of the grids' layout Designer cannot store.
    ui->coefficientGrid->setColumnWidth(0, 59);
    ui->coefficientGrid->setColumnWidth(1, 90);
    ui->parameterGrid->setColumnWidth(0, 61);
    ui->parameterGrid->setColumnWidth(1, 80);

    // Queued, so that an error unwinds through the event dispatch alone and not
    // through the button's mouse handling, which Qt builds without cleanup
    // for exceptions.
    connect(ui->calculateButton, &QPushButton::clicked, this, &MainWindow::calculate, Qt::QueuedConnection);
    connect(ui->coefficientGrid, &ValueGrid::keyPress, this, &MainWindow::filterTypedKey);
    connect(ui->parameterGrid, &ValueGrid::keyPress, this, &MainWindow::filterTypedKey);
    connect(ui->chart, &QWidget::customContextMenuRequested, this, &MainWindow::showChartMenu);
    connect(ui->copyAction, &QAction::triggered, this, &MainWindow::copyChartToClipboard);
    // Queued as the button is: a failed save unwinds through the event
    // dispatch alone.
    connect(ui->saveAction, &QAction::triggered, this, &MainWindow::saveChart, Qt::QueuedConnection);
    connect(ui->exactAction, &QAction::toggled, this, &MainWindow::showChartAdditions);
    connect(ui->characteristicsAction, &QAction::toggled, this, &MainWindow::showChartAdditions);
    connect(ui->transferFunctionAction, &QAction::triggered, this, &MainWindow::enterTransferFunction);
    connect(ui->clearPinnedTipsAction, &QAction::triggered, ui->chart, &ChartWidget::clearPinnedTips);
    connect(ui->chart, &ChartWidget::pinnedTipsChanged, this,
            [this] { ui->clearPinnedTipsAction->setEnabled(!ui->chart->content().pinned.empty()); });
    // Queued: opening the analysis calculates, whose error must not unwind
    // through the menu's or the shortcut's handling.
    connect(ui->analysisAction, &QAction::triggered, this, &MainWindow::showAnalysis, Qt::QueuedConnection);
    // The menu's shortcuts work wherever the window has the focus; the
    // analysis window takes them too.
    addActions({ui->copyAction, ui->saveAction, ui->exactAction, ui->characteristicsAction, ui->analysisAction,
                ui->transferFunctionAction});

    setDecimalSeparator(systemDecimalSeparator());
    ui->coefficientGrid->setFocus();
    placeWindow(*this, QRect(windowPosition, size()));
}

MainWindow::~MainWindow() = default;

void MainWindow::fillTexts()
{
    const auto word = [](const char* text) { return QString::fromUtf8(text); };
    setWindowTitle(word(words::windowTitle));
    ui->coefficientsCaption->setText(word(words::coefficientsCaption));
    ui->parametersCaption->setText(word(words::parametersCaption));
    ui->settlingTimeLabel->setText(word(words::settlingTimeLabel));
    ui->calculateButton->setText(word(words::calculateButton));
    ui->copyAction->setText(word(words::copyChart));
    ui->saveAction->setText(word(words::saveChart));
    ui->exactAction->setText(word(words::exactCurve));
    ui->characteristicsAction->setText(word(words::characteristicsItem));
    ui->analysisAction->setText(word(words::analysisItem));
    ui->transferFunctionAction->setText(word(words::transferFunctionItem));
    ui->clearPinnedTipsAction->setText(word(words::clearPinnedTips));

    const QStringList header{word(words::nameColumn), word(words::valueColumn)};
    QStringList coefficientNames;
    for (int cell = int(Cell::a0); cell <= int(Cell::b3); ++cell)
        coefficientNames << QString::fromLatin1(cellName(Cell(cell)));
    ui->coefficientGrid->setFixedTexts(header, coefficientNames);
    ui->parameterGrid->setFixedTexts(header, {word(words::stepRow), word(words::timeRow)});
}

void MainWindow::setDecimalSeparator(char separator)
{
    separator_ = separator;
    ui->chart->setDecimalSeparator(separator);
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        setDecimalSeparator(systemDecimalSeparator());
    QWidget::changeEvent(event);
}

void MainWindow::calculate()
{
    runCalculation(analysisWindow_ && analysisWindow_->isVisible());
}

void MainWindow::runCalculation(bool advised)
{
    const BusyCursor busy;
    GridCells cells(*ui->coefficientGrid, *ui->parameterGrid);
    SettlingTimeLabel label(*ui->settlingTimeLabel);
    // Nothing of the last calculation stays if this one fails.
    ui->chart->setComparison(std::nullopt);
    ui->chart->setCharacteristics(std::nullopt);
    const bool forChart = ui->exactAction->isChecked() || ui->characteristicsAction->isChecked();
    const Analysing analysing = advised ? Analysing::withAdvice : forChart ? Analysing::forChart : Analysing::no;
    // The analysis window shows what the calculation leaves, also when it
    // stops with an error, which then goes on to the error box.
    try {
        lastCalculation_.calculate(cells, *ui->chart, label, separator_, analysing);
    } catch (const CalculationError&) {
        if (advised)
            analysisWindow_->showAnalysis(lastCalculation_.advisedAnalysis(), separator_);
        throw;
    }
    if (advised)
        analysisWindow_->showAnalysis(lastCalculation_.advisedAnalysis(), separator_);
    showChartAdditions();
}

void MainWindow::filterTypedKey(char32_t& key)
{
    key = filterKey(key, static_cast<unsigned char>(separator_));
}

void MainWindow::showChartMenu(const QPoint& mousePos)
{
    ui->chartMenu->popup(ui->chart->mapToGlobal(mousePos));
}

void MainWindow::copyChartToClipboard()
{
    QGuiApplication::clipboard()->setImage(ui->chart->renderToImage());
}

void MainWindow::saveChart()
{
    if (const std::optional<ChartFile> file = askChartFile(this, saveFolder_))
        ::saveChart(*ui->chart, *file);
}

// The exact response and the characteristic points of the last completed
// calculation, as far as they are switched on: the points lie on the exact
// response when it shows, else on the Euler curve.
void MainWindow::showChartAdditions()
{
    const bool exact = ui->exactAction->isChecked();
    const bool marked = ui->characteristicsAction->isChecked();
    const RunAnalysis* run = exact || marked ? lastCalculation_.analysis() : nullptr;
    std::optional<ComparisonCurve> curve;
    std::optional<CharacteristicPoints> points;
    if (run && exact)
        curve = exactComparison(run->response, run->analysis.exactAtPlotted);
    if (run && marked)
        points = characteristicPoints(run->analysis, run->response,
                                      exact ? CharacteristicPoints::Curve::exact : CharacteristicPoints::Curve::euler);
    ui->chart->setComparison(std::move(curve));
    ui->chart->setCharacteristics(std::move(points));
}

void MainWindow::showAnalysis()
{
    if (!analysisWindow_) {
        analysisWindow_ = new AnalysisWindow(this);
        connect(analysisWindow_, &AnalysisWindow::suggestedStepApplied, this, &MainWindow::applySuggestedStep,
                Qt::QueuedConnection);
        // The window's shortcuts work from the analysis window too.
        analysisWindow_->addActions(actions());
    }
    // Opened beside the main window as it stands now, after an error too.
    const bool opening = !analysisWindow_->isVisible();
    const auto shown = qScopeGuard([this, opening] {
        if (opening)
            placeSideWindow(*analysisWindow_, *this, *ui->chart);
        analysisWindow_->show();
        analysisWindow_->raise();
        analysisWindow_->activateWindow();
    });
    runCalculation(true);
}

void MainWindow::applySuggestedStep(float dt)
{
    GridCells(*ui->coefficientGrid, *ui->parameterGrid).setText(Cell::dt, shortestCellText(dt, separator_));
    calculate();
}

void MainWindow::enterTransferFunction()
{
    GridCells cells(*ui->coefficientGrid, *ui->parameterGrid);
    ::enterTransferFunction(this, cells, separator_);
}
