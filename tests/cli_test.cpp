// The command-line tool run as a process: its options, outputs and exit codes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <sys/resource.h>

#include <QJsonArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "tests/chart/image_probes.h"
#include "tests/cli_run.h"

namespace {

TEST(Cli, DefaultCalculationAsJson)
{
    const CliRun run = runCli({"--separator", ",", "--format", "json"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject o = run.json();
    const QJsonObject cells = o["cells"].toObject();
    const QStringList expected{"1", "0", "0", "1", "0", "0", "0", "0", "0,0005", "10"};
    const QStringList names{"a0", "a1", "a2", "a3", "b0", "b1", "b2", "b3", "dt", "T"};
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(cells[names[i]].toString(), expected[i]) << names[i].toStdString();
    EXPECT_TRUE(o["error"].isNull());
    EXPECT_EQ(o["plot_interval"].toInt(), 19);
    EXPECT_EQ(o["t_end"].toDouble(), 10.00031852722168);
    EXPECT_EQ(o["ts"].toDouble(), 0.0);
    EXPECT_EQ(o["label"].toString(), "Время п/п: 0,0000 сек");
    EXPECT_EQ(o["title"].toArray(), (QJsonArray{"Переходная характеристика:",
                                                "a0=1,0000 a1=0,0000 a2=0,0000 a3=1,0000 Время п/п=0,0000"}));
    const QJsonArray series = o["series"].toArray();
    ASSERT_EQ(series.size(), 4);
    EXPECT_EQ(series[0].toArray().size(), 1052);
    EXPECT_EQ(series[0][0].toArray(), (QJsonArray{0.007000000681728125, 0, "#008000"}));
    EXPECT_EQ(series[1].toArray(), (QJsonArray{QJsonArray{0, 0, "#ff0000"}, QJsonArray{10, 0, "#ff0000"}}));
    EXPECT_EQ(series[3][1].toArray()[2].toString(), "#0000ff");
}

TEST(Cli, FaultKeepsTheJsonAndReportsOnStderr)
{
    const CliRun run = runCli({"--separator", ",", "--format", "json", "--a0", "0", "--b3", "1"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "stepresponse-cli: Invalid floating point operation.\n");
    const QJsonObject o = run.json();
    EXPECT_EQ(o["error"].toString(), "Invalid floating point operation.");
    EXPECT_EQ(o["plot_interval"].toInt(), 19);
    EXPECT_EQ(o["upper"].toDouble(), 1.0499999523162842);
    EXPECT_TRUE(o["ts"].isNull());
    EXPECT_TRUE(o["t_end"].isNull());
    EXPECT_EQ(o["label"].toString(), "Время п/п:");
    EXPECT_EQ(o["title"].toArray(), (QJsonArray{"Переходная характеристика:", ""}));
}

TEST(Cli, ConversionErrorQuotesTheCellAsItStands)
{
    // A value may begin with "-" and hold line breaks: it is the cell's text.
    const CliRun run = runCli({"--separator", ",", "--format", "json", "--a1", "-3", "--b2", "-1\n"});
    EXPECT_EQ(run.exitCode, 1);
    const QJsonObject o = run.json();
    EXPECT_EQ(o["error"].toString(), "'-1\n' is not a valid floating point value.");
    EXPECT_EQ(o["cells"]["a1"].toString(), "-3");
    EXPECT_EQ(o["cells"]["b3"].toString(), "");  // not reached
    EXPECT_TRUE(o["plot_interval"].isNull());
    EXPECT_TRUE(o["upper"].isNull());
    // Every line on stderr is marked as the tool's.
    EXPECT_EQ(run.err, "stepresponse-cli: --b2: '-1\nstepresponse-cli: ' is not a valid floating point value.\n");
}

// What stderr adds for a newcomer: the option of a cell that could not be
// read and how it would be, why a3 = 0 stops the run, and that a numerator
// of 0 gives nothing to see. The outputs and the exit status stay.
TEST(Cli, SingleRunSaysWhatANewcomerNeeds)
{
    const char* const c = "LC_ALL=C.UTF-8";
    const char* const ru = "LC_ALL=ru_RU.UTF-8";
    const std::string notANumber = " is not a valid floating point value.\n";
    const std::string poleAtZero = "a3 = 0 is a pole at 0: the response has no final value b3/a3 to settle at\n";
    const std::string zeroNumerator =
        "the numerator b0 … b3 is 0, so the response is 0 throughout: give one, such as --b3 1 or --tf \"1/(p+1)^3\"\n";
    const struct {
        const char* locale;
        QStringList arguments;
        int status;
        std::vector<std::string> lines; // each after the tool's name
    } rows[] = {
        {ru, {"--b3", "1", "--dt", "0.01"}, 1,
         {"--dt: '0.01'" + notANumber, "the decimal separator is \",\": '0.01' is a number with --separator .\n"}},
        {c, {"--b3", "1", "--dt", "0,01"}, 1,
         {"--dt: '0,01'" + notANumber, "the decimal separator is \".\": '0,01' is a number with --separator ,\n"}},
        {c, {"--separator", ";", "--time", "1,5"}, 1,
         {"--time: '1,5'" + notANumber, "the decimal separator is \";\": '1,5' is a number with --separator ,\n"}},
        // The first cell that fails; one that no separator reads gets no advice.
        {ru, {"--a1", "0,5", "--a2", "x", "--b3", "1"}, 1, {"--a2: 'x'" + notANumber}},
        {c, {"--a1", "0,5", "--a2", "x", "--b3", "1"}, 1,
         {"--a1: '0,5'" + notANumber, "the decimal separator is \".\": '0,5' is a number with --separator ,\n"}},
        {c, {"--a1", "1e40"}, 1, {"--a1: Floating point overflow.\n"}},
        {ru, {"--a1", "1.5e40"}, 1, {"--a1: '1.5e40'" + notANumber}},
        // A pole at 0, from a transfer function or typed; not where the
        // step stopped the run before the band.
        {c, {"--tf", "1/(s*(s+1))"}, 1, {"Floating point division by zero.\n", poleAtZero}},
        {c, {"--tf", "(s+1)/s"}, 1, {"Floating point division by zero.\n", poleAtZero}},
        {ru, {"--a3", "0", "--b3", "0"}, 1, {"Invalid floating point operation.\n", poleAtZero}},
        {c, {"--a3", "0", "--b3", "1", "--dt", "0"}, 1, {"Floating point division by zero.\n"}},
        {c, {"--a0", "0", "--b3", "1"}, 1, {"Invalid floating point operation.\n"}},
        // A numerator of 0 everywhere, after a run.
        {c, {}, 0, {zeroNumerator}},
        {ru, {"--format", "json"}, 0, {zeroNumerator}},
        {c, {"--tf", "0/(p+1)^3"}, 0, {zeroNumerator}},
        {c, {"--b0", "-0", "--b2", "0e5"}, 0, {zeroNumerator}},
        {c, {"--b2", "0.001"}, 0, {}},
        {c, {"--dt", "-1"}, 1, {"Шаг интегрирования должен быть положительным.\n"}},
        // Many cases tell theirs in the output.
        {c, {"--sweep", "a1=1:2:2"}, 0, {}},
    };
    for (const auto& row : rows) {
        const std::string what = std::string(row.locale) + " " + row.arguments.join(' ').toStdString();
        const CliRun run = runCli(row.arguments, {row.locale});
        EXPECT_EQ(run.exitCode, row.status) << what;
        std::string expected;
        for (const std::string& line : row.lines)
            expected += "stepresponse-cli: " + line;
        EXPECT_EQ(run.err.toStdString(), expected) << what;
    }
}

TEST(Cli, AfterAnErrorOnlyJsonPrintsTheRun)
{
    const struct {
        const char* format;
        bool prints;
    } formats[] = {{"text", false}, {"csv", false}, {"json", true}};
    const QStringList errors[] = {{"--a0", "0", "--b3", "1"}, {"--dt", "-1"}, {"--dt", "x"}};
    for (const auto& f : formats)
        for (const QStringList& error : errors) {
            const CliRun run = runCli(error + QStringList{"--separator", ",", "--format", f.format});
            const std::string what = std::string(f.format) + " " + error.join(' ').toStdString();
            EXPECT_EQ(run.exitCode, 1) << what;
            EXPECT_EQ(run.err.count('\n'), 1) << what;
            EXPECT_EQ(!run.out.isEmpty(), f.prints) << what << ": " << run.out.toStdString();
        }
}

TEST(Cli, TextAndCsvOutputs)
{
    const QStringList lag{"--separator", ",", "--a0", "1", "--a1", "3", "--a2", "3", "--a3", "1", "--b3", "1"};
    const CliRun text = runCli(lag);
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(text.out),
              "Время п/п: 6,2952 сек\na0=1,0000 a1=3,0000 a2=3,0000 a3=1,0000 Время п/п=6,2952\n");

    const CliRun csv = runCli(lag + QStringList{"--format", "csv"});
    const CliRun json = runCli(lag + QStringList{"--format", "json"});
    const QList<QByteArray> lines = csv.out.trimmed().split('\n');
    const QJsonArray response = json.json()["series"][0].toArray();
    ASSERT_EQ(lines.size(), response.size() + 1);
    EXPECT_EQ(lines[0], "t,y");
    // The texts read back as the same single-precision values the JSON
    // gives widened.
    for (int i = 0; i < response.size(); ++i) {
        const QList<QByteArray> fields = lines[i + 1].split(',');
        ASSERT_EQ(fields.size(), 2);
        EXPECT_EQ(fields[0].toFloat(), float(response[i][0].toDouble())) << fields[0].toStdString();
        EXPECT_EQ(fields[1].toFloat(), float(response[i][1].toDouble())) << fields[1].toStdString();
    }
    // ... and are the shortest that do: not 0.016499999910593033.
    EXPECT_EQ(lines[1], "0.0070000007,4.5312696e-08");
    EXPECT_EQ(lines[2], "0.0165,6.7437185e-07");
}

TEST(Cli, SeparatorDefaultsToTheSystems)
{
    const CliRun comma = runCli({"--format", "json"}, {"LC_ALL=ru_RU.UTF-8"});
    EXPECT_EQ(comma.json()["cells"]["dt"].toString(), "0,0005");
    const CliRun stop = runCli({"--format", "json", "--time", "2.5"}, {"LC_ALL=C.UTF-8"});
    EXPECT_EQ(stop.exitCode, 0);
    EXPECT_EQ(stop.json()["cells"]["dt"].toString(), "0.0005");
    EXPECT_EQ(stop.json()["series"][1][1][0].toDouble(), 2.5);
    EXPECT_EQ(stop.json()["label"].toString(), "Время п/п: 0.0000 сек");
}

TEST(Cli, UsageErrorsExitWithTwoAndOneLine)
{
    QTemporaryDir dir; // for a picture that must not be written
    const auto in = [&](const char* name) { return dir.filePath(name); };
    QList<QStringList> bad = {
        {"--format", "xml"},
        {"--unknown"},
        {"--a0"},
        {"stray"},
        {"--plot", in("chart.png"), "--size", "0x10"},
        {"--plot", in("chart.png"), "--size", "10000x10"}, // 1 to 9999 each way
        {"--plot", in("chart.png"), "--size", "10x10000"},
        {"--size", "320x200"}, // no picture to size
        {"--plot", in("chart.gif")}, // Qt reads GIF but cannot write it
        {"--plot", in("chart")},
        {"--plot", ""},
        {"--characteristics"}, // no picture to mark
        {"--characteristics", "--sweep", "a3=1:2:3", "--plot", in("sweep.png")},
        {"--characteristics", "--batch", "-", "--plot", in("batch.png")},
        {"--plot-responses", in("one.png")}, // one case has no others to draw beside it
        {"--sweep", "a1=1:2:3", "--sweep", "a2=1:2:3", "--plot-responses", in("two.png")},
        {"--sweep", "a1=1:2:10001", "--plot-responses", in("many.png")},
        {"--sweep", "a1=1:2:3", "--plot-responses", in("sweep.ico")},
        {"--sweep", "a1=1:2:3", "--plot-responses", in("same.png"), "--plot", in("./same.png")},
    };
    // Icons hold at most 256 × 256 pixels; one bit or grey loses the colours.
    for (const char* refused : {"chart.ico", "chart.cur", "chart.xbm", "chart.pbm", "chart.pgm", "chart.PGM"})
        bad.append({"--png", in(refused)});
    // Every character a number can hold, so that "1e5" never reads as 1,5.
    for (const char* separator : {",,", "", "0", "5", "9", "+", "-", "e", "E", " ", "ж"})
        bad.append({"--separator", QString::fromUtf8(separator)});
    for (const QStringList& arguments : bad) {
        const CliRun run = runCli(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith("stepresponse-cli: ")) << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// An option that cannot be read is told in the tool's words, with the
// option a mistyped one most likely meant and where to look.
TEST(Cli, OptionErrorsSayWhatToDo)
{
    const struct {
        QStringList arguments;
        const char* message;
    } rows[] = {
        {{"--form", "csv"}, "unknown option --form, did you mean --format?"}, // the one it begins
        {{"--formt", "csv"}, "unknown option --formt, did you mean --format?"},
        {{"--analysys"}, "unknown option --analysys, did you mean --analysis?"},
        {{"--seperator", ","}, "unknown option --seperator, did you mean --separator?"},
        {{"--Time", "5"}, "unknown option --Time, did you mean --time?"},
        {{"--no-serie"}, "unknown option --no-serie, did you mean --no-series?"},
        {{"--a4", "1"}, "unknown option --a4"},  // a0 … a3 alike
        {{"--f"}, "unknown option --f"},         // --format and --first-line
        {{"--help-all"}, "unknown option --help-all"},
        {{"--foo", "--bar", "-x"}, "unknown options --foo, --bar and -x"},
        {{"-hx"}, "unknown option -x"},
        {{"--a0"}, "--a0 needs a value, its TEXT"},
        {{"--plot"}, "--plot needs a value, its FILE"},
        {{"--analysis=1"}, "--analysis takes no value"},
        {{"--a0", "1", "stray"}, "unexpected argument: stray"},
        {{"--", "--a0"}, "unexpected argument: --a0"},
    };
    for (const auto& row : rows) {
        const CliRun run = runCli(row.arguments);
        EXPECT_EQ(run.exitCode, 2) << row.message;
        EXPECT_EQ(run.err, QByteArray("stepresponse-cli: ") + row.message + "; try 'stepresponse-cli --help'\n");
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST(Cli, HelpListsEveryOptionOnOneLineAndTheExitStatuses)
{
    const CliRun help = runCli({"--help", "--a0", "1"});
    ASSERT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();
    EXPECT_EQ(runCli({"-h"}).out, help.out);
    const QStringList lines = QString::fromUtf8(help.out).split('\n');
    // Within a terminal of 80 columns, its cursor included; the manual page last.
    for (const QString& line : lines)
        EXPECT_LE(line.size(), 79) << line.toStdString();
    EXPECT_EQ(lines.mid(lines.size() - 3), (QStringList{"", "All of it in detail: man stepresponse-cli", ""}));
    EXPECT_TRUE(lines[0].startsWith("Usage: ") && lines[0].contains("stepresponse-cli")) << lines[0].toStdString();
    // Every line of the option list names options: no description is wrapped.
    const qsizetype first = lines.indexOf("Options:") + 1;
    ASSERT_GT(first, 0);
    QStringList named;
    for (qsizetype i = first; !lines[i].isEmpty(); ++i) {
        EXPECT_TRUE(lines[i].startsWith("  -")) << lines[i].toStdString();
        EXPECT_LE(lines[i].size(), 79) << lines[i].toStdString();
        named << lines[i].section(' ', 2, 2).remove(',');
    }
    EXPECT_EQ(named, (QStringList{"-h", "-v", "--a0", "--a1", "--a2", "--a3", "--b0", "--b1", "--b2",
                                  "--b3", "--dt", "--time", "--tf", "--separator", "--format", "--plot",
                                  "--plot-responses", "--size",
                                  "--batch", "--sweep", "--jobs", "--first-line", "--progress", "--no-progress",
                                  "--no-series", "--analysis", "--characteristics", "--band"}));

    const qsizetype status = lines.indexOf("Exit status:");
    ASSERT_GE(status, 0);
    EXPECT_TRUE(lines[status + 1].startsWith("  0  success"));
    EXPECT_TRUE(lines[status + 2].startsWith("  1  calculation error"));
    EXPECT_TRUE(lines[status + 3].startsWith("  2  usage error"));
}

TEST(Cli, VersionIsTheProjects)
{
    for (const char* option : {"--version", "-v"}) {
        const CliRun run = runCli({option});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, "stepresponse-cli " STEPRESPONSE_VERSION "\n");
        EXPECT_TRUE(run.err.isEmpty());
    }
}

TEST(Cli, WritesTheChartAsAPicture)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("chart.png");
    const CliRun run = runCli({"--separator", ",", "--a0", "1", "--a1", "3", "--a2", "3", "--a3", "1", "--b3", "1",
                               "--png", file});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage image(file);
    ASSERT_EQ(image.size(), QSize(673, 425));
    EXPECT_EQ(image.pixelColor(image.width() / 2, 2), QColor(Qt::white));
    int green = 0, red = 0, blue = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            green += c == QColor(0, 0x80, 0);
            red += c == QColor(0xFF, 0, 0);
            blue += c == QColor(0, 0, 0xFF);
        }
    EXPECT_GT(green, 300);
    EXPECT_GT(red, 300);
    EXPECT_GT(blue, 100);

    const CliRun small = runCli({"--png", file, "--size", "320x200"});
    EXPECT_EQ(small.exitCode, 0);
    EXPECT_EQ(QImage(file).size(), QSize(320, 200));
    for (const QSize size : {QSize(9999, 2), QSize(2, 9999)}) {
        const CliRun largest = runCli({"--png", file, "--size", QString("%1x%2").arg(size.width()).arg(size.height())});
        EXPECT_EQ(largest.exitCode, 0) << largest.err.toStdString();
        EXPECT_EQ(QImage(file).size(), size);
    }
}

TEST(Cli, PictureFormatFollowsTheSuffix)
{
    QTemporaryDir dir;
    const QStringList lag{"--separator", ",", "--a0", "1", "--a1", "3", "--a2", "3", "--a3", "1", "--b3", "1"};
    // --png is the first name of --plot.
    ASSERT_EQ(runCli(lag + QStringList{"--plot", dir.filePath("chart.png")}).exitCode, 0);
    const QImage png = QImage(dir.filePath("chart.png")).convertToFormat(QImage::Format_RGB32);
    const struct {
        const char* name;
        QByteArray format;
        bool lossless;
    } pictures[] = {
        {"chart.bmp", "bmp", true},
        {"chart.jpg", "jpeg", false},
        {"CHART.JPG", "jpeg", false},
        {"chart.ppm", "ppm", true},
    };
    for (const auto& picture : pictures) {
        const QString file = dir.filePath(picture.name);
        const CliRun run = runCli(lag + QStringList{"--png", file});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        QImageReader reader(file);
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), picture.format) << picture.name;
        const QImage image = reader.read().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(image.size(), png.size()) << picture.name;
        if (picture.lossless) {
            EXPECT_EQ(image, png) << picture.name;
        }
    }
}

TEST(Cli, PictureThatCannotBeWrittenGivesOneLineWithTheReason)
{
    // Large pictures too: their writers write as they encode, and libpng
    // used to report a failed write itself, on a line of its own.
    QTemporaryDir dir;
    for (const QString suffix : {"png", "jpg", "bmp", "ppm", "svg", "pdf"}) {
        const QString folder = dir.filePath("folder." + suffix), full = dir.filePath("full." + suffix);
        QDir().mkdir(folder);
        QFile::link("/dev/full", full);
        const struct {
            QString file;
            QString reason;
            const char* size;
        } cases[] = {
            {dir.filePath("missing/chart." + suffix), "No such file or directory", "673x425"},
            {"/dev/full/chart." + suffix, "Not a directory", "673x425"},
            {folder, "Is a directory", "673x425"},
            {full, "No space left on device", "673x425"},
            {full, "No space left on device", "2000x2000"},
        };
        for (const auto& c : cases) {
            const CliRun run = runCli({"--b3", "1", "--plot", c.file, "--size", c.size});
            EXPECT_EQ(run.exitCode, 1) << c.file.toStdString();
            EXPECT_EQ(QString::fromUtf8(run.err), "stepresponse-cli: cannot write " + c.file + ": " + c.reason + "\n")
                << c.size;
            EXPECT_FALSE(run.out.isEmpty()); // the results stand
        }
    }
}

// A full disk while rewriting a picture: the file-size limit fails the
// writes the same way, without privileges.
TEST(Cli, FailedPictureWriteLeavesTheOldPictureAsItWas)
{
    QTemporaryDir dir;
    const QString old = dir.filePath("old.png");
    ASSERT_EQ(runCli({"--plot", old}).exitCode, 0);
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    QProcess tool;
    tool.setChildProcessModifier([] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{32768, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    tool.start(STEPRESPONSE_CLI, {"--b3", "1", "--size", "3000x2000", "--plot", old});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(tool.readAllStandardError()),
              "stepresponse-cli: cannot write " + old + ": File too large\n");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"old.png"});
}

TEST(Cli, OutputThatCannotBeWrittenFails)
{
    const CliRun run = runCli({"--b3", "1"}, {}, "/dev/full");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "stepresponse-cli: cannot write the output: No space left on device\n");
}

TEST(Cli, PictureRunPrintsNoQtWarnings)
{
    // Without a runtime folder Qt warns unless the tool brings its own,
    // which it must also take away again.
    QTemporaryDir dir, temp;
    const CliRun run = runCli({"--b3", "1", "--png", dir.filePath("chart.png")},
                              {"XDG_RUNTIME_DIR", "TMPDIR=" + temp.path()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(QDir(temp.path()).isEmpty());
}

// Qt has its say about a runtime folder others may read; the picture
// library keeps it, and whatever else Qt says, from the tool's stderr.
TEST(Cli, QtsOwnMessagesNeverReachStderr)
{
    QTemporaryDir dir, shared;
    ASSERT_TRUE(QFile::setPermissions(shared.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                          QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                          QFileDevice::ExeOther));
    const QStringList environment{"XDG_RUNTIME_DIR=" + shared.path()};
    const QStringList sweep{"--separator", ",", "--a1", "3", "--b3", "1", "--sweep", "a2=1:4:4", "--sweep", "a3=1:2:3"};
    for (const QStringList& arguments : {QStringList{"--b3", "1", "--plot", dir.filePath("chart.png")},
                                         QStringList{"--b3", "1", "--plot", dir.filePath("chart.pdf")},
                                         sweep + QStringList{"--plot", dir.filePath("map.svg")}}) {
        const CliRun run = runCli(arguments, environment);
        EXPECT_EQ(run.exitCode, 0) << arguments.join(' ').toStdString();
        EXPECT_EQ(run.err, "") << arguments.join(' ').toStdString();
    }
}

TEST(Cli, CellTextsNeverReachQtsOwnOptions)
{
    // "-platform" is a cell text here; given to Qt, it would name a platform.
    QTemporaryDir dir;
    const QString file = dir.filePath("chart.png");
    const CliRun run = runCli({"--a0", "-platform", "--a1", "xcb", "--png", file});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "stepresponse-cli: --a0: '-platform' is not a valid floating point value.\n");
    EXPECT_FALSE(QImage(file).isNull());
}

// A negative step used to run for ever; it now ends before the first step.
TEST(Cli, NegativeStepEndsAtOnce)
{
    const CliRun run = runCli({"--separator", ",", "--format", "json", "--dt", "-1"});
    EXPECT_EQ(run.exitCode, 1);
    const QJsonObject o = run.json();
    EXPECT_EQ(o["error"].toString(), "Шаг интегрирования должен быть положительным.");
    EXPECT_EQ(o["plot_interval"].toInt(), 1);
    EXPECT_EQ(o["upper"].toDouble(), 0.0);
    EXPECT_EQ(o["lower"].toDouble(), 0.0);
    EXPECT_TRUE(o["ts"].isNull());
    EXPECT_TRUE(o["t_end"].isNull());
    EXPECT_EQ(o["series"][0].toArray().size(), 0);
}


const QStringList tripleLag{"--separator", ",", "--a0", "1", "--a1", "3", "--a2", "3", "--a3", "1", "--b3", "1"};

// 1/(p+1)³: y = 1 − e^{−t}(1 + t + t²/2), 5 % settling at 6,29579…
double tripleLagResponse(double t) { return 1 - std::exp(-t) * (1 + t + t * t / 2); }

TEST(Cli, AnalysisAsJson)
{
    const CliRun run = runCli(tripleLag + QStringList{"--analysis", "--format", "json"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject o = run.json();
    const QJsonObject a = o["analysis"].toObject();
    EXPECT_EQ(a.keys(), (QStringList{"band", "euler", "euler_growth", "euler_max_stable_dt", "euler_stable", "exact",
                                     "final_value", "max_error", "max_error_relative", "max_error_relative_to",
                                     "poles", "stability", "stable", "step_too_small", "suggested_dt",
                                     "suggested_meets_tolerance"}));
    EXPECT_EQ(a["band"].toDouble(), 5);
    const QJsonArray poles = a["poles"].toArray();
    ASSERT_EQ(poles.size(), 3);
    for (const QJsonValue& p : poles)
        EXPECT_LT(std::hypot(p["re"].toDouble() + 1, p["im"].toDouble()), 1e-5);
    EXPECT_TRUE(a["stable"].toBool());
    EXPECT_EQ(a["stability"].toString(), "stable");
    EXPECT_TRUE(a["euler_stable"].toBool());
    EXPECT_NEAR(a["exact"]["settling_time"].toDouble(), 6.29579, 1e-5);
    const double ts = o["ts"].toDouble(), dt = 0.0005;
    EXPECT_GE(a["euler"]["settling_time"].toDouble(), ts);
    EXPECT_LE(a["euler"]["settling_time"].toDouble(), ts + dt);
    EXPECT_TRUE(a["exact"]["rise_time"].isDouble());
    EXPECT_EQ(a["max_error_relative_to"].toString(), "final_value");
    EXPECT_EQ(a["suggested_dt"].toDouble(), 0.01);
    // The float step as the cell would take it, and the analysis after everything the run printed before.
    EXPECT_TRUE(run.out.contains("\"suggested_dt\":0.01,\"suggested_meets_tolerance\":true,\"step_too_small\":false}}\n"));
    EXPECT_TRUE(run.out.contains("\"ts\":6.295228958129883,\"upper\":1.0499999523162842,\"analysis\":{\"band\":5,"));

    // Without the option the output has no analysis; without a third-order
    // system (a0 = 0) the analysis is null.
    EXPECT_FALSE(runCli(tripleLag + QStringList{"--format", "json"}).json().contains("analysis"));
    const CliRun noSystem = runCli({"--a0", "0", "--analysis", "--format", "json"});
    EXPECT_EQ(noSystem.exitCode, 1);
    EXPECT_TRUE(noSystem.json()["analysis"].isNull());
    EXPECT_TRUE(noSystem.json().contains("analysis"));

    // An integrator p(p+1)(p+2) stops at b3/a3, yet has its poles, on the
    // stability boundary; nothing of an Euler run.
    const CliRun integrator = runCli({"--separator", ",", "--a1", "3", "--a2", "2", "--a3", "0", "--b3", "1",
                                      "--analysis", "--format", "json"});
    EXPECT_EQ(integrator.exitCode, 1);
    const QJsonObject boundary = integrator.json()["analysis"].toObject();
    EXPECT_EQ(boundary["poles"].toArray().size(), 3);
    EXPECT_EQ(boundary["poles"][2]["re"].toDouble(), 0);
    EXPECT_FALSE(boundary["stable"].toBool());
    EXPECT_EQ(boundary["stability"].toString(), "marginal");
    EXPECT_FALSE(boundary["euler_stable"].toBool());
    for (const char* undefined : {"final_value", "euler_max_stable_dt", "max_error", "max_error_relative_to",
                                  "suggested_dt", "suggested_meets_tolerance", "step_too_small"})
        EXPECT_TRUE(boundary[undefined].isNull()) << undefined;
    for (const char* response : {"exact", "euler"})
        for (const QJsonValue& value : boundary[response].toObject())
            EXPECT_TRUE(value.isNull()) << response;

    // p³ + 1 is unstable: every metric null, no stable step, no advice.
    const QJsonObject unstable = runCli({"--analysis", "--format", "json"}).json()["analysis"].toObject();
    EXPECT_FALSE(unstable["stable"].toBool());
    for (const char* response : {"exact", "euler"}) {
        const QJsonObject m = unstable[response].toObject();
        EXPECT_EQ(m.size(), 8);
        for (const QJsonValue& value : m)
            EXPECT_TRUE(value.isNull()) << response;
    }
    EXPECT_TRUE(unstable["euler_max_stable_dt"].isNull());
    EXPECT_TRUE(unstable["suggested_dt"].isNull());
    EXPECT_TRUE(unstable["suggested_meets_tolerance"].isNull());
    EXPECT_FALSE(unstable["step_too_small"].toBool(true));
}

TEST(Cli, AnalysisAsTextAndCsv)
{
    const CliRun text = runCli(tripleLag + QStringList{"--analysis", "--band", "2,5"});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    const QStringList lines = QString::fromUtf8(text.out).split('\n');
    ASSERT_GT(lines.size(), 8);
    EXPECT_EQ(lines[0], "Время п/п: 6,2952 сек"); // the run's own lines first, unchanged
    EXPECT_EQ(lines[2], "Установившееся значение: 1");
    EXPECT_EQ(lines[3], "Полюса: -1; -1; -1");
    EXPECT_EQ(lines[4], "Система устойчива");
    EXPECT_EQ(lines[6], "Показатели (полоса 2,5 %), точное решение / Эйлер:");
    EXPECT_TRUE(text.out.contains("Рекомендуемый шаг: 0,01\n"));

    // Small numbers keep their digits; the boundary has its own line; after
    // an error the analysis still prints what it has.
    const CliRun small = runCli(tripleLag + QStringList{"--dt", "0,00001", "--analysis"});
    EXPECT_TRUE(small.out.contains("Метод Эйлера с шагом 1E-5 устойчив: множитель 0,9999900000006373, "
                                   "наибольший устойчивый шаг 2\n"))
        << small.out.toStdString();

    // Within 10^-4 of 1 the growth factor keeps the digits that show on which
    // side of 1 it lies; further off, five.
    const struct {
        QStringList arguments;
        const char* line;
    } growths[] = {
        {{"--a2", "1", "--a3", "0", "--b3", "1"}, "неустойчив: множитель 1,0000001250000041\n"},
        {{"--a2", "1", "--a3", "0", "--b3", "1", "--dt", "0,00001"}, "неустойчив: множитель 1,00000000005\n"},
        {{"--a0", "1e-6", "--a1", "3", "--a2", "3", "--b3", "1", "--dt", "0,0000001", "--time", "0,01"},
         "устойчив: множитель 0,9999999499999888, "},
        {tripleLag.mid(2) + QStringList{"--dt", "0,0001"}, "устойчив: множитель 0,9999000000063727, "},
        {tripleLag.mid(2) + QStringList{"--dt", "0,00011"}, "устойчив: множитель 0,99989, "},
    };
    for (const auto& growth : growths) {
        const CliRun run = runCli(QStringList{"--separator", ","} + growth.arguments + QStringList{"--analysis"});
        EXPECT_TRUE(run.out.contains(growth.line)) << run.out.toStdString();
    }
    const CliRun boundary = runCli({"--separator", ",", "--a1", "1", "--a2", "1", "--b3", "1", "--analysis"});
    EXPECT_TRUE(boundary.out.contains("\nПолюса: -1; 0-1i; 0+1i\nСистема на границе устойчивости\n"))
        << boundary.out.toStdString();
    const CliRun failed = runCli({"--separator", ",", "--a1", "3", "--a2", "2", "--a3", "0", "--b3", "1", "--analysis"});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(failed.out), "Установившееся значение: нет\n"
                                             "Полюса: -2; -1; 0\n"
                                             "Система на границе устойчивости\n"
                                             "Метод Эйлера с шагом 0,0005 неустойчив: множитель 1\n"
                                             "Показатели переходного процесса не определены: система на границе устойчивости\n"
                                             "Расчёт прерван: сравнения с методом Эйлера нет\n");

    const CliRun csv = runCli(tripleLag + QStringList{"--analysis", "--format", "csv"});
    const QList<QByteArray> rows = csv.out.trimmed().split('\n');
    EXPECT_EQ(rows[0], "t,y,exact");
    ASSERT_GT(rows.size(), 1000);
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QList<QByteArray> fields = rows[i].split(',');
        ASSERT_EQ(fields.size(), 3);
        EXPECT_NEAR(fields[2].toDouble(), tripleLagResponse(fields[0].toFloat()), 1e-12) << rows[i].toStdString();
    }
    EXPECT_EQ(rows[1].left(27), "0.0070000007,4.5312696e-08,");
}

TEST(Cli, BandNeedsAnalysisAndAPercentage)
{
    const QStringList bad[] = {
        {"--band", "2"},
        {"--analysis", "--band", "0"},
        {"--analysis", "--band", "50,5"},
        {"--analysis", "--band", "-1"},
        {"--analysis", "--band", "nan"},
        {"--analysis", "--band", "2;5"},
        {"--analysis", "--band", ""},
    };
    for (const QStringList& arguments : bad) {
        const CliRun run = runCli(QStringList{"--separator", ","} + arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_EQ(runCli({"--separator", ",", "--analysis", "--band", "50", "--format", "json"}).json()["analysis"]["band"],
              50);
    EXPECT_EQ(runCli({"--separator", ",", "--analysis", "--band", "0.5", "--format", "json"}).json()["analysis"]["band"],
              0.5);
}


// The exact response runs grey and dashed beside a coarse Euler curve; the
// picture without the analysis has no grey in the plot.
TEST(Cli, AnalysisDrawsTheExactResponseUnderTheEulerCurve)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath("plain.png"), analysed = dir.filePath("analysed.png");
    const QStringList coarse = tripleLag + QStringList{"--dt", "0,2"};
    ASSERT_EQ(runCli(coarse + QStringList{"--png", plain}).exitCode, 0);
    ASSERT_EQ(runCli(coarse + QStringList{"--analysis", "--png", analysed}).exitCode, 0);
    const auto greyInPlot = [](const QImage& image) {
        int grey = 0;
        for (int y = 50; y < 340; ++y) // above the legend, inside the axes
            for (int x = 70; x < 470; ++x)
                grey += image.pixelColor(x, y) == QColor(0x80, 0x80, 0x80);
        return grey;
    };
    EXPECT_EQ(greyInPlot(QImage(plain)), 0);
    EXPECT_GT(greyInPlot(QImage(analysed)), 100);
}

// The marks of the characteristic points, by their colours: those that
// exist, on the exact response with --analysis and on the Euler curve
// without, and none without the option; the printed output stays the same.
TEST(Cli, CharacteristicsMarkTheChartOnly)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("chart.png");
    const QColor peak(200, 0, 200), rise(230, 120, 0), settling(0, 150, 150), steadyState(160, 110, 0);
    const auto coloursIn = [&](const QStringList& arguments) {
        QFile::remove(file);
        const CliRun run = runCli(arguments + QStringList{"--plot", file});
        const QImage image(file);
        EXPECT_FALSE(image.isNull()) << run.err.toStdString();
        QList<bool> found;
        for (const QColor& colour : {peak, rise, settling, steadyState})
            found << (chart_test::countColour(image, colour) > 10);
        return std::pair(found, run.out);
    };
    const QStringList overshooting{"--separator", ",", "--a1", "1,2", "--a2", "1,2", "--a3", "1", "--b3", "1", "--time", "40"};
    const auto [plain, plainOut] = coloursIn(overshooting);
    EXPECT_EQ(plain, (QList<bool>{false, false, false, false}));
    for (const QStringList& also : {QStringList{"--characteristics"}, QStringList{"--characteristics", "--analysis"}}) {
        const auto [marked, out] = coloursIn(overshooting + also);
        EXPECT_EQ(marked, (QList<bool>{true, true, true, true})) << also.join(' ').toStdString();
        if (!also.contains("--analysis")) {
            EXPECT_EQ(out, plainOut);
        }
    }
    // Unstable: no steady state, no figures.
    EXPECT_EQ(coloursIn({"--b3", "1", "--time", "3", "--characteristics"}).first, (QList<bool>{false, false, false, false}));
    // A run that stops with an error (Euler's growth at too large a step
    // overflows after a few hundred plotted steps) marks nothing.
    EXPECT_EQ(coloursIn(tripleLag + QStringList{"--dt", "2,5", "--time", "1000", "--characteristics"}).first,
              (QList<bool>{false, false, false, false}));
}

// Where an image has ink, in cells of 4 × 4 pixels: a cell is inked when
// its average is clearly darker than white. Renderers smooth edges and
// glyphs differently; the cells they ink are the same but at the edges.
QImage inkCells(const QImage& image)
{
    const QImage cells = image.convertToFormat(QImage::Format_RGB32)
                             .scaled(image.size() / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage ink(cells.size(), QImage::Format_Mono);
    for (int y = 0; y < cells.height(); ++y)
        for (int x = 0; x < cells.width(); ++x)
            ink.setPixel(x, y, qGray(cells.pixel(x, y)) < 240);
    return ink;
}

// The share of the first image's inked cells that the second inks too, or
// a next neighbour of them.
double inkFound(const QImage& first, const QImage& second)
{
    const QImage a = inkCells(first), b = inkCells(second);
    if (a.size() != b.size())
        return 0;
    int inked = 0, found = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!a.pixelIndex(x, y))
                continue;
            ++inked;
            bool near = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    near = near || (b.valid(x + dx, y + dy) && b.pixelIndex(x + dx, y + dy));
            found += near;
        }
    return double(found) / inked;
}

// A vector picture as another program shows it, at the given size in pixels.
QImage rendered(const QString& file, QSize size)
{
    const QString png = file + ".png";
    QProcess process;
    if (file.endsWith(".svg"))
        process.start("rsvg-convert", {"-w", QString::number(size.width()), "-h", QString::number(size.height()),
                                       "-b", "white", "-o", png, file});
    else
        process.start("pdftoppm", {"-scale-to-x", QString::number(size.width()), "-scale-to-y",
                                   QString::number(size.height()), "-png", "-singlefile", file, file});
    process.waitForFinished(60000);
    return QImage(png);
}

// svg and pdf come from the same painting as the raster pictures: shown by
// other programs at the same size, they look the same but for anti-aliasing.
TEST(Cli, VectorPicturesShowWhatTheImageShows)
{
    QTemporaryDir dir;
    const struct {
        QStringList arguments;
        QSize size;
    } pictures[] = {
        {tripleLag + QStringList{"--analysis", "--dt", "0,2"}, {673, 425}},
        {tripleLag + QStringList{"--analysis", "--characteristics", "--dt", "0,2"}, {673, 425}},
        {tripleLag + QStringList{"--size", "320x200"}, {320, 200}},
        {{"--separator", ".", "--a2", "3", "--a3", "1", "--b3", "1", "--a1", "3", "--sweep", "a0=-1:1:41"}, {673, 425}},
        {{"--a2", "3", "--a3", "1", "--b3", "1", "--sweep", "a0=-1:1:9", "--sweep", "a1=1:5:13", "--size", "500x300"},
         {500, 300}},
    };
    for (const auto& p : pictures) {
        const QString png = dir.filePath("picture.png");
        ASSERT_EQ(runCli(p.arguments + QStringList{"--plot", png}).err.count("cannot write"), 0);
        const QImage image(png);
        ASSERT_EQ(image.size(), p.size);
        for (const char* vector : {"picture.svg", "picture.pdf"}) {
            const QString file = dir.filePath(vector);
            const CliRun run = runCli(p.arguments + QStringList{"--plot", file});
            EXPECT_FALSE(run.err.contains("cannot write")) << run.err.toStdString();
            const QImage shown = rendered(file, p.size);
            const std::string what = vector + (" " + p.arguments.join(' ').toStdString());
            EXPECT_GT(inkFound(image, shown), 0.97) << what;
            EXPECT_GT(inkFound(shown, image), 0.97) << what;
            // A pixel is 1/96 inch, as on a screen: 0,75 point, 0,2646 mm.
            QFile written(file);
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            const QString text = QString::fromLatin1(written.readAll());
            const QRegularExpression size(file.endsWith(".svg") ? R"(<svg width="([\d.]+)mm" height="([\d.]+)mm")"
                                                                  : R"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])");
            const QRegularExpressionMatch match = size.match(text);
            ASSERT_TRUE(match.hasMatch()) << what;
            const double unit = file.endsWith(".svg") ? 25.4 / 96 : 0.75;
            EXPECT_NEAR(match.captured(1).toDouble(), p.size.width() * unit, 0.5) << what;
            EXPECT_NEAR(match.captured(2).toDouble(), p.size.height() * unit, 0.5) << what;
            if (file.endsWith(".svg")) {
                EXPECT_TRUE(text.contains(QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(p.size.width()).arg(p.size.height())));
            }
        }
    }
}

// A vector heat map is one image of its cells: shown at 400 % the cells
// of one colour are one area, without the background showing through
// their shared edges, and 300 × 300 of them stay a small file.
TEST(Cli, VectorHeatMapHasNoSeamsAndStaysSmall)
{
    QTemporaryDir dir;
    const QStringList system{"--separator", ",", "--a0", "1", "--a3", "1", "--b3", "1"};
    // Nothing settles this soon: every cell has the same grey.
    const QStringList unsettled{"--sweep", "a1=1:5:40", "--sweep", "a2=1:5:30", "--dt", "0,001", "--time", "0,01"};
    const QSize size(673, 425), zoomed = size * 4;
    for (const char* name : {"map.svg", "map.pdf"}) {
        const QString file = dir.filePath(name);
        ASSERT_EQ(runCli(system + unsettled + QStringList{"--plot", file}).exitCode, 0) << name;
        const QImage shown = rendered(file, zoomed).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), zoomed) << name;
        // Well inside the plot, whatever its exact place.
        const QRect inside(zoomed.width() / 4, zoomed.height() / 4, zoomed.width() / 2, zoomed.height() / 2);
        const QRgb cell = shown.pixel(inside.center());
        EXPECT_NE(cell, qRgb(255, 255, 255)) << name;
        int other = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                other += shown.pixel(x, y) != cell;
        EXPECT_EQ(other, 0) << name;
    }

    const QString large = dir.filePath("large.svg");
    const QStringList grid{"--sweep", "a1=1:5:300", "--sweep", "a2=1:5:300", "--dt", "0,1", "--time", "20"};
    ASSERT_EQ(runCli(system + grid + QStringList{"--plot", large}).exitCode, 0);
    EXPECT_LT(QFileInfo(large).size(), 2'000'000);
}

// The cells' image puts every case where the raster picture puts it, also
// for values that run downwards.
TEST(Cli, VectorHeatMapShowsTheCellsWhereTheImageDoes)
{
    QTemporaryDir dir;
    const QStringList map{"--separator", ",", "--a1", "3", "--b3", "1", "--sweep", "a2=4:0:5", "--sweep", "a3=2:0:4"};
    // Some cases fail, which the tool's status reports; the picture shows them.
    const QString png = dir.filePath("map.png");
    runCli(map + QStringList{"--plot", png});
    const QImage image = QImage(png).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(image.isNull());
    for (const char* name : {"map.svg", "map.pdf"}) {
        const QString file = dir.filePath(name);
        runCli(map + QStringList{"--plot", file});
        const QImage shown = rendered(file, image.size()).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), image.size()) << name;
        // Anti-aliased text and edges differ; inside the image's areas of
        // one colour, the cells, nothing does.
        const auto flat = [&](int x, int y) {
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (image.pixel(x + dx, y + dy) != image.pixel(x, y))
                        return false;
            return true;
        };
        int compared = 0, differing = 0;
        for (int y = 2; y < image.height() - 2; ++y)
            for (int x = 2; x < image.width() - 2; ++x)
                if (flat(x, y) && image.pixel(x, y) != qRgb(255, 255, 255)) {
                    ++compared;
                    const QColor a = image.pixelColor(x, y), b = shown.pixelColor(x, y);
                    differing += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                                     std::abs(a.blue() - b.blue()) > 6;
                }
        EXPECT_GT(compared, image.width() * image.height() / 2) << name;
        EXPECT_EQ(differing, 0) << name;
    }
}

// Zoomed or printed, a vector picture's response is as smooth as its exact
// curve: its points are where the data puts them, not on whole pixels (the
// raster pictures, which need them there, are the stored ones).
TEST(Cli, VectorResponseKeepsItsFractions)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("chart.svg");
    ASSERT_EQ(runCli({"--a1", "3", "--a2", "3", "--b1", "1", "--b3", "1", "--plot", file}).exitCode, 0);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(written.readAll());
    const QRegularExpression response(R"re(stroke="#008000"[^<]*>\s*<polyline[^>]* points="([^"]*)")re");
    const QRegularExpressionMatch match = response.match(text);
    ASSERT_TRUE(match.hasMatch());
    const QStringList coordinates = match.captured(1).split(QRegularExpression("[ ,]"), Qt::SkipEmptyParts);
    ASSERT_GT(coordinates.size(), 1000);
    const qsizetype fractional = std::ranges::count_if(coordinates, [](const QString& c) { return c.contains('.'); });
    EXPECT_GT(fractional, coordinates.size() * 9 / 10);
}

} // namespace
