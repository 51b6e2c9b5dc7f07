#include "cli/status_line.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <pthread.h>
#include <string>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

namespace {

// Back to the start of the line, and the line cleared to its end.
constexpr std::string_view eraseLine = "\r\x1b[K";
constexpr std::string_view clearToEnd = "\x1b[K";

// What a terminal that does not tell its width is taken to have.
constexpr int defaultColumns = 80;

// The signals a run in a terminal may get whose default action ends it.
constexpr std::array endingSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

// The writers take turns by the mutex. A signal handler cannot wait for a
// mutex: it sets `ending`, which keeps every later writer out, and waits
// for `writing` to end.
std::mutex writers;
std::string shownText; // under `writers`
std::atomic<bool> inUse{false}, stdoutOnScreen{false}, shown{false}, writing{false}, ending{false};

struct sigaction previous[endingSignals.size()];
bool replaced[endingSignals.size()];

// write() is all a signal handler may use.
void writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        bytes.remove_prefix(std::size_t(written));
    }
}

// Marks a writer at work between the lock and its last byte. Once a signal
// is ending the process the writer waits for the end instead.
class Writing {
public:
    Writing()
    {
        writing = true;
        if (ending) {
            writing = false;
            for (;;)
                ::pause();
        }
    }
    ~Writing() { writing = false; }
    Writing(const Writing&) = delete;
    Writing& operator=(const Writing&) = delete;
};

void draw()
{
    writeAll(STDERR_FILENO, std::string("\r") + shownText + std::string(clearToEnd));
}

extern "C" void eraseAndEnd(int signal)
{
    ending = true;
    // A writer on another thread finishes within a moment; one this handler
    // interrupted never will, hence the bound.
    for (int i = 0; i < 100 && writing; ++i) {
        const timespec millisecond{0, 1'000'000};
        ::nanosleep(&millisecond, nullptr);
    }
    if (shown)
        writeAll(STDERR_FILENO, eraseLine);
    // SA_RESETHAND has put the default action back: the signal, once this
    // handler returns, ends the process as it would have without the line.
    ::raise(signal);
}

void takeSignals()
{
    struct sigaction action{};
    action.sa_handler = eraseAndEnd;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : endingSignals)
        sigaddset(&action.sa_mask, signal);
    for (std::size_t i = 0; i < endingSignals.size(); ++i) {
        ::sigaction(endingSignals[i], nullptr, &previous[i]);
        // A signal ignored (a run in the background, under nohup) stays so.
        replaced[i] = !(previous[i].sa_flags & SA_SIGINFO) && previous[i].sa_handler == SIG_DFL;
        if (replaced[i])
            ::sigaction(endingSignals[i], &action, nullptr);
    }
}

void giveSignalsBack()
{
    for (std::size_t i = 0; i < endingSignals.size(); ++i)
        if (replaced[i])
            ::sigaction(endingSignals[i], &previous[i], nullptr);
}

} // namespace

namespace statusLine {

bool terminalRedraws()
{
    const char* terminal = std::getenv("TERM");
    return terminal && *terminal && std::string_view(terminal) != "dumb";
}

void begin()
{
    stdoutOnScreen = ::isatty(STDOUT_FILENO) == 1;
    takeSignals();
    inUse = true;
}

void show(std::string_view text)
{
    const std::lock_guard lock(writers);
    const Writing writing;
    shownText = text;
    shown = true;
    draw();
}

void end()
{
    {
        const std::lock_guard lock(writers);
        const Writing writing;
        if (shown)
            writeAll(STDERR_FILENO, eraseLine);
        shown = false;
        inUse = false;
    }
    giveSignalsBack();
}

int columns()
{
    winsize size{};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0)
        return defaultColumns;
    return size.ws_col;
}

void keepSignalsAway()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : endingSignals)
        sigaddset(&signals, signal);
    ::pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

void clearOf(Stream stream, const std::function<void()>& write)
{
    if (!inUse || (stream == Stream::out && !stdoutOnScreen)) {
        write();
        return;
    }
    const std::lock_guard lock(writers);
    const Writing writing;
    if (shown)
        writeAll(STDERR_FILENO, eraseLine);
    write();
    if (shown)
        draw();
}

} // namespace statusLine
