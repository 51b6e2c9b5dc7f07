// The progress line of batches and sweeps: drawn on a terminal while the
// run lasts and gone from the screen at its end, however it ends; in a file
// or a pipe only when asked for, as whole lines; stdout the same either way.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <fstream>
#include <regex>
#include <unistd.h>

#include "batch/case_total.h"
#include "batch/line_reader.h"
#include "cli/progress_text.h"
#include "tests/cli_run.h"
#include "tests/pty_run.h"

namespace {

using namespace std::chrono_literals;

const std::string oneCase = R"({"a1":"3","a2":"3","b3":"1"})" "\n";

std::string cases(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += oneCase;
    return text;
}

// The lines drawn in place: a carriage return, the line, erase to its end.
std::vector<std::string> drawnLines(const std::string& terminal)
{
    static const std::regex drawn("\r([^\r\n\x1b]+)\x1b\\[K");
    std::vector<std::string> lines;
    for (auto match = std::sregex_iterator(terminal.begin(), terminal.end(), drawn); match != std::sregex_iterator();
         ++match)
        lines.push_back((*match)[1]);
    return lines;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

std::string stdoutWithoutProgress(const QStringList& arguments, const std::string& input)
{
    return runCli(arguments + QStringList{"--no-progress"}, {}, {}, QByteArray::fromStdString(input)).out.toStdString();
}

QStringList qt(const std::vector<std::string>& arguments)
{
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    return list;
}

// 20 cases, between blank lines that are none.
const std::string batchText = "\n" + cases(10) + "  \t\r\n" + cases(10) + "\n";

std::string batchFile(const QTemporaryDir& dir)
{
    const std::string path = dir.filePath("cases.jsonl").toStdString();
    std::ofstream(path) << batchText;
    return path;
}

} // namespace

// A batch read from a file keeps its output waiting in a full pipe until the
// line has been seen, with its total; one from a pipe waits for its input,
// and its line has no total. Either way the screen afterwards holds what
// stdout wrote there, and nothing else.
TEST(CliProgress, OnATerminalItIsDrawnInPlaceAndLeavesNoTrace)
{
    QTemporaryDir dir;
    const std::string file = batchFile(dir);
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        std::string inputFile;
        bool outputOnTerminal;
        unsigned short columns;
        std::string shows;    // a line drawn says this
        std::string eachLine; // every line drawn matches this
    } rows[] = {
        {"a batch file", {"--batch", file, "--jobs", "1"}, "", false, 100, "of 20 cases",
         R"(\[#*\.*\] \d+ of 20 cases, \d+ %, [\d.]+ a second, 0:\d\d elapsed, \d+:\d\d left)"},
        {"standard input from a file", {"--batch", "-", "--jobs", "1"}, file, false, 100, "of 20 cases",
         R"(\[#*\.*\] \d+ of 20 cases, .*)"},
        // The bar takes the room the figures leave, and goes before them.
        {"120 columns", {"--batch", file, "--jobs", "1"}, "", false, 120, "of 20 cases",
         R"(\[[#.]{20}\] \d+ of 20 cases, \d+ %, [\d.]+ a second, 0:\d\d elapsed, \d+:\d\d left)"},
        {"80 columns", {"--batch", file, "--jobs", "1"}, "", false, 80, "of 20 cases",
         R"(\[[#.]{5,20}\] \d+ of 20 cases, \d+ %, [\d.]+ a second, 0:\d\d elapsed, \d+:\d\d left)"},
        {"40 columns", {"--batch", file, "--jobs", "1"}, "", false, 40, "of 20 cases",
         R"(\d+ of 20 cases(, \d+ %)?(, [\d.]+ a second)?(, 0:\d\d elapsed)?(, \d+:\d\d left)?)"},
        {"a narrow terminal", {"--batch", file, "--jobs", "1"}, "", false, 24, "of 20 cases", R"(.{1,23})"},
        {"rows on the same screen", {"--batch", "-", "--format", "csv"}, "", true, 100, "3 cases",
         R"([0-3] cases?(, [\d.]+ a second)?, 0:\d\d elapsed)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        PtyRun run({row.arguments, row.columns, row.inputFile, row.outputOnTerminal, false});
        const bool fromPipe = row.inputFile.empty() && row.arguments[1] == "-";
        if (fromPipe)
            run.write(cases(3));
        else
            run.holdOutput(true);
        ASSERT_TRUE(run.waitForTerminal(row.shows)) << run.terminalText;
        if (fromPipe) {
            run.write(cases(3));
            run.closeInput();
        }
        const int status = run.wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

        for (const std::string& line : drawnLines(run.terminalText)) {
            EXPECT_TRUE(std::regex_match(line, std::regex(row.eachLine))) << line;
            EXPECT_LT(line.size(), row.columns) << line;
        }
        const std::string input = fromPipe ? cases(6) : row.inputFile.empty() ? "" : batchText;
        const std::string plain = stdoutWithoutProgress(qt(row.arguments), input);
        if (row.outputOnTerminal) {
            EXPECT_EQ(screenOf(run.terminalText), linesOf(plain));
        } else {
            EXPECT_EQ(screenOf(run.terminalText), std::vector<std::string>{}) << run.terminalText;
            EXPECT_EQ(run.outputText, plain);
        }
    }
}

// Ctrl+C, a kill, or stdout's reader going away: the line is erased and the
// tool ends as it does without the line: by the signal, or, where a broken
// pipe's signal is ignored, with its error line.
TEST(CliProgress, ARunEndedBySignalOrErrorLeavesNoLine)
{
    QTemporaryDir dir;
    const std::string file = batchFile(dir);
    const struct {
        int signal;
        bool pipeSignalIgnored;
        int exitStatus; // when it does not die by the signal
        std::vector<std::string> screen;
    } rows[] = {
        {SIGINT, false, 0, {}},
        {SIGTERM, false, 0, {}},
        {SIGPIPE, false, 0, {}},
        {SIGPIPE, true, 1, {"stepresponse-cli: cannot write the output: Broken pipe"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(strsignal(row.signal)) + (row.pipeSignalIgnored ? ", ignored" : ""));
        const bool brokenPipe = row.signal == SIGPIPE;
        PtyRun run({{"--batch", brokenPipe ? file : "-", "--jobs", "1"}, 100, "", false, row.pipeSignalIgnored});
        if (brokenPipe)
            run.holdOutput(true);
        else
            run.write(cases(2));
        ASSERT_TRUE(run.waitForTerminal(" cases")) << run.terminalText;
        if (brokenPipe)
            run.closeOutput();
        else
            run.signal(row.signal);
        const int status = run.wait();
        if (row.exitStatus == 0)
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == row.signal) << status;
        else
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == row.exitStatus) << status;
        EXPECT_EQ(screenOf(run.terminalText), row.screen) << run.terminalText;
    }
}

// A terminal that cannot redraw a line gets whole lines, as a file does
// with --progress, and keeps them: nothing is erased, no escape is sent.
TEST(CliProgress, OnADumbTerminalItWritesWholeLines)
{
    QTemporaryDir dir;
    const std::string file = batchFile(dir);
    for (const char* term : {"dumb", ""}) {
        SCOPED_TRACE(std::string("TERM=") + term);
        PtySetup setup{{"--batch", file, "--jobs", "1"}, 80, "", false, false};
        setup.term = term;
        PtyRun run(setup);
        run.holdOutput(true);
        ASSERT_TRUE(run.waitForTerminal("of 20 cases")) << run.terminalText;
        const int status = run.wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(run.terminalText.find('\x1b'), std::string::npos) << run.terminalText;
        const std::vector<std::string> screen = screenOf(run.terminalText);
        ASSERT_GE(screen.size(), 2u) << run.terminalText;
        for (const std::string& line : screen)
            EXPECT_TRUE(std::regex_match(
                line, std::regex(R"(stepresponse-cli: \d+ of 20 cases, \d+ %, [\d.]+ a second, 0:\d\d elapsed(, \d+:\d\d left)?)")))
                << line;
        EXPECT_TRUE(screen.back().starts_with("stepresponse-cli: 20 of 20 cases, 100 %")) << screen.back();
    }
}

// Off the terminal (a pipe, a file) nothing unless asked for; asked for,
// a whole line after the tool's name at most once a second and a last one.
TEST(CliProgress, OffTheTerminalOnlyWhenAskedAndAsWholeLines)
{
    QTemporaryDir dir;
    const struct {
        QStringList options;
        bool intoFile;
        bool shown;
    } rows[] = {
        {{}, false, false},
        {{}, true, false},
        {{"--progress", "--no-progress"}, true, false},
        {{"--progress"}, true, true},
        {{"--no-progress", "--progress"}, false, true},
    };
    const QStringList arguments{"--batch", "-", "--format", "csv", "--jobs", "1"};
    const std::string plain = stdoutWithoutProgress(arguments, cases(6));
    for (const auto& row : rows) {
        SCOPED_TRACE((row.options.join(' ') + (row.intoFile ? " into a file" : " into a pipe")).toStdString());
        QProcess process;
        const QString errorFile = dir.filePath("stderr.txt");
        if (row.intoFile)
            process.setStandardErrorFile(errorFile);
        process.start(STEPRESPONSE_CLI, arguments + row.options);
        // Long enough for a line in between: three cases, then a pause.
        process.write(QByteArray::fromStdString(cases(3)));
        process.waitForBytesWritten();
        QThread::msleep(1600);
        process.write(QByteArray::fromStdString(cases(3)));
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0);
        EXPECT_EQ(process.readAllStandardOutput().toStdString(), plain);
        QFile written(errorFile);
        const std::string errors =
            row.intoFile && written.open(QIODevice::ReadOnly) ? written.readAll().toStdString()
                                                              : process.readAllStandardError().toStdString();
        if (!row.shown) {
            EXPECT_EQ(errors, "");
            continue;
        }
        const std::vector<std::string> lines = linesOf(errors);
        EXPECT_EQ(errors.back(), '\n');
        ASSERT_GE(lines.size(), 2u) << errors;
        for (const std::string& line : lines)
            EXPECT_TRUE(std::regex_match(line, std::regex(R"(stepresponse-cli: [0-6] cases?(, [\d.]+ a second)?, 0:0\d elapsed)")))
                << line;
        EXPECT_TRUE(lines.back().starts_with("stepresponse-cli: 6 cases, ")) << lines.back();
    }
    // The last line of a file's batch has its total, however soon it ends.
    const CliRun counted = runCli({"--batch", QString::fromStdString(batchFile(dir)), "--progress"});
    EXPECT_TRUE(std::regex_match(counted.err.toStdString(),
                                 std::regex(R"((stepresponse-cli: .*\n)*stepresponse-cli: 20 of 20 cases, 100 %, [\d.]+ a second, 0:\d\d elapsed\n)")))
        << counted.err.toStdString();
}

TEST(ProgressText, FiguresAndTheLineThatFitsTheTerminal)
{
    const auto at = [](std::int64_t done, std::optional<std::int64_t> total, double seconds, bool over = false) {
        return ProgressFigures{done, total, std::chrono::duration<double>(seconds), over};
    };
    const struct {
        ProgressFigures figures;
        std::string text;
    } figures[] = {
        {at(1200, 40000, 2.4), "1200 of 40000 cases, 3 %, 500 a second, 0:02 elapsed, 1:18 left"},
        {at(0, 40000, 0.5), "0 of 40000 cases, 0 %, 0:00 elapsed"},
        {at(1200, std::nullopt, 2.4), "1200 cases, 500 a second, 0:02 elapsed"},
        {at(40000, 40000, 80, true), "40000 of 40000 cases, 100 %, 500 a second, 1:20 elapsed"},
        {at(10, 40, 5, true), "10 of 40 cases, 25 %, 2 a second, 0:05 elapsed"},
        {at(39999, 40000, 3599.9), "39999 of 40000 cases, 99 %, 11.1 a second, 59:59 elapsed, 0:00 left"},
        {at(2, 1000, 7201), "2 of 1000 cases, 0 %, 0.000278 a second, 2:00:01 elapsed, 998:08:19 left"},
        {at(995, 1000, 10), "995 of 1000 cases, 99 %, 100 a second, 0:10 elapsed, 0:00 left"},
        {at(994, 1000, 10), "994 of 1000 cases, 99 %, 99.4 a second, 0:10 elapsed, 0:00 left"},
        {at(3, 2, 1), "3 cases, 3 a second, 0:01 elapsed"}, // a total overtaken is none
        {at(0, 0, 1), "0 cases, 0:01 elapsed"},
        {at(1, std::nullopt, 1), "1 case, 1 a second, 0:01 elapsed"},
        {at(0, 1, 1), "0 of 1 case, 0 %, 0:01 elapsed"},
    };
    for (const auto& row : figures)
        EXPECT_EQ(progressFigures(row.figures), row.text);

    const ProgressFigures quarter = at(250, 1000, 2);
    const std::string figuresText = "250 of 1000 cases, 25 %, 125 a second, 0:02 elapsed, 0:06 left"; // 62
    const struct {
        int columns;
        std::string line;
    } lines[] = {
        {100, "[#####...............] " + figuresText},
        {86, "[#####...............] " + figuresText},
        {85, "[####...............] " + figuresText}, // the bar shrinks first
        {71, "[#....] " + figuresText},
        {70, figuresText}, // then goes
        {63, figuresText},
        {62, "250 of 1000 cases, 25 %, 125 a second, 0:06 left"}, // then the elapsed time
        {49, "250 of 1000 cases, 25 %, 125 a second, 0:06 left"},
        {48, "250 of 1000 cases, 125 a second, 0:06 left"},
        {43, "250 of 1000 cases, 125 a second, 0:06 left"},
        {42, "250 of 1000 cases, 0:06 left"},
        {29, "250 of 1000 cases, 0:06 left"},
        {28, "250 of 1000 cases"},
        {18, "250 of 1000 cases"},
        {17, "250 of 1000 case"},
        {10, "250 of 10"},
        {1, ""},
        {0, ""},
    };
    for (const auto& row : lines)
        EXPECT_EQ(progressBarLine(quarter, row.columns), row.line) << row.columns;

    // A long sweep on the common widths: the bar on 80 columns, the count
    // and the time left on 40.
    const ProgressFigures sweep = at(22500, 90000, 23);
    const std::string sweepText = "22500 of 90000 cases, 25 %, 978 a second, 0:23 elapsed, 1:09 left"; // 65
    EXPECT_EQ(progressBarLine(sweep, 120), "[#####...............] " + sweepText);
    EXPECT_EQ(progressBarLine(sweep, 80), "[##.........] " + sweepText);
    EXPECT_EQ(progressBarLine(sweep, 40), "22500 of 90000 cases, 1:09 left");
}

// The total is the number of cases the batch runs: its lines less the blank
// ones, a line too long to read counting as one.
TEST(CaseTotal, CountsTheCasesTheBatchRuns)
{
    QTemporaryDir dir;
    const std::string longBlank(LineReader::maxLineBytes + 1, ' ');
    const std::string inputs[] = {
        "",
        "\n \n\t\r\n",
        cases(3),
        "\n" + cases(2) + "  \n\r\n" + oneCase,
        cases(2) + R"({"T":"1"})",               // the last line without its line break
        cases(1) + longBlank + "\n" + oneCase,   // too long: a case with an input error
        cases(1) + longBlank.substr(1) + "\n",   // just short enough to be blank
        "not json\n[]\n",
    };
    const std::string path = dir.filePath("batch.jsonl").toStdString();
    for (const std::string& input : inputs) {
        std::ofstream(path, std::ios::trunc) << input;
        const CliRun run = runCli({"--batch", QString::fromStdString(path), "--format", "csv"});
        const std::int64_t rows = run.out.count('\n') - 1;
        BatchPlan plan;
        plan.file = path;
        EXPECT_EQ(CaseTotal(plan).count({}), rows) << input.substr(0, 80);
    }

    // Standard input counts from where it stands.
    std::ofstream(path, std::ios::trunc) << "\n" << cases(5);
    const int saved = ::dup(STDIN_FILENO);
    const int file = ::open(path.c_str(), O_RDONLY);
    ::dup2(file, STDIN_FILENO);
    ::lseek(STDIN_FILENO, off_t(1 + 2 * oneCase.size()), SEEK_SET);
    BatchPlan fromInput;
    fromInput.file = "-";
    EXPECT_EQ(CaseTotal(fromInput).count({}), 3);
    EXPECT_EQ(::lseek(STDIN_FILENO, 0, SEEK_CUR), off_t(1 + 2 * oneCase.size()));
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    ::dup2(pipeEnds[0], STDIN_FILENO);
    EXPECT_EQ(CaseTotal(fromInput).count({}), std::nullopt);
    ::dup2(saved, STDIN_FILENO);
    for (const int fd : {saved, file, pipeEnds[0], pipeEnds[1]})
        ::close(fd);

    // A sweep knows its total, and a count asked to stop gives none.
    BatchPlan sweep;
    const DecimalNumber one{false, "1", 0}, two{false, "2", 0};
    sweep.sweeps = {{Cell::a1, one, two, 300}, {Cell::a2, one, two, 7}};
    EXPECT_EQ(CaseTotal(sweep).count({}), 2100);
    BatchPlan plan;
    plan.file = path;
    std::stop_source stop;
    stop.request_stop();
    EXPECT_EQ(CaseTotal(plan).count(stop.get_token()), std::nullopt);
}
