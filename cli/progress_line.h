#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "batch/case_total.h"
#include "batch/run_batch.h"
#include "cli/progress_text.h"

// When a batch or a sweep tells its progress on stderr.
enum class ProgressShown { onTerminal, always, never };

// A batch's or a sweep's progress on stderr while it runs. On a terminal it
// is one line drawn in place (cli/status_line.h) from half a second into the
// run, redrawn ten times a second and erased at the end; on a terminal that
// cannot redraw a line, and forced into a file or a pipe, a whole line after
// the tool's name once a second and a last one at the end. It is counted from the printing side as cases are done, and
// drawn by a thread of its own, so that a run held up by one slow case still
// shows its time passing.
class ProgressLine {
public:
    // Starts the clock, and the count of the plan's cases where that takes
    // reading the batch file: call it before the batch starts.
    ProgressLine(ProgressShown shown, const BatchPlan& plan);
    // As finish(), but without waiting for the count.
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // What the batch calls for each case done; empty when nothing is shown.
    std::function<void()> counter();

    // The run is over: erases the line, or writes the last one, with the
    // total once it is counted.
    void finish();

private:
    enum class Style { inPlace, lines };

    void draw(std::stop_token stop);
    void tell(bool over);
    void end(bool waitForTotal);

    const std::optional<Style> style_;
    const std::chrono::steady_clock::time_point start_;
    std::atomic<std::int64_t> done_{0};
    std::atomic<std::int64_t> total_{-1}; // -1: not known (yet)
    std::optional<CaseTotal> caseTotal_;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::string shownText_; // the drawing thread's last line
    bool ended_ = false;
    std::jthread counting_, drawing_;
};
