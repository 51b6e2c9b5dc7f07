#include "app/main_window.h"

#include "ui_main_window.h"

#include "app/busy_cursor.h"
#include "app/grid_cells.h"
#include "app/settling_time_label.h"
#include "app/transfer_function_dialog.h"
#include "app/window_placement.h"
#include "calc/calculate.h"
#include "chart/chart_font.h"
#include "input/key_filter.h"
#include "input/system_separator.h"
#include "input/value_cells.h"
#include "input/words.h"

#include <QClipboard>
#include <QGuiApplication>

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
    connect(ui->transferFunctionAction, &QAction::triggered, this, &MainWindow::enterTransferFunction);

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
    ui->transferFunctionAction->setText(word(words::transferFunctionItem));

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
    const BusyCursor busy;
    GridCells cells(*ui->coefficientGrid, *ui->parameterGrid);
    SettlingTimeLabel label(*ui->settlingTimeLabel);
    CalculationResult result;
    ::calculate(cells, *ui->chart, label, separator_, result);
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

void MainWindow::enterTransferFunction()
{
    GridCells cells(*ui->coefficientGrid, *ui->parameterGrid);
    ::enterTransferFunction(this, cells, separator_);
}
