/*
 * Builds the analysis's JSON object, key by key in a fixed order. Numbers pass through jsonNumber,
 * so undefined or non-finite ones become null. The metrics and poles come from local helpers. Keys
 * that depend on a relative error, a suggested step or a completed run are null when that is
 * absent.
 */
#include "report/analysis_json.h"

#include "report/analysis_metrics.h"
#include "report/stability_names.h"

namespace {

// Every key is there; where the metrics are undefined, each is null.
Json metrics(const std::optional<StepMetrics>& defined)
{
    const StepMetrics m = defined.value_or(StepMetrics{});
    Json object = Json::object();
    // The keys and their order come from the analysisMetrics table, the same one that orders the
    // text's rows.
    for (const AnalysisMetric& metric : analysisMetrics)
        object[metric.jsonKey] = jsonNumber(m.*metric.value);
    return object;
}

Json poles(const std::vector<Pole>& roots)
{
    Json array = Json::array();
    // Each pole becomes an object with "re" and "im", so a complex root reads back without a
    // separator convention.
    for (const Pole p : roots)
        array.push_back({{"re", jsonNumber(p.real())}, {"im", jsonNumber(p.imag())}});
    return array;
}

const char* errorScaleName(ErrorScale scale)
{
    return scale == ErrorScale::finalValue ? "final_value" : "largest_value";
}

} // namespace

Json analysisJson(const std::optional<Analysis>& analysis)
{
    if (!analysis)
        return nullptr;
    const Analysis& a = *analysis;
    Json object = Json::object();
    object["band"] = jsonNumber(a.bandPercent);
    object["final_value"] = jsonNumber(a.finalValue);
    object["poles"] = poles(a.poles);
    // Both a plain boolean for readers that only test stability and the stability's own word.
    object["stable"] = a.stability == Stability::stable;
    object["stability"] = namesOf(a.stability).jsonWord;
    object["euler_growth"] = jsonNumber(a.euler.growth);
    object["euler_stable"] = a.euler.stable;
    object["euler_max_stable_dt"] = jsonNumber(a.euler.maxStableDt);
    object["exact"] = metrics(a.exactMetrics);
    object["euler"] = metrics(a.eulerMetrics);
    object["max_error"] = jsonNumber(a.maxError);
    object["max_error_relative"] = jsonNumber(a.maxErrorRelative);
    // The scale is named only when a relative error exists; otherwise the key is null rather than
    // a scale that means nothing.
    object["max_error_relative_to"] = a.maxErrorRelative ? Json(errorScaleName(a.errorScale)) : Json(nullptr);
    // The float step is written as its shortest text reads, so 0.01 is not widened to
    // 0.009999999776482582.
    object["suggested_dt"] = a.advice.dt ? jsonShortestNumber(*a.advice.dt) : Json(nullptr);
    object["suggested_meets_tolerance"] = a.advice.dt ? Json(a.advice.meetsTolerance) : Json(nullptr);
    // Null, not false, when the run did not complete.
    object["step_too_small"] = a.completed ? Json(a.advice.enteredTooSmall) : Json(nullptr);
    return object;
}
