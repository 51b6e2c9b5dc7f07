#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The window's own options, --help and --version, answered before anything
// needs a display: the text to print instead of opening the window, or
// nothing. Qt's own options (-platform, -display, ...) are the application
// object's; they are no errors here.
std::optional<QString> commandLineAnswer(int argc, char** argv);

// What is wrong with the arguments Qt has left once its application object
// has taken its own options: an option the window does not know, or any
// argument at all, since the window takes none. Nothing when all is well.
std::optional<QString> commandLineError(const QStringList& arguments);
