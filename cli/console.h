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

// Writes the message to stderr, each of its lines after "stepresponse-cli: ",
// so that a message quoting a cell with line breaks still reads as ours.
void printError(const std::string& message);
