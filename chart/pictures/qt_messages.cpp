/*
 * Collects Qt's messages in one process-wide list while any QtMessagesHeld lives. Each holder
 * remembers where its share of the list begins, reads from there, and cuts the list back there
 * when it ends.
 */
#include "chart/pictures/qt_messages.h"

#include <cerrno>
#include <cstdio>

namespace {

QStringList& messages()
{
    static QStringList held;
    return held;
}

void printPrefixed(const QString& message)
{
    for (const QString& line : message.split(QLatin1Char('\n')))
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, line.toLocal8Bit().constData());
}

void hold(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    messages().append(message);
    if (type == QtFatalMsg)
        for (const QString& held : messages())
            printPrefixed(held);
}

} // namespace

QtMessagesHeld::QtMessagesHeld() : previous_(qInstallMessageHandler(hold)), first_(messages().size()) {}

QtMessagesHeld::~QtMessagesHeld()
{
    qInstallMessageHandler(previous_);
    // Restoring the handler and cutting back assume holders end in the reverse order of their
    // making.
    messages().resize(first_);
}

QStringList QtMessagesHeld::held() const
{
    return messages().mid(first_);
}
