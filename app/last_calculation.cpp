#include "app/last_calculation.h"

#include "analysis/analysed_calculation.h"
#include "app/busy_cursor.h"
#include "calc/calculate.h"
#include "calc/recorded_chart.h"

namespace {

CellTexts copied(const ValueCells& cells)
{
    CellTexts copy;
    for (int i = 0; i < cellCount; ++i)
        copy.setText(Cell(i), cells.text(Cell(i)));
    return copy;
}

// The window's chart, with the series also recorded for the analysis.
class RecordingChart : public ChartSink {
public:
    explicit RecordingChart(ChartSink& shown) : shown_(shown) {}

    void clearSeries(int index) override
    {
        shown_.clearSeries(index);
        recorded.clearSeries(index);
    }
    void addPoint(int index, double x, double y) override
    {
        shown_.addPoint(index, x, y);
        recorded.addPoint(index, x, y);
    }
    void setTitleLine(int line, const std::string& text) override { shown_.setTitleLine(line, text); }

    RecordedChart recorded;

private:
    ChartSink& shown_;
};

// Runs the command with an analysis at the window's band, as the command
// line's --analysis does but for the step advice.
std::optional<RunAnalysis> analysedRun(ValueCells& cells, ChartSink& shown, LabelSink& label, char separator)
{
    RecordingChart chart(shown);
    CalculationResult result;
    AnalysisCollector collector(settlingBandPercent);
    calculate(cells, chart, label, separator, result, collector);
    const PointSeries& response = chart.recorded.series[series::response];
    std::optional<Analysis> analysis = collector.analysis(response);
    if (!analysis)
        return std::nullopt;
    return RunAnalysis{std::move(*analysis), response};
}

// Runs the command analysed with the step advice, as the command line's
// --analysis does; `advised` keeps what it leaves, also when it throws.
std::optional<RunAnalysis> advisedRun(ValueCells& cells, ChartSink& shown, LabelSink& label, char separator,
                                      std::optional<Analysis>& advised)
{
    RecordingChart chart(shown);
    CalculationResult result;
    const PointSeries& response = chart.recorded.series[series::response];
    calculateAnalysed(cells, chart, label, separator, result, settlingBandPercent, response, advised);
    if (!advised)
        return std::nullopt;
    return RunAnalysis{*advised, response};
}

} // namespace

void LastCalculation::calculate(ValueCells& cells, ChartSink& chart, LabelSink& label, char separator,
                                Analysing analysing)
{
    run_.reset();
    analysis_.reset();
    advised_.reset();
    switch (analysing) {
    case Analysing::no: {
        CalculationResult result;
        ::calculate(cells, chart, label, separator, result);
        break;
    }
    case Analysing::forChart:
        analysis_ = analysedRun(cells, chart, label, separator);
        break;
    case Analysing::withAdvice:
        analysis_ = advisedRun(cells, chart, label, separator, advised_);
        break;
    }
    run_ = Run{copied(cells), separator};
}

const RunAnalysis* LastCalculation::analysis()
{
    if (!analysis_ && run_) {
        // The same run again: the cells hold what it read, defaults written.
        const BusyCursor busy;
        CellTexts cells = run_->cells;
        RecordedChart offChart;
        RecordedLabel label;
        analysis_ = analysedRun(cells, offChart, label, run_->separator);
        if (!analysis_)
            run_.reset();
    }
    return analysis_ ? &*analysis_ : nullptr;
}
