#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "batch/case_settings.h"
#include "batch/run_batch.h"
#include "chart/pictures/pictures.h"
#include "cli/progress_line.h"
#include "report/output_format.h"

// A calculation to run and what to print of it. With a batch file or
// sweeps it is many: the settings are the base of every case.
struct CliOptions {
    CaseSettings settings;
    BatchPlan plan;
    const OutputFormat* format = &outputFormats().front();
    OutputOptions output;
    std::optional<PictureRequest> picture;
    std::optional<PictureRequest> responsesPicture; // the cases' responses, of a batch or one sweep
    ProgressShown progress = ProgressShown::onTerminal;

    bool isBatch() const { return plan.file || !plan.sweeps.empty(); }
};

struct HelpRequest {};
struct VersionRequest {};

using CliCommand = std::variant<CliOptions, HelpRequest, VersionRequest>;

// Parses the arguments (without the program's name). The separator
// defaults to the system's, as the window reads it. Throws UsageError.
CliCommand parseCommandLine(const std::vector<std::string>& arguments);

// What --help prints; its usage line names the program as it was called.
std::string helpText(const std::string& calledAs);

// What --version prints: the program's name and version.
std::string versionText();
