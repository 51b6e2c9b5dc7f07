// The window program's own command line, run as a process without a display.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace {

struct WindowRun {
    int exitCode = -1;
    QByteArray out, err;
};

// No display of any kind: neither X11 nor Wayland, nor a platform chosen by
// the environment, unless `environment` (NAME=VALUE) sets one.
WindowRun runWindow(const QStringList& arguments, const QStringList& environment = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    env.insert("LC_ALL", "C.UTF-8");
    for (const QString& entry : environment)
        env.insert(entry.section('=', 0, 0), entry.section('=', 1));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(STEPRESPONSE_WINDOW, arguments);
    // A window that opened after all would never end by itself.
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
    }
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

TEST(WindowCommandLine, HelpAndVersionNeedNoDisplay)
{
    const WindowRun help = runWindow({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith("Usage: ")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("-v, --version")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("-platform")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("\nExit status:\n  0  ")) << help.out.toStdString();
    // Qt's own options around them change nothing: "-reverse" is no -v.
    for (const QStringList& arguments : {QStringList{"-h"}, QStringList{"-reverse", "-h"},
                                         QStringList{"-platform", "xcb", "--help"}}) {
        const WindowRun run = runWindow(arguments);
        EXPECT_EQ(run.exitCode, 0) << arguments.join(' ').toStdString();
        EXPECT_EQ(run.out, help.out) << arguments.join(' ').toStdString();
    }

    for (const QStringList& arguments : {QStringList{"--version"}, QStringList{"-v"},
                                         QStringList{"-display", ":1", "--version"}}) {
        const WindowRun version = runWindow(arguments);
        EXPECT_EQ(version.exitCode, 0) << arguments.join(' ').toStdString();
        EXPECT_EQ(version.out, "stepresponse " STEPRESPONSE_VERSION "\n");
        EXPECT_TRUE(version.err.isEmpty()) << version.err.toStdString();
    }
}

// Qt alone prints several lines and aborts.
TEST(WindowCommandLine, WithoutADisplayOneLineAndStatusOne)
{
    const struct {
        QStringList arguments;
        QStringList environment;
        const char* reason;
    } cases[] = {
        {{}, {}, "could not connect to display"},
        {{}, {"DISPLAY=:98765"}, "could not connect to display :98765"},
        {{"-display", ":98765"}, {}, "could not connect to display :98765"},
        {{}, {"QT_QPA_PLATFORM=nonesuch"}, "Could not find the Qt platform plugin \"nonesuch\" in \"\""},
        {{}, {"QT_DEBUG_PLUGINS=1"}, "could not connect to display"}, // and none of Qt's debug lines
    };
    for (const auto& c : cases) {
        const WindowRun run = runWindow(c.arguments, c.environment);
        const std::string what = (c.arguments + c.environment).join(' ').toStdString();
        EXPECT_EQ(run.exitCode, 1) << what;
        EXPECT_EQ(run.err, QByteArray("stepresponse: cannot open the window: ") + c.reason + "\n") << what;
        EXPECT_TRUE(run.out.isEmpty()) << what;
    }
}

// Qt takes its own options; anything else is one line and status 1, and the
// window does not open (it would never end by itself here).
TEST(WindowCommandLine, UnknownArgumentsAreOneLineAndStatusOne)
{
    const struct {
        QStringList arguments;
        const char* error;
    } cases[] = {
        {{"--foo"}, "unknown option 'foo'; --help lists the options"},
        {{"-reverse", "-foo"}, "unknown option 'foo'; --help lists the options"},
        {{"-platform", "offscreen", "-x"}, "unknown option 'x'; --help lists the options"},
        {{"cells.txt"}, "unexpected argument 'cells.txt': the window takes no arguments"},
    };
    for (const auto& c : cases) {
        const WindowRun run = runWindow(c.arguments, {"QT_QPA_PLATFORM=offscreen"});
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, 1) << what;
        EXPECT_EQ(run.err, QByteArray("stepresponse: ") + c.error + "\n") << what;
        EXPECT_TRUE(run.out.isEmpty()) << what;
    }
}

} // namespace
