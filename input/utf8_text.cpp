/*
 * Decodes one UTF-8 sequence at a time and rebuilds a text in which each byte outside a
 * well-formed sequence is replaced by U+FFFD.
 */
#include "input/utf8_text.h"

std::pair<std::size_t, char32_t> utf8SequenceAt(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {1, lead};
    std::size_t length = 0;
    char32_t code = 0, lowest = 0;
    // C0 and C1 leads could only start overlong forms, and leads from F5 up only codes above
    // U+10FFFF, so both fall through as invalid.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, lowest = 0x10000;
    } else {
        return {0, 0xFFFD};
    }
    if (text.size() < length)
        return {0, 0xFFFD};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return {0, 0xFFFD};
        code = code << 6 | (byte(i) & 0x3F);
    }
    // Catches the overlong forms the lead ranges let through: E0 80 80 decodes to 0, below the
    // 0x800 a three-byte form needs.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {0, 0xFFFD};
    return {length, code};
}

std::string validUtf8(std::string_view text)
{
    std::string valid;
    valid.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = utf8SequenceAt(text).first;
        // Skipping a single byte resynchronises on the next one: a cut-short "\xE2\x82" gives two
        // U+FFFD.
        if (length == 0) {
            valid += "\xEF\xBF\xBD";
            text.remove_prefix(1);
        } else {
            valid += text.substr(0, length);
            text.remove_prefix(length);
        }
    }
    return valid;
}
