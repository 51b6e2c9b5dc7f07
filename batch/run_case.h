#pragma once

#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "batch/case_settings.h"
#include "calc/lanes.h"
#include "report/run_record.h"

// Runs the calculate command on its own copy of the cells, with its own
// chart and label (and analysis, given a band), so that cases can run side
// by side on several threads. A reported error is kept in the record, not
// thrown.
RunRecord runCase(const CaseSettings& settings);

// Several cases on one thread, their loops side by side in lanes
// (calc/lanes.h); each case's record is the one runCase() gives it.
class CaseLanes {
public:
    explicit CaseLanes(std::size_t width);
    ~CaseLanes();

    bool full() const { return lanes_.full(); }
    bool empty() const { return lanes_.empty(); }

    // Starts the case under `key`. Its record at once when it takes no lane
    // (it failed before its loop, or the loop had no step to take); else
    // advance() hands it over.
    std::optional<RunRecord> start(std::size_t key, const CaseSettings& settings);

    // A case that is done: its record, or whatever its run threw that is
    // not a calculation's error.
    struct Done {
        std::size_t key;
        RunRecord record;
        std::exception_ptr failure;
    };

    // Steps the cases until at least one is done; those that are.
    std::vector<Done> advance();

private:
    class Case;

    Lanes lanes_;
    std::vector<std::unique_ptr<Case>> cases_; // by lane key; null where free
};
