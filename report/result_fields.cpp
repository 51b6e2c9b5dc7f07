/*
 * One table of result values feeds the JSON keys, the csv summary columns and the text lines. Each
 * row's reader takes one optional from the RunRecord and wraps it in a FieldValue, which is empty
 * when the optional is absent. csvText and shownText then turn a FieldValue into text: csv uses
 * the plain shortest form, and the text output uses a separator-aware form chosen by precision.
 */
#include "report/result_fields.h"

#include "calc/number_text.h"
#include "calc/significant_text.h"
#include "input/words.h"
#include "report/shortest_text.h"
#include "report/stability_names.h"

namespace {

template <typename T>
FieldValue fieldValue(const std::optional<T>& value)
{
    // An empty optional becomes std::monostate, which csv prints as empty, the text output as
    // words::none and fieldJson as null.
    return value ? FieldValue(*value) : FieldValue();
}

// The poles' verdict beside the calculation's: an unstable system may lie
// inside the band at the end by chance.
FieldValue stable(const RunRecord& run)
{
    // Without a stability the value is monostate; otherwise it is the row's csvValue, a bool or
    // the word "marginal".
    return run.stability ? namesOf(*run.stability).csvValue : FieldValue();
}

// Row order is the csv column order; upper and lower have only a JSON key.
const ResultField fields[] = {
    {"plot_interval", "plot_interval", nullptr, [](const RunRecord& r) { return fieldValue(r.result.plotInterval); }},
    {"upper", nullptr, nullptr, [](const RunRecord& r) { return fieldValue(r.result.upper); }},
    {"lower", nullptr, nullptr, [](const RunRecord& r) { return fieldValue(r.result.lower); }},
    {"ts", "ts", nullptr, [](const RunRecord& r) { return fieldValue(r.result.settlingTime); }},
    {"t_end", "t_end", nullptr, [](const RunRecord& r) { return fieldValue(r.result.endTime); }},
    {nullptr, "settled", nullptr, [](const RunRecord& r) { return fieldValue(r.result.settled); }},
    {nullptr, "stable", nullptr, stable},
};

} // namespace

std::span<const ResultField> resultFields()
{
    return fields;
}

std::string csvText(const FieldValue& value)
{
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<T, bool>)
                return v ? "true" : "false";
            else if constexpr (std::is_same_v<T, const char*>)
                return v;
            else
                return shortestText(v);
        },
        value);
}

std::string shownText(const FieldValue& value, char separator)
{
    if (std::holds_alternative<std::monostate>(value))
        return words::none;
    if (const float* number = std::get_if<float>(&value))
        return numberText(*number, separator);
    if (const double* number = std::get_if<double>(&value))
        return significantText(*number, separator);
    return csvText(value);
}
