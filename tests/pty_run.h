#pragma once

// The command-line tool run with stderr on a pseudo-terminal, as a user runs
// it in a terminal, and what that terminal's screen ends up showing.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct PtySetup {
    std::vector<std::string> arguments;
    unsigned short columns = 100;
    std::string inputFile;          // empty: standard input is a pipe the test writes
    bool outputOnTerminal = false;  // otherwise stdout is a pipe the test reads
    bool pipeSignalIgnored = false; // as a parent may leave it; a terminal's shell does not
    std::string term = "xterm";     // what TERM names
};

class PtyRun {
public:
    explicit PtyRun(const PtySetup& setup)
    {
        int input[2] = {-1, -1}, output[2] = {-1, -1};
        if (setup.inputFile.empty() && ::pipe2(input, O_CLOEXEC) != 0)
            std::abort();
        if (!setup.outputOnTerminal && ::pipe2(output, O_CLOEXEC) != 0)
            std::abort();
        winsize size{};
        size.ws_row = 40;
        size.ws_col = setup.columns;
        pid_ = ::forkpty(&terminal_, nullptr, nullptr, &size);
        if (pid_ < 0)
            std::abort();
        if (pid_ == 0) {
            const int in = setup.inputFile.empty() ? input[0] : ::open(setup.inputFile.c_str(), O_RDONLY);
            ::dup2(in, STDIN_FILENO);
            if (!setup.outputOnTerminal)
                ::dup2(output[1], STDOUT_FILENO);
            ::signal(SIGPIPE, setup.pipeSignalIgnored ? SIG_IGN : SIG_DFL);
            ::setenv("LC_ALL", "C.UTF-8", 1);
            ::setenv("TERM", setup.term.c_str(), 1);
            std::vector<char*> argv{const_cast<char*>(STEPRESPONSE_CLI)};
            for (const std::string& argument : setup.arguments)
                argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            ::execv(STEPRESPONSE_CLI, argv.data());
            ::_exit(127);
        }
        if (setup.inputFile.empty()) {
            ::close(input[0]);
            input_ = input[1];
        }
        if (!setup.outputOnTerminal) {
            ::close(output[1]);
            output_ = output[0];
        }
    }

    ~PtyRun()
    {
        if (pid_ > 0 && status_ < 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        for (const int fd : {terminal_, input_, output_})
            if (fd >= 0)
                ::close(fd);
    }

    PtyRun(const PtyRun&) = delete;
    PtyRun& operator=(const PtyRun&) = delete;

    void write(const std::string& bytes)
    {
        if (::write(input_, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
            std::abort();
    }

    void closeInput()
    {
        ::close(input_);
        input_ = -1;
    }

    // While held, stdout is not read: the tool's writes wait once the pipe is full.
    void holdOutput(bool held) { outputHeld_ = held; }

    // Closes the pipe's reading end: the tool's next write to stdout breaks.
    void closeOutput()
    {
        ::close(output_);
        output_ = -1;
    }

    void signal(int signal) { ::kill(pid_, signal); }

    // Reads until the terminal has been sent `text`; false after the timeout.
    bool waitForTerminal(const std::string& text, std::chrono::seconds timeout = std::chrono::seconds(30))
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (terminalText.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline || !pump(deadline))
                return false;
        }
        return true;
    }

    // Reads everything until the tool has ended; its wait status.
    int wait()
    {
        outputHeld_ = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (pump(deadline))
            ;
        ::waitpid(pid_, &status_, 0);
        return status_;
    }

    std::string terminalText, outputText;

private:
    // Reads what has arrived; false once the terminal has closed and the
    // output is read to its end, or after the deadline.
    bool pump(std::chrono::steady_clock::time_point deadline)
    {
        pollfd fds[2] = {{terminal_, POLLIN, 0}, {outputHeld_ ? -1 : output_, POLLIN, 0}};
        if (terminal_ < 0 && fds[1].fd < 0)
            return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        const int ready = left.count() > 0 ? ::poll(fds, 2, int(left.count())) : 0;
        if (ready <= 0)
            return ready < 0 && errno == EINTR;
        char block[4096];
        if (fds[0].revents) {
            const ssize_t got = ::read(terminal_, block, sizeof block);
            if (got > 0)
                terminalText.append(block, std::size_t(got));
            else {
                // EIO: every end of the terminal on the tool's side has closed.
                ::close(terminal_);
                terminal_ = -1;
            }
        }
        if (fds[1].revents) {
            const ssize_t got = ::read(output_, block, sizeof block);
            if (got > 0)
                outputText.append(block, std::size_t(got));
            else
                closeOutput();
        }
        return true;
    }

    pid_t pid_ = -1;
    int terminal_ = -1, input_ = -1, output_ = -1;
    bool outputHeld_ = false;
    int status_ = -1;
};

// The lines a terminal shows after receiving the bytes, without the empty
// ones at the end. It knows carriage return, line feed and "erase to the end
// of the line"; any other escape sequence is shown as "<ESC>".
inline std::vector<std::string> screenOf(const std::string& bytes)
{
    std::vector<std::string> lines{""};
    std::size_t row = 0, column = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        std::string& line = lines[row];
        if (c == '\r')
            column = 0;
        else if (c == '\n') {
            if (++row == lines.size())
                lines.emplace_back();
        } else if (c == '\x1b' && bytes.compare(i, 3, "\x1b[K") == 0) {
            line.resize(std::min(line.size(), column));
            i += 2;
        } else {
            const std::string shown = c == '\x1b' ? "<ESC>" : std::string(1, c);
            if (line.size() < column)
                line.resize(column, ' ');
            line.replace(column, shown.size(), shown);
            column += shown.size();
        }
    }
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}
