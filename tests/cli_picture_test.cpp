// The command line's pictures at the edges of what they may be: any
// allowed size, and tick labels as long as a run's times get.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSize>
#include <QTemporaryDir>
#include <unistd.h>

#include "tests/chart/image_probes.h"
#include "tests/cli_run.h"

namespace {

const QStringList lag{"--separator", ",", "--a0", "1", "--a1", "3", "--a2", "3", "--a3", "1", "--b3", "1"};

// A narrow picture once wrapped its title for ever, eating memory.
TEST(CliPicture, EveryAllowedSizeGivesAPictureOfThatSize)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("chart.png");
    const QStringList sweep{"--separator", ",", "--a0", "1", "--a1", "3", "--a2", "3", "--b3", "1",
                            "--sweep",     "a3=0,5:1,5:5"};
    for (const QSize size : {QSize(1, 1), QSize(15, 425), QSize(16, 425), QSize(425, 15), QSize(9999, 1),
                             QSize(1, 9999)}) {
        const QString sizeText = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        for (const QStringList& arguments : {lag, sweep}) {
            const CliRun run = runCli(arguments + QStringList{"--png", file, "--size", sizeText});
            ASSERT_EQ(run.exitCode, 0) << sizeText.toStdString() << run.err.toStdString();
            EXPECT_EQ(QImage(file).size(), size) << sizeText.toStdString();
        }
    }
}

// With T = 1000000 and dt = 0,1 the last x label, 1000000, sits on the plot's
// right edge; it was cut to "100000(" by the picture's edge.
TEST(CliPicture, LastTickLabelOfALongRunIsWhole)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("chart.png");
    const CliRun run = runCli(lag + QStringList{"--time", "1000000", "--dt", "0,1", "--png", file});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage image(file);
    ASSERT_EQ(image.size(), QSize(673, 425));
    EXPECT_TRUE(chart_test::whiteAlongTheEdges(image, 6));
}

// A reader that goes early (`| head`) stops the output, not the picture: the
// run goes on to its end, the picture is the one a whole run draws, and then
// the tool ends by SIGPIPE as it always has. Both outputs are more than a
// pipe holds, so the tool writes again after the reader has gone.
TEST(CliPicture, DrawnWhenTheOutputsReaderHasGone)
{
    QTemporaryDir dir;
    const QStringList sweep{"--dt", "0,01", "--sweep", "a3=0,5:1,5:3000"};
    const QStringList chart{"--dt", "0,001", "--format", "csv"};
    for (const QStringList& arguments : {sweep, chart}) {
        const QStringList run = QStringList{"--separator", ",", "--a1", "3", "--a2", "3", "--b3", "1"} + arguments;
        const QString whole = dir.filePath("whole.png"), cut = dir.filePath("cut.png");
        ASSERT_EQ(runCli(run + QStringList{"--plot", whole}).exitCode, 0);

        // Its stdout is a pipe whose reader has gone before the tool starts,
        // so every write fails, however soon or late it comes.
        QProcess shell;
        shell.start("bash", QStringList{"-c", R"(exec {out}> >(:); wait $!; "$@" >&"$out"; echo $?)", "bash",
                                        STEPRESPONSE_CLI} + run + QStringList{"--plot", cut});
        ASSERT_TRUE(shell.waitForFinished(60000));
        EXPECT_EQ(shell.readAllStandardOutput(), "141\n") << arguments.join(' ').toStdString(); // 128 + SIGPIPE
        EXPECT_EQ(shell.readAllStandardError(), "");
        QFile wholeFile(whole), cutFile(cut);
        ASSERT_TRUE(wholeFile.open(QIODevice::ReadOnly) && cutFile.open(QIODevice::ReadOnly));
        EXPECT_EQ(cutFile.readAll(), wholeFile.readAll()) << arguments.join(' ').toStdString();
    }
}

// A file the user may not write is named once, with the reason, and left
// as it was. Root may write any file: as root the tool runs as nobody.
TEST(CliPicture, AFileThatMayNotBeWrittenIsNamedOnce)
{
    QTemporaryDir dir;
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                          QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    const QString file = dir.filePath("read-only.png");
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the picture that was there");
    }
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QStringList command{STEPRESPONSE_CLI};
    if (geteuid() == 0)
        command = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups"} + command;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C.UTF-8");
    process.setProcessEnvironment(environment);
    process.start(geteuid() == 0 ? "setpriv" : command.takeFirst(), command + lag + QStringList{"--plot", file});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 1);
    const QString error = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(error, "stepresponse-cli: cannot write " + file + ": Permission denied\n") << error.toStdString();
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "the picture that was there");
}

} // namespace
