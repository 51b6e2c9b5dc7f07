// stepresponse: the step response of a third-order transfer function, in a window.

#include "app/application.h"
#include "app/error_box.h"
#include "app/main_window.h"

#include <QIcon>

int main(int argc, char** argv)
{
    Application app(argc, argv);
    Application::setApplicationVersion(STEPRESPONSE_VERSION);
    // Ties the window to its desktop entry and its installed icon.
    Application::setDesktopFileName(STEPRESPONSE_APP_ID);
    Application::setWindowIcon(QIcon::fromTheme(STEPRESPONSE_APP_ID));
    try {
        MainWindow form;
        form.show();
        // A bare X server activates no window by itself.
        form.activateWindow();
        return app.exec();
    } catch (const std::exception& e) {
        // Start-up has no event loop yet to report through.
        showErrorBox(e.what());
        return 1;
    }
}
