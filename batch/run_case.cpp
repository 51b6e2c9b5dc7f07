/*
 * Runs one case from its settings to a RunRecord, either at once through runCase() or as a lane of
 * CaseLanes. CaseRun is what both ways share: it copies the settings into the record, sets up an
 * AnalysisCollector when an analysis or characteristic points are wanted, and in finish() adds the
 * analysis and the poles' stability. A CalculationError becomes the record's error text; any other
 * exception leaves runCase(), or in lanes comes back in Done.failure.
 */
#include "batch/run_case.h"

#include "analysis/analysis.h"
#include "analysis/chart_characteristics.h"
#include "analysis/step_advice.h"
#include "calc/calculate.h"
#include "input/calculation_error.h"
#include "input/read_input.h"

namespace {

// From the denominator the run read; none when it did not get that far or
// a0 = 0.
std::optional<Stability> stabilityOf(const CellTexts& cells, char separator)
{
    const auto values = cellValues(cells, separator);
    if (!values[int(Cell::a3)] || *values[int(Cell::a0)] == 0)
        return std::nullopt;
    return stability(poles({*values[int(Cell::a0)], *values[int(Cell::a1)], *values[int(Cell::a2)],
                            *values[int(Cell::a3)]}));
}

// A case's record and analysis from its settings to its record.
struct CaseRun {
    explicit CaseRun(const CaseSettings& settings)
    {
        record.cells = settings.cells;
        record.separator = settings.separator;
        record.analysed = settings.analysisBand.has_value();
        record.transferFunction = settings.transferFunction;
        // The characteristic points need the run analysed; only --analysis
        // prints it.
        if (settings.analysisBand || settings.characteristics)
            analysis.emplace(settings.analysisBand.value_or(settlingBandPercent));
        marked = settings.characteristics;
    }

    // Null without a collector, and the lane calculation then runs without one.
    StepSink* steps() { return analysis ? &*analysis : nullptr; }

    // finish() then analyses with analysisOfSystem() instead of the response.
    void fail(const CalculationError& e) { record.error = reportedText(e.message()); }

    // After the calculation: its analysis and the poles' stability.
    RunRecord finish()
    {
        if (analysis) {
            const PointSeries& response = record.chart.series[series::response];
            std::optional<Analysis> analysed =
                record.error ? analysis->analysisOfSystem(response) : analysis->analysis(response);
            // Points are added only for a completed analysis. They use the exact curve under
            // --analysis and the Euler curve when they alone were asked for.
            if (marked && analysed && analysed->completed)
                record.characteristics = characteristicPoints(
                    *analysed, response,
                    record.analysed ? CharacteristicPoints::Curve::exact : CharacteristicPoints::Curve::euler);
            if (record.analysed) {
                // The step advice needs a completed analysis; without one, the record keeps the
                // analysis as it came.
                if (analysed && analysed->completed)
                    analysed->advice = adviseStep(*analysis, *analysed);
                record.analysis = std::move(analysed);
            }
        }
        // Taken from the record's cells, after an error too, so a failed case can still be
        // reported unstable.
        record.stability = stabilityOf(record.cells, record.separator);
        // The record is moved out, so finish() is called once for each CaseRun.
        return std::move(record);
    }

    RunRecord record;
    std::optional<AnalysisCollector> analysis;
    bool marked = false; // the characteristic points asked for
};

} // namespace

RunRecord runCase(const CaseSettings& settings)
{
    CaseRun run(settings);
    RunRecord& record = run.record;
    try {
        if (run.analysis)
            calculate(record.cells, record.chart, record.label, record.separator, record.result, *run.analysis);
        else
            calculate(record.cells, record.chart, record.label, record.separator, record.result);
    } catch (const CalculationError& e) {
        // Only a CalculationError is kept; any other exception leaves before finish().
        run.fail(e);
    }
    return run.finish();
}

// A case in a lane: its run, and its calculation taken apart there.
class CaseLanes::Case {
public:
    // run is declared before calculation, so it is built first and the references into run.record
    // are valid. cases_ holds each Case by unique_ptr, so those references stay put while it waits
    // in a lane.
    Case(std::size_t key, const CaseSettings& settings)
        : key(key), run(settings),
          calculation(run.record.cells, run.record.chart, run.record.label, run.record.separator, run.record.result,
                      run.steps())
    {
    }

    const std::size_t key; // the caller's
    CaseRun run;
    LaneCalculation calculation;
};

CaseLanes::CaseLanes(std::size_t width) : lanes_(width), cases_(width) {}

CaseLanes::~CaseLanes() = default;

std::optional<RunRecord> CaseLanes::start(std::size_t key, const CaseSettings& settings)
{
    // The first lane without a case; the caller starts a case only while full() is false.
    std::size_t lane = 0;
    while (cases_[lane])
        ++lane;
    auto c = std::make_unique<Case>(key, settings);
    try {
        // When start() returns false or throws a CalculationError, the case holds no lane and its
        // record is finished here.
        if (c->calculation.start(lanes_, lane)) {
            cases_[lane] = std::move(c);
            return std::nullopt;
        }
    } catch (const CalculationError& e) {
        c->run.fail(e);
    }
    return c->run.finish();
}

std::vector<CaseLanes::Done> CaseLanes::advance()
{
    std::vector<Done> done;
    // ended.key is the lane number passed to calculation.start(), indexing cases_; Done carries
    // the caller's key instead.
    for (const Lanes::Ended& ended : lanes_.advance()) {
        const std::unique_ptr<Case> c = std::move(cases_[ended.key]);
        // Anything thrown here becomes that case's Done.failure rather than leaving advance(), so
        // the other cases ended in the same step are still handed over.
        try {
            if (ended.failure)
                std::rethrow_exception(ended.failure);
            if (ended.error)
                c->run.fail(*ended.error);
            else
                c->calculation.present();
            done.push_back({c->key, c->run.finish(), nullptr});
        } catch (...) {
            done.push_back({c->key, {}, std::current_exception()});
        }
    }
    return done;
}
