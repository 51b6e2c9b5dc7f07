// Cell texts to numbers: the grammar, the separator, the ranges and the
// quoting of rejected texts.

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>

#include "input/calculation_error.h"
#include "input/number_conversion.h"
#include "input/shortest_cell_text.h"

namespace {

struct Accepted {
    const char* text;
    char separator;
    float value;
};

void PrintTo(const Accepted& a, std::ostream* out) { *out << '"' << a.text << "\" with '" << a.separator << "'"; }

class AcceptedText : public testing::TestWithParam<Accepted> {};

TEST_P(AcceptedText, ConvertsToSinglePrecision)
{
    const Accepted& a = GetParam();
    const float value = convertCellText(a.text, a.separator);
    EXPECT_EQ(value, a.value) << '"' << a.text << '"';
    EXPECT_EQ(std::signbit(value), std::signbit(a.value)) << '"' << a.text << '"';
}

INSTANTIATE_TEST_SUITE_P(Grammar, AcceptedText, testing::Values(
    Accepted{"0", ',', 0.0f},
    Accepted{"10", ',', 10.0f},
    Accepted{"0,0005", ',', 0.0005f},
    Accepted{"0.0005", '.', 0.0005f},
    Accepted{"1,5", ',', 1.5f},
    Accepted{",", ',', 0.0f},             // a lone separator reads as 0
    Accepted{",25", ',', 0.25f},          // a fraction
    Accepted{"7,", ',', 7.0f},            // a whole number
    Accepted{"-,", ',', -0.0f},
    Accepted{"+3", ',', 3.0f},
    Accepted{"-1,5", ',', -1.5f},
    Accepted{"  42  ", ',', 42.0f},       // spaces around are blanks
    Accepted{"1E3", ',', 1000.0f},
    Accepted{"1e-3", ',', 0.001f},
    Accepted{"2,5E+2", ',', 250.0f},
    Accepted{"1E", ',', 1.0f},            // the exponent letter alone adds nothing
    Accepted{"1e-", ',', 1.0f},
    Accepted{",E5", ',', 0.0f},
    Accepted{"0E4999", ',', 0.0f},        // exponent stops at 500 and the value is 0
    Accepted{"1E-4999", ',', 0.0f},       // too small even for extended: 0 silently
    Accepted{"1E-50", ',', 0.0f},         // below the single range: 0
    Accepted{"1E-45", ',', 1e-45f},       // a denormal
    Accepted{"3,4028234E38", ',', 3.4028234e38f},
    Accepted{"0,1000000000000000000000000000001", ',', 0.1f},
    Accepted{"16777217", ',', 16777216.0f}  // ties to even when rounded to float
));

struct Rejected {
    const char* text;
    char separator;
};

void PrintTo(const Rejected& r, std::ostream* out) { *out << '"' << r.text << "\" with '" << r.separator << "'"; }

class RejectedText : public testing::TestWithParam<Rejected> {};

TEST_P(RejectedText, QuotesTheWholeText)
{
    const Rejected& r = GetParam();
    try {
        convertCellText(r.text, r.separator);
        FAIL() << "accepted \"" << r.text << '"';
    } catch (const CalculationError& e) {
        EXPECT_EQ(e.message(), "'" + std::string(r.text) + "' is not a valid floating point value");
    }
}

INSTANTIATE_TEST_SUITE_P(Grammar, RejectedText, testing::Values(
    Rejected{"", ','},
    Rejected{" ", ','},
    Rejected{"-", ','},
    Rejected{"+", ','},
    Rejected{"E5", ','},
    Rejected{"1,2,3", ','},          // two separators
    Rejected{"0.0005", ','},         // the other separator
    Rejected{"0,0005", '.'},
    Rejected{"1 000", ','},          // no thousands separator
    Rejected{"\t1", ','},            // a tab is not a blank
    Rejected{"1\n", ','},            // a line break after the number
    Rejected{"1E5000", ','},         // a digit left over after the exponent reached 500
    Rejected{"1E4933", ','},         // beyond the extended range
    Rejected{"--1", ','},
    Rejected{"1e2e3", ','},
    Rejected{"0x10", ','},
    Rejected{"inf", ','},
    Rejected{"nan", ','},
    Rejected{"١", ','},              // an Arabic-Indic digit
    Rejected{"1\xef\xbc\x8c" "5", ','}, // a full-width comma
    Rejected{"1\t", ','},
    Rejected{"1\r\n2", ','},
    Rejected{"один", ','},
    Rejected{"1😀", ','},
    Rejected{"😀", '.'}
));

TEST(Conversion, ExponentIsReadUntilItReaches500)
{
    // 499 still reads a further digit; the value then leaves the extended
    // range. 0500 reads all four digits and stops exactly at 500.
    EXPECT_THROW(convertCellText("1E4999", ','), CalculationError);
    EXPECT_EQ(convertCellText("0E0500", ','), 0.0f);
    EXPECT_EQ(convertCellText("1E-0500", ','), 0.0f);
    EXPECT_THROW(convertCellText("1E-05000", ','), CalculationError);
}

TEST(Conversion, ValueBeyondSinglePrecisionOverflows)
{
    for (const char* text : {"3,5E38", "-1E39", "1E4932"}) {
        try {
            convertCellText(text, ',');
            FAIL() << text;
        } catch (const CalculationError& e) {
            EXPECT_STREQ(e.what(), "Floating point overflow") << text;
        }
    }
    // Just above the largest float, but rounding down to it.
    EXPECT_EQ(convertCellText("3,40282356E38", ','), std::numeric_limits<float>::max());
}

TEST(Conversion, ExtendedValueIsRoundedOnceMore)
{
    // The extended value, not the decimal text, is rounded to float.
    EXPECT_EQ(parseExtended("0,1", ','), 0.1L);
    EXPECT_EQ(convertCellText("0,1", ','), static_cast<float>(0.1L));
}

// The same grammar, the value as typed: digits and a power of ten.
TEST(Conversion, ExactDecimalKeepsTheTypedDigits)
{
    const struct {
        const char* text;
        bool negative;
        const char* digits;
        std::int64_t exponent;
    } numbers[] = {
        {"-1,25E3", true, "125", 1},
        {" +0,1 ", false, "01", -1},
        {",", false, "", 0},
        {"7,", false, "7", 0},
        {"3e-0500", false, "3", -500},
        {"0,0001E-2", false, "00001", -6},
    };
    for (const auto& n : numbers) {
        const DecimalNumber number = exactDecimal(n.text, ',');
        EXPECT_EQ(number.negative, n.negative) << n.text;
        EXPECT_EQ(number.digits, n.digits) << n.text;
        EXPECT_EQ(number.exponent, n.exponent) << n.text;
    }
    EXPECT_THROW(exactDecimal("1,2,3", ','), CalculationError);
    EXPECT_THROW(exactDecimal("1E5000", ','), CalculationError);
}

TEST(Conversion, DoesNotFollowTheCLocale)
{
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(convertCellText("1.5", '.'), 1.5f);
    EXPECT_EQ(convertCellText("1,5", ','), 1.5f);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(ConversionMessage, LongTextIsCutToHundredCharacters)
{
    const std::string hundred(100, '7');
    EXPECT_EQ(notANumberMessage(hundred), "'" + hundred + "' is not a valid floating point value");
    EXPECT_EQ(notANumberMessage(hundred + "x"), "'" + hundred + "…' is not a valid floating point value");

    // Characters, not bytes: a Cyrillic letter is never split.
    std::string cyrillic;
    for (int i = 0; i < 150; ++i)
        cyrillic += "ж";
    std::string expected;
    for (int i = 0; i < 100; ++i)
        expected += "ж";
    EXPECT_EQ(notANumberMessage(cyrillic), "'" + expected + "…' is not a valid floating point value");

    const std::string megabyte(1 << 20, '1');
    EXPECT_THROW(convertCellText(megabyte + "x", ','), CalculationError);
}

TEST(ConversionMessage, NulAndControlCharactersAreQuotedAsTheyStand)
{
    const std::string text("1\0" "2", 3);
    try {
        convertCellText(text, ',');
        FAIL();
    } catch (const CalculationError& e) {
        EXPECT_EQ(e.message(), "'" + text + "' is not a valid floating point value");
    }
}

// What a person would type for a value: the fewest digits that read back.
TEST(ShortestCellText, IsTheFewestDigitsThatReadBackAsTheSameValue)
{
    const std::pair<float, const char*> shown[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {0.1f, "0,1"},
        {-0.0025f, "-0,0025"},
        {1.0f / 3, "0,33333334"},
        {0.001f, "0,001"},               // fixed where it is no longer than "1e-03"
        {0.0005f, "5E-4"},               // "5e-04" is shorter than "0.0005"
        {1000.0f, "1000"},
        {123456.0f, "123456"},
        {100000.0f, "1E5"},
        {33894408.0f, "33894408"},       // a whole number's own digits, not "33894410"
        {1e-7f, "1E-7"},
        {-2.5e-7f, "-2,5E-7"},
        {1e20f, "1E20"},
        {std::numeric_limits<float>::max(), "3,4028235E38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {std::numeric_limits<float>::min(), "1,1754944E-38"},
    };
    for (const auto& [value, text] : shown) {
        EXPECT_EQ(shortestCellText(value, ','), text) << value;
        const float back = convertCellText(text, ',');
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(value)) << text;
    }
    EXPECT_EQ(shortestCellText(0.1f, '.'), "0.1");
}

// Where the conversion's double rounding does not interfere, the text is
// std::to_chars's shortest, laid out for a cell; values across the whole range.
TEST(ShortestCellText, AgreesWithTheStandardLibrarysShortest)
{
    for (std::uint64_t bits = 1; bits < 0x7F800000; bits += 0x10001) {
        const float value = std::bit_cast<float>(std::uint32_t(bits));
        char buffer[32];
        const std::string standard(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
        EXPECT_EQ(shortestCellText(value, '.'), cellTextLayout(standard, '.')) << standard;
        EXPECT_EQ(shortestCellText(-value, '.'), cellTextLayout("-" + standard, '.')) << standard;
    }
}

} // namespace
