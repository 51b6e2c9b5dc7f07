#pragma once

#include <string>
#include <string_view>

// The tool's name, as it calls itself on stderr and in --version.
inline constexpr char programName[] = "stepresponse-cli";

// Both writers keep out of the way of a progress line on the terminal
// (cli/status_line.h): every line the tool writes during a run comes here.

// Writes the bytes to stdout as they are. Throws WriteError when they do not
// all arrive, so that a full disk is not reported as success.
void printOut(std::string_view bytes);

// While a picture is still to be drawn, a stdout whose reader has gone (as
// with `| head`) must not end the process: from this call on, writing to it
// fails instead of raising SIGPIPE.
void holdBackBrokenPipe();

// As printOut, but once stdout is a pipe without a reader the bytes are
// dropped: the output stops there and the rest of the run goes on.
void printOutWhileReadable(std::string_view bytes);

// If stdout became a pipe without a reader, ends as that would have ended the
// process: by SIGPIPE, or where the signal was ignored from the start by
// throwing the write's WriteError. Returns otherwise.
void endIfPipeBroken();

// Writes the message to stderr, each of its lines after "stepresponse-cli: ",
// so that a message quoting a cell with line breaks still reads as ours.
void printError(const std::string& message);
