#pragma once

#include "app/last_calculation.h"
#include "input/decimal_separator.h"

#include <QWidget>
#include <memory>

namespace Ui {
class MainWindow;
}

class AnalysisWindow;

// The program's window, built from main_window.ui: the chart on the left;
// the coefficient grid, the parameter grid, the settling-time label and the
// calculate button on the right; the chart's context menu with its copy
// command, then what the window adds to the chart, each also a shortcut of
// the window and of the analysis window: saving it, the exact response, the
// characteristic points, the analysis window (app/analysis_window.h), which
// each calculation refreshes while it is open, beside the main window and
// never over its chart, and the transfer function's dialog; last, taking the
// values pinned to the chart away.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The separator the grids' key filter types and the numbers are read
    // and shown with. The system's at start-up and after a locale change.
    char decimalSeparator() const { return separator_; }
    void setDecimalSeparator(char separator);

protected:
    void changeEvent(QEvent* event) override;

private:
    void fillTexts();

    void calculate();
    // The calculate command, analysed with the step advice when `advised`.
    void runCalculation(bool advised);
    void filterTypedKey(char32_t& key);
    void showChartMenu(const QPoint& mousePos);
    void copyChartToClipboard();
    void saveChart();
    void showChartAdditions();
    void showAnalysis();
    void applySuggestedStep(float dt);
    void enterTransferFunction();

    std::unique_ptr<Ui::MainWindow> ui;
    char separator_ = defaultDecimalSeparator;
    LastCalculation lastCalculation_;
    // Where the save dialog opens: the folder saved into last, while the
    // program runs.
    QString saveFolder_;
    AnalysisWindow* analysisWindow_ = nullptr; // made when first asked for
};
