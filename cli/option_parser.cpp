#include "cli/option_parser.h"

#include <algorithm>

#include "cli/usage_error.h"

namespace {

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

// The messages, as the options' parser of the tool has always given them.
std::string unknownOptionsMessage(const std::vector<std::string>& unknown)
{
    if (unknown.size() == 1)
        return "Unknown option '" + unknown.front() + "'.";
    std::string list;
    for (const std::string& name : unknown)
        list += (list.empty() ? "" : ", ") + name;
    return "Unknown options: " + list + ".";
}

} // namespace

std::vector<std::string> parseOptions(std::span<const Option> options, const std::vector<std::string>& arguments)
{
    std::vector<std::string> positional, unknown;
    std::string valueError;
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        if (*argument == "--") {
            positional.insert(positional.end(), argument + 1, arguments.end());
            break;
        }
        if (argument->starts_with("--")) {
            const std::size_t equals = argument->find('=');
            const std::string name = argument->substr(0, equals);
            const Option* option = optionNamed(options, name);
            if (!option) {
                unknown.push_back(name.substr(2));
            } else if (option->valueName.empty()) {
                if (equals != std::string::npos)
                    valueError = "Unexpected value after '" + name + "'.";
                else
                    option->set({});
            } else if (equals != std::string::npos) {
                option->set(argument->substr(equals + 1));
            } else if (argument + 1 == arguments.end()) {
                valueError = "Missing value after '" + *argument + "'.";
            } else {
                option->set(*++argument);
            }
        } else if (argument->size() > 1 && argument->front() == '-') {
            for (const char letter : argument->substr(1)) {
                const Option* option = optionNamed(options, std::string("-") + letter);
                if (option && option->valueName.empty())
                    option->set({});
                else
                    unknown.push_back(std::string(1, letter));
            }
        } else {
            positional.push_back(*argument);
        }
    }
    if (!valueError.empty())
        throw UsageError(valueError);
    if (!unknown.empty())
        throw UsageError(unknownOptionsMessage(unknown));
    return positional;
}

std::string optionsHelp(std::span<const Option> options)
{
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
