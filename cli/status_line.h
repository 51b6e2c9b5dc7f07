#pragma once

#include <functional>
#include <string_view>

// A line drawn in place at the bottom of stderr's terminal, below all else
// written there: a batch's progress. While it is in use, everything written
// to stderr, and to stdout when that is a terminal too, goes through
// `clearOf`, which erases the line before and draws it again after, so that
// the line never mixes into other lines and the screen ends up holding only
// theirs. A signal that ends the process (Ctrl+C, a closed pipe) erases it
// too, and the process then dies by that signal as it would have without.
namespace statusLine {

// Whether stderr's terminal, as TERM names it, moves to a line's start and
// erases to its end: any but "dumb", where TERM names one at all.
bool terminalRedraws();

// Lines are drawn from now on, until end().
void begin();

// Draws the text in place of the line shown; the caller fits it to the
// width.
void show(std::string_view text);

// Erases the line and leaves the signals as they were before begin().
void end();

// The terminal's width in columns.
int columns();

// Blocks the signals that end the process in the calling thread, so that a
// thread that draws often is not the one a signal interrupts mid-line.
void keepSignalsAway();

// Where a write goes.
enum class Stream { out, err };

// Runs the write with the line out of its way, if there is a line in its
// way.
void clearOf(Stream stream, const std::function<void()>& write);

} // namespace statusLine
