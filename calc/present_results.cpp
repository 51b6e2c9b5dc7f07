#include "calc/present_results.h"

#include <string>

#include "calc/number_text.h"
#include "calc/series_index.h"

namespace {

std::string titleLine(const CalculationResult& r, const Coefficients& c, char separator)
{
    std::string line;
    const std::pair<const char*, float> shown[] = {{"a0=", c.a0}, {"a1=", c.a1}, {"a2=", c.a2}, {"a3=", c.a3}};
    for (const auto& [name, value] : shown)
        line += name + numberText(value, separator) + " ";
    if (*r.settled)
        line += "Время п/п=" + numberText(*r.settlingTime, separator);
    else
        line += "Время п/п - процесс не закончился";
    return line;
}

} // namespace

void presentResults(const CalculationResult& r, const Input& input, ChartSink& chart, LabelSink& label, char separator)
{
    const float T = input.parameters.T;
    const float upper = *r.upper, lower = *r.lower, ts = *r.settlingTime;
    chart.addPoint(series::upperBand, 0, upper, colours::red);
    chart.addPoint(series::upperBand, T, upper, colours::red);
    chart.addPoint(series::lowerBand, 0, lower, colours::red);
    chart.addPoint(series::lowerBand, T, lower, colours::red);
    chart.addPoint(series::marker, ts, 0, colours::blue);
    chart.addPoint(series::marker, ts, upper, colours::blue);

    label.setCaption("Время п/п: " + numberText(ts, separator) + " сек");
    chart.setTitleLine(1, titleLine(r, input.coefficients, separator));
}
