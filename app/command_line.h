#pragma once

#include <QString>
#include <optional>

// The window's own options, --help and --version, answered before anything
// needs a display: the text to print instead of opening the window, or
// nothing. Qt's own options (-platform, -display, ...) are the application
// object's; they are no errors here.
std::optional<QString> commandLineAnswer(int argc, char** argv);
