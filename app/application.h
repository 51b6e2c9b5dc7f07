#pragma once

#include <QApplication>
#include <QTranslator>
#include <memory>
#include <string>

// The application object. It loads Qt's own texts (standard buttons, the
// text editors' menu) in the system's language. An exception that escapes
// any event handler ends here: it is shown in the error box as soon as
// control is back in the event loop, and the program goes on with whatever
// the handler had changed.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void reportLater(const std::string& message);

    QTranslator qtTexts_;
};

// The application object. Where it cannot be had, without a display above
// all, the program ends with status 1 after one line on stderr that says
// why; Qt itself would print several and abort. Qt's messages while it
// starts are held back until then and passed on once it has started.
std::unique_ptr<Application> openApplication(int& argc, char** argv);
