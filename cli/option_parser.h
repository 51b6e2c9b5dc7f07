#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

// An option of the command line: its names with their dashes ("-h",
// "--help"; one letter after one dash), the name of the value it takes
// (empty: it takes none), its line of --help, and what it sets, called
// with each value it is given, in order.
struct Option {
    std::vector<std::string> names;
    std::string valueName;
    std::string help;
    std::function<void(const std::string& value)> set;
};

// Parses the arguments (without the program's name) by the table: a long
// option as "--name value" or "--name=value", one-letter options together
// after one dash ("-hv"); "--" makes every later argument no option.
// Returns the arguments that are no options. Throws UsageError, naming the
// last option that misses or cannot take a value ("--a0 needs a value, its
// TEXT", "--analysis takes no value") or else every unknown option, with
// the one a single mistyped long option most likely meant ("unknown option
// --form, did you mean --format?", "unknown options --x and -y"), each
// with the pointer to --help.
std::vector<std::string> parseOptions(std::span<const Option> options, const std::vector<std::string>& arguments);

// The message, and where to look: "...; try 'stepresponse-cli --help'".
std::string withHelpPointer(const std::string& message);

// The options' lines of --help, one an option: its names and value, padded
// to the longest, then its help.
std::string optionsHelp(std::span<const Option> options);
