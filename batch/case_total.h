#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <sys/types.h>

#include "batch/run_batch.h"

// How many cases a plan runs, where that can be known before they have all
// run: a sweep's grid at once; a batch file's by reading it through, as the
// batch would, when it is a regular file (standard input too, from where it
// stands now and without consuming it). A pipe's total is not known.
class CaseTotal {
public:
    // Takes note of where the batch file starts; call it before the batch
    // reads anything.
    explicit CaseTotal(const BatchPlan& plan);
    ~CaseTotal();
    CaseTotal(const CaseTotal&) = delete;
    CaseTotal& operator=(const CaseTotal&) = delete;

    // The total, or nothing when it is not known or `stop` was asked for
    // before the count was through. Reading a large file takes a while:
    // call it on a thread of its own.
    std::optional<std::int64_t> count(std::stop_token stop) const;

private:
    std::optional<std::int64_t> known_;
    int fd_ = -1;      // a regular batch file's, -1 when there is none to count
    bool ownsFd_ = false;
    off_t start_ = 0;
};
