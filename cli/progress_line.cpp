/*
 * Shows a run's progress on stderr: the constructor picks a style from the request and whether
 * stderr is a terminal, then starts one thread counting the plan's cases and one drawing. Workers
 * only bump an atomic counter; the drawing thread reads it with the total and writes either the
 * in-place status line or whole lines through printError. end() runs once, from finish() or the
 * destructor, and stops drawing before counting.
 */
#include "cli/progress_line.h"

#include <unistd.h>

#include "cli/console.h"
#include "cli/status_line.h"

namespace {

using Clock = std::chrono::steady_clock;

// A run shorter than this draws nothing on the terminal, and the line is
// redrawn at most every `redrawInterval` there.
constexpr auto firstDraw = std::chrono::milliseconds(500);
constexpr auto redrawInterval = std::chrono::milliseconds(100);
// A file or a pipe gets a line at most every second.
constexpr auto lineInterval = std::chrono::seconds(1);

} // namespace

ProgressLine::ProgressLine(ProgressShown shown, const BatchPlan& plan)
    : style_([shown]() -> std::optional<Style> {
          if (shown == ProgressShown::never)
              return std::nullopt;
          // A terminal gets progress under onTerminal and always alike; elsewhere only always
          // does, as whole lines.
          if (::isatty(STDERR_FILENO) == 1)
              return statusLine::terminalRedraws() ? Style::inPlace : Style::lines;
          if (shown == ProgressShown::always)
              return Style::lines;
          return std::nullopt;
      }()),
      start_(Clock::now())
{
    if (!style_)
        return;
    caseTotal_.emplace(plan);
    // The total stays -1 when the count is stopped or finds none, and the text then goes without a
    // total.
    counting_ = std::jthread([this](std::stop_token stop) {
        if (const std::optional<std::int64_t> total = caseTotal_->count(stop))
            total_ = *total;
    });
    // The status line begins before the drawing thread starts and ends only after that thread has
    // joined.
    if (*style_ == Style::inPlace)
        statusLine::begin();
    drawing_ = std::jthread([this](std::stop_token stop) { draw(stop); });
}

ProgressLine::~ProgressLine()
{
    end(false);
}

std::function<void()> ProgressLine::counter()
{
    if (!style_)
        return {};
    return [this] { done_.fetch_add(1, std::memory_order_relaxed); };
}

void ProgressLine::finish()
{
    end(true);
}

void ProgressLine::draw(std::stop_token stop)
{
    if (*style_ == Style::inPlace)
        statusLine::keepSignalsAway();
    const auto interval = *style_ == Style::inPlace ? Clock::duration(redrawInterval) : lineInterval;
    // The first wait is half a second for the in-place line, so a short run draws nothing, and a
    // full second for whole lines; later waits count from the end of each draw, so slow writes do
    // not bunch up.
    for (Clock::time_point next = start_ + (*style_ == Style::inPlace ? Clock::duration(firstDraw) : lineInterval);;
         next = Clock::now() + interval) {
        {
            std::unique_lock lock(mutex_);
            // The predicate never holds and nothing notifies wake_, so this returns only at the
            // deadline or at once when a stop is requested.
            wake_.wait_until(lock, stop, next, [] { return false; });
        }
        if (stop.stop_requested())
            return;
        tell(false);
    }
}

void ProgressLine::tell(bool over)
{
    const std::int64_t total = total_;
    const ProgressFigures figures{done_.load(std::memory_order_relaxed),
                                  total < 0 ? std::nullopt : std::optional<std::int64_t>(total),
                                  Clock::now() - start_, over};
    if (*style_ == Style::lines) {
        printError(progressFigures(figures));
        return;
    }
    // Ten times a second, most lines are the last one again.
    std::string text = progressBarLine(figures, statusLine::columns());
    if (text != shownText_)
        statusLine::show(text);
    shownText_ = std::move(text);
}

void ProgressLine::end(bool waitForTotal)
{
    if (!style_ || ended_)
        return;
    ended_ = true;
    drawing_.request_stop();
    drawing_.join();
    // The destructor stops the count, while finish() lets it complete so the last line can carry
    // the total.
    if (!waitForTotal)
        counting_.request_stop();
    counting_.join();
    if (*style_ == Style::inPlace)
        statusLine::end();
    else
        tell(true);
}
