// Texts from the command line as the cells take them: valid UTF-8, with
// U+FFFD for every byte that is not part of a well-formed sequence.

#include <gtest/gtest.h>

#include "input/utf8_text.h"

namespace {

TEST(Utf8Text, EachStrayByteBecomesOneReplacementCharacter)
{
    const std::string r = "\xEF\xBF\xBD";
    const struct {
        std::string bytes;
        std::string valid;
    } texts[] = {
        {"1,5", "1,5"},
        {"\xE2\x82\xAC", "\xE2\x82\xAC"},                 // €
        {"\xF0\x9F\x98\x80x", "\xF0\x9F\x98\x80x"},       // an emoji
        {"1\xff", "1" + r},
        {"a\xE2\x82" "b", "a" + r + r + "b"},             // cut short
        {"\xF0\x9F\x98", r + r + r},
        {"\xC0\xAF", r + r},                              // overlong
        {"\xE0\x80\x80", r + r + r},
        {"\xED\xA0\x80", r + r + r},                      // a surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},              // beyond U+10FFFF
        {"a\x80\x80" "b", "a" + r + r + "b"},             // stray continuations
        {std::string("a\0b", 3), std::string("a\0b", 3)}, // NUL is a character
    };
    for (const auto& t : texts)
        EXPECT_EQ(validUtf8(t.bytes), t.valid) << t.bytes;
}

} // namespace
