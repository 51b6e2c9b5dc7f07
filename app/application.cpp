#include "app/application.h"

#include "app/error_box.h"
#include "input/calculation_error.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

// A message of Qt's while the application object starts.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// The messages held while the application object starts (from any of Qt's
// threads), and how the program calls itself on stderr, as Qt names it.
struct StartMessages {
    std::mutex mutex;
    std::vector<HeldMessage> held;
    QByteArray programName;
};

StartMessages& startMessages()
{
    static StartMessages messages;
    return messages;
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    StartMessages& messages = startMessages();
    const std::lock_guard lock(messages.mutex);
    if (type != QtFatalMsg) {
        messages.held.push_back({type, context.category, text});
        return;
    }
    // The platform's first warning says what failed ("could not connect to
    // display"); the fatal message only that no platform could start. Qt
    // cannot be returned into after a fatal message, nor unwound through.
    QString reason = text;
    const auto warning = std::find_if(messages.held.begin(), messages.held.end(), [](const HeldMessage& m) {
        return m.type == QtWarningMsg || m.type == QtCriticalMsg;
    });
    if (warning != messages.held.end())
        reason = warning->text;
    std::fprintf(stderr, "%s: cannot open the window: %s\n", messages.programName.constData(),
                 reason.simplified().toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

std::unique_ptr<Application> openApplication(int& argc, char** argv)
{
    StartMessages& messages = startMessages();
    messages.programName = QFile::encodeName(QFileInfo(QFile::decodeName(argv[0])).fileName());
    const QtMessageHandler previous = qInstallMessageHandler(holdMessage);
    auto application = std::make_unique<Application>(argc, argv);
    qInstallMessageHandler(previous);
    std::vector<HeldMessage> held;
    {
        const std::lock_guard lock(messages.mutex);
        held.swap(messages.held);
    }
    for (const HeldMessage& message : held)
        qt_message_output(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category.constData()),
                          message.text);
    return application;
}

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
