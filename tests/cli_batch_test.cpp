// Many cases in one run of the command-line tool: --batch and --sweep.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "chart/sweep/sweep_picture.h"
#include "tests/cli_run.h"

namespace {

QList<QByteArray> outputLines(const CliRun& run)
{
    QList<QByteArray> lines = run.out.split('\n');
    EXPECT_TRUE(lines.takeLast().isEmpty()) << "the output ends in a line break";
    return lines;
}

QJsonObject objectOf(const QByteArray& line) { return QJsonDocument::fromJson(line).object(); }

// A batch line as the single run of the same case printed it: the same
// bytes once "line" is taken out.
QByteArray withoutLine(const QByteArray& line)
{
    return QByteArray(line).replace(QRegularExpression(R"("line":\d+,)").match(QString::fromUtf8(line)).captured(0).toUtf8(), "");
}

TEST(CliBatch, EachLineGivesTheSingleRunsObject)
{
    // The command line's cells are every line's base; a line's keys replace them.
    const QStringList base{"--separator", ",", "--b3", "1"};
    const struct {
        QByteArray line;
        QStringList options;
    } cases[] = {
        {R"({"a1":"3","a2":"3","a3":"1"})", {"--a1", "3", "--a2", "3", "--a3", "1"}},
        {R"({})", {}},
        {R"({"a0":"0"})", {"--a0", "0"}},                       // a fault after the first steps
        {R"({"a1":"-3","b2":"-1\n"})", {"--a1", "-3", "--b2", "-1\n"}}, // a conversion error
        {R"({"dt":"-1"})", {"--dt", "-1"}},
        {R"({"dt":"0,01","T":"2,5","b3":""})", {"--dt", "0,01", "--time", "2,5", "--b3", ""}},
    };
    QByteArray batch;
    for (const auto& c : cases)
        batch += c.line + "\n";
    // With --analysis each line carries its case's analysis, as the single run does.
    for (const QStringList& analysis : {QStringList{}, QStringList{"--analysis"}}) {
        const CliRun run = runCli(base + analysis + QStringList{"--batch", "-", "--jobs", "3"}, {}, {}, batch);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "stepresponse-cli: 3 of 6 cases reported an error, the first on line 3: "
                           "Invalid floating point operation.\n");
        const QList<QByteArray> lines = outputLines(run);
        ASSERT_EQ(lines.size(), std::size(cases));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const CliRun single = runCli(base + analysis + QStringList{"--format", "json"} + cases[i].options);
            EXPECT_EQ(objectOf(lines[i])["line"].toInteger(), i + 1);
            EXPECT_EQ(objectOf(lines[i]).contains("analysis"), !analysis.isEmpty());
            EXPECT_EQ(withoutLine(lines[i]) + "\n", single.out) << cases[i].line.toStdString();
        }
    }
}

// --no-series leaves exactly the series out of every JSON object, single
// runs and batch lines, failed ones and the analysis included.
TEST(CliBatch, NoSeriesLeavesOnlyTheSeriesOut)
{
    const QStringList base{"--separator", ",", "--b3", "1", "--analysis"};
    const QByteArray batch = R"({"a1":"3","a2":"3"})" "\n" R"({"a0":"0"})" "\n" R"({"a0":"x"})" "\n" "[]\n";
    const QList<QByteArray> whole = outputLines(runCli(base + QStringList{"--batch", "-"}, {}, {}, batch));
    const CliRun summary = runCli(base + QStringList{"--batch", "-", "--no-series"}, {}, {}, batch);
    EXPECT_EQ(summary.exitCode, 1);
    EXPECT_EQ(summary.err, "stepresponse-cli: 3 of 4 cases reported an error, the first on line 2: "
                           "Invalid floating point operation.\n");
    const QList<QByteArray> lines = outputLines(summary);
    ASSERT_EQ(lines.size(), 4);
    ASSERT_EQ(whole.size(), 4);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QJsonObject expected = objectOf(whole[i]);
        EXPECT_EQ(expected.contains("series"), i < 3);
        expected.remove("series");
        EXPECT_EQ(objectOf(lines[i]), expected) << lines[i].toStdString();
    }
    EXPECT_TRUE(objectOf(lines[0])["analysis"].isObject());

    QJsonObject single = runCli(base + QStringList{"--a1", "3", "--format", "json"}).json();
    single.remove("series");
    EXPECT_EQ(runCli(base + QStringList{"--a1", "3", "--format", "json", "--no-series"}).json(), single);

    // Only JSON has series to leave out.
    for (const QStringList& other : {QStringList{}, QStringList{"--format", "csv"}, QStringList{"--sweep", "a1=1:2:3"},
                                     QStringList{"--batch", "-", "--format", "csv"}}) {
        const CliRun run = runCli(QStringList{"--no-series"} + other);
        EXPECT_EQ(run.exitCode, 2) << other.join(' ').toStdString();
        EXPECT_EQ(run.err, "stepresponse-cli: --no-series needs --format json\n");
    }
}

TEST(CliBatch, OutputKeepsTheInputOrderWithSeveralJobs)
{
    // Long and short cases mixed, so that later lines finish first.
    QByteArray batch;
    for (int i = 0; i < 120; ++i)
        batch += (i % 3 == 0 ? R"({"T":"40"})" : QByteArray(R"({"T":")") + QByteArray::number(1 + i % 7) + R"("})") +
                 "\n";
    const CliRun one = runCli({"--batch", "-", "--jobs", "1", "--format", "csv"}, {}, {}, batch);
    // More jobs than cores run as many threads as cores, with the same output.
    for (const char* jobs : {"2", "4", "1024"}) {
        const CliRun run = runCli({"--batch", "-", "--jobs", jobs, "--format", "csv"}, {}, {}, batch);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, one.out) << jobs;
    }
    const QList<QByteArray> rows = outputLines(one);
    ASSERT_EQ(rows.size(), 121);
    for (int i = 0; i < 120; ++i) {
        const QList<QByteArray> fields = rows[i + 1].split(',');
        EXPECT_EQ(fields[0].toInt(), i + 1);
        EXPECT_EQ(fields[10], i % 3 == 0 ? "40" : QByteArray::number(1 + i % 7));
    }
}

TEST(CliBatch, EveryKindOfBadLineIsReportedAndTheBatchGoesOn)
{
    const QByteArray tooLong = R"({"a0":")" + QByteArray(1 << 20, '1') + R"("})";
    const struct {
        QByteArray line;
        const char* error; // null: the line is a case
    } lines[] = {
        {R"({"a0":"1"})", nullptr},
        {"", nullptr},          // skipped
        {" \t\r", nullptr},     // skipped
        {R"({"a0":"1"})" "\r", nullptr},
        {R"({"a0":"1")", "not JSON: the line ends before the object's closing \"}\" at offset 9"},
        {R"({"a0":"1"} x)", "not JSON: more after the closing \"}\" at offset 11"},
        {"{\"a0\":\"\xff\"}", "not JSON: bytes that are not UTF-8 at offset 7"},
        {"[]", "not a JSON object"},
        {R"("a0")", "not JSON: an object is due, starting with \"{\", at offset 1"},
        {R"({a0:"1"})", "not JSON: a key not in double quotes: write \"a0\" at offset 2"},
        {R"({"a0":"1" "a1":"2"})", "not JSON: a missing comma between members at offset 11"},
        // An unknown key names the known ones, and the cell it may mean.
        {R"({"x":"1"})", "unknown key \"x\"; the keys are a0, a1, a2, a3, b0, b1, b2, b3, dt, T and tf"},
        {R"({"A0":"1"})", "unknown key \"A0\", did you mean \"a0\"?; the keys are a0, a1, a2, a3, b0, b1, b2, b3, dt, T and tf"},
        {R"({"time":"1"})", "unknown key \"time\", did you mean \"T\"?; the keys are a0, a1, a2, a3, b0, b1, b2, b3, dt, T and tf"},
        {R"({"a0":1})", nullptr},
        {R"({"a0":null})", "the value of \"a0\" is not a string or a number"},
        {R"({"a0":true})", "the value of \"a0\" is not a string or a number"},
        {R"({"a0":["1"]})", "the value of \"a0\" is not a string or a number"},
        // The first mistake in the line's order; of a key given twice only
        // the last value counts.
        {R"({"x":"1","a0":null})", "unknown key \"x\"; the keys are a0, a1, a2, a3, b0, b1, b2, b3, dt, T and tf"},
        {R"({"a1":"1","a0":null,"a1":null})", "the value of \"a0\" is not a string or a number"},
        {R"({"a0":null,"a0":"1"})", nullptr},
        {R"({"a0":"1","a0":{}})", "the value of \"a0\" is not a string or a number"},
        {tooLong, "line longer than 1048576 bytes"},
        {R"({"T":"1"})", nullptr}, // the last line, without a line break
    };
    QByteArray batch;
    for (const auto& l : lines)
        batch += l.line + "\n";
    batch.chop(1);
    const CliRun run = runCli({"--batch", "-", "--jobs", "2"}, {}, {}, batch);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "stepresponse-cli: 17 of 22 cases reported an error, the first on line 5: not JSON: the line "
                       "ends before the object's closing \"}\" at offset 9\n");
    const QList<QByteArray> out = outputLines(run);
    qsizetype next = 0;
    for (qsizetype i = 0; i < qsizetype(std::size(lines)); ++i) {
        if (lines[i].line.trimmed().isEmpty())
            continue;
        ASSERT_LT(next, out.size());
        const QJsonObject o = objectOf(out[next++]);
        EXPECT_EQ(o["line"].toInteger(), i + 1);
        if (lines[i].error) {
            EXPECT_EQ(o, (QJsonObject{{"line", i + 1}, {"input_error", lines[i].error}})) << out[next - 1].toStdString();
        } else {
            EXPECT_TRUE(o["error"].isNull()) << out[next - 1].toStdString();
            EXPECT_EQ(o["cells"]["a0"].toString(), "1");
        }
    }
    EXPECT_EQ(next, out.size());
}

TEST(CliBatch, CsvSummaryQuotesTextsByTheRulesWithoutControlCharacters)
{
    // Control characters, a line break or a NUL among them, become U+FFFD:
    // every row stays one line of text. Both ranges' ends, and the
    // characters beside them, which stay.
    const QByteArray batch = R"({"a1":"3","a2":"3","b3":"1"})" "\n"
                             R"({"b3":"1","dt":"0,01"})" "\n"
                             R"({"a1":"x\"y,z"})" "\n"
                             R"({"b3":"\n"})" "\n"
                             R"({"a0":null})" "\n"
                             R"({"b1":"1\u0000\t\r\u001f ~\u007f\u0085\u009f\u00a0"})" "\n";
    const CliRun run = runCli({"--separator", ",", "--batch", "-", "--format", "csv"}, {}, {}, batch);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(run.out),
              "line,a0,a1,a2,a3,b0,b1,b2,b3,dt,T,error,plot_interval,ts,t_end,settled,stable\n"
              "1,1,3,3,1,0,0,0,1,5e-04,10,,19,6.295229,10.000319,true,true\n"
              "2,1,0,0,1,0,0,0,1,0.01,10,,1,9.990133,10.0001335,false,false\n"
              "3,1,\"x\"\"y,z\",\"\",\"1\",\"\",\"\",\"\",\"\",\"\",\"\",\"'x\"\"y,z' is not a valid floating point value.\",,,,,\n"
              "4,1,0,0,1,0,0,0,\"\uFFFD\",\"\",\"\",'\uFFFD' is not a valid floating point value.,,,,,false\n"
              "5,,,,,,,,,,,\"the value of \"\"a0\"\" is not a string or a number\",,,,,\n"
              "6,1,0,0,1,0,\"1\uFFFD\uFFFD\uFFFD\uFFFD ~\uFFFD\uFFFD\uFFFD\u00a0\",\"\",\"\",\"\",\"\","
              "'1\uFFFD\uFFFD\uFFFD\uFFFD ~\uFFFD\uFFFD\uFFFD\u00a0' is not a valid floating point value.,,,,,false\n");
}

// A cell is the number the calculation read, with a full stop whatever the
// locale, so that a spreadsheet, awk or pandas reads it as one; a cell it
// did not read stays the text typed, in quotes.
TEST(CliBatch, CsvCellsAreTheNumbersReadInEveryLocale)
{
    const QByteArray batch = R"({"a1":"2,5","a2":"3"})" "\n" R"({"a1":"1e-3","dt":"0.01"})" "\n";
    const struct {
        const char* locale;
        QStringList arguments;
        QByteArray input;
        QStringList rows; // without the header
    } runs[] = {
        {"LC_ALL=ru_RU.UTF-8", {"--b3", "1", "--a1", "3", "--a2", "3", "--sweep", "dt=0,1:0,3:3", "--time", "2"}, "",
         {"0.1,1,1,3,3,1,0,0,0,1,2,,1,1.9000003,2.0000002,false,true",
          "0.2,2,1,3,3,1,0,0,0,1,2,,1,1.8000002,2.0000002,false,true",
          "0.3,3,1,3,3,1,0,0,0,1,2,,1,1.8,2.1,false,true"}},
        {"LC_ALL=ru_RU.UTF-8", {"--b3", "1", "--batch", "-", "--format", "csv", "--time", "1"}, batch,
         {"1,1,2.5,3,1,0,0,0,1,5e-04,1,,1,0.9995187,1.0000187,false,true",
          "2,1,0.001,0,1,0,0,0,1,\"0.01\",\"1\",'0.01' is not a valid floating point value.,,,,,false"}},
        {"LC_ALL=C.UTF-8", {"--b3", "1", "--batch", "-", "--format", "csv", "--time", "1"}, batch,
         {"1,1,\"2,5\",\"3\",\"1\",\"\",\"\",\"\",\"1\",\"\",\"1\",\"'2,5' is not a valid floating point value.\",,,,,",
          "2,1,0.001,0,1,0,0,0,1,0.01,1,,1,0.99999934,1.0099994,false,false"}},
    };
    for (const auto& run : runs) {
        const CliRun csv = runCli(run.arguments, {run.locale}, {}, run.input);
        QList<QByteArray> rows = outputLines(csv);
        ASSERT_FALSE(rows.isEmpty()) << run.locale;
        rows.removeFirst();
        QStringList texts;
        for (const QByteArray& row : rows)
            texts << QString::fromUtf8(row);
        EXPECT_EQ(texts, run.rows) << run.locale << " " << run.arguments.join(' ').toStdString();
    }
}

// The summary names how many cases failed, and the first of them: its line
// (a sweep's case) and its message.
TEST(CliBatch, SummaryNamesTheFirstFailure)
{
    const struct {
        QStringList arguments;
        QByteArray input;
        const char* summary;
    } runs[] = {
        {{"--batch", "-"}, R"({"T":"1"})" "\n" R"({"time":"1"})" "\n" R"({"a0":"0"})" "\n",
         "2 of 3 cases reported an error, the first on line 2: unknown key \"time\", did you mean \"T\"?; the keys "
         "are a0, a1, a2, a3, b0, b1, b2, b3, dt, T and tf"},
        {{"--batch", "-", "--first-line", "41"}, "\n" R"x({tf: "1/(s+1)"})x" "\n",
         "1 of 1 cases reported an error, on line 42: not JSON: a key not in double quotes: write \"tf\" at offset 2"},
        {{"--batch", "-", "--separator", ","}, R"({"a1": 0,5})" "\n",
         "1 of 1 cases reported an error, on line 1: not JSON: a decimal comma: JSON writes 0.5, or the text \"0,5\", "
         "at offset 10"},
        {{"--sweep", "a0=-1:1:3", "--b3", "1"}, "",
         "1 of 3 cases reported an error, in case 2: Invalid floating point operation."},
    };
    for (const auto& run : runs) {
        const CliRun result = runCli(run.arguments, {}, {}, run.input);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err.toStdString(), std::string("stepresponse-cli: ") + run.summary + "\n");
    }
}

// A number means the text a person would type for it, with the separator:
// the shortest that reads back as the same double, all the digits of a
// whole number, an exponent as the cells read it.
TEST(CliBatch, NumbersAreTheirShortestTexts)
{
    const struct {
        const char* json;
        const char* comma;
        const char* point;
    } numbers[] = {
        {"3", "3", "3"},
        {"3.0", "3", "3"},
        {"0.5", "0,5", "0.5"},
        {"-2.5e-3", "-0,0025", "-0.0025"},
        {"0.1", "0,1", "0.1"},
        {"100", "100", "100"},
        {"12345678901234567", "12345678901234567", "12345678901234567"},
        {"12345678901234567890", "12345678901234567890", "12345678901234567890"},
        {"-9223372036854775809", "-9223372036854775809", "-9223372036854775809"},
        {"123456789012345678901234567890", "123456789012345678901234567890", "123456789012345678901234567890"},
        {"1e21", "1E21", "1E21"},
        {"1.5e-10", "1,5E-10", "1.5E-10"},
        {"1e300", "1E300", "1E300"},
        {"1e-300", "1E-300", "1E-300"},
    };
    for (const char separator : {',', '.'}) {
        QByteArray batch;
        for (const auto& n : numbers)
            batch += QByteArray(R"({"a1":)") + n.json + "}\n";
        const CliRun run = runCli({"--separator", QString(QChar(separator)), "--batch", "-"}, {}, {}, batch);
        const QList<QByteArray> lines = outputLines(run);
        ASSERT_EQ(lines.size(), std::size(numbers));
        for (std::size_t i = 0; i < std::size(numbers); ++i) {
            const QJsonObject o = objectOf(lines[qsizetype(i)]);
            EXPECT_EQ(o["cells"]["a1"].toString(), separator == ',' ? numbers[i].comma : numbers[i].point)
                << numbers[i].json;
        }
    }
    // Such a text is read as the person's would be: 0,5 is a half.
    const CliRun half = runCli({"--separator", ",", "--batch", "-", "--format", "csv"}, {}, {},
                               R"({"a1":3,"a2":3,"b3":1,"dt":0.01})" "\n" R"({"a1":"3","a2":"3","b3":"1","dt":"0,01"})" "\n");
    const QList<QByteArray> rows = outputLines(half);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1].mid(1), rows[2].mid(1));
    EXPECT_TRUE(rows[1].endsWith(",true")) << rows[1].toStdString();
}

TEST(CliBatch, SettledFollowsTheTitlesTest)
{
    // Settled when the output last left the band more than five steps
    // before the end; the title says the same.
    const QByteArray batch = R"({"a1":"3","a2":"3","b3":"1"})" "\n" R"({"a1":"3","a2":"3","b3":"1","T":"6,296"})" "\n";
    const CliRun csv = runCli({"--separator", ",", "--batch", "-", "--format", "csv"}, {}, {}, batch);
    const CliRun json = runCli({"--separator", ",", "--batch", "-"}, {}, {}, batch);
    const QList<QByteArray> rows = outputLines(csv), objects = outputLines(json);
    ASSERT_EQ(rows.size(), 3);
    ASSERT_EQ(objects.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const bool settled = rows[i + 1].endsWith(",true,true");
        EXPECT_TRUE(settled || rows[i + 1].endsWith(",false,true"));
        EXPECT_EQ(settled, !objectOf(objects[i])["title"][1].toString().contains("не закончился"));
    }
    EXPECT_TRUE(rows[1].endsWith(",true,true"));
    EXPECT_TRUE(rows[2].endsWith(",false,true"));
}

TEST(CliSweep, GeneratesTheGridWithTheSeparatorAndTheFirstSweepOutside)
{
    const CliRun one = runCli({"--separator", ",", "--b3", "1", "--sweep", "a3=0,2:1.2:3"});
    EXPECT_EQ(one.exitCode, 0) << one.err.toStdString();
    const QList<QByteArray> rows = outputLines(one);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_TRUE(rows[0].startsWith("a3,line,a0,a1,a2,b0,b1,b2,b3,dt,T,error,")) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].startsWith("0.2,1,1,0,0,0,0,0,1,5e-04,10,,")) << rows[1].toStdString();
    EXPECT_TRUE(rows[2].startsWith("0.7,2,")) << rows[2].toStdString();
    EXPECT_TRUE(rows[3].startsWith("1.2,3,")) << rows[3].toStdString();

    // Two sweeps: the first is the outer loop; a grid may descend, and its
    // values are the shortest texts of their single-precision values.
    const CliRun two = runCli({"--sweep", "b3=3:1:2", "--sweep", "dt=0.001:0.003:3", "--format", "json"});
    const QList<QByteArray> lines = outputLines(two);
    ASSERT_EQ(lines.size(), 6);
    const char* expected[][2] = {{"3", "0.001"}, {"3", "0.002"}, {"3", "0.003"},
                                 {"1", "0.001"}, {"1", "0.002"}, {"1", "0.003"}};
    for (int i = 0; i < 6; ++i) {
        const QJsonObject o = objectOf(lines[i]);
        EXPECT_EQ(o["line"].toInt(), i + 1);
        EXPECT_EQ(o["cells"]["b3"].toString(), expected[i][0]);
        EXPECT_EQ(o["cells"]["dt"].toString(), expected[i][1]);
    }
    const QList<QByteArray> thirds = outputLines(runCli({"--sweep", "a3=0:1:4", "--format", "json"}));
    ASSERT_EQ(thirds.size(), 4);
    const QJsonObject third = objectOf(thirds[1]), last = objectOf(thirds[3]);
    EXPECT_EQ(third["cells"]["a3"].toString(), "0.33333334");
    EXPECT_EQ(last["cells"]["a3"].toString(), "1");
    // An exponent as a person writes it into a cell.
    const QList<QByteArray> tiny = outputLines(runCli({"--sweep", "b3=1e-7:1e20:2", "--format", "json"}));
    ASSERT_EQ(tiny.size(), 2);
    EXPECT_EQ(objectOf(tiny[0])["cells"].toObject()["b3"].toString(), "1E-7");
    EXPECT_EQ(objectOf(tiny[1])["cells"].toObject()["b3"].toString(), "1E20");
    // The smallest subnormal float, 2^-149 = 1,4·10^-45, and less than half of it.
    for (const auto& [sweep, text] : {std::pair{"b3=0:1e-45:2", "1E-45"}, std::pair{"b3=0:7e-46:2", "0"}}) {
        const QList<QByteArray> bottom = outputLines(runCli({"--sweep", sweep, "--format", "json", "--no-series"}));
        ASSERT_EQ(bottom.size(), 2) << sweep;
        EXPECT_EQ(objectOf(bottom[1])["cells"].toObject()["b3"].toString(), text) << sweep;
    }
}

// A grid's values are what a person would type: exact from the typed
// decimals, rounded once, so that every value the decimal grid passes (0,
// 0,1, ...) comes out as typed, whatever the step is in binary. Texts
// computed independently, in exact fractions.
TEST(CliSweep, GridValuesAreTheTypedDecimalsTheyPass)
{
    const struct {
        const char* sweep;
        qsizetype count;
        std::vector<std::pair<int, const char*>> values; // by index from 0
    } grids[] = {
        {"a1=-0,3:0,1:69", 69,
         {{0, "-0,3"}, {1, "-0,29411766"}, {17, "-0,2"}, {33, "-0,105882354"}, {34, "-0,1"}, {50, "-0,005882353"},
          {51, "0"}, {52, "0,005882353"}, {68, "0,1"}}},
        {"a1=-0,3:1,1:71", 71, {{0, "-0,3"}, {1, "-0,28"}, {14, "-0,02"}, {15, "0"}, {16, "0,02"}, {70, "1,1"}}},
        {"a1=-1:9:41", 41, {{0, "-1"}, {3, "-0,25"}, {4, "0"}, {5, "0,25"}, {40, "9"}}},
        {"a1=0:1:7", 7,
         {{0, "0"}, {1, "0,16666667"}, {2, "0,33333334"}, {3, "0,5"}, {4, "0,6666667"}, {5, "0,8333333"}, {6, "1"}}},
        // Halfway between two floats: to the even one, down and up.
        {"a1=16777216:16777220:5", 5,
         {{0, "16777216"}, {1, "16777216"}, {2, "16777218"}, {3, "16777220"}, {4, "16777220"}}},
    };
    for (const auto& grid : grids) {
        const QList<QByteArray> lines = outputLines(
            runCli({"--separator", ",", "--time", "1", "--sweep", grid.sweep, "--format", "json", "--no-series"}));
        ASSERT_EQ(lines.size(), grid.count) << grid.sweep;
        for (const auto& [index, text] : grid.values)
            EXPECT_EQ(objectOf(lines[index])["cells"].toObject()["a1"].toString().toStdString(), text)
                << grid.sweep << " " << index;
        for (const QByteArray& line : lines)
            EXPECT_FALSE(objectOf(line)["cells"].toObject()["a1"].toString().contains('E')) << line.toStdString();
    }
}

TEST(CliBatch, ExitStatuses)
{
    QTemporaryDir dir;
    const struct {
        QStringList arguments;
        QByteArray input;
        int status;
    } cases[] = {
        {{"--batch", "-"}, R"({"a0":"1"})" "\n" R"({"T":"2"})" "\n", 0},
        {{"--batch", "-"}, "", 0},
        {{"--batch", "-"}, "\n\n", 0},
        {{"--batch", "-"}, R"({"a0":"1"})" "\n" R"({"dt":"x"})" "\n", 1},
        {{"--batch", "-"}, R"({"a0":"1"})" "\n" "{" "\n", 1},
        {{"--batch", dir.filePath("missing.jsonl")}, "", 1},
        {{"--batch", dir.path()}, "", 1},
        {{"--sweep", "a3=1:2:3"}, "", 0},
        {{"--sweep", "a0=-1:1:3", "--b3", "1"}, "", 1}, // a0 = 0 fails
        {{"--batch", "-", "--format", "text"}, "", 2},
        {{"--batch", "-", "--png", dir.filePath("b.png")}, "", 2},
        {{"--batch", "-", "--sweep", "a1=1:2:3"}, "", 2},
        {{"--batch", "-", "--jobs", "0"}, "", 2},
        {{"--jobs", "2"}, "", 2},
        {{"--first-line", "2"}, "", 2},
        {{"--batch", "-", "--first-line", "0"}, "", 2},
        {{"--sweep", "a1=1:2"}, "", 2},
        {{"--sweep", "a9=1:2:3"}, "", 2},
        {{"--sweep", "a1=1:2:1"}, "", 2},
        {{"--sweep", "a1=1:2:1000001"}, "", 2},
        {{"--sweep", "a1=x:2:3"}, "", 2},
        {{"--sweep", "a1=1e39:2:3"}, "", 2},
        {{"--sweep", "a1=1:2:3", "--sweep", "a1=1:2:3"}, "", 2},
        {{"--sweep", "a1=1:2:3", "--a1", "2"}, "", 2},
        {{"--sweep", "a1=1:2:3", "--sweep", "a2=1:2:3", "--sweep", "a3=1:2:3"}, "", 2},
        {{"--sweep", "a1=1:2:1001", "--sweep", "a2=1:2:1000", "--png", dir.filePath("s.png")}, "", 2},
        {{"--batch", "-", "--analysis"}, R"({"a3":"1","b3":"1"})" "\n", 0},
        {{"--batch", "-", "--analysis", "--format", "csv"}, "", 2},
        {{"--sweep", "a1=1:2:3", "--analysis"}, "", 2}, // a sweep prints csv unless told
    };
    for (const auto& c : cases) {
        const CliRun run = runCli(c.arguments, {}, {}, c.input);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, c.status) << what << ": " << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), c.status == 0 ? 0 : 1) << what << ": " << run.err.toStdString();
        if (c.status == 2) {
            EXPECT_TRUE(run.out.isEmpty()) << what;
        }
    }
    EXPECT_EQ(runCli({"--batch", dir.filePath("missing.jsonl")}).err,
              "stepresponse-cli: cannot read " + dir.filePath("missing.jsonl").toUtf8() + ": No such file or directory\n");
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(CliBatch, OutputThatCannotBeWrittenFails)
{
    QByteArray batch;
    for (int i = 0; i < 200; ++i)
        batch += "{}\n";
    const CliRun run = runCli({"--batch", "-"}, {}, "/dev/full", batch);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "stepresponse-cli: cannot write the output: No space left on device\n");
}

// The sweep's picture as painted in this process from the sweep's csv: the
// values of each swept cell in the order of their first appearance.
SweepPicture pictureFromCsv(const QByteArray& csv, int sweeps, char separator, std::vector<std::string> caption)
{
    SweepPicture picture;
    picture.separator = separator;
    picture.caption = std::move(caption);
    QList<QByteArray> rows = csv.trimmed().split('\n');
    const QList<QByteArray> header = rows.takeFirst().split(',');
    const auto column = [&](const char* name) { return header.indexOf(name); };
    for (int i = 0; i < sweeps; ++i)
        picture.axes.push_back({header[i].toStdString(), {}, header[i] == "dt" || header[i] == "T"});
    for (const QByteArray& row : rows) {
        // No swept text holds a comma here, and errors hold no comma either.
        const QList<QByteArray> f = row.split(',');
        for (int i = 0; i < sweeps; ++i) {
            const double value = f[i].toFloat();
            std::vector<double>& values = picture.axes[i].values;
            if (std::find(values.begin(), values.end(), value) == values.end())
                values.push_back(value);
        }
        SweepSample sample;
        const QByteArray settled = f[column("settled")], ts = f[column("ts")];
        sample.outcome = f[column("stable")] == "false" ? SweepOutcome::Unstable
                         : settled == "true"            ? SweepOutcome::Settled
                         : settled == "false"           ? SweepOutcome::NotSettled
                                                        : SweepOutcome::Failed;
        if (!ts.isEmpty())
            sample.settlingTime = ts.toFloat();
        picture.samples.push_back(sample);
    }
    return picture;
}

TEST(CliSweep, DrawsTheCurveAndTheHeatMapOfItsCases)
{
    // Settled, unsettled, failed and unstable cases in both pictures; the
    // caption names the cells left fixed, with their defaults.
    const struct {
        QStringList sweeps;
        QSize size;
        std::vector<std::string> caption;
    } pictures[] = {
        {{"--sweep", "a0=-9:9:37"}, {673, 425},
         {"a1=3", "a2=3", "a3=1", "b0=0", "b1=0", "b2=0", "b3=1", "dt=0.0005", "T=10"}},
        {{"--sweep", "a0=-2:8:11", "--sweep", "a1=1:5:13"}, {500, 300},
         {"a2=3", "a3=1", "b0=0", "b1=0", "b2=0", "b3=1", "dt=0.0005", "T=10"}},
    };
    qputenv("QT_QPA_PLATFORM", "offscreen"); // no display needed, as for the tool
    int argc = 1;
    char name[] = "cli_tests";
    char* argv[] = {name, nullptr};
    const QGuiApplication application(argc, argv);
    QTemporaryDir dir;
    for (const auto& p : pictures) {
        const QString file = dir.filePath("sweep.png");
        const int sweeps = int(p.sweeps.size() / 2);
        QStringList arguments{"--separator", ".", "--a2", "3", "--a3", "1", "--b3", "1", "--png", file};
        arguments += p.sweeps;
        if (sweeps == 2)
            arguments << "--size" << QStringLiteral("%1x%2").arg(p.size.width()).arg(p.size.height());
        else
            arguments << "--a1" << "3";
        const CliRun run = runCli(arguments);
        const std::string what = p.sweeps.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, 1) << what; // some cases fail
        const SweepPicture expected = pictureFromCsv(run.out, sweeps, '.', p.caption);
        ASSERT_EQ(expected.samples.size(), sweeps == 2 ? 11u * 13 : 37u) << what;
        for (const SweepOutcome outcome :
             {SweepOutcome::Settled, SweepOutcome::NotSettled, SweepOutcome::Failed, SweepOutcome::Unstable})
            EXPECT_TRUE(std::any_of(expected.samples.begin(), expected.samples.end(),
                                    [&](const SweepSample& s) { return s.outcome == outcome; }))
                << what;
        const QImage image(file);
        ASSERT_EQ(image.size(), p.size) << what;
        EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32),
                  sweepImage(expected, p.size).convertToFormat(QImage::Format_RGB32))
            << what;
    }
}

// A batch is line-oriented so that GNU parallel can split it over processes
// or machines; numbered with --first-line, the parts give the same bytes.
TEST(CliBatch, SplitByGnuParallelGivesTheSameOutput)
{
    const QString parallel = QStandardPaths::findExecutable("parallel");
    if (parallel.isEmpty())
        GTEST_SKIP() << "GNU parallel is not installed";
    QTemporaryDir dir;
    QFile file(dir.filePath("batch.jsonl"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (int i = 0; i < 100; ++i)
        file.write(i % 17 == 5 ? "{\"a0\":\"0\"}\n" : i % 23 == 7 ? "\n" : "{\"T\":\"" + QByteArray::number(1 + i % 5) + "\"}\n");
    file.close();
    const QString cli = STEPRESPONSE_CLI;
    for (const QString format : {"json", "csv"}) {
        const QString whole = QStringLiteral("%1 --batch %2 --format %3").arg(cli, file.fileName(), format);
        // Each part prints its own csv header: all but the first are dropped.
        // Without --regexp, parallel counts a blank line with the next one.
        const QString split = QStringLiteral("%1 --will-cite --pipe --regexp --recend '\\n' -N 7 --keep-order -j 3 "
                                             "'%2 --batch - --format %3 --first-line $(( ({#} - 1) * 7 + 1 ))' < %4"
                                             " | awk 'NR == 1 || !/^line,/'")
                                  .arg(parallel, cli, format, file.fileName());
        QProcess one, parts;
        one.start("sh", {"-c", whole});
        parts.start("sh", {"-c", split});
        ASSERT_TRUE(one.waitForFinished(60000));
        ASSERT_TRUE(parts.waitForFinished(60000));
        const QByteArray expected = one.readAllStandardOutput();
        EXPECT_EQ(expected.count('\n'), format == "json" ? 95 : 96);
        EXPECT_EQ(parts.readAllStandardOutput(), expected) << format.toStdString();
    }
}

} // namespace
