#include "app/application.h"

#include "app/error_box.h"
#include "input/calculation_error.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // Without a translation for the language Qt's texts stay English.
    if (qtTexts_.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&qtTexts_);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const CalculationError& e) {
        // Its message may quote a cell text with a NUL in it.
        reportLater(e.message());
    } catch (const std::exception& e) {
        reportLater(e.what());
    }
    return false;
}

// A modal box opened inside the failed dispatch would run its event loop
// there; the next turn of the loop is a safe place.
void Application::reportLater(const std::string& message)
{
    QTimer::singleShot(0, this, [message] { showErrorBox(message); });
}
