#include "report/json_reader.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

// nlohmann's reader does the reading. When it refuses a line, the message is
// the tool's own, in the words and offsets it has always used: what the line
// should have had where it went wrong, told by the reader's events before it
// stopped (the open containers, whether a key, a value or a separator was
// due) and the bytes of the line from the last token it took; the reader adds
// only the position where it stopped.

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

// Why the string that starts at `start` is not one, the reader having
// stopped at `stop` (the line's length at its end): within an escape, within
// a UTF-8 sequence, or at a byte no string may hold.
std::string stringFault(std::string_view text, std::size_t start, std::size_t stop)
{
    if (stop >= text.size())
        return "unterminated string at offset " + std::to_string(text.size());
    std::size_t at = start + 1;
    while (at < stop) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const std::size_t length = byte == '\\' ? escapeLength(text, at) : byte >= 0x80 ? sequenceLength(byte) : 1;
        if (stop < at + length)
            return (byte == '\\' ? "invalid escape sequence" : "invalid UTF8 string") + std::string(" at offset ") +
                   std::to_string(stop);
        at += length;
    }
    const auto byte = static_cast<unsigned char>(text[stop]);
    return (byte < 0x20 ? "control character in a string" : byte >= 0x80 ? "invalid UTF8 string" : "illegal value") +
           std::string(" at offset ") + std::to_string(stop);
}

std::string at(const char* what, std::size_t offset) { return what + std::string(" at offset ") + std::to_string(offset); }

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
        line_.syntaxError = error.id == 406 ? at("illegal number", position) // beyond double's range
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
        return at(containers_.back() == Container::array ? "unterminated array" : "unterminated object", text_.size());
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
            return at("garbage at the end of the document", start);
        if (due == Due::colon)
            return at("missing name separator", atEnd ? start : start + 1);
        if (start == text_.size()) {
            // The last token taken ends the line: a number, which the reader
            // could not tell finished.
            if (due == Due::commaOrClose && taken_ == text_.size() && endsWithDigit())
                return at("invalid termination by number", start);
            return unterminated();
        }
        const char c = text_[start];
        if (due == Due::commaOrClose)
            return at(containers_.back() == Container::object ? "unterminated object" : "missing value separator",
                      start + 1);
        if (c == '"')
            return stringFault(text_, start, stop);
        const bool closing = c == '}' || c == ']';
        if (due == Due::keyOrClose || due == Due::keyAfterComma)
            return at(due == Due::keyAfterComma && closing ? "object is missing after a comma" : "unterminated object",
                      start + 1);
        if (c == '-' || (c >= '0' && c <= '9'))
            return at("illegal number", stop);
        return at(due == Due::valueAfterComma && closing ? "object is missing after a comma" : "illegal value",
                  start + 1);
    }

    bool endsWithDigit() const
    {
        const char last = text_.back();
        return last >= '0' && last <= '9';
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
        line.syntaxError = at("illegal value", std::min(first + 1, text.size()));
        return line;
    }
    FlatObject reader(text, start, line);
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &reader))
        line.members.clear();
    return line;
}
