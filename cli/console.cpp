#include "cli/console.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/status_line.h"
#include "cli/write_error.h"

void printOut(std::string_view bytes)
{
    bool written = false;
    int error = 0;
    statusLine::clearOf(statusLine::Stream::out, [&] {
        written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0;
        error = errno;
    });
    if (!written)
        throw WriteError(std::string("cannot write the output: ") + std::strerror(error));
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
