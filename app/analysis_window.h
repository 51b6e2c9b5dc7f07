#pragma once

#include "analysis/analysis.h"

#include <QWidget>
#include <memory>
#include <optional>

namespace Ui {
class AnalysisWindow;
}

class QTableWidget;
struct AnalysisLines;

// The analysis of the main window's last calculation, in a window of its own
// that stays open beside it: the lines of the command line's analysis text
// (report/analysis_text.h) with the metrics as a table of exact and Euler
// figures, whose selected cells Ctrl+C copies as tab-separated rows, and a
// button that hands the suggested step on. Escape closes it. Its size does
// not follow what it shows: its size hint holds the longest analysis, so
// that it never grows once placed, and a smaller size scrolls, down to its
// minimum size hint.
class AnalysisWindow : public QWidget {
    Q_OBJECT

public:
    explicit AnalysisWindow(QWidget* parent);
    ~AnalysisWindow() override;

    // Its numbers with the separator. None: the calculation stopped before
    // it had a system to analyse.
    void showAnalysis(const std::optional<Analysis>& analysis, char separator);

    QSize sizeHint() const override { return whole_; }
    QSize minimumSizeHint() const override { return least_; }

signals:
    // The button was pressed, with the suggested step of the analysis shown.
    void suggestedStepApplied(float dt);

private:
    void showMetrics(const AnalysisLines& lines);
    void measureWithLongestAnalysis();
    void copySelectedMetrics() const;

    std::unique_ptr<Ui::AnalysisWindow> ui;
    std::optional<float> suggestedStep_;
    QSize whole_, least_;
};

// The selected cells of a table as rows of tab-separated texts, each row
// ended by a line break, as a spreadsheet pastes them; a cell within the
// selection's rows and columns that is not selected is empty.
QString selectedCellsText(const QTableWidget& table);
