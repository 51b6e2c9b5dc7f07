#pragma once

#include <string>
#include <string_view>

// The text as valid UTF-8: every byte that is not part of a well-formed
// sequence (a stray continuation byte, a sequence cut short, an overlong
// form, a surrogate, a code beyond U+10FFFF) becomes U+FFFD, one for each
// such byte.
std::string validUtf8(std::string_view text);

// Calls `each` with every code point of valid UTF-8 text and the bytes that
// spell it.
template <typename Each>
void forEachCodePoint(std::string_view text, Each each);

// The length of the well-formed UTF-8 sequence at the start of the text and
// its code point; a length of 0 when there is none.
std::pair<std::size_t, char32_t> utf8SequenceAt(std::string_view text);

template <typename Each>
void forEachCodePoint(std::string_view text, Each each)
{
    while (!text.empty()) {
        const auto [length, code] = utf8SequenceAt(text);
        const std::size_t taken = length == 0 ? 1 : length;
        each(code, text.substr(0, taken));
        text.remove_prefix(taken);
    }
}
