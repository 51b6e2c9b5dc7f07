#include "report/analysis_text.h"

#include <cmath>

#include "report/analysis_metrics.h"
#include "report/significant_text.h"

namespace {

std::string text(double value, char separator)
{
    if (std::isnan(value))
        return "нет";
    if (std::isinf(value))
        return value < 0 ? "-∞" : "∞";
    return significantText(value, separator);
}

std::string text(const std::optional<double>& value, char separator)
{
    return value ? text(*value, separator) : "нет";
}

// Both parts to the pole's own five digits: a multiple root comes out with
// tiny parts of rounding that would otherwise show.
std::string poleText(Pole p, char separator)
{
    const double shown = 5e-5 * std::abs(p);
    const double re = std::fabs(p.real()) < shown ? 0.0 : p.real();
    std::string out = text(re, separator);
    if (std::fabs(p.imag()) > shown)
        out += (p.imag() < 0 ? "-" : "+") + text(std::fabs(p.imag()), separator) + "i";
    return out;
}

std::string polesLine(const Analysis& a, char separator)
{
    std::string line = "Полюса:";
    for (std::size_t i = 0; i < a.poles.size(); ++i)
        line += (i == 0 ? " " : "; ") + poleText(a.poles[i], separator);
    return line + "\n";
}

const char* stabilityText(Stability stability)
{
    switch (stability) {
    case Stability::stable:
        return "Система устойчива";
    case Stability::marginal:
        return "Система на границе устойчивости";
    case Stability::unstable:
        break;
    }
    return "Система неустойчива";
}

std::string stabilityLines(const Analysis& a, char separator)
{
    std::string lines = stabilityText(a.stability) + std::string("\n");
    lines += "Метод Эйлера с шагом " + text(a.dt, separator) + (a.euler.stable ? " устойчив" : " неустойчив") +
             ": множитель " + text(a.euler.growth, separator);
    if (a.euler.maxStableDt)
        lines += ", наибольший устойчивый шаг " + text(*a.euler.maxStableDt, separator);
    return lines + "\n";
}

std::string metricsLines(const Analysis& a, char separator)
{
    if (!a.exactMetrics) {
        const char* why = a.stability == Stability::stable     ? "установившееся значение равно 0"
                          : a.stability == Stability::marginal ? "система на границе устойчивости"
                                                                : "система неустойчива";
        return "Показатели переходного процесса не определены: " + std::string(why) + "\n";
    }
    const StepMetrics& e = *a.exactMetrics;
    const StepMetrics& u = *a.eulerMetrics;
    std::string lines = "Показатели (полоса " + text(a.bandPercent, separator) + " %), точное решение / Эйлер:\n";
    for (const AnalysisMetric& metric : analysisMetrics)
        lines += std::string("  ") + metric.rowName + ": " + text(e.*metric.value, separator) + " / " +
                 text(u.*metric.value, separator) + "\n";
    return lines;
}

std::string adviceLine(const Analysis& a, char separator)
{
    if (!a.advice.dt)
        return "Рекомендуемый шаг не найден\n";
    std::string line = "Рекомендуемый шаг: " + text(*a.advice.dt, separator);
    if (a.advice.enteredTooSmall)
        line += " (шаг " + text(a.dt, separator) +
                " слишком мал для одинарной точности: ошибки округления превышают " +
                text(100 * stepAdviceTolerance, separator) + " %)";
    return line + "\n";
}

std::string errorLines(const Analysis& a, char separator)
{
    if (!a.completed)
        return "Расчёт прерван: сравнения с методом Эйлера нет\n";
    std::string lines = "Наибольшая ошибка Эйлера: " + text(a.maxError, separator);
    if (a.maxErrorRelative)
        lines += " (" + text(*a.maxErrorRelative * 100, separator) + " % от наибольшего значения)";
    return lines + "\n" + adviceLine(a, separator);
}

} // namespace

std::string analysisText(const Analysis& a, char separator)
{
    return "Установившееся значение: " + text(a.finalValue, separator) + "\n" + polesLine(a, separator) +
           stabilityLines(a, separator) + metricsLines(a, separator) + errorLines(a, separator);
}
