#include "cli/cli_options.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <thread>

#include "analysis/analysis.h"
#include "chart/system_separator.h"
#include "report/batch_output.h"
#include "cli/program.h"
#include "input/calculation_error.h"
#include "input/number_conversion.h"

namespace {

char parseSeparator(const QString& text)
{
    // The separator must not be something a number can hold otherwise.
    static const QString taken = QStringLiteral("0123456789+-Ee ");
    if (text.size() != 1 || text[0].unicode() >= 0x80 || taken.contains(text[0]))
        throw UsageError("--separator takes one character that is not a digit, sign, exponent letter or space");
    return text[0].toLatin1();
}

// "a, b or c"
QString orList(QStringList names)
{
    const QString last = names.takeLast();
    return names.isEmpty() ? last : names.join(", ") + " or " + last;
}

// "text, json or csv"
QString formatNames()
{
    QStringList names;
    for (const OutputFormat& format : outputFormats)
        names << format.name;
    return orList(names);
}

// "json or csv"
QString batchFormatNames()
{
    QStringList names;
    for (const OutputFormat& format : outputFormats)
        if (format.batch)
            names << format.name;
    return orList(names);
}

const OutputFormat* parseFormat(const QString& text)
{
    for (const OutputFormat& format : outputFormats)
        if (text == QLatin1StringView(format.name))
            return &format;
    throw UsageError(("--format takes " + formatNames()).toStdString());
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

int parseJobs(const QString& text)
{
    bool ok = false;
    const int jobs = text.toInt(&ok);
    if (!ok || jobs < 1 || jobs > maxJobs)
        throw UsageError("--jobs takes a whole number from 1 to " + std::to_string(maxJobs));
    return jobs;
}

// A part of a larger batch numbers its lines as the whole does.
std::int64_t parseFirstLine(const QString& text)
{
    bool ok = false;
    const qint64 line = text.toLongLong(&ok);
    if (!ok || line < 1 || line > maxFirstLine)
        throw UsageError("--first-line takes a whole number from 1 to " + std::to_string(maxFirstLine));
    return line;
}

int cores() { return int(std::max(1u, std::thread::hardware_concurrency())); }

// FROM or TO of a sweep: a number written with "." or the separator, within
// single precision.
long double parseSweepBound(const QString& text, char separator)
{
    for (const char point : {'.', separator}) {
        try {
            const long double value = parseExtended(text.toStdString(), point);
            if (std::isfinite(float(value)))
                return value;
        } catch (const CalculationError&) {
        }
    }
    throw UsageError("--sweep takes FROM and TO as single-precision numbers written with \".\" or the separator: " +
                     text.toStdString());
}

// CELL=FROM:TO:COUNT
SweepGrid parseSweep(const QString& text, char separator)
{
    const qsizetype equals = text.indexOf('=');
    const std::optional<Cell> cell = cellNamed(text.left(equals).toStdString());
    const QStringList range = text.mid(equals + 1).split(':');
    if (equals < 0 || !cell || range.size() != 3)
        throw UsageError("--sweep takes CELL=FROM:TO:COUNT with a cell name a0 … b3, dt or T: " + text.toStdString());
    bool ok = false;
    const qint64 count = range[2].toLongLong(&ok);
    if (!ok || count < 2 || count > SweepGrid::maxCount)
        throw UsageError("--sweep takes a COUNT from 2 to " + std::to_string(SweepGrid::maxCount) + ": " +
                         text.toStdString());
    return {*cell, parseSweepBound(range[0], separator), parseSweepBound(range[1], separator), count};
}

QString sizeText(QSize size) { return QStringLiteral("%1x%2").arg(size.width()).arg(size.height()); }

QSize parseSize(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^([1-9][0-9]{0,3})x([1-9][0-9]{0,3})$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        throw UsageError("--size takes WIDTHxHEIGHT in pixels, each 1 to 9999");
    return {match.captured(1).toInt(), match.captured(2).toInt()};
}

// A positive percentage up to 50, written with "." or the separator.
double parseBand(QString text, char separator)
{
    text.replace(QLatin1Char(separator), QLatin1Char('.'));
    const QByteArray bytes = text.toLatin1();
    double band = 0;
    const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), band);
    if (text.isEmpty() || error != std::errc() || end != bytes.data() + bytes.size() || !(band > 0 && band <= 50))
        throw UsageError("--band takes a percentage above 0 and up to 50");
    return band;
}

QString pictureFormatNames() { return QString::fromLatin1(pictureFormats().join(", ")); }

QByteArray parsePictureFormat(const QString& file)
{
    const QByteArray suffix = QFileInfo(file).suffix().toLower().toUtf8();
    if (!pictureFormats().contains(suffix))
        throw UsageError(("--plot takes a file name ending in a picture format: " + pictureFormatNames()).toStdString());
    return suffix;
}

// The tool's options, declared once for parsing and for the help. Each
// description fits on one line of the help.
struct CliParser {
    QCommandLineParser parser;
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption version = parser.addVersionOption();

    CliParser()
    {
        parser.setApplicationDescription(
            "Step response of (b0·p³+b1·p²+b2·p+b3)/(a0·p³+a1·p²+a2·p+a3).");
        for (int i = 0; i < cellCount; ++i) {
            const auto cell = static_cast<Cell>(i);
            parser.addOption({optionName(cell),
                              QStringLiteral("Text of the %1 cell (empty: its default).").arg(cellName(cell)), "TEXT"});
        }
        parser.addOption({"separator", "Decimal separator (default: the system's).", "C"});
        parser.addOption({"format", QStringLiteral("Output: %1 (default %2).").arg(formatNames(), outputFormats[0].name),
                          "FORMAT", outputFormats[0].name});
        // --png, its first name, stays for the command lines written with it.
        parser.addOption({{"plot", "png"}, "Also draw the chart into FILE (format from its suffix).", "FILE"});
        parser.addOption({"size", QStringLiteral("Size of the picture (default %1).").arg(sizeText(chartSize)), "WxH"});
        parser.addOption({"batch", "Run one case a JSON line of FILE (-: stdin).", "FILE"});
        parser.addOption({"sweep", "Run CELL=FROM:TO:COUNT, a grid; once or twice.", "SWEEP"});
        parser.addOption({"jobs", "Threads of a batch, at most the cores (default: all).", "N"});
        parser.addOption({"first-line", "Number of the batch's first line (default 1).", "N"});
        parser.addOption({"no-series", "Leave the series out of JSON output."});
        parser.addOption({"analysis", "Also analyse: exact response, poles, metrics, advice."});
        parser.addOption({"band", QStringLiteral("Settling band of --analysis in percent (default %1).").arg(defaultBandPercent),
                          "PERCENT"});
    }
};

// --batch, --sweep and --jobs, and the format a batch prints by default.
void parseBatch(const QCommandLineParser& parser, CliOptions& options)
{
    if (parser.isSet("batch"))
        options.plan.file = parser.value("batch").toStdString();
    if (parser.isSet("first-line")) {
        if (!options.plan.file)
            throw UsageError("--first-line needs --batch");
        options.plan.firstLine = parseFirstLine(parser.value("first-line"));
    }
    for (const QString& text : parser.values("sweep")) {
        const SweepGrid sweep = parseSweep(text, options.settings.separator);
        const Cell cell = sweep.cell;
        const auto sameCell = [&](const SweepGrid& other) { return other.cell == cell; };
        if (std::any_of(options.plan.sweeps.begin(), options.plan.sweeps.end(), sameCell))
            throw UsageError(std::string("--sweep takes the cell ") + cellName(cell) + " once");
        if (parser.isSet(optionName(cell)))
            throw UsageError(("--sweep " + QString(cellName(cell)) + " and --" + optionName(cell) +
                              " both set the cell").toStdString());
        options.plan.sweeps.push_back(sweep);
    }
    if (options.plan.sweeps.size() > 2)
        throw UsageError("--sweep is given once or twice");
    if (options.plan.file && !options.plan.sweeps.empty())
        throw UsageError("--batch and --sweep cannot be combined");
    if (!options.isBatch()) {
        if (parser.isSet("jobs"))
            throw UsageError("--jobs needs --batch or --sweep");
        return;
    }
    // The cases only calculate: threads beyond the cores would take turns on them.
    options.plan.jobs = parser.isSet("jobs") ? std::min(parseJobs(parser.value("jobs")), cores()) : cores();
    if (!parser.isSet("format"))
        options.format = parseFormat(options.plan.file ? batchFormat : sweepFormat);
    if (!options.format->batch)
        throw UsageError(("--batch and --sweep print " + batchFormatNames()).toStdString());
}

} // namespace

QString optionName(Cell cell)
{
    return QString(cellOptionName(cell));
}

CliCommand parseCommandLine(const QStringList& arguments)
{
    CliParser cli;
    QCommandLineParser& parser = cli.parser;
    if (!parser.parse(arguments))
        throw UsageError(parser.errorText().toStdString());
    // This tool takes none of Qt's own options, so --help-all has no more to show.
    if (parser.isSet(cli.help) || parser.isSet("help-all"))
        return HelpRequest{};
    if (parser.isSet(cli.version))
        return VersionRequest{};
    if (!parser.positionalArguments().isEmpty())
        throw UsageError("unexpected argument: " + parser.positionalArguments().first().toStdString());

    CliOptions options;
    for (int i = 0; i < cellCount; ++i)
        options.settings.cells.texts[i] = parser.value(optionName(static_cast<Cell>(i))).toStdString();
    options.settings.separator = parser.isSet("separator") ? parseSeparator(parser.value("separator")) : systemDecimalSeparator();
    options.format = parseFormat(parser.value("format"));
    parseBatch(parser, options);
    if (parser.isSet("plot")) {
        const QString file = parser.value("plot");
        options.picture = PictureRequest{file, parsePictureFormat(file)};
        if (parser.isSet("size"))
            options.picture->size = parseSize(parser.value("size"));
        if (options.plan.file)
            throw UsageError("--plot draws one calculation or a sweep, not a batch");
        if (sweepCaseCount(options.plan.sweeps) > maxPictureCases)
            throw UsageError("--plot draws a sweep of at most " + std::to_string(maxPictureCases) + " cases");
    } else if (parser.isSet("size")) {
        throw UsageError("--size needs --plot");
    }
    if (parser.isSet("analysis"))
        options.settings.analysisBand = parser.isSet("band") ? parseBand(parser.value("band"), options.settings.separator) : defaultBandPercent;
    else if (parser.isSet("band"))
        throw UsageError("--band needs --analysis");
    // Only JSON has series to leave out.
    if (parser.isSet("no-series")) {
        if (options.format->batch != &jsonBatch)
            throw UsageError("--no-series needs --format json");
        options.withSeries = false;
    }
    // Only a batch's JSON lines have room for a case's analysis.
    if (options.settings.analysisBand && options.isBatch() && options.format->batch != &jsonBatch)
        throw UsageError("--analysis with --batch or --sweep needs --format json");
    return options;
}

QString helpText()
{
    QString text = CliParser().parser.helpText();
    qsizetype nameWidth = 0;
    for (const OutputFormat& format : outputFormats)
        nameWidth = std::max(nameWidth, qsizetype(qstrlen(format.name)));
    text += "\nFormats:\n";
    for (const OutputFormat& format : outputFormats)
        text += QStringLiteral("  %1  %2\n").arg(QString(format.name).leftJustified(nameWidth), format.help);
    text += "\nPicture formats: " + pictureFormatNames() + "\n";
    text += QStringLiteral("\nExit status:\n"
                           "  %1  success\n"
                           "  %2  calculation error, bad batch line, or a file could not be read or written\n"
                           "  %3  usage error\n")
                .arg(exitStatus::success)
                .arg(exitStatus::failure)
                .arg(exitStatus::usageError);
    return text;
}

QString versionText()
{
    return QCoreApplication::applicationName() + ' ' + QCoreApplication::applicationVersion() + '\n';
}
