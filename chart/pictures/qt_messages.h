#pragma once

#include <QStringList>
#include <QtGlobal>

// Keeps Qt's messages from stderr while it lives, through a handler of its
// own: an image plugin's warnings, the GUI's remarks on its environment
// (a runtime folder that is not private). The first one held may say why a
// write failed. A fatal message, after which Qt ends the process, is
// printed with all those held before it, each line after the program's
// name as the program's own messages are. One may hold inside another.
class QtMessagesHeld {
public:
    QtMessagesHeld();
    ~QtMessagesHeld();
    QtMessagesHeld(const QtMessagesHeld&) = delete;
    QtMessagesHeld& operator=(const QtMessagesHeld&) = delete;

    // What Qt said while this one held its messages, oldest first.
    QStringList held() const;

private:
    QtMessageHandler previous_;
    qsizetype first_;
};
