#include "cli/cli_options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <thread>

#include "calc/settling.h"
#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/option_parser.h"
#include "cli/picture_library.h"
#include "cli/usage_error.h"
#include "cli/write_error.h"
#include "input/calculation_error.h"
#include "input/expression_error.h"
#include "input/number_conversion.h"
#include "input/system_separator.h"
#include "input/utf8_text.h"
#include "report/shortest_text.h"

namespace {

// What the command line gave, option by option, before it is checked.
struct OptionValues {
    bool help = false, version = false;
    std::array<std::optional<std::string>, cellCount> cells;
    std::optional<std::string> tf, separator, format, plot, plotResponses, size, batch, jobs, firstLine, band;
    std::vector<std::string> sweeps;
    bool noSeries = false, analysis = false, characteristics = false;
    std::optional<ProgressShown> progress; // the last of --progress and --no-progress
};

// What an option sets: a flag, or the last value given.
std::function<void(const std::string&)> sets(bool& flag)
{
    return [&flag](const std::string&) { flag = true; };
}

std::function<void(const std::string&)> sets(std::optional<std::string>& value)
{
    return [&value](const std::string& text) { value = text; };
}

// "a, b or c"
std::string orList(const std::vector<std::string>& names)
{
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i)
        list += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return list;
}

std::string formatNames(bool batchOnly)
{
    std::vector<std::string> names;
    for (const OutputFormat& format : outputFormats())
        if (format.batch || !batchOnly)
            names.push_back(format.name);
    return orList(names);
}

std::string sizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// The tool's options, declared once for parsing and for the help. Each help
// fits on one line of the help.
std::vector<Option> optionTable(OptionValues& v)
{
    std::vector<Option> options{
        {{"-h", "--help"}, "", "Displays help on commandline options.", sets(v.help)},
        {{"-v", "--version"}, "", "Displays version information.", sets(v.version)},
    };
    for (int i = 0; i < cellCount; ++i) {
        const auto cell = static_cast<Cell>(i);
        options.push_back({{std::string("--") + cellOptionName(cell)}, "TEXT",
                           std::string("Text of the ") + cellName(cell) + " cell (empty: its default).",
                           sets(v.cells[i])});
    }
    options.insert(options.end(), {
        {{"--tf"}, "TEXT", "Transfer function in p or s for a0 … b3: 1/(s+1)^3.", sets(v.tf)},
        {{"--separator"}, "C", "Decimal separator (default: the system's).", sets(v.separator)},
        {{"--format"}, "FORMAT",
         "Output: " + formatNames(false) + " (default " + outputFormats().front().name + ").", sets(v.format)},
        // --png, its first name, stays for the command lines written with it.
        {{"--plot", "--png"}, "FILE", "Also draw the chart into FILE (format: its suffix).", sets(v.plot)},
        {{"--plot-responses"}, "FILE", "Draw every case's response into FILE.", sets(v.plotResponses)},
        {{"--size"}, "WxH", "Size of the picture (default " + sizeText(chartWidth, chartHeight) + ").", sets(v.size)},
        {{"--batch"}, "FILE", "Run one case a JSON line of FILE (-: stdin).", sets(v.batch)},
        {{"--sweep"}, "SWEEP", "Run CELL=FROM:TO:COUNT, a grid; once or twice.",
         [&v](const std::string& text) { v.sweeps.push_back(text); }},
        {{"--jobs"}, "N", "Threads, 1 to 1024; at most the cores run (all).", sets(v.jobs)},
        {{"--first-line"}, "N", "Number of the batch's first line (default 1).", sets(v.firstLine)},
        {{"--progress"}, "", "Show progress on stderr even when not a terminal.",
         [&v](const std::string&) { v.progress = ProgressShown::always; }},
        {{"--no-progress"}, "", "Show no progress (default: show it on a terminal).",
         [&v](const std::string&) { v.progress = ProgressShown::never; }},
        {{"--no-series"}, "", "Leave the series out of JSON output.", sets(v.noSeries)},
        {{"--analysis"}, "", "Analyse too: exact response, poles, metrics, advice.", sets(v.analysis)},
        {{"--characteristics"}, "", "Mark peak, rise, settling, steady state on --plot.",
         sets(v.characteristics)},
        {{"--band"}, "PERCENT",
         "Settling band of --analysis in percent (default " + shortestText(settlingBandPercent) + ").",
         sets(v.band)},
    });
    return options;
}

// The text without the blanks around it, as whole numbers are read.
std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A whole number in decimal, with an optional sign and blanks around it.
std::optional<std::int64_t> wholeNumber(std::string_view text)
{
    text = trimmed(text);
    if (!text.empty() && text.front() == '+' && text.size() > 1 && text[1] != '-')
        text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

char parseSeparator(const std::string& text)
{
    // The separator must not be something a number can hold otherwise.
    static const std::string taken = "0123456789+-Ee ";
    if (text.size() != 1 || static_cast<unsigned char>(text[0]) >= 0x80 || taken.find(text[0]) != std::string::npos)
        throw UsageError(
            "--separator takes one ASCII character that is not a digit, sign, exponent letter or space");
    return text[0];
}

const OutputFormat* parseFormat(const std::string& text)
{
    if (const OutputFormat* format = outputFormatNamed(text))
        return format;
    throw UsageError("--format takes " + formatNames(false));
}

// What a batch prints without --format: every case's whole record; a sweep
// prints its summary, ready for a spreadsheet.
constexpr const char* batchFormat = "json";
constexpr const char* sweepFormat = "csv";

// The most threads --jobs takes.
constexpr int maxJobs = 1024;

// Far below where line numbers could overflow.
constexpr std::int64_t maxFirstLine = 1'000'000'000'000'000;

// A sweep's picture holds every case's sample.
constexpr std::int64_t maxPictureCases = 1'000'000;

int parseJobs(const std::string& text)
{
    const std::optional<std::int64_t> jobs = wholeNumber(text);
    if (!jobs || *jobs < 1 || *jobs > maxJobs)
        throw UsageError("--jobs takes a whole number from 1 to " + std::to_string(maxJobs));
    return int(*jobs);
}

// A part of a larger batch numbers its lines as the whole does.
std::int64_t parseFirstLine(const std::string& text)
{
    const std::optional<std::int64_t> line = wholeNumber(text);
    if (!line || *line < 1 || *line > maxFirstLine)
        throw UsageError("--first-line takes a whole number from 1 to " + std::to_string(maxFirstLine));
    return *line;
}

int cores() { return int(std::max(1u, std::thread::hardware_concurrency())); }

// FROM or TO of a sweep: a number written with "." or the separator, within
// single precision, as typed.
DecimalNumber parseSweepBound(const std::string& text, char separator)
{
    for (const char point : {'.', separator}) {
        try {
            if (std::isfinite(float(parseExtended(text, point))))
                return exactDecimal(text, point);
        } catch (const CalculationError&) {
        }
    }
    throw UsageError("--sweep takes FROM and TO as single-precision numbers written with \".\" or the separator: " +
                     text);
}

std::vector<std::string> split(const std::string& text, char at)
{
    std::vector<std::string> parts{""};
    for (const char c : text)
        if (c == at)
            parts.emplace_back();
        else
            parts.back() += c;
    return parts;
}

// CELL=FROM:TO:COUNT
SweepGrid parseSweep(const std::string& text, char separator)
{
    const std::size_t equals = text.find('=');
    const std::optional<Cell> cell = cellNamed(text.substr(0, equals));
    const std::vector<std::string> range =
        split(equals == std::string::npos ? std::string() : text.substr(equals + 1), ':');
    if (equals == std::string::npos || !cell || range.size() != 3)
        throw UsageError("--sweep takes CELL=FROM:TO:COUNT with a cell name a0 … b3, dt or T: " + text);
    const std::optional<std::int64_t> count = wholeNumber(range[2]);
    if (!count || *count < 2 || *count > SweepGrid::maxCount)
        throw UsageError("--sweep takes a COUNT from 2 to " + std::to_string(SweepGrid::maxCount) + ": " + text);
    return {*cell, parseSweepBound(range[0], separator), parseSweepBound(range[1], separator), *count};
}

// 1 to 9999 without leading zeros.
std::optional<int> pixels(std::string_view text)
{
    if (text.empty() || text.size() > 4 || text.front() == '0' ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void parseSize(const std::string& text, PictureRequest& picture)
{
    const std::size_t x = text.find('x');
    const std::optional<int> width = x == std::string::npos ? std::nullopt : pixels(std::string_view(text).substr(0, x));
    const std::optional<int> height = x == std::string::npos ? std::nullopt : pixels(std::string_view(text).substr(x + 1));
    if (!width || !height)
        throw UsageError("--size takes WIDTHxHEIGHT in pixels, each 1 to 9999");
    picture.width = *width;
    picture.height = *height;
}

// A positive percentage up to 50, written with "." or the separator.
double parseBand(std::string text, char separator)
{
    std::replace(text.begin(), text.end(), separator, '.');
    double band = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), band);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !(band > 0 && band <= 50))
        throw UsageError("--band takes a percentage above 0 and up to 50");
    return band;
}

std::string pictureFormatNames()
{
    std::string names;
    for (const std::string& format : pictureFormats())
        names += (names.empty() ? "" : ", ") + format;
    return names;
}

// The suffix of the file's name, in small letters.
std::string suffixOf(const std::string& file)
{
    const std::string name = file.substr(file.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    std::string suffix = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return suffix;
}

std::string parsePictureFormat(const std::string& option, const std::string& file)
{
    const std::string suffix = suffixOf(file);
    const std::vector<std::string> formats = pictureFormats();
    if (std::find(formats.begin(), formats.end(), suffix) == formats.end())
        throw UsageError(option + " takes a file name ending in a picture format: " + pictureFormatNames());
    return suffix;
}

// The picture an option asks for, at --size.
PictureRequest pictureRequest(const std::string& option, const std::string& file, const OptionValues& values)
{
    PictureRequest request{file, parsePictureFormat(option, file), chartWidth, chartHeight, programName};
    if (values.size)
        parseSize(*values.size, request);
    return request;
}

// Whether two names name the same place, as far as their texts tell.
bool sameFile(const std::string& one, const std::string& other)
{
    const auto normal = [](const std::string& name) {
        std::error_code unknownFolder;
        const std::filesystem::path absolute = std::filesystem::absolute(name, unknownFolder);
        return (unknownFolder ? std::filesystem::path(name) : absolute).lexically_normal();
    };
    return normal(one) == normal(other);
}

// --batch, --sweep, --jobs and the progress, and the format a batch prints
// by default.
void parseBatch(const OptionValues& values, CliOptions& options)
{
    BatchPlan& plan = options.plan;
    plan.file = values.batch;
    if (values.firstLine) {
        if (!plan.file)
            throw UsageError("--first-line needs --batch");
        plan.firstLine = parseFirstLine(*values.firstLine);
    }
    for (const std::string& text : values.sweeps) {
        const SweepGrid sweep = parseSweep(text, options.settings.separator);
        const Cell cell = sweep.cell;
        const auto sameCell = [&](const SweepGrid& other) { return other.cell == cell; };
        if (std::any_of(plan.sweeps.begin(), plan.sweeps.end(), sameCell))
            throw UsageError(std::string("--sweep takes the cell ") + cellName(cell) + " once");
        if (values.cells[int(cell)])
            throw UsageError(std::string("--sweep ") + cellName(cell) + " and --" + cellOptionName(cell) +
                             " both set the cell");
        plan.sweeps.push_back(sweep);
    }
    if (plan.sweeps.size() > 2)
        throw UsageError("--sweep is given once or twice");
    if (plan.file && !plan.sweeps.empty())
        throw UsageError("--batch and --sweep cannot be combined");
    if (!options.isBatch()) {
        if (values.jobs)
            throw UsageError("--jobs needs --batch or --sweep");
        if (values.progress)
            throw UsageError(std::string(*values.progress == ProgressShown::always ? "--progress" : "--no-progress") +
                             " needs --batch or --sweep");
        return;
    }
    options.progress = values.progress.value_or(ProgressShown::onTerminal);
    // The cases only calculate: threads beyond the cores would take turns on them.
    plan.jobs = values.jobs ? std::min(parseJobs(*values.jobs), cores()) : cores();
    if (!values.format)
        options.format = parseFormat(plan.file ? batchFormat : sweepFormat);
    if (!options.format->batch)
        throw UsageError("--batch and --sweep print " + formatNames(true));
}

// --tf writes the eight coefficient cells, instead of their options; a
// sweep may vary dt or T beside it.
void parseTransferFunction(const OptionValues& values, CliOptions& options)
{
    for (int i = int(Cell::a0); i <= int(Cell::b3); ++i)
        if (values.cells[i])
            throw UsageError(std::string("--tf sets all eight coefficient cells: it cannot be combined with --") +
                             cellOptionName(Cell(i)));
    for (const SweepGrid& sweep : options.plan.sweeps)
        if (sweep.cell <= Cell::b3)
            throw UsageError(std::string("--tf sets all eight coefficient cells: it cannot be combined with --sweep ") +
                             cellName(sweep.cell) + ", only with a sweep of dt or T");
    const std::string text = validUtf8(*values.tf);
    try {
        options.settings.transferFunction =
            writeTransferFunction(options.settings.cells, text, options.settings.separator);
    } catch (const ExpressionError& e) {
        throw UsageError("--tf \"" + text + "\": " + e.englishMessage());
    }
}

// One curve a case: a batch's, or one sweep's, whose cases all are drawn.
void parseResponsesPicture(const OptionValues& values, CliOptions& options)
{
    if (!options.isBatch())
        throw UsageError("--plot-responses needs --batch or --sweep");
    if (options.plan.sweeps.size() > 1)
        throw UsageError("--plot-responses draws a batch or one sweep, not two");
    if (!options.plan.sweeps.empty() && sweepCaseCount(options.plan.sweeps) > maxDrawnResponses)
        throw UsageError("--plot-responses draws a sweep of at most " + std::to_string(maxDrawnResponses) + " cases");
    if (values.plot && sameFile(*values.plot, *values.plotResponses))
        throw UsageError("--plot and --plot-responses need a file each");
    options.responsesPicture = pictureRequest("--plot-responses", *values.plotResponses, values);
}

void parsePicture(const OptionValues& values, CliOptions& options)
{
    if (values.size && !values.plot && !values.plotResponses)
        throw UsageError("--size needs --plot or --plot-responses");
    if (values.plotResponses)
        parseResponsesPicture(values, options);
    if (!values.plot) {
        if (values.characteristics)
            throw UsageError("--characteristics needs --plot");
        return;
    }
    options.picture = pictureRequest("--plot", *values.plot, values);
    if (values.characteristics) {
        if (!options.plan.sweeps.empty())
            throw UsageError("--characteristics marks the chart, not a sweep's picture");
        options.settings.characteristics = true;
    }
    if (options.plan.file)
        throw UsageError("--plot draws one calculation or a sweep, not a batch");
    if (sweepCaseCount(options.plan.sweeps) > maxPictureCases)
        throw UsageError("--plot draws a sweep of at most " + std::to_string(maxPictureCases) + " cases");
}

// The help's width: a terminal's 80 columns, less one, so that no line
// wraps where the terminal puts the cursor after its last character.
constexpr std::size_t helpColumns = 79;

// A column a character.
std::size_t columnsOf(std::string_view text)
{
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The text in lines of at most helpColumns, broken at blanks, the first
// after `first`, the others after as many blanks as it is wide; a word too
// long for a line gets one of its own.
std::string wrapped(const std::string& first, std::string_view text)
{
    const std::string indent(columnsOf(first), ' ');
    std::string lines, line = first;
    bool lineHasWord = false;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string_view word = text.substr(start, end - start);
        if (lineHasWord && columnsOf(line) + 1 + columnsOf(word) > helpColumns) {
            lines += line + "\n";
            line = indent;
            lineHasWord = false;
        }
        line += (lineHasWord ? " " : "") + std::string(word);
        lineHasWord = true;
        start = end + 1;
    }
    return lines + line + "\n";
}

// The help's last line, which the manual page built from the help leaves
// out (packaging/cli-manpage).
constexpr const char* helpPointer = "All of it in detail: man stepresponse-cli";

} // namespace

CliCommand parseCommandLine(const std::vector<std::string>& arguments)
{
    OptionValues values;
    const std::vector<std::string> positional = parseOptions(optionTable(values), arguments);
    if (values.help)
        return HelpRequest{};
    if (values.version)
        return VersionRequest{};
    if (!positional.empty())
        throw UsageError(withHelpPointer("unexpected argument: " + positional.front()));

    CliOptions options;
    // A cell's text is UTF-8, as it is in the window.
    for (int i = 0; i < cellCount; ++i)
        options.settings.cells.texts[i] = validUtf8(values.cells[i].value_or(""));
    options.settings.separator = values.separator ? parseSeparator(*values.separator) : systemDecimalSeparator();
    options.format = parseFormat(values.format.value_or(outputFormats().front().name));
    parseBatch(values, options);
    if (values.tf)
        parseTransferFunction(values, options);
    parsePicture(values, options);
    if (values.analysis)
        options.settings.analysisBand =
            values.band ? parseBand(*values.band, options.settings.separator) : settlingBandPercent;
    else if (values.band)
        throw UsageError("--band needs --analysis");
    // Only JSON has series to leave out.
    if (values.noSeries) {
        if (options.format->batch != &jsonBatch)
            throw UsageError("--no-series needs --format json");
        options.output.withSeries = false;
    }
    // Only a batch's JSON lines have room for a case's analysis.
    if (options.settings.analysisBand && options.isBatch() && options.format->batch != &jsonBatch)
        throw UsageError("--analysis with --batch or --sweep needs --format json");
    return options;
}

std::string helpText(const std::string& calledAs)
{
    OptionValues unused;
    std::string text = "Usage: " + calledAs + " [options]\n"
                       "Step response of (b0·p³+b1·p²+b2·p+b3)/(a0·p³+a1·p²+a2·p+a3).\n\n"
                       "Options:\n" +
                       optionsHelp(optionTable(unused));
    std::size_t nameWidth = 0;
    for (const OutputFormat& format : outputFormats())
        nameWidth = std::max(nameWidth, std::string_view(format.name).size());
    text += "\nFormats:\n";
    for (const OutputFormat& format : outputFormats()) {
        std::string name = format.name;
        name.resize(nameWidth, ' ');
        text += wrapped("  " + name + "  ", format.help);
    }
    // The help still answers where the picture library cannot be loaded.
    try {
        text += "\n" + wrapped("Picture formats: ", pictureFormatNames());
    } catch (const WriteError& e) {
        text += "\n" + wrapped("Picture formats: ", std::string("none, ") + e.what());
    }
    text += "\nExit status:\n"
            "  " + std::to_string(exitStatus::success) + "  success\n"
            "  " + std::to_string(exitStatus::failure) +
            "  calculation error, bad batch line, or a file could not be read or written\n"
            "  " + std::to_string(exitStatus::usageError) + "  usage error\n"
            "\n" + helpPointer + "\n";
    return text;
}

std::string versionText()
{
    return std::string(programName) + " " STEPRESPONSE_VERSION "\n";
}
