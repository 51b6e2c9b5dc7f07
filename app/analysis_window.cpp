/*
 * A dialog that shows a run's analysis: the system lines, a metrics table with exact and Euler
 * columns, the run lines, and a button that applies the suggested step. The constructor fills the
 * widgets once with the longest possible analysis and fixes the window's size and the table's
 * column widths from it. showAnalysis then fills the same widgets, and with no analysis it hides
 * the heading, the table and the run lines. The copy shortcut on the table copies the selected
 * cells as tab-separated rows.
 */
#include "app/analysis_window.h"

#include "ui_analysis_window.h"

#include "chart/chart_font.h"
#include "input/words.h"
#include "report/analysis_metrics.h"
#include "report/analysis_text.h"

#include <QAction>
#include <QHeaderView>
#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>

namespace {

QString word(const char* text)
{
    return QString::fromUtf8(text);
}

QString joined(const std::vector<std::string>& lines)
{
    QStringList texts;
    for (const std::string& line : lines)
        texts << QString::fromStdString(line);
    return texts.join(u'\n');
}

QTableWidgetItem* figure(const std::string& text)
{
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    // Right alignment lines up figures of different lengths on their last digit.
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// The longest a figure of five significant digits is written.
const std::string widestFigure = "-0,00012346";

// The longest analysis the window is sized for: four lines of the system,
// the usual Euler's line among them (a longer one wraps), the heading,
// every metric, and the run's two lines.
AnalysisLines longestAnalysis()
{
    AnalysisLines lines;
    lines.system = {"0", "0", "0",
                    words::filled(words::eulerStable, {"0,0005", "0,99950"}) +
                        words::filled(words::largestStableStep, {"0,66667"})};
    lines.metricsHeading = words::filled(words::metricsHeading, {"5"});
    for (const AnalysisMetric& metric : analysisMetrics)
        lines.metrics.push_back({metric.rowName, widestFigure, widestFigure});
    lines.run = {"0", "0"};
    return lines;
}

// The least the window shrinks to: the table's width, and the button under
// this many lines.
constexpr int leastLines = 6;

} // namespace

AnalysisWindow::AnalysisWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog)
    , ui(std::make_unique<Ui::AnalysisWindow>())
{
    ui->setupUi(this);
    setFont(chartFont());
    setWindowTitle(word(words::analysisWindowTitle));
    ui->metricsTable->setHorizontalHeaderLabels(
        {word(words::metricColumn), word(words::exactCurve), word(words::eulerCurve)});
    ui->applyStepButton->setText(word(words::applySuggestedStep));
    // The test keeps a click from emitting anything when no step is suggested.
    connect(ui->applyStepButton, &QPushButton::clicked, this, [this] {
        if (suggestedStep_)
            emit suggestedStepApplied(*suggestedStep_);
    });

    auto* closing = new QAction(this);
    closing->setShortcut(Qt::Key_Escape);
    connect(closing, &QAction::triggered, this, &QWidget::close);
    addAction(closing);
    // Parented to the table with a widget shortcut context, the copy action fires only while the
    // table has focus.
    auto* copying = new QAction(ui->metricsTable);
    copying->setShortcuts(QKeySequence::Copy);
    copying->setShortcutContext(Qt::WidgetShortcut);
    connect(copying, &QAction::triggered, this, &AnalysisWindow::copySelectedMetrics);
    ui->metricsTable->addAction(copying);
    // Enter applies the step, as the button always did on opening.
    ui->applyStepButton->setFocus();

    // This runs last because the measurement depends on the font and the header labels set above.
    measureWithLongestAnalysis();
}

AnalysisWindow::~AnalysisWindow() = default;

// Shown once with the longest analysis, the window takes its size from it:
// the columns as wide as their widest figure, for good.
void AnalysisWindow::measureWithLongestAnalysis()
{
    const AnalysisLines lines = longestAnalysis();
    ui->systemText->setText(joined(lines.system));
    ui->metricsHeading->setText(QString::fromStdString(lines.metricsHeading));
    showMetrics(lines);
    ui->runText->setText(joined(lines.run));
    QTableWidget& table = *ui->metricsTable;
    table.resizeColumnsToContents();
    table.resizeRowsToContents();
    // Fixed mode keeps the measured widths when later analyses bring narrower figures.
    table.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows taken away (no metrics) and added again come back at this height.
    table.verticalHeader()->setDefaultSectionSize(table.rowHeight(0));
    table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    // The content width is the table's width or the width of the last system line in the system
    // text's font, whichever is larger.
    const int width = std::max(table.sizeHint().width(), ui->systemText->fontMetrics().horizontalAdvance(
                                                             QString::fromStdString(lines.system.back())));
    const auto outer = [this](int contentWidth, int contentHeight) {
        // Adds the layout spacing, the height of the button row and the layout margins to a
        // content size.
        const int height = contentHeight + layout()->spacing() + ui->buttons->sizeHint().height();
        return QSize(contentWidth, height).grownBy(layout()->contentsMargins());
    };
    // The full size uses the content's height at that width, so wrapped text counts. least_ keeps
    // the table's width but only leastLines lines of height.
    whole_ = outer(width, ui->content->heightForWidth(width));
    least_ = outer(table.sizeHint().width(), leastLines * fontMetrics().lineSpacing());
    resize(whole_);
}

void AnalysisWindow::showAnalysis(const std::optional<Analysis>& analysis, char separator)
{
    // suggestedStep_ holds a value only when there is an analysis, so the button test below reads
    // analysis->dt only in that case.
    suggestedStep_ = analysis ? analysis->advice.dt : std::nullopt;
    // The step in use needs no applying.
    ui->applyStepButton->setEnabled(suggestedStep_ && *suggestedStep_ != analysis->dt);
    ui->metricsHeading->setVisible(analysis.has_value());
    ui->runText->setVisible(analysis.has_value());
    if (!analysis) {
        ui->systemText->setText(word(words::noAnalysis));
        ui->metricsTable->hide();
        return;
    }
    const AnalysisLines lines = analysisLines(*analysis, separator);
    ui->systemText->setText(joined(lines.system));
    ui->metricsHeading->setText(QString::fromStdString(lines.metricsHeading));
    showMetrics(lines);
    ui->runText->setText(joined(lines.run));
}

void AnalysisWindow::showMetrics(const AnalysisLines& lines)
{
    QTableWidget& table = *ui->metricsTable;
    // setRowCount drops surplus rows and adds missing ones, and rows added here take the default
    // height set while measuring.
    table.setRowCount(int(lines.metrics.size()));
    for (int row = 0; row < table.rowCount(); ++row) {
        const AnalysisMetricRow& metric = lines.metrics[std::size_t(row)];
        // The table takes ownership of each new item and deletes any item that was in the cell
        // before.
        table.setItem(row, 0, new QTableWidgetItem(word(metric.name)));
        table.setItem(row, 1, figure(metric.exact));
        table.setItem(row, 2, figure(metric.euler));
    }
    table.setVisible(!lines.metrics.empty());
}

void AnalysisWindow::copySelectedMetrics() const
{
    const QString text = selectedCellsText(*ui->metricsTable);
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

QString selectedCellsText(const QTableWidget& table)
{
    const QList<QTableWidgetSelectionRange> ranges = table.selectedRanges();
    if (ranges.isEmpty())
        return {};
    // The box starts inverted so that the min and max in the loop grow it over every range. For
    // example, rows 1–2 in column 0 plus row 4 in column 2 give rows 1–4 and columns 0–2.
    int top = table.rowCount(), bottom = -1, left = table.columnCount(), right = -1;
    for (const QTableWidgetSelectionRange& range : ranges) {
        top = std::min(top, range.topRow());
        bottom = std::max(bottom, range.bottomRow());
        left = std::min(left, range.leftColumn());
        right = std::max(right, range.rightColumn());
    }
    QString text;
    for (int row = top; row <= bottom; ++row) {
        QStringList cells;
        for (int column = left; column <= right; ++column) {
            const QTableWidgetItem* cell = table.item(row, column);
            // A cell inside the box that is unselected or has no item becomes an empty field,
            // which keeps each row's columns aligned.
            cells << (cell && cell->isSelected() ? cell->text() : QString());
        }
        text += cells.join(u'\t') + u'\n';
    }
    return text;
}
