/*
 * Draws each band edge as a horizontal line over [0, T] and the settling marker as a vertical
 * segment at ts. Builds the title's second line from a0 to a3 and whether the response settled.
 */
#include "calc/present_results.h"

#include <string>

#include "calc/number_text.h"
#include "calc/series_index.h"
#include "input/words.h"

namespace {

std::string titleLine(const CalculationResult& r, const Coefficients& c, char separator)
{
    std::string line;
    const std::pair<const char*, float> shown[] = {{"a0=", c.a0}, {"a1=", c.a1}, {"a2=", c.a2}, {"a3=", c.a3}};
    for (const auto& [name, value] : shown)
        line += name + numberText(value, separator) + " ";
    if (*r.settled)
        line += words::filled(words::settlingTimeInTitle, {numberText(*r.settlingTime, separator)});
    else
        line += words::notSettledInTitle;
    return line;
}

} // namespace

void presentResults(const CalculationResult& r, const Input& input, ChartSink& chart, LabelSink& label, char separator)
{
    const float T = input.parameters.T;
    // The result must come from a run that reached finish(): upper, lower, settlingTime and
    // settled are dereferenced without a check.
    const float upper = *r.upper, lower = *r.lower, ts = *r.settlingTime;
    chart.addPoint(series::upperBand, 0, upper);
    chart.addPoint(series::upperBand, T, upper);
    chart.addPoint(series::lowerBand, 0, lower);
    chart.addPoint(series::lowerBand, T, lower);
    // Two points at the same x make a vertical line from 0 up to the upper edge.
    chart.addPoint(series::marker, ts, 0);
    chart.addPoint(series::marker, ts, upper);

    label.setText(words::filled(words::settlingTimeInLabel, {numberText(ts, separator)}));
    chart.setTitleLine(1, titleLine(r, input.coefficients, separator));
}
