#include "cli/console.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>

#include "cli/status_line.h"
#include "cli/write_error.h"

namespace {

// Set by the batch's printing thread, read after it has ended.
std::atomic<bool> pipeBroken = false;
// What SIGPIPE did before it was held back.
void (*brokenPipeDisposition)(int) = SIG_DFL;

// Writes the bytes to stdout; the system's error number when they do not all
// arrive.
std::optional<int> writeOut(std::string_view bytes)
{
    bool written = false;
    int error = 0;
    statusLine::clearOf(statusLine::Stream::out, [&] {
        written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0;
        error = errno;
    });
    return written ? std::nullopt : std::optional(error);
}

[[noreturn]] void outputFailed(int error)
{
    throw WriteError(std::string("cannot write the output: ") + std::strerror(error));
}

} // namespace

void printOut(std::string_view bytes)
{
    if (const std::optional<int> error = writeOut(bytes))
        outputFailed(*error);
}

void holdBackBrokenPipe()
{
    brokenPipeDisposition = std::signal(SIGPIPE, SIG_IGN);
}

void printOutWhileReadable(std::string_view bytes)
{
    if (pipeBroken)
        return;
    const std::optional<int> error = writeOut(bytes);
    if (error == EPIPE)
        pipeBroken = true;
    else if (error)
        outputFailed(*error);
}

void endIfPipeBroken()
{
    if (!pipeBroken)
        return;
    std::signal(SIGPIPE, brokenPipeDisposition);
    if (brokenPipeDisposition == SIG_IGN)
        outputFailed(EPIPE); // as the write itself failed
    std::raise(SIGPIPE);
}

void printError(const std::string& message)
{
    std::string text;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = message.find('\n', start);
        text += std::string(programName) + ": " + message.substr(start, end - start) + "\n";
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    statusLine::clearOf(statusLine::Stream::err, [&] { std::fwrite(text.data(), 1, text.size(), stderr); });
}
