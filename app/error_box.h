#pragma once

#include <QString>
#include <string>

// The text of the error box: the message with its full stop. A message
// that quotes a pasted text may hold many line breaks; past the twentieth
// they show as blanks, so the box keeps its OK button on the screen.
QString errorBoxText(const std::string& message);

// The text as the box shows it: a word too long for a line (a pasted text
// the message quotes) may break between any two characters, so it wraps
// inside the box, which keeps to the screen's width; a file's path breaks
// after its slashes, inside a folder's or the file's name only where that
// is too long itself. The breaks are zero-width spaces; nothing else
// changes.
QString withBreaksInLongWords(const QString& text);

// Shows an error as every error of the program is shown: a modal box with
// the stop icon, an OK button and the application's title as caption.
void showErrorBox(const std::string& message);
