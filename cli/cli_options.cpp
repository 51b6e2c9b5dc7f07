#include "cli/cli_options.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>

#include "calc/analysis/analysis.h"
#include "chart/system_separator.h"
#include "cli/program.h"

namespace {

char parseSeparator(const QString& text)
{
    // The separator must not be something a number can hold otherwise.
    static const QString taken = QStringLiteral("0123456789+-Ee ");
    if (text.size() != 1 || text[0].unicode() >= 0x80 || taken.contains(text[0]))
        throw UsageError("--separator takes one character that is not a digit, sign, exponent letter or space");
    return text[0].toLatin1();
}

// "text, json or csv"
QString formatNames()
{
    QStringList names;
    for (const OutputFormat& format : outputFormats)
        names << format.name;
    const QString last = names.takeLast();
    return names.join(", ") + " or " + last;
}

const OutputFormat* parseFormat(const QString& text)
{
    for (const OutputFormat& format : outputFormats)
        if (text == QLatin1StringView(format.name))
            return &format;
    throw UsageError(("--format takes " + formatNames()).toStdString());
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
        throw UsageError(("--png takes a file name ending in a picture format: " + pictureFormatNames()).toStdString());
    return suffix;
}

// The option of a cell: its name, but --time for T.
QString optionName(Cell cell)
{
    return cell == Cell::T ? QStringLiteral("time") : QString(cellName(cell));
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
        parser.addOption({"png", "Also draw the chart into FILE (format from its suffix).", "FILE"});
        parser.addOption({"size", QStringLiteral("Size of the picture (default %1).").arg(sizeText(chartSize)), "WxH"});
        parser.addOption({"analysis", "Also analyse: exact response, poles, metrics, step advice."});
        parser.addOption({"band", QStringLiteral("Settling band of --analysis in percent (default %1).").arg(defaultBandPercent),
                          "PERCENT"});
    }
};

} // namespace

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
        options.cells.texts[i] = parser.value(optionName(static_cast<Cell>(i))).toStdString();
    options.separator = parser.isSet("separator") ? parseSeparator(parser.value("separator")) : systemDecimalSeparator();
    options.format = parseFormat(parser.value("format"));
    if (parser.isSet("png")) {
        const QString file = parser.value("png");
        options.picture = PictureRequest{file, parsePictureFormat(file)};
        if (parser.isSet("size"))
            options.picture->size = parseSize(parser.value("size"));
    } else if (parser.isSet("size")) {
        throw UsageError("--size needs --png");
    }
    if (parser.isSet("analysis"))
        options.analysisBand = parser.isSet("band") ? parseBand(parser.value("band"), options.separator) : defaultBandPercent;
    else if (parser.isSet("band"))
        throw UsageError("--band needs --analysis");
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
                           "  %2  calculation error, or the picture or the output could not be written\n"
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
