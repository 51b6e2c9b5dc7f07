#include "cli/progress_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace {

// The bar's inside takes the room the figures leave, at most `widestBar`
// columns; it is left out where it would be narrower than `narrowestBar`.
constexpr std::size_t widestBar = 20;
constexpr std::size_t narrowestBar = 5;

// "0:07", "12:34", "1:02:03"
std::string durationText(std::int64_t seconds)
{
    const auto twoDigits = [](std::int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    const std::int64_t hours = seconds / 3600, minutes = seconds / 60 % 60;
    return (hours > 0 ? std::to_string(hours) + ":" + twoDigits(minutes) : std::to_string(minutes)) + ":" +
           twoDigits(seconds % 60);
}

// Whole cases from 100 a second on, three significant digits below.
std::string rateText(double perSecond)
{
    if (perSecond >= 99.5)
        return std::to_string(std::llround(perSecond));
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, perSecond, std::chars_format::general, 3).ptr;
    return std::string(text, end);
}

// A total the count has overtaken (a file that grew while read) is no total.
std::optional<std::int64_t> totalOf(const ProgressFigures& figures)
{
    if (figures.total && *figures.total > 0 && *figures.total >= figures.done)
        return figures.total;
    return std::nullopt;
}

// A figure of the line, and how much it is missed when the line is too
// narrow for all: the least first.
struct Part {
    std::string text;
    int keep;
};

std::vector<Part> partsOf(const ProgressFigures& figures)
{
    const std::optional<std::int64_t> total = totalOf(figures);
    std::vector<Part> parts;
    const bool one = total.value_or(figures.done) == 1;
    parts.push_back({std::to_string(figures.done) + (total ? " of " + std::to_string(*total) : "") +
                         (one ? " case" : " cases"),
                     4});
    if (total)
        parts.push_back({std::to_string(figures.done * 100 / *total) + " %", 1});
    const double seconds = figures.elapsed.count();
    const double rate = seconds > 0 ? double(figures.done) / seconds : 0;
    if (rate > 0)
        parts.push_back({rateText(rate) + " a second", 2});
    parts.push_back({durationText(std::int64_t(seconds)) + " elapsed", 0});
    if (rate > 0 && total && !figures.over)
        parts.push_back({durationText(std::llround(double(*total - figures.done) / rate)) + " left", 3});
    return parts;
}

std::string joined(const std::vector<Part>& parts)
{
    std::string text;
    for (const Part& part : parts)
        text += (text.empty() ? "" : ", ") + part.text;
    return text;
}

} // namespace

std::string progressFigures(const ProgressFigures& figures)
{
    return joined(partsOf(figures));
}

std::string progressBarLine(const ProgressFigures& figures, int columns)
{
    const std::size_t room = std::size_t(std::max(columns - 1, 0));
    std::vector<Part> parts = partsOf(figures);
    std::string text = joined(parts);
    if (text.size() <= room) {
        // "[" inside "] " before the figures.
        const std::size_t free = room - text.size();
        const std::size_t inside = std::min(widestBar, free > 3 ? free - 3 : 0);
        const std::optional<std::int64_t> total = totalOf(figures);
        if (!total || inside < narrowestBar)
            return text;
        const auto filled = std::size_t(figures.done * std::int64_t(inside) / *total);
        return "[" + std::string(filled, '#') + std::string(inside - filled, '.') + "] " + text;
    }
    while (text.size() > room && parts.size() > 1) {
        parts.erase(std::min_element(parts.begin(), parts.end(),
                                     [](const Part& a, const Part& b) { return a.keep < b.keep; }));
        text = joined(parts);
    }
    text.resize(std::min(text.size(), room));
    return text;
}
