/*
 * Turns one JSON Lines line into a case on a copy of the base settings: readJsonObjectLine parses
 * it, each member is matched by exact name to a batch key, and the key's set function stores the
 * member's value as text. Checks run in the line's order, so the first unknown key, coefficient
 * clash, unusable value or refused text stops the line and becomes its input error. Repeated keys
 * are marked beforehand, so only their last value is converted and set.
 */
#include "batch/case_line.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

#include "batch/batch_keys.h"
#include "report/json_reader.h"
#include "report/shortest_text.h"

namespace {

// A value in a line: its text, or a number as the text a person would type
// for it; nothing for any other JSON value.
std::optional<std::string> valueText(const JsonScalar& value, char separator)
{
    // A whole number keeps the digits the reader kept rather than being rounded through a double;
    // any other alternative gives nothing.
    if (const std::string* text = std::get_if<std::string>(&value))
        return *text;
    if (const JsonWhole* whole = std::get_if<JsonWhole>(&value))
        return whole->digits;
    if (const double* number = std::get_if<double>(&value))
        return numberCellText(*number, separator);
    return std::nullopt;
}

bool sameIgnoringCase(const std::string& a, const std::string& b)
{
    // Folds ASCII letters only; every other byte must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(x) == lower(y);
           });
}

std::string unknownKeyMessage(const std::string& key)
{
    const std::vector<BatchKey>& keys = batchKeys();
    std::string message = "unknown key \"" + key + "\"";
    // Only the first key whose name or option name matches is suggested.
    const auto meant = std::find_if(keys.begin(), keys.end(), [&](const BatchKey& known) {
        return sameIgnoringCase(key, known.name) || sameIgnoringCase(key, known.optionName);
    });
    if (meant != keys.end())
        message += ", did you mean \"" + meant->name + "\"?";
    message += "; the keys are ";
    for (std::size_t i = 0; i < keys.size(); ++i)
        message += (i == 0 ? "" : i + 1 == keys.size() ? " and " : ", ") + keys[i].name;
    return message;
}

const BatchKey* keyNamed(const std::string& name)
{
    const std::vector<BatchKey>& keys = batchKeys();
    const auto found = std::find_if(keys.begin(), keys.end(), [&](const BatchKey& key) { return key.name == name; });
    return found == keys.end() ? nullptr : &*found;
}

} // namespace

bool isBlankLine(std::string_view text)
{
    return text.find_first_not_of(" \t\r") == std::string_view::npos;
}

CaseInput caseFromLine(std::int64_t line, const std::string& text, const CaseSettings& base)
{
    CaseInput input{line, base, std::nullopt};
    const JsonObjectLine object = readJsonObjectLine(text);
    if (object.syntaxError)
        input.inputError = "not JSON: " + *object.syntaxError;
    else if (!object.isObject)
        input.inputError = "not a JSON object";
    if (input.inputError)
        return input;
    // A key given twice counts with its last value: only that one need be a
    // text or a number.
    const auto& members = object.members;
    // Walking backwards, a name already in later occurs after this index, so every occurrence but
    // the last is marked; for keys a, b, a the marks are true, false, false.
    std::vector<bool> givenAgain(members.size());
    std::set<std::string_view> later;
    for (std::size_t i = members.size(); i-- > 0;)
        givenAgain[i] = !later.insert(members[i].first).second;
    // In the line's order: its first mistake is the one told.
    const BatchKey* writesAll = nullptr;
    const BatchKey* writesOne = nullptr;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const auto& [name, value] = members[i];
        const BatchKey* key = keyNamed(name);
        if (!key) {
            input.inputError = unknownKeyMessage(name);
            return input;
        }
        // An earlier repeat still takes part in the unknown-key and clash checks, though its value
        // is never set.
        if (key->coefficients == BatchKey::Coefficients::all)
            writesAll = key;
        else if (key->coefficients == BatchKey::Coefficients::one)
            writesOne = key;
        // A single coefficient over cells written by --tf is refused; when the line also gives tf,
        // the next check reports the clash instead.
        if (writesOne && base.transferFunction && !writesAll) {
            input.inputError = "--tf sets all eight coefficient cells: the line cannot also give \"" + writesOne->name + "\"";
            return input;
        }
        if (writesAll && writesOne) {
            input.inputError = "\"" + writesAll->name +
                               "\" writes all eight coefficient cells: the line cannot also give \"" + writesOne->name +
                               "\"";
            return input;
        }
        if (givenAgain[i])
            continue;
        const std::optional<std::string> valueAsText = valueText(value, base.separator);
        if (!valueAsText) {
            input.inputError = "the value of \"" + name + "\" is not a string or a number";
            return input;
        }
        // Writes into input.settings in place, so later keys see earlier ones already applied; a
        // returned message is the line's error.
        input.inputError = key->set(input.settings, *valueAsText);
        if (input.inputError)
            return input;
    }
    return input;
}
