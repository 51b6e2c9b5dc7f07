#include "report/json_reader.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

// nlohmann's reader does the reading. Its error messages are worded for
// programmers; a line's error keeps the words and offsets the tool has
// always given, taken from what the reader tells: the context, the token it
// stopped at, and the position after that token.

namespace {

enum class Container { object, array };

bool isJsonBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// An integer beyond 64 bits reaches the reader as a double with its text:
// the text keeps its digits. A decimal whole within 64 bits is written out,
// as a person's 1e15 or 3.0 means; any other a double.
JsonScalar wholeOrNot(double value, std::string_view text)
{
    if (text.find_first_not_of("-0123456789") == std::string_view::npos)
        return JsonWhole{std::string(text)};
    constexpr double limit = 0x1p63;
    if (value == std::trunc(value) && value >= -limit && value < limit)
        return JsonWhole{std::to_string(std::int64_t(value))};
    return value;
}

struct Stop {
    std::string_view text;
    std::size_t position;      // after the token the reader stopped at
    std::string_view context;  // "object key", "value", ...
    std::string_view detail;   // "unexpected '}'; expected ...", "invalid literal; ..."
    const std::string& token;  // the reader's last token text
    std::optional<Container> innermost;
};

bool startsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// Where a literal (true, false, null) that stopped short begins: before the
// stop, as far back as the text spells the literal's beginning.
std::size_t literalStart(std::string_view text, std::size_t stop)
{
    for (const std::string_view literal : {"true", "false", "null"})
        for (std::size_t k = literal.size() - 1; k > 0; --k)
            if (stop >= k && text.substr(stop - k, k) == literal.substr(0, k))
                return stop - k;
    return stop;
}

// Where the token the reader stopped at begins.
std::size_t tokenStart(const Stop& s)
{
    if (startsWith(s.detail, "invalid literal"))
        return literalStart(s.text, s.position - 1);
    if (startsWith(s.detail, "unexpected string literal") || startsWith(s.detail, "unexpected number literal"))
        return s.position - s.token.size();
    for (const std::string_view literal : {"true", "false", "null"})
        if (startsWith(s.detail, "unexpected " + std::string(literal) + " literal"))
            return s.position - literal.size();
    return s.position - 1; // a structural character
}

// The error at an end of input the reader did not expect.
std::pair<std::string, std::size_t> unexpectedEnd(const Stop& s)
{
    const std::size_t end = s.text.size();
    if (s.text.back() == '"' && startsWith(s.token, "\""))
        return {"unterminated string", end};
    if (s.text.back() >= '0' && s.text.back() <= '9')
        return {"invalid termination by number", end};
    if (s.context == "object separator")
        return {"missing name separator", end};
    return {s.innermost == Container::array ? "unterminated array" : "unterminated object", end};
}

std::pair<std::string, std::size_t> syntaxError(const Stop& s)
{
    if (startsWith(s.detail, "invalid string: ")) {
        if (s.detail.find("ill-formed UTF-8") != std::string_view::npos)
            return {"invalid UTF8 string", s.position - 1};
        if (s.detail.find("missing closing quote") != std::string_view::npos)
            return {"unterminated string", s.position};
        if (s.detail.find("control character") != std::string_view::npos)
            return {"control character in a string", s.position - 1};
        return {"invalid escape sequence", s.position - 1};
    }
    if (startsWith(s.detail, "invalid number"))
        return {"illegal number", s.position - 1};
    if (s.detail.ends_with("expected end of input"))
        return {"garbage at the end of the document", tokenStart(s)};
    if (startsWith(s.detail, "unexpected end of input"))
        return unexpectedEnd(s);
    const bool closing = startsWith(s.detail, "unexpected '}'") || startsWith(s.detail, "unexpected ']'");
    if (s.context == "object separator")
        return {"missing name separator", tokenStart(s) + 1};
    if (s.context == "object key")
        return {startsWith(s.detail, "unexpected '}'") ? "object is missing after a comma" : "unterminated object",
                tokenStart(s) + 1};
    if (s.context == "object")
        return {"unterminated object", tokenStart(s) + 1};
    if (s.context == "array")
        return {"missing value separator", tokenStart(s) + 1};
    return {closing ? "object is missing after a comma" : "illegal value", tokenStart(s) + 1};
}

// Keeps the top-level object's members and nothing nested.
class FlatObject : public nlohmann::json_sax<nlohmann::json> {
public:
    FlatObject(std::string_view text, JsonObjectLine& line) : text_(text), line_(line) {}

    bool null() override { return value(JsonOther{}); }
    bool boolean(bool) override { return value(JsonOther{}); }
    bool number_integer(number_integer_t n) override { return value(JsonWhole{std::to_string(n)}); }
    bool number_unsigned(number_unsigned_t n) override { return value(JsonWhole{std::to_string(n)}); }
    bool number_float(number_float_t x, const string_t& text) override { return value(wholeOrNot(x, text)); }
    bool string(string_t& text) override { return value(std::move(text)); }
    bool binary(binary_t&) override { return value(JsonOther{}); }
    bool start_object(std::size_t) override { return open(Container::object); }
    bool start_array(std::size_t) override { return open(Container::array); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& key) override
    {
        if (containers_.size() == 1)
            key_ = std::move(key);
        return true;
    }

    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error) override
    {
        if (error.id == 406) { // a number beyond double's range
            line_.syntaxError = "illegal number at offset " + std::to_string(position);
            return false;
        }
        const std::string_view what = error.what();
        const std::size_t parsing = what.find("while parsing ");
        const std::size_t contextStart = parsing == std::string_view::npos ? what.size() : parsing + 14;
        const std::size_t detailStart = std::min(what.find(" - ", contextStart), what.size() - 3);
        const std::optional<Container> innermost =
            containers_.empty() ? std::nullopt : std::optional(containers_.back());
        const Stop stop{text_, position, what.substr(contextStart, detailStart - contextStart),
                        what.substr(detailStart + 3), token, innermost};
        const auto [reason, offset] = syntaxError(stop);
        line_.syntaxError = reason + " at offset " + std::to_string(offset);
        return false;
    }

private:
    bool atTopObject() const { return containers_.size() == 1 && containers_.back() == Container::object; }

    bool value(JsonScalar scalar)
    {
        if (atTopObject())
            line_.members[key_] = std::move(scalar);
        return true;
    }

    bool open(Container container)
    {
        if (containers_.empty())
            line_.isObject = container == Container::object;
        else if (atTopObject())
            line_.members[key_] = JsonOther{};
        containers_.push_back(container);
        return true;
    }

    bool close()
    {
        containers_.pop_back();
        return true;
    }

    std::string_view text_;
    JsonObjectLine& line_;
    std::vector<Container> containers_;
    std::string key_;
};

} // namespace

JsonObjectLine readJsonObjectLine(std::string_view text)
{
    JsonObjectLine line;
    // A JSON text is an object or an array; anything else is refused at its
    // first character, after a byte order mark and blanks.
    std::size_t first = text.size() > 3 && startsWith(text, "\xEF\xBB\xBF") ? 3 : 0;
    while (first < text.size() && isJsonBlank(text[first]))
        ++first;
    if (first == text.size() || (text[first] != '{' && text[first] != '[')) {
        line.syntaxError = "illegal value at offset " + std::to_string(std::min(first + 1, text.size()));
        return line;
    }
    FlatObject reader(text, line);
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &reader))
        line.members.clear();
    return line;
}
