/*
 * Checks the window's own command-line options in two passes. commandLineAnswer runs before any
 * application object exists: it parses the raw arguments to decide whether to print help or the
 * version instead of opening the window, and it builds a short-lived QCoreApplication only when
 * one of them is set. commandLineError runs later on what Qt has left and rejects any unknown
 * option or positional argument. Each call builds its own WindowOptions, so its parser knows only
 * these two options.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

// The window's own options, --help and --version, in a parser.
struct WindowOptions {
    QCommandLineParser parser;
    QCommandLineOption help{{"h", "help"}, QStringLiteral("Displays this help.")};
    QCommandLineOption version{{"v", "version"}, QStringLiteral("Displays version information.")};

    WindowOptions()
    {
        // Qt's options are words after one dash: "-reverse" is not -r -e -v ...
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(
            QStringLiteral("Step response of (b0·p³+b1·p²+b2·p+b3)/(a0·p³+a1·p²+a2·p+a3), in a window."));
        parser.addOption(help);
        parser.addOption(version);
    }
};

} // namespace

std::optional<QString> commandLineAnswer(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    WindowOptions options;
    QCommandLineParser& parser = options.parser;
    const QCommandLineOption& help = options.help;
    const QCommandLineOption& version = options.version;
    // The result of parse is ignored: Qt's options such as -platform are unknown to this parser
    // and would otherwise count as errors.
    parser.parse(arguments);
    if (!parser.isSet(help) && !parser.isSet(version))
        return std::nullopt;

    // The usage line and the version name the program as it was called.
    int count = argc;
    // count is a copy, because QCoreApplication takes argc by reference and may change it; the
    // object lives only until this function returns.
    const QCoreApplication application(count, argv);
    if (parser.isSet(version))
        return QCoreApplication::applicationName() + ' ' + QCoreApplication::applicationVersion() + '\n';
    return parser.helpText() +
           QStringLiteral("\nQt's own options work too, such as -platform NAME, -display DISPLAY and\n"
                          "-reverse; the manual page stepresponse(1) tells more.\n"
                          "\nExit status:\n"
                          "  0  the window was closed (or the help or the version was shown)\n"
                          "  1  the window could not be opened, as without a display, or an argument\n"
                          "     is not one of these options\n");
}

std::optional<QString> commandLineError(const QStringList& arguments)
{
    WindowOptions options;
    if (!options.parser.parse(arguments)) {
        const QStringList unknown = options.parser.unknownOptionNames();
        // An unknown option is named by itself; any other failure keeps the parser's own error
        // text.
        return unknown.isEmpty() ? options.parser.errorText()
                                 : QStringLiteral("unknown option '%1'; --help lists the options").arg(unknown.first());
    }
    if (const QStringList extra = options.parser.positionalArguments(); !extra.isEmpty())
        return QStringLiteral("unexpected argument '%1': the window takes no arguments").arg(extra.first());
    return std::nullopt;
}
