#include "input/number_conversion.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

#include "input/calculation_error.h"
#include "input/words.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The exponent's digits are read only while it is below this; a digit left
// over then rejects the text.
constexpr int exponentCap = 500;

constexpr std::size_t quotedCharacters = 100;

// strtold_l in the C locale: the user's locale must not change what "." means.
long double strtoldC(const char* text, char** end)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return strtold_l(text, end, cLocale);
}

bool isUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

std::string notANumberMessage(std::string_view text)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isUtf8Continuation(text[i]))
            continue;
        if (characters == quotedCharacters)
            return words::filled(words::notANumber, {std::string(text.substr(0, i)) + "…"});
        ++characters;
    }
    return words::filled(words::notANumber, {text});
}

namespace {

// A cell text taken apart by the grammar.
struct CellNumber {
    bool negative = false;
    std::string whole, fraction; // the digits before and after the separator
    bool negativeExponent = false;
    int exponent = 0;
};

CellNumber readCellNumber(std::string_view text, char separator)
{
    CellNumber number;
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto reject = [&]() { return CalculationError(notANumberMessage(text)); };

    while (i < n && text[i] == ' ')
        ++i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        number.negative = text[i++] == '-';

    bool consumed = false;
    while (i < n && isDigit(text[i])) {
        number.whole += text[i++];
        consumed = true;
    }
    if (i < n && text[i] == separator) {
        ++i;
        consumed = true;
        while (i < n && isDigit(text[i]))
            number.fraction += text[i++];
    }
    if (!consumed)
        throw reject();

    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            number.negativeExponent = text[i++] == '-';
        while (i < n && isDigit(text[i]) && number.exponent < exponentCap)
            number.exponent = number.exponent * 10 + (text[i++] - '0');
    }

    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        throw reject();
    return number;
}

} // namespace

long double parseExtended(std::string_view text, char separator)
{
    // The text is checked against the grammar and rewritten in the C syntax
    // ("-12.5e-3"); strtold then does the correctly rounded conversion.
    const CellNumber number = readCellNumber(text, separator);
    const std::string normal = (number.negative ? "-0" : "0") + number.whole + "." + number.fraction +
                               (number.negativeExponent ? "e-" : "e") + std::to_string(number.exponent);

    char* end = nullptr;
    const long double value = strtoldC(normal.c_str(), &end);
    if (std::isinf(value))
        throw CalculationError(notANumberMessage(text));
    return value;
}

DecimalNumber exactDecimal(std::string_view text, char separator)
{
    const CellNumber number = readCellNumber(text, separator);
    const std::int64_t exponent = number.negativeExponent ? -number.exponent : number.exponent;
    return {number.negative, number.whole + number.fraction, exponent - std::int64_t(number.fraction.size())};
}

float convertCellText(std::string_view text, char separator)
{
    const float value = static_cast<float>(parseExtended(text, separator));
    if (std::isinf(value))
        throw CalculationError(words::overflow);
    return value;
}
