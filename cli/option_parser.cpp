/*
 * Parses a command line against a table of Option entries, calling each matched option's setter as
 * it goes and collecting the arguments that are no options. Unknown names and value errors are
 * gathered during the single pass and thrown as one UsageError only after it ends, so setters of
 * recognised options have already run by then. For one unknown long option, nearestOption compares
 * it with every long name, first by prefix and then by case-blind edit distance, to offer a
 * suggestion. optionsHelp lays out the same table as aligned --help lines.
 */
#include "cli/option_parser.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>

#include "cli/console.h"
#include "cli/usage_error.h"

namespace {

// Exact match on the name with its dashes; the first option in the table that lists it wins, and
// null means none does.
const Option* optionNamed(std::span<const Option> options, const std::string& name)
{
    for (const Option& option : options)
        if (std::find(option.names.begin(), option.names.end(), name) != option.names.end())
            return &option;
    return nullptr;
}

std::string namesText(const Option& option)
{
    std::string text;
    for (const std::string& name : option.names)
        text += (text.empty() ? "" : ", ") + name;
    return option.valueName.empty() ? text : text + " <" + option.valueName + ">";
}

// The edits that turn one name into the other, letters alike in either case.
std::size_t editDistance(std::string_view a, std::string_view b)
{
    // Only ASCII capitals are folded, so every other byte must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    // One row of the edit table: row[j] is the distance from the first i letters of a to the first
    // j of b, and diagonal saves the previous row's row[j-1] before it is overwritten; "formt"
    // against "format" ends at 1, one insertion.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t replaced = diagonal + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1);
            diagonal = row[j];
            row[j] = std::min({replaced, row[j] + 1, row[j - 1] + 1});
        }
    }
    return row[b.size()];
}

// The long option a mistyped one most likely meant: the one it begins, or
// the one a slip or two away; none where two are equally likely.
std::optional<std::string> nearestOption(std::span<const Option> options, const std::string& typed)
{
    std::vector<std::string> names;
    for (const Option& option : options)
        for (const std::string& name : option.names)
            if (name.starts_with("--"))
                names.push_back(name);
    const auto only = [](const std::vector<std::string>& found) {
        return found.size() == 1 ? std::optional(found.front()) : std::nullopt;
    };
    std::vector<std::string> begun;
    // A typed prefix longer than the dashes, such as "--form", picks every long name it begins;
    // when two or more begin with it, no guess is made even if one is closer by edits.
    std::copy_if(names.begin(), names.end(), std::back_inserter(begun),
                 [&](const std::string& name) { return typed.size() > 2 && name.starts_with(typed); });
    if (!begun.empty())
        return only(begun);
    // The slips allowed grow with the letters after the dashes: one for up to five, two for six to
    // eight, three for nine to eleven; "--formt" has five letters and allows one.
    const std::size_t slips = std::max<std::size_t>(1, (typed.size() - 2) / 3);
    // Starting one above the allowance means a name farther off than that is never collected.
    std::size_t nearest = slips + 1;
    std::vector<std::string> closest;
    for (const std::string& name : names) {
        const std::size_t distance = editDistance(typed.substr(2), std::string_view(name).substr(2));
        // A smaller distance discards the earlier ties, and equal ones accumulate, so two names
        // equally close give no suggestion through only().
        if (distance < nearest) {
            nearest = distance;
            closest.clear();
        }
        if (distance == nearest)
            closest.push_back(name);
    }
    return only(closest);
}

// "--formt, did you mean --format?"
std::string unknownText(std::span<const Option> options, const std::string& typed)
{
    const std::optional<std::string> meant = typed.starts_with("--") ? nearestOption(options, typed) : std::nullopt;
    return meant ? typed + ", did you mean " + *meant + "?" : typed;
}

std::string unknownOptionsMessage(std::span<const Option> options, const std::vector<std::string>& unknown)
{
    // Only a single unknown option gets a suggestion; several are listed as "a, b and c".
    if (unknown.size() == 1)
        return "unknown option " + unknownText(options, unknown.front());
    std::string list;
    for (std::size_t i = 0; i < unknown.size(); ++i)
        list += (i == 0 ? "" : i + 1 == unknown.size() ? " and " : ", ") + unknown[i];
    return "unknown options " + list;
}

} // namespace

std::vector<std::string> parseOptions(std::span<const Option> options, const std::vector<std::string>& arguments)
{
    std::vector<std::string> positional, unknown;
    std::string valueError;
    // Setters run in the order the arguments come, so a repeated option calls its setter once for
    // each time it is given.
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        if (*argument == "--") {
            // After "--" every argument, even one that begins with a dash, is positional.
            positional.insert(positional.end(), argument + 1, arguments.end());
            break;
        }
        if (argument->starts_with("--")) {
            const std::size_t equals = argument->find('=');
            // Without "=", npos keeps the whole argument as the name.
            const std::string name = argument->substr(0, equals);
            const Option* option = optionNamed(options, name);
            if (!option) {
                unknown.push_back(name);
            } else if (option->valueName.empty()) {
                // A later value error replaces an earlier one, so only the last is reported.
                if (equals != std::string::npos)
                    valueError = name + " takes no value";
                else
                    option->set({});
            } else if (equals != std::string::npos) {
                option->set(argument->substr(equals + 1));
            } else if (argument + 1 == arguments.end()) {
                valueError = name + " needs a value, its " + option->valueName;
            } else {
                // The next argument is taken as the value whatever it looks like, even "--x" or
                // "--".
                option->set(*++argument);
            }
        } else if (argument->size() > 1 && argument->front() == '-') {
            // A lone "-" falls through to positional. In a group like "-hv" each letter must name
            // an option without a value; a letter of an option that takes one is reported as
            // unknown too.
            for (const char letter : argument->substr(1)) {
                const Option* option = optionNamed(options, std::string("-") + letter);
                if (option && option->valueName.empty())
                    option->set({});
                else
                    unknown.push_back(std::string("-") + letter);
            }
        } else {
            positional.push_back(*argument);
        }
    }
    // A value error is reported in preference to unknown options.
    if (!valueError.empty())
        throw UsageError(withHelpPointer(valueError));
    if (!unknown.empty())
        throw UsageError(withHelpPointer(unknownOptionsMessage(options, unknown)));
    return positional;
}

std::string withHelpPointer(const std::string& message)
{
    return message + "; try '" + programName + " --help'";
}

std::string optionsHelp(std::span<const Option> options)
{
    // Padding every names column to the widest keeps the help texts in one column.
    std::size_t width = 0;
    for (const Option& option : options)
        width = std::max(width, namesText(option).size());
    std::string lines;
    for (const Option& option : options) {
        std::string names = namesText(option);
        names.resize(width, ' ');
        lines += "  " + names + "  " + option.help + "\n";
    }
    return lines;
}
