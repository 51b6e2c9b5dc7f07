#include "report/json_reader.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <nlohmann/json.hpp>
#include <vector>

// nlohmann's reader does the reading. When it refuses a line, the message is
// the tool's own, in words a person who writes the line knows: what is wrong
// where it went wrong, told by the reader's events before it stopped (the
// open containers, whether a key, a value or a separator was due) and the
// bytes of the line from the last token it took; the reader adds only the
// position where it stopped.

namespace {

enum class Container { object, array };

// What the line must hold next.
enum class Due {
    keyOrClose,      // after '{'
    keyAfterComma,   // after ',' in an object
    colon,           // after a key
    valueAfterColon, // after ':'
    valueOrClose,    // after '['
    valueAfterComma, // after ',' in an array
    commaOrClose,    // after a member or an element
    end,             // after the outermost container
};

bool isJsonBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool startsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

std::size_t skipBlanks(std::string_view text, std::size_t at)
{
    while (at < text.size() && isJsonBlank(text[at]))
        ++at;
    return at;
}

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

int hexValue(std::string_view digits)
{
    int value = 0;
    for (const char c : digits) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F'                 ? c - 'A' + 10
                                                              : -1;
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

// How many bytes the escape at `at` (a backslash) spans when it is sound: a
// high surrogate's \uXXXX needs its low half after it.
std::size_t escapeLength(std::string_view text, std::size_t at)
{
    if (at + 1 >= text.size() || text[at + 1] != 'u')
        return 2;
    const int unit = at + 6 <= text.size() ? hexValue(text.substr(at + 2, 4)) : -1;
    return unit >= 0xD800 && unit <= 0xDBFF ? 12 : 6;
}

// How many bytes the UTF-8 sequence led by `lead` spans when it is sound.
std::size_t sequenceLength(unsigned char lead)
{
    return lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 1;
}

std::string at(const std::string& what, std::size_t offset) { return what + " at offset " + std::to_string(offset); }

// The words of the faults.
constexpr const char* noObject = "an object is due, starting with \"{\",";
constexpr const char* badNumber = "a number JSON cannot read";
constexpr const char* badValue = "a value JSON cannot read";
constexpr const char* notUtf8 = "bytes that are not UTF-8";

// Why the string that starts at `start` is not one, the reader having
// stopped at `stop` (the line's length at its end): within an escape, within
// a UTF-8 sequence, or at a byte no string may hold.
std::string stringFault(std::string_view text, std::size_t start, std::size_t stop)
{
    if (stop >= text.size())
        return at("the line ends inside a text, without its closing double quote,", text.size());
    std::size_t next = start + 1;
    while (next < stop) {
        const auto byte = static_cast<unsigned char>(text[next]);
        const std::size_t length = byte == '\\' ? escapeLength(text, next) : byte >= 0x80 ? sequenceLength(byte) : 1;
        if (stop < next + length)
            return at(byte == '\\' ? "a backslash that starts no escape (\\\\, \\\", \\n, \\uXXXX)" : notUtf8, stop);
        next += length;
    }
    const auto byte = static_cast<unsigned char>(text[stop]);
    return at(byte < 0x20 ? "a control character in a text (a tab is written \\t)" : byte >= 0x80 ? notUtf8 : badValue,
              stop);
}

bool isWordCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The letters, digits and underscores from `start` on.
std::string_view wordAt(std::string_view text, std::size_t start)
{
    std::size_t end = start;
    while (end < text.size() && isWordCharacter(text[end]))
        ++end;
    return text.substr(start, end - start);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Keeps the top-level object's members and nothing nested, and follows the
// line token by token so that a refusal can say what was due where.
class FlatObject : public nlohmann::json_sax<nlohmann::json> {
public:
    FlatObject(std::string_view text, std::size_t start, JsonObjectLine& line)
        : text_(text), line_(line), taken_(start)
    {
    }

    bool null() override { return value(JsonOther{}, tokenStart() + 4); }
    bool boolean(bool b) override { return value(JsonOther{}, tokenStart() + (b ? 4 : 5)); }
    bool number_integer(number_integer_t n) override { return value(JsonWhole{std::to_string(n)}, numberEnd()); }
    bool number_unsigned(number_unsigned_t n) override { return value(JsonWhole{std::to_string(n)}, numberEnd()); }
    bool number_float(number_float_t x, const string_t& text) override
    {
        return value(wholeOrNot(x, text), numberEnd());
    }
    bool string(string_t& text) override { return value(std::move(text), stringEnd()); }
    bool binary(binary_t&) override { return value(JsonOther{}, taken_); } // not in a JSON text
    bool start_object(std::size_t) override { return open(Container::object); }
    bool start_array(std::size_t) override { return open(Container::array); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& key) override
    {
        if (containers_.size() == 1)
            key_ = std::move(key);
        taken_ = stringEnd();
        due_ = Due::colon;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override
    {
        line_.syntaxError = error.id == 406 ? at("a number too large for JSON", position) // beyond double's range
                                            : fault(position == 0 ? 0 : position - 1);
        return false;
    }

private:
    // Where the token after the last one taken begins: past blanks and the
    // one separator that may stand between two tokens of a sound line.
    std::size_t tokenStart() const
    {
        std::size_t start = skipBlanks(text_, taken_);
        if (start < text_.size() && (text_[start] == ',' || text_[start] == ':'))
            start = skipBlanks(text_, start + 1);
        return start;
    }

    std::size_t stringEnd() const
    {
        std::size_t end = tokenStart() + 1;
        while (end < text_.size() && text_[end] != '"')
            end += text_[end] == '\\' ? 2 : 1;
        return end + 1;
    }

    // A number ends where its grammar does: "01" is the number 0 and a 1.
    std::size_t numberEnd() const
    {
        std::size_t end = tokenStart();
        const auto digits = [&] {
            while (end < text_.size() && text_[end] >= '0' && text_[end] <= '9')
                ++end;
        };
        end += text_[end] == '-';
        if (text_[end] == '0')
            ++end;
        else
            digits();
        if (end < text_.size() && text_[end] == '.') {
            ++end;
            digits();
        }
        if (end < text_.size() && (text_[end] == 'e' || text_[end] == 'E')) {
            ++end;
            if (end < text_.size() && (text_[end] == '+' || text_[end] == '-'))
                ++end;
            digits();
        }
        return end;
    }

    bool atTopObject() const { return containers_.size() == 1 && containers_.back() == Container::object; }

    Due afterValue() const { return containers_.empty() ? Due::end : Due::commaOrClose; }

    bool value(JsonScalar scalar, std::size_t end)
    {
        if (atTopObject())
            line_.members.emplace_back(key_, std::move(scalar));
        taken_ = end;
        due_ = afterValue();
        return true;
    }

    bool open(Container container)
    {
        if (containers_.empty())
            line_.isObject = container == Container::object;
        else if (atTopObject())
            line_.members.emplace_back(key_, JsonOther{});
        taken_ = tokenStart() + 1;
        containers_.push_back(container);
        due_ = container == Container::object ? Due::keyOrClose : Due::valueOrClose;
        return true;
    }

    bool close()
    {
        taken_ = tokenStart() + 1;
        containers_.pop_back();
        due_ = afterValue();
        return true;
    }

    std::string unterminated() const
    {
        return at(containers_.back() == Container::array ? "the line ends before the array's closing \"]\""
                                                         : "the line ends before the object's closing \"}\"",
                  text_.size());
    }

    // Where a comma or the container's end was due at `start`.
    std::string notCommaOrClose(std::size_t start) const
    {
        const char c = text_[start];
        const bool inObject = containers_.back() == Container::object;
        // Glued to the value before it: that value goes on, as no JSON value does.
        if (start == taken_ && isWordCharacter(c))
            return at(isDigit(c) && isDigit(text_[start - 1]) ? badNumber : badValue, start + 1);
        if (c == '}' || c == ']')
            return at(inObject ? "a \"]\" where \"}\" closes the object" : "a \"}\" where \"]\" closes the array",
                      start + 1);
        return at(inObject ? "a missing comma between members" : "a missing comma between values", start + 1);
    }

    // 0,5 in a line written for a decimal comma: digits at `start`, after a
    // comma that ended a whole number.
    std::optional<std::string> decimalComma(std::size_t start) const
    {
        const std::size_t comma = text_.rfind(',', start);
        std::size_t whole = comma;
        while (whole > 0 && isDigit(text_[whole - 1]))
            --whole;
        if (whole == comma || whole == 0 || text_[whole - 1] == '.')
            return std::nullopt;
        if (text_[whole - 1] == '-')
            --whole;
        const std::string number(text_.substr(whole, comma - whole));
        const std::string fraction(wordAt(text_, start));
        return "a decimal comma: JSON writes " + number + "." + fraction + ", or the text \"" + number + "," +
               fraction + "\",";
    }

    // Where a key was due at `start`: one in double quotes.
    std::string notKey(Due due, std::size_t start) const
    {
        const char c = text_[start];
        if (due == Due::keyAfterComma && (c == '}' || c == ']'))
            return at("a comma with no member after it", start + 1);
        if (due == Due::keyAfterComma && isDigit(c))
            if (const std::optional<std::string> decimal = decimalComma(start))
                return at(*decimal, start + 1);
        if (c == '\'')
            return at("a key in single quotes: JSON writes keys in double quotes", start + 1);
        const std::string_view word = wordAt(text_, start);
        if (!word.empty())
            return at("a key not in double quotes: write \"" + std::string(word) + "\"", start + 1);
        return at("a key in double quotes is due", start + 1);
    }

    // Where a value was due at `start`, the reader having stopped at `stop`.
    std::string notValue(Due due, std::size_t start, std::size_t stop) const
    {
        const char c = text_[start];
        if (c == '"')
            return stringFault(text_, start, stop);
        if (due == Due::valueAfterComma && (c == '}' || c == ']'))
            return at("a comma with no value after it", start + 1);
        if (c == '-' || isDigit(c))
            return at(badNumber, stop);
        if (c == '.')
            return at(badNumber, start + 1);
        if (c == '\'')
            return at("a text in single quotes: JSON writes texts in double quotes", start + 1);
        const std::string_view word = wordAt(text_, start);
        if (!word.empty())
            return at("a text not in double quotes: write \"" + std::string(word) + "\"", start + 1);
        return at("a value is due", start + 1);
    }

    // Why the line stops being JSON, the reader having stopped at `stop`.
    std::string fault(std::size_t stop) const
    {
        Due due = due_;
        std::size_t start = skipBlanks(text_, taken_);
        const bool atEnd = start == text_.size();
        // A separator the reader took before it stopped.
        if (!atEnd && ((due == Due::colon && text_[start] == ':') || (due == Due::commaOrClose && text_[start] == ','))) {
            due = due == Due::colon                         ? Due::valueAfterColon
                  : containers_.back() == Container::object ? Due::keyAfterComma
                                                            : Due::valueAfterComma;
            start = skipBlanks(text_, start + 1);
        }
        if (due == Due::end)
            return at(std::string("more after the closing ") + (line_.isObject ? "\"}\"" : "\"]\""), start);
        if (due == Due::colon)
            return at("a \":\" is due after the key", atEnd ? start : start + 1);
        // The line ends inside a container; where the last token taken
        // ends it, a number, the reader could not tell the number finished.
        if (start == text_.size())
            return unterminated();
        if (due == Due::commaOrClose)
            return notCommaOrClose(start);
        if (due == Due::keyOrClose || due == Due::keyAfterComma)
            return notKey(due, start);
        return notValue(due, start, stop);
    }

    std::string_view text_;
    JsonObjectLine& line_;
    std::vector<Container> containers_;
    std::string key_;
    std::size_t taken_; // just past the last token taken
    Due due_ = Due::valueOrClose;
};

} // namespace

JsonObjectLine readJsonObjectLine(std::string_view text)
{
    JsonObjectLine line;
    // A JSON text is an object or an array; anything else is refused at its
    // first character, after a byte order mark and blanks.
    const std::size_t start = text.size() > 3 && startsWith(text, "\xEF\xBB\xBF") ? 3 : 0;
    const std::size_t first = skipBlanks(text, start);
    if (first == text.size() || (text[first] != '{' && text[first] != '[')) {
        line.syntaxError = at(noObject, std::min(first + 1, text.size()));
        return line;
    }
    FlatObject reader(text, start, line);
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &reader))
        line.members.clear();
    return line;
}
