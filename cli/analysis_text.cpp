/*
 * Writes a system's analysis as Russian lines of text: the final value, the poles, the stability
 * of the system and of the Euler step, the step-response metrics of the exact and Euler solutions
 * side by side, and the largest Euler error with a suggested step. Every number goes through float
 * and numberText with the given separator. A missing or NaN value is written as the same fixed
 * word.
 */
#include "cli/analysis_text.h"

#include <cmath>

#include "calc/number_text.h"

namespace {

// Beyond the float range, where the window's format ends, only the sign is shown.
std::string text(double value, char separator)
{
    // Narrowed to float first, so the NaN and infinity checks see the value as it will be shown; a
    // double beyond the float range becomes a signed infinity.
    const float shown = float(value);
    if (std::isnan(shown))
        return "нет";
    if (std::isinf(shown))
        return shown < 0 ? "-∞" : "∞";
    return numberText(shown, separator);
}

std::string text(const std::optional<double>& value, char separator)
{
    return value ? text(*value, separator) : "нет";
}

std::string poleText(Pole p, char separator)
{
    std::string out = text(p.real(), separator);
    // A multiple real root comes out with a tiny imaginary part: show it only where it shows.
    const std::string imaginary = text(std::fabs(p.imag()), separator);
    // Compared as text, so the imaginary part shows only if it does not print as zero: 1e-50
    // becomes float 0 and is dropped.
    if (imaginary != text(0.0, separator))
        out += (p.imag() < 0 ? "-" : "+") + imaginary + "i";
    return out;
}

std::string polesLine(const Analysis& a, char separator)
{
    std::string line = "Полюса:";
    for (std::size_t i = 0; i < a.poles.size(); ++i)
        line += (i == 0 ? " " : "; ") + poleText(a.poles[i], separator);
    return line + "\n";
}

std::string stabilityLines(const Analysis& a, float dt, char separator)
{
    std::string lines = a.stable ? "Система устойчива\n" : "Система неустойчива\n";
    lines += "Метод Эйлера с шагом " + text(dt, separator) + (a.euler.stable ? " устойчив" : " неустойчив") +
             ": множитель " + text(a.euler.growth, separator);
    if (a.euler.maxStableDt)
        lines += ", наибольший устойчивый шаг " + text(*a.euler.maxStableDt, separator);
    return lines + "\n";
}

std::string metricsLines(const Analysis& a, char separator)
{
    // Without exact metrics, the stated reason depends only on whether the system is stable.
    if (!a.exactMetrics)
        return "Показатели переходного процесса не определены: " +
               std::string(a.stable ? "установившееся значение равно 0" : "система неустойчива") + "\n";
    const StepMetrics& e = *a.exactMetrics;
    // The Euler metrics are read whenever exact ones exist, so the two must be present together.
    const StepMetrics& u = *a.eulerMetrics;
    // Each row pairs a name with a member pointer, so both solutions print the same field on one
    // line.
    const std::pair<const char*, std::optional<double> StepMetrics::*> rows[] = {
        {"Время нарастания", &StepMetrics::riseTime},
        {"Время п/п", &StepMetrics::settlingTime},
        {"Минимум после нарастания", &StepMetrics::settlingMin},
        {"Максимум после нарастания", &StepMetrics::settlingMax},
        {"Перерегулирование, %", &StepMetrics::overshoot},
        {"Недорегулирование, %", &StepMetrics::undershoot},
        {"Пик", &StepMetrics::peak},
        {"Время пика", &StepMetrics::peakTime},
    };
    std::string lines = "Показатели (полоса " + text(a.bandPercent, separator) + " %), точное решение / Эйлер:\n";
    for (const auto& [name, field] : rows)
        lines += std::string("  ") + name + ": " + text(e.*field, separator) + " / " + text(u.*field, separator) + "\n";
    return lines;
}

std::string errorLines(const Analysis& a, char separator)
{
    std::string lines = "Наибольшая ошибка Эйлера: " + text(a.maxError, separator);
    if (a.maxErrorRelative)
        lines += " (" + text(*a.maxErrorRelative * 100, separator) + " % от наибольшего значения)";
    lines += "\n";
    lines += a.suggestedDt ? "Рекомендуемый шаг: " + text(*a.suggestedDt, separator) + "\n"
                           : std::string("Рекомендуемый шаг не найден\n");
    return lines;
}

} // namespace

std::string analysisText(const Analysis& a, char separator)
{
    // The sections follow in a fixed order, each ending in a newline.
    return "Установившееся значение: " + text(a.finalValue, separator) + "\n" + polesLine(a, separator) +
           stabilityLines(a, a.dt, separator) + metricsLines(a, separator) + errorLines(a, separator);
}
