/*
 * Renders an analysis as lines of text, with each number written using the caller's decimal
 * separator. analysisLines gathers the system lines, the metrics heading with its rows, and the
 * run lines into AnalysisLines. analysisText joins them with newlines and indents each metric row.
 * Every number goes through text, which turns NaN into words::none and infinities into a signed ∞
 * before significantText. Poles, Euler's growth factor and the step advice get their own
 * formatting on top of that.
 */
#include "report/analysis_text.h"

#include <cmath>
#include <vector>

#include "calc/significant_text.h"
#include "input/words.h"
#include "report/analysis_metrics.h"
#include "report/shortest_text.h"
#include "report/stability_names.h"

namespace {

using words::filled;

std::string text(double value, char separator)
{
    if (std::isnan(value))
        return words::none;
    if (std::isinf(value))
        return value < 0 ? "-∞" : "∞";
    return significantText(value, separator);
}

std::string text(const std::optional<double>& value, char separator)
{
    return value ? text(*value, separator) : words::none;
}

// Both parts to the pole's own five digits: a multiple root comes out with
// tiny parts of rounding that would otherwise show.
std::string poleText(Pole p, char separator)
{
    // The threshold scales with the pole's size. For a pole of about -2 with a rounding residue of
    // 1e-9 in the imaginary part, shown is 1e-4, so only the real part is written.
    const double shown = 5e-5 * std::abs(p);
    const double re = std::fabs(p.real()) < shown ? 0.0 : p.real();
    std::string out = text(re, separator);
    // The imaginary part carries its own explicit sign, then its magnitude, then "i".
    if (std::fabs(p.imag()) > shown)
        out += (p.imag() < 0 ? "-" : "+") + text(std::fabs(p.imag()), separator) + "i";
    return out;
}

std::string polesLine(const Analysis& a, char separator)
{
    std::string line = words::poles;
    for (std::size_t i = 0; i < a.poles.size(); ++i)
        line += (i == 0 ? " " : "; ") + poleText(a.poles[i], separator);
    return line;
}

// Near 1 five digits would round the growth factor onto 1 and hide the side
// of 1 it lies on, which is what makes Euler stable or not: there it keeps
// every digit that tells its double ("1,000000125").
std::string growthText(double growth, char separator)
{
    // For example, a growth of 1.00002 lies within 1e-4 of 1 and keeps every digit, while a growth
    // of 1.5 takes the usual five digits.
    constexpr double nearOne = 1e-4;
    if (std::fabs(growth - 1) <= nearOne)
        return numberCellText(growth, separator);
    return text(growth, separator);
}

std::string eulerLine(const Analysis& a, char separator)
{
    std::string line = filled(a.euler.stable ? words::eulerStable : words::eulerUnstable,
                              {text(a.dt, separator), growthText(a.euler.growth, separator)});
    // The largest stable step is appended only when the analysis found one.
    if (a.euler.maxStableDt)
        line += filled(words::largestStableStep, {text(*a.euler.maxStableDt, separator)});
    return line;
}

std::string metricsHeading(const Analysis& a, char separator)
{
    // Without exact metrics, the heading gives the stability's reason instead, and metricRows
    // returns no rows to match.
    if (!a.exactMetrics)
        return filled(words::metricsUndefined, {namesOf(a.stability).noMetricsBecause});
    return filled(words::metricsHeading, {text(a.bandPercent, separator)});
}

std::vector<AnalysisMetricRow> metricRows(const Analysis& a, char separator)
{
    if (!a.exactMetrics)
        return {};
    const StepMetrics& e = *a.exactMetrics;
    // Relies on eulerMetrics being set whenever exactMetrics is.
    const StepMetrics& u = *a.eulerMetrics;
    std::vector<AnalysisMetricRow> rows;
    for (const AnalysisMetric& metric : analysisMetrics)
        rows.push_back({metric.rowName, text(e.*metric.value, separator), text(u.*metric.value, separator)});
    return rows;
}

// The step, then in brackets whether even it misses the tolerance and
// whether the entered one is too small.
std::string adviceLine(const Analysis& a, char separator)
{
    if (!a.advice.dt)
        return words::noSuggestedStep;
    std::vector<std::string> notes;
    if (!a.advice.meetsTolerance)
        notes.push_back(filled(words::smallestErrorAboveTolerance, {text(100 * stepAdviceTolerance, separator)}));
    if (a.advice.enteredTooSmall)
        notes.push_back(filled(words::stepTooSmallForSinglePrecision, {text(a.dt, separator)}));
    std::string line = filled(words::suggestedStep, {text(*a.advice.dt, separator)});
    // The first note opens " (", each later one follows "; ", and the bracket is closed only if a
    // note exists. With both notes the line reads "step (a; b)".
    for (std::size_t i = 0; i < notes.size(); ++i)
        line += (i == 0 ? " (" : "; ") + notes[i];
    return notes.empty() ? line : line + ")";
}

std::vector<std::string> runLines(const Analysis& a, char separator)
{
    // A stopped run gets a single line, with no error or advice.
    if (!a.completed)
        return {words::runStopped};
    std::string error = filled(words::largestError, {text(a.maxError, separator)});
    // The relative error is shown as a percent of the named scale; 0.035 reads 3.5.
    if (a.maxErrorRelative)
        error += filled(a.errorScale == ErrorScale::finalValue ? words::ofFinalValue : words::ofLargestValue,
                        {text(*a.maxErrorRelative * 100, separator)});
    return {error, adviceLine(a, separator)};
}

} // namespace

AnalysisLines analysisLines(const Analysis& a, char separator)
{
    // The system lines come in this order: final value, poles, stability, then Euler's line.
    return {{filled(words::finalValue, {text(a.finalValue, separator)}), polesLine(a, separator),
             namesOf(a.stability).textLine, eulerLine(a, separator)},
            metricsHeading(a, separator),
            metricRows(a, separator),
            runLines(a, separator)};
}

std::string analysisText(const Analysis& a, char separator)
{
    const AnalysisLines lines = analysisLines(a, separator);
    std::string out;
    for (const std::string& line : lines.system)
        out += line + "\n";
    out += lines.metricsHeading + "\n";
    for (const AnalysisMetricRow& row : lines.metrics)
        out += std::string("  ") + row.name + ": " + row.exact + " / " + row.euler + "\n";
    for (const std::string& line : lines.run)
        out += line + "\n";
    return out;
}
