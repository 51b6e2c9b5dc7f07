// --tf and the batch key "tf": a transfer function as people write it sets
// the eight coefficient cells, as the cell options do.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <cmath>

#include "tests/cli_run.h"

namespace {

// Runs the command-line program through runCli with a transfer function given by --tf or by the
// batch key "tf", and checks its exit code, standard output and standard error against the
// coefficient cells it should set. Output lines are read as JSON objects, parsed by this helper,
// or as CSV rows. The expectations put the highest power of p in a0 and the constant term in a3,
// and b0 to b3 hold the numerator the same way. Exit code 2 marks a refused command line, and 1
// marks a batch with failing lines.
const QJsonObject objectOf(const QByteArray& line) { return QJsonDocument::fromJson(line).object(); }

// Drops the step dt and the end time T, so the comparison covers the eight coefficient cells only
// and does not depend on those two values.
QJsonObject coefficientCells(const QJsonObject& run)
{
    QJsonObject cells = run["cells"].toObject();
    cells.remove("dt");
    cells.remove("T");
    return cells;
}

TEST(CliTransferFunction, RunsAsTheExpandedCellsWould)
{
    const CliRun tf = runCli({"--separator", ",", "--tf", "1/(p+1)^3"});
    EXPECT_EQ(tf.exitCode, 0);
    // (p+1)^3 expands to p^3 + 3p^2 + 3p + 1 over 1, so the output must match a1 = a2 = 3 and b3 =
    // 1 given one by one, with the other cells left as the program otherwise sets them.
    EXPECT_EQ(tf.out, runCli({"--separator", ",", "--a1", "3", "--a2", "3", "--b3", "1"}).out);
    EXPECT_TRUE(tf.err.isEmpty());

    // The denominator written whole or, as textbooks do, everything after the slash.
    const QJsonObject expected{{"a0", "0,5"}, {"a1", "2"}, {"a2", "2,5"}, {"a3", "1"},
                               {"b0", "0"},   {"b1", "0"}, {"b2", "0"},   {"b3", "2"}};
    // 2 over (0,5p+1)(p^2+2p+1) gives 0,5p^3 + 2p^2 + 2,5p + 1, which is a0 0,5, a1 2, a2 2,5, a3
    // 1, with the numerator 2 in b3.
    for (const char* text : {"2/((0,5p+1)(p+1)^2)", "2/(0,5p+1)(p+1)^2"}) {
        const CliRun run = runCli({"--separator", ",", "--tf", text, "--format", "json", "--no-series"});
        EXPECT_EQ(coefficientCells(run.json()), expected) << text;
        // A third-order denominator needs no padding, so padding is null and the text comes back
        // as written.
        EXPECT_EQ(run.json()["tf"].toObject(), (QJsonObject{{"text", text}, {"padding", QJsonValue::Null}}));
    }
    // Either point in the text; the cells have the system's separator.
    for (const char* locale : {"LC_ALL=C.UTF-8", "LC_ALL=ru_RU.UTF-8"})
        for (const char* text : {"2/((0.5p+1)(p+1)^2)", "2/((0,5p+1)(p+1)^2)"})
            EXPECT_EQ(runCli({"--tf", text, "--format", "json"}, {locale}).json()["cells"]["a0"].toString(),
                      QString(locale).contains("ru") ? "0,5" : "0.5")
                << locale << " " << text;
}

// 1/(p+1) is padded with (p + 0,5)(p + 0,25); its exact response is 1 − e^−t.
TEST(CliTransferFunction, LowerOrderIsPaddedAndSaysWithWhat)
{
    const QStringList first{"--separator", ",", "--tf", "1/(p+1)"};
    const CliRun text = runCli(first);
    EXPECT_EQ(text.exitCode, 0);
    // Index 2 is the padding note, which follows the two lines that a third-order run also prints,
    // as checked at the end of this test.
    EXPECT_EQ(text.out.split('\n')[2].toStdString(),
              "Порядок дополнен до третьего: числитель и знаменатель умножены на (p + 0,5)(p + 0,25)");

    const CliRun json = runCli(first + QStringList{"--format", "json", "--no-series", "--analysis"});
    // (p+1)(p^2 + 0,75p + 0,125) = p^3 + 1,75p^2 + 0,875p + 0,125, and the numerator is the
    // padding polynomial itself.
    EXPECT_EQ(coefficientCells(json.json()), (QJsonObject{{"a0", "1"}, {"a1", "1,75"}, {"a2", "0,875"}, {"a3", "0,125"},
                                                          {"b0", "0"}, {"b1", "1"}, {"b2", "0,75"}, {"b3", "0,125"}}));
    EXPECT_EQ(json.json()["tf"]["padding"].toObject(), (QJsonObject{{"c", QJsonArray{0.5, 0.25}}}));
    const QJsonObject exact = json.json()["analysis"]["exact"].toObject();
    // For 1 − e^−t, the rise from 10% to 90% spans ln 10 − ln(10/9) = ln 9, and the response stays
    // within 5% once e^−t = 0,05, that is t = ln 20.
    EXPECT_NEAR(exact["rise_time"].toDouble(), std::log(9.0), 1e-6);
    EXPECT_NEAR(exact["settling_time"].toDouble(), std::log(20.0), 1e-6);

    // A third order needs none, and the text says nothing of it.
    EXPECT_EQ(runCli({"--separator", ",", "--tf", "1/(p+1)^3"}).out.count('\n'), 2);
}

TEST(CliTransferFunction, UsageErrorsNameThePositionOrTheClash)
{
    // Each case pairs the arguments with the exact message expected after the program-name prefix,
    // and positions count the characters of the text from 1.
    const struct {
        QStringList arguments;
        const char* message;
    } bad[] = {
        {{"--separator", ",", "--tf", "1/(p+1)/(p+2)"},
         R"x(--tf "1/(p+1)/(p+2)": at character 8, a second "/": write the denominator as one, 1/((p+1)(p+2)))x"},
        {{"--tf", "1/(s+1)*(s+2)"},
         R"x(--tf "1/(s+1)*(s+2)": at character 8, "*" after "/" reads two ways: everything after "/" is the denominator, written 1/((s+1)*(s+2)), or the fraction is multiplied by what follows "*", written (s+2)/(s+1))x"},
        {{"--tf", "p^2/(p+1)"},
         R"x(--tf "p^2/(p+1)": at character 1, the numerator's order 2 is above the denominator's order 1)x"},
        {{"--tf", "1/(p+1)", "--a1", "2"}, "--tf sets all eight coefficient cells: it cannot be combined with --a1"},
        {{"--b3", "1", "--tf", "1/(p+1)"}, "--tf sets all eight coefficient cells: it cannot be combined with --b3"},
        {{"--tf", "1/(p+1)", "--sweep", "a3=1:2:3"},
         "--tf sets all eight coefficient cells: it cannot be combined with --sweep a3, only with a sweep of dt or T"},
    };
    for (const auto& b : bad) {
        const CliRun run = runCli(b.arguments);
        EXPECT_EQ(run.exitCode, 2) << b.message;
        EXPECT_EQ(run.err, QByteArray("stepresponse-cli: ") + b.message + "\n");
        // A refused command line runs nothing, so standard output stays empty.
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST(CliTransferFunction, SweepsTheStepBesideIt)
{
    // T=4:8:2 yields two runs, the second at T = 8, and both keep the padded cells of 1/(p+1): a1
    // = 1,75 and two padding factors.
    const CliRun run = runCli({"--separator", ",", "--tf", "1/(p+1)", "--sweep", "T=4:8:2", "--format", "json",
                               "--no-series"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    for (const QByteArray& line : lines) {
        EXPECT_EQ(objectOf(line)["cells"]["a1"].toString(), "1,75");
        EXPECT_EQ(objectOf(line)["tf"]["padding"]["c"].toArray().size(), 2);
    }
    EXPECT_EQ(objectOf(lines[1])["cells"]["T"].toString(), "8");
}

TEST(CliTransferFunction, BatchKeyReplacesTheCoefficients)
{
    const QByteArray batch = R"x({"tf":"1/(p+1)^3"})x" "\n"
                             R"x({"a0":"1","a1":"3","a2":"3","a3":"1","b0":"0","b1":"0","b2":"0","b3":"1"})x" "\n"
                             R"x({"tf":"1/(p+1)","T":"5"})x" "\n"
                             R"x({"tf":"1/(p+1"})x" "\n"
                             R"x({"tf":"1/(p+1)^3","a1":"3"})x" "\n"
                             R"x({"b2":"1","tf":"1/(p+1)^3"})x" "\n"
                             R"x({"tf":2})x" "\n";
    // The base cells are replaced whatever they are.
    const CliRun run = runCli({"--separator", ",", "--a0", "7", "--b0", "1", "--batch", "-", "--format", "csv"}, {}, {},
                              batch);
    EXPECT_EQ(run.exitCode, 1);
    const QList<QByteArray> rows = run.out.trimmed().split('\n');
    ASSERT_EQ(rows.size(), 8);
    // The first column holds the batch line number, one digit and a comma here, and past it the tf
    // line and the expanded cells agree.
    EXPECT_EQ(rows[1].mid(2), rows[2].mid(2));
    // a0 is 1, not the base's 7.
    EXPECT_TRUE(rows[1].startsWith("1,1,3,3,1,0,0,0,1,")) << rows[1].toStdString();
    EXPECT_TRUE(rows[3].startsWith("3,1,1.75,0.875,0.125,0,1,0.75,0.125,5e-04,5,,")) << rows[3].toStdString();
    // The error text sits in a CSV-quoted field, so each inner quote appears doubled.
    EXPECT_TRUE(rows[4].contains(R"x("""tf"": at character 7, expected an operator or "")"" but found the end")x"))
        << rows[4].toStdString();
    EXPECT_TRUE(rows[5].contains(R"x("""tf"" writes all eight coefficient cells: the line cannot also give ""a1""")x"))
        << rows[5].toStdString();
    EXPECT_TRUE(rows[6].contains(R"x("""tf"" writes all eight coefficient cells: the line cannot also give ""b2""")x"))
        << rows[6].toStdString();
    // The number 2 comes out as the constant 2 padded by (p+0,5)(p+0,25)(p+0,125) = p^3 + 0,875p^2
    // + 0,21875p + 0,015625, with the numerator twice that.
    EXPECT_TRUE(rows[7].startsWith("7,1,0.875,0.21875,0.015625,2,1.75,0.4375,0.03125,")) << rows[7].toStdString();
    // The summary counts the failing lines and quotes only the first one.
    EXPECT_EQ(run.err, "stepresponse-cli: 3 of 7 cases reported an error, the first on line 4: \"tf\": at character "
                       "7, expected an operator or \")\" but found the end\n");
}

// Over a base written by --tf a line may set the step and the end time, but
// a coefficient cell is the clash the command line refuses, for that line.
TEST(CliTransferFunction, LineCannotSetACoefficientOverTheBasesTransferFunction)
{
    const QByteArray batch = R"x({"T":"5","dt":"0,001"})x" "\n" R"x({"a3":"2"})x" "\n" R"x({"tf":"2/(p+1)"})x" "\n";
    const CliRun run = runCli({"--separator", ",", "--tf", "1/(p+1)", "--batch", "-", "--no-series"}, {}, {}, batch);
    EXPECT_EQ(run.exitCode, 1);
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(objectOf(lines[0])["tf"]["text"].toString(), "1/(p+1)");
    EXPECT_EQ(objectOf(lines[0])["cells"]["dt"].toString(), "0,001");
    // Over a base from --tf the message names the option, where a line's own "tf" key names the
    // key.
    EXPECT_EQ(objectOf(lines[1])["input_error"].toString(),
              "--tf sets all eight coefficient cells: the line cannot also give \"a3\"");
    EXPECT_EQ(objectOf(lines[2])["tf"]["text"].toString(), "2/(p+1)");
}

} // namespace
