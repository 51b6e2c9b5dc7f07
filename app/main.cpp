// stepresponse: the step response of a third-order transfer function, in a window.

#include "app/application.h"
#include "app/command_line.h"
#include "app/error_box.h"
#include "app/main_window.h"

#include <QIcon>
#include <cstdio>

int main(int argc, char** argv)
{
    Application::setApplicationVersion(STEPRESPONSE_VERSION);
    if (const std::optional<QString> answer = commandLineAnswer(argc, argv)) {
        const QByteArray text = answer->toUtf8();
        const bool printed = std::fwrite(text.constData(), 1, text.size(), stdout) == std::size_t(text.size()) &&
                             std::fflush(stdout) == 0;
        return printed ? 0 : 1;
    }
    const std::unique_ptr<Application> application = openApplication(argc, argv);
    // Only now are Qt's own options known: the application object took them.
    if (const std::optional<QString> error = commandLineError(Application::arguments())) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(Application::applicationName()), qPrintable(*error));
        return 1;
    }
    // Ties the window to its desktop entry and its installed icon.
    Application::setDesktopFileName(STEPRESPONSE_APP_ID);
    Application::setWindowIcon(QIcon::fromTheme(STEPRESPONSE_APP_ID));
    try {
        MainWindow form;
        form.show();
        // A bare X server activates no window by itself.
        form.activateWindow();
        return application->exec();
    } catch (const std::exception& e) {
        // Start-up has no event loop yet to report through.
        showErrorBox(e.what());
        return 1;
    }
}
