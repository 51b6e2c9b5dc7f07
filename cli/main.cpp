// stepresponse-cli: the window's calculate command on the command line.

#include <QCoreApplication>
#include <QStringList>

#include "cli/cli_options.h"
#include "cli/console.h"
#include "cli/program.h"
#include "batch/read_error.h"
#include "cli/run_command.h"
#include "cli/write_error.h"

int main(int argc, char** argv)
{
    QCoreApplication::setApplicationName(programName);
    QCoreApplication::setApplicationVersion(STEPRESPONSE_VERSION);
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    try {
        const CliCommand command = parseCommandLine(arguments);
        if (std::holds_alternative<HelpRequest>(command)) {
            QCoreApplication application(argc, argv); // the usage line names the program as called
            printOut(helpText().toUtf8());
        } else if (std::holds_alternative<VersionRequest>(command)) {
            printOut(versionText().toUtf8());
        } else {
            return runCommand(std::get<CliOptions>(command));
        }
        return exitStatus::success;
    } catch (const UsageError& e) {
        printError(e.what());
        return exitStatus::usageError;
    } catch (const WriteError& e) {
        printError(e.what());
        return exitStatus::failure;
    } catch (const ReadError& e) {
        printError(e.what());
        return exitStatus::failure;
    }
}
