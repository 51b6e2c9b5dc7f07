#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

#include "batch/case_settings.h"
#include "batch/run_batch.h"
#include "cli/picture_writer.h"
#include "report/output_format.h"

// A calculation to run and what to print of it. With a batch file or
// sweeps it is many: the settings are the base of every case.
struct CliOptions {
    CaseSettings settings;
    BatchPlan plan;
    const OutputFormat* format = &outputFormats.front();
    std::optional<PictureRequest> picture;
    bool withSeries = true; // false: --no-series

    bool isBatch() const { return plan.file || !plan.sweeps.empty(); }
};

struct HelpRequest {};
struct VersionRequest {};

using CliCommand = std::variant<CliOptions, HelpRequest, VersionRequest>;

// A command line that cannot be run; the message is one line.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The option of a cell: its name, but --time for T.
QString optionName(Cell cell);

// Parses the arguments (program name first). The separator defaults to the
// system's, as the window reads it. Throws UsageError.
CliCommand parseCommandLine(const QStringList& arguments);

// What --help prints. Its usage line names the program as it was called, so
// it needs a QCoreApplication.
QString helpText();

// What --version prints: the program's name and version.
QString versionText();
