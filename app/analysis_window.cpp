#include "app/analysis_window.h"

#include "ui_analysis_window.h"

#include "chart/chart_font.h"
#include "input/words.h"
#include "report/analysis_text.h"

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
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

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
    connect(ui->applyStepButton, &QPushButton::clicked, this, [this] {
        if (suggestedStep_)
            emit suggestedStepApplied(*suggestedStep_);
    });
}

AnalysisWindow::~AnalysisWindow() = default;

void AnalysisWindow::showAnalysis(const std::optional<Analysis>& analysis, char separator)
{
    suggestedStep_ = analysis ? analysis->advice.dt : std::nullopt;
    ui->applyStepButton->setEnabled(suggestedStep_.has_value());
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
    // Fitted to the new lines at once rather than after the next events,
    // so that the window never shows them cut.
    layout()->activate();
}

void AnalysisWindow::showMetrics(const AnalysisLines& lines)
{
    QTableWidget& table = *ui->metricsTable;
    table.setRowCount(int(lines.metrics.size()));
    for (int row = 0; row < table.rowCount(); ++row) {
        const AnalysisMetricRow& metric = lines.metrics[std::size_t(row)];
        table.setItem(row, 0, new QTableWidgetItem(word(metric.name)));
        table.setItem(row, 1, figure(metric.exact));
        table.setItem(row, 2, figure(metric.euler));
    }
    table.resizeColumnsToContents();
    table.resizeRowsToContents();
    table.setVisible(!lines.metrics.empty());
}
