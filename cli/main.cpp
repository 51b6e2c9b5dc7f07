// stepresponse-cli: the window's calculate command on the command line.

#include <string>
#include <vector>

#include <malloc.h>

#include "batch/read_error.h"
#include "cli/cli_options.h"
#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/run_command.h"
#include "cli/usage_error.h"
#include "cli/write_error.h"

int main(int argc, char** argv)
{
    // A batch's worker frees a case's chart as each case in its lanes ends
    // and allocates the next one's; with glibc's default threshold of
    // 128 KiB the freed top of its heap went back to the system and came
    // back page by page, a third of the batch's time in page faults.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    try {
        const CliCommand command = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
        if (std::holds_alternative<HelpRequest>(command))
            printOut(helpText(argc > 0 ? argv[0] : programName));
        else if (std::holds_alternative<VersionRequest>(command))
            printOut(versionText());
        else
            return runCommand(std::get<CliOptions>(command));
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
