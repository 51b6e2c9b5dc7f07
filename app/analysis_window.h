#pragma once

#include "analysis/analysis.h"

#include <QWidget>
#include <memory>
#include <optional>

namespace Ui {
class AnalysisWindow;
}

struct AnalysisLines;

// The analysis of the main window's last calculation, in a window of its own
// that stays open beside it: the lines of the command line's analysis text
// (report/analysis_text.h) with the metrics as a table of exact and Euler
// figures, and a button that hands the suggested step on.
class AnalysisWindow : public QWidget {
    Q_OBJECT

public:
    explicit AnalysisWindow(QWidget* parent);
    ~AnalysisWindow() override;

    // Its numbers with the separator. None: the calculation stopped before
    // it had a system to analyse.
    void showAnalysis(const std::optional<Analysis>& analysis, char separator);

signals:
    // The button was pressed, with the suggested step of the analysis shown.
    void suggestedStepApplied(float dt);

private:
    void showMetrics(const AnalysisLines& lines);

    std::unique_ptr<Ui::AnalysisWindow> ui;
    std::optional<float> suggestedStep_;
};
