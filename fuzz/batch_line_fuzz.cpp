// A batch line of arbitrary bytes, read as a case: the reader refuses exactly
// what the JSON library refuses, says why in its own words at an offset
// within the line, keeps a sound line's top-level members, and a case
// without an input error carries each key's last text in its cell.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "batch/case_line.h"
#include "fuzz/fuzz_target.h"
#include "report/json_reader.h"

namespace {

// False, not an error, when the text is shorter than start.
bool startsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// "REASON at offset N", REASON one of the reader's words (some with the
// word of the line they name) and N within the line.
bool isSyntaxError(std::string_view error, std::size_t lineSize)
{
    constexpr std::string_view marker = " at offset ";
    // rfind takes the last marker, so a reason that itself quotes " at offset " from the line
    // still splits at the real offset.
    const std::size_t at = error.rfind(marker);
    if (at == std::string_view::npos)
        return false;
    const std::string_view reason = error.substr(0, at);
    bool known = false;
    // The reason must equal one of the reader's fixed words exactly.
    for (const std::string_view word :
         {R"(an object is due, starting with "{",)", "the line ends inside a text, without its closing double quote,",
          R"(a backslash that starts no escape (\\, \", \n, \uXXXX))", "bytes that are not UTF-8",
          R"(a control character in a text (a tab is written \t))", "a value JSON cannot read",
          "a number JSON cannot read", "a number too large for JSON", R"(the line ends before the array's closing "]")",
          R"(the line ends before the object's closing "}")", R"(a "]" where "}" closes the object)",
          R"(a "}" where "]" closes the array)", "a missing comma between members", "a missing comma between values",
          "a comma with no member after it", "a comma with no value after it",
          "a key in single quotes: JSON writes keys in double quotes", "a key in double quotes is due",
          "a text in single quotes: JSON writes texts in double quotes", "a value is due",
          R"(more after the closing "}")", R"(more after the closing "]")", R"(a ":" is due after the key)"})
        known = known || reason == word;
    // These three reasons carry more text after their fixed start, so only that start is compared.
    for (const std::string_view start :
         {R"(a key not in double quotes: write ")", R"(a text not in double quotes: write ")", "a decimal comma: JSON writes "})
        known = known || startsWith(reason, start);
    const std::string offset(error.substr(at + marker.size()));
    // The offset must be digits only. At most 8 digits keeps stoul within range, and the offset
    // may equal the line's size, pointing just past its end.
    return known && !offset.empty() && offset.find_first_not_of("0123456789") == std::string::npos &&
           offset.size() <= 8 && std::stoul(offset) <= lineSize;
}

bool isInputError(const std::string& error, std::size_t lineSize)
{
    // 10 skips "not JSON: " to reach the syntax error itself.
    if (startsWith(error, "not JSON: "))
        return isSyntaxError(std::string_view(error).substr(10), lineSize);
    // The other input errors: a line that parses but is not an object, an unknown key, or a member
    // whose value is neither a string nor a number.
    return error == "not a JSON object" || startsWith(error, "unknown key \"") ||
           (startsWith(error, "the value of \"") && error.ends_with("\" is not a string or a number"));
}

// The line as the library reads it: an object or an array, after a byte
// order mark and blanks, or nothing.
bool libraryAccepts(std::string_view text, nlohmann::json& value)
{
    // With no callback and exceptions off, a failed parse leaves a discarded value instead of
    // throwing. A bare scalar such as 1 parses but is counted as refused here.
    value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    return !value.is_discarded() && (value.is_object() || value.is_array());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const JsonObjectLine line = readJsonObjectLine(text);
    nlohmann::json value;
    const bool accepted = libraryAccepts(text, value);
    // The reader must refuse exactly the lines the library refuses, and a refusal must be well
    // formed and leave no members.
    FUZZ_CHECK(accepted == !line.syntaxError, "%s", line.syntaxError ? line.syntaxError->c_str() : "no error");
    if (line.syntaxError)
        FUZZ_CHECK(isSyntaxError(*line.syntaxError, size) && line.members.empty(), "%s", line.syntaxError->c_str());
    if (accepted) {
        FUZZ_CHECK(line.isObject == value.is_object(), "object or array");
        if (value.is_object()) {
            std::size_t distinct = 0;
            // For a key given more than once, only its last occurrence is compared, since the
            // library's object keeps one value per key. distinct counts those last occurrences, so
            // keys a, b, a give 2, which must match the library's size.
            for (std::size_t i = 0; i < line.members.size(); ++i) {
                const auto& [key, scalar] = line.members[i];
                FUZZ_CHECK(value.contains(key), "key %s", key.c_str());
                bool last = true;
                for (std::size_t j = i + 1; j < line.members.size(); ++j)
                    last = last && line.members[j].first != key;
                if (!last)
                    continue;
                ++distinct;
                const nlohmann::json& member = value[key];
                // Each scalar kind must match the library's view: a text exactly, a whole number
                // as a nonempty run of digits and minus signs that the library reads as a number,
                // a double as a float, and anything else as neither text nor number.
                if (const std::string* s = std::get_if<std::string>(&scalar))
                    FUZZ_CHECK(member.is_string() && member.get<std::string>() == *s, "string of %s", key.c_str());
                else if (const JsonWhole* whole = std::get_if<JsonWhole>(&scalar))
                    FUZZ_CHECK(member.is_number() && !whole->digits.empty() &&
                                   whole->digits.find_first_not_of("-0123456789") == std::string::npos,
                               "whole number of %s: %s", key.c_str(), whole->digits.c_str());
                else if (std::holds_alternative<double>(scalar))
                    FUZZ_CHECK(member.is_number_float(), "number of %s", key.c_str());
                else
                    FUZZ_CHECK(!member.is_string() && !member.is_number(), "other value of %s", key.c_str());
            }
            FUZZ_CHECK(distinct == value.size(), "%zu keys of %zu", distinct, value.size());
        }
    }

    // A case is built from the same line with default settings and line number 1.
    const CaseInput input = caseFromLine(1, text, CaseSettings{});
    if (input.inputError) {
        // A refused case must carry one of the known input error forms, and nothing more is
        // checked.
        FUZZ_CHECK(isInputError(*input.inputError, size), "%s", input.inputError->c_str());
        return 0;
    }
    FUZZ_CHECK(accepted && value.is_object(), "a case from a line that is no object");
    // Every key of an accepted case names a cell, and a text value lands in its cell unchanged;
    // numbers are not compared here.
    for (const auto& [key, member] : value.items()) {
        const std::optional<Cell> cell = cellNamed(key);
        FUZZ_CHECK(cell, "a case with the key %s", key.c_str());
        if (member.is_string())
            FUZZ_CHECK(input.settings.cells.text(*cell) == member.get<std::string>(), "cell %s", key.c_str());
    }
    return 0;
}
