#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

#include "cli/picture_writer.h"
#include "cli/cli_output.h"
#include "cli/sweep_grid.h"
#include "input/cell_texts.h"
#include "input/decimal_separator.h"

// A calculation to run and what to print of it. With a batch file or
// sweeps it is many: the cells are the base of every case.
struct CliOptions {
    CellTexts cells;
    char separator = defaultDecimalSeparator;
    const OutputFormat* format = &outputFormats.front();
    std::optional<PictureRequest> picture;
    std::optional<QString> batchFile; // "-": standard input
    std::int64_t firstLine = 1;       // the number of the batch file's first line
    std::vector<SweepGrid> sweeps;    // the first is the outer loop
    int jobs = 1;                     // threads of a batch or sweep

    bool isBatch() const { return batchFile || !sweeps.empty(); }
    std::optional<double> analysisBand; // with --analysis: the settling band in percent
    bool withSeries = true;             // false: --no-series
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
