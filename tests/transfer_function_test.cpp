// Transfer functions typed as people write them: the cells they become,
// the padding of a lower order, and every error with its position.

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "analysis/euler_stability.h"
#include "calc/recorded_chart.h"
#include "calc/simulation.h"
#include "input/cell_texts.h"
#include "input/expression_error.h"
#include "input/lower_order_padding.h"
#include "input/number_conversion.h"
#include "input/read_input.h"
#include "input/transfer_function_cells.h"

namespace {

struct Expanded {
    const char* text;
    char separator;
    std::array<const char*, 8> cells; // a0 … a3, b0 … b3
    std::optional<Padding> padding;
};

void PrintTo(const Expanded& e, std::ostream* out) { *out << '"' << e.text << "\" with '" << e.separator << "'"; }

class ExpandedText : public testing::TestWithParam<Expanded> {};

TEST_P(ExpandedText, BecomesTheCells)
{
    const Expanded& e = GetParam();
    const TransferFunctionCells cells = transferFunctionCells(e.text, e.separator);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(cells.texts[i], e.cells[i]) << cellName(Cell(i));
    ASSERT_EQ(cells.padding.has_value(), e.padding.has_value());
    if (e.padding) {
        EXPECT_EQ(cells.padding->c, e.padding->c);
    }
}

constexpr std::nullopt_t unpadded = std::nullopt;

INSTANTIATE_TEST_SUITE_P(Products, ExpandedText, testing::Values(
    Expanded{"1/(p+1)^3", ',', {"1", "3", "3", "1", "0", "0", "0", "1"}, unpadded},
    Expanded{"2/((0,5p+1)(p+1)^2)", ',', {"0,5", "2", "2,5", "1", "0", "0", "0", "2"}, unpadded},
    // Everything after the slash is the denominator.
    Expanded{"2/(0,5p+1)(p+1)^2", ',', {"0,5", "2", "2,5", "1", "0", "0", "0", "2"}, unpadded},
    Expanded{" 2 / ( 0,5 p + 1 ) ( p + 1 ) ^ 2 ", ',', {"0,5", "2", "2,5", "1", "0", "0", "0", "2"}, unpadded},
    Expanded{"2/((0.5s+1)(s+1)^2)", '.', {"0.5", "2", "2.5", "1", "0", "0", "0", "2"}, unpadded},
    Expanded{"(p+2)/(p^3+2p^2+3p+4)", ',', {"1", "2", "3", "4", "0", "0", "1", "2"}, unpadded},
    Expanded{"1/(p³+3p²+3p+1)", ',', {"1", "3", "3", "1", "0", "0", "0", "1"}, unpadded},
    Expanded{"2*p·(p+1)/(p^3+1)", ',', {"1", "0", "0", "1", "0", "2", "2", "0"}, unpadded},
    Expanded{"p^3/(p+1)^3", ',', {"1", "3", "3", "1", "1", "0", "0", "0"}, unpadded},
    Expanded{"(p+1)^0/(p+1)^3", ',', {"1", "3", "3", "1", "0", "0", "0", "1"}, unpadded},
    // Signs: a leading minus, the minus sign U+2212, a minus before parentheses.
    Expanded{"-(p+1)/-(p+1)^3", ',', {"-1", "-3", "-3", "-1", "0", "0", "-1", "-1"}, unpadded},
    Expanded{"(p−1)/(p+1)^3", ',', {"1", "3", "3", "1", "0", "0", "1", "-1"}, unpadded},
    Expanded{"-0/(p+1)^3", ',', {"1", "3", "3", "1", "0", "0", "0", "0"}, unpadded}, // no "-0" in a cell
    Expanded{"1e-3/(p^3+1E3)", ',', {"1", "0", "0", "1000", "0", "0", "0", "0,001"}, unpadded},
    Expanded{"1e+3/(p+1)^3", ',', {"1", "3", "3", "1", "0", "0", "0", "1000"}, unpadded},
    // The shortest text that reads back as the single-precision value.
    Expanded{"1/(3p+1)(p+1)^2", ',', {"3", "7", "5", "1", "0", "0", "0", "1"}, unpadded},
    Expanded{"0,1/(p^3+0,3p)", ',', {"1", "0", "0,3", "0", "0", "0", "0", "0,1"}, unpadded},
    // Either decimal point, whatever the separator the cells are written with.
    Expanded{"1.5/(p+1)^3", ',', {"1", "3", "3", "1", "0", "0", "0", "1,5"}, unpadded},
    Expanded{"0,5/(0.5p+1)^3", '.', {"0.125", "0.75", "1.5", "1", "0", "0", "0", "0.5"}, unpadded},
    // Forms a student writes: brackets of every kind, a power after "**" or
    // in brackets, capital letters.
    Expanded{"1/[(s+1)(s+2)(s+3)]", ',', {"1", "6", "11", "6", "0", "0", "0", "1"}, unpadded},
    Expanded{"1/{(p+1)[p+2]}(p+3)", ',', {"1", "6", "11", "6", "0", "0", "0", "1"}, unpadded},
    Expanded{"1/(s+1)**3", ',', {"1", "3", "3", "1", "0", "0", "0", "1"}, unpadded},
    Expanded{"1/(S+1) ** (3)", ',', {"1", "3", "3", "1", "0", "0", "0", "1"}, unpadded},
    Expanded{"1/(p+1)^( 3 )", ',', {"1", "3", "3", "1", "0", "0", "0", "1"}, unpadded},
    Expanded{"P^3/(p+1)^[3]", ',', {"1", "3", "3", "1", "1", "0", "0", "0"}, unpadded},
    // A "*" after a sum in the denominator is where a program would read
    // it too: the fraction ended at the "+" already.
    Expanded{"1/p^3+2*p", ',', {"1", "0", "2", "0", "0", "0", "0", "1"}, unpadded}
));

// A lower order is multiplied by (p + m/2), (p + m/4), … as it lacks, m the
// magnitude of the slowest non-zero pole, or 1, rounded to a float.
INSTANTIATE_TEST_SUITE_P(LowerOrders, ExpandedText, testing::Values(
    Expanded{"1/(p+1)", ',', {"1", "1,75", "0,875", "0,125", "0", "1", "0,75", "0,125"}, Padding{{0.5, 0.25}}},
    Expanded{"1/(0,1p+1)", ',', {"0,1", "1,75", "8,75", "12,5", "0", "1", "7,5", "12,5"}, Padding{{5, 2.5}}},
    Expanded{"1/(0.1p+1)", '.', {"0.1", "1.75", "8.75", "12.5", "0", "1", "7.5", "12.5"}, Padding{{5, 2.5}}},
    // m is the float nearest 1/3, and each factor is half the one before.
    Expanded{"-2/(3p+1)", ',', {"3", "1,75", "0,2916667", "0,01388889", "0", "-2", "-0,5", "-0,02777778"},
             Padding{{0.16666667f, 0.083333336f}}},
    // ωn = 2, ζ = 0,5: the complex poles' magnitude is ωn.
    Expanded{"4/(p^2+2·0,5·2p+4)", ',', {"1", "3", "6", "4", "0", "0", "4", "4"}, Padding{{1}}},
    // Complex poles of magnitude √(c/a) = 1 with a leading coefficient 2;
    // √c/a would make it 0,71.
    Expanded{"1/(2p^2+p+2)", ',', {"2", "2", "2,5", "1", "0", "0", "1", "0,5"}, Padding{{0.5}}},
    // The slower of two real poles, 1 and 2; 0,1 of 0,1 and 10.
    Expanded{"1/(p^2+3p+2)", ',', {"1", "3,5", "3,5", "1", "0", "0", "1", "0,5"}, Padding{{0.5}}},
    Expanded{"10/(p+10)(p+0,1)", ',', {"1", "10,15", "1,505", "0,05", "0", "0", "10", "0,5"}, Padding{{0.05f}}},
    Expanded{"1/(p^2-1)", ',', {"1", "0,5", "-1", "-0,5", "0", "0", "1", "0,5"}, Padding{{0.5}}},
    Expanded{"(s+1)/(s^2+4s)", ',', {"1", "6", "8", "0", "0", "1", "3", "2"}, Padding{{2}}}, // a pole at 0 does not count
    Expanded{"1/p^2", ',', {"1", "0,5", "0", "0", "0", "0", "1", "0,5"}, Padding{{0.5}}},
    Expanded{"1/p", ',', {"1", "0,75", "0,125", "0", "0", "1", "0,75", "0,125"}, Padding{{0.5, 0.25}}},
    Expanded{"5", ',', {"1", "0,875", "0,21875", "0,015625", "5", "4,375", "1,09375", "0,078125"},
             Padding{{0.5, 0.25, 0.125}}},
    Expanded{"−1/(−p−1)", ',', {"-1", "-1,75", "-0,875", "-0,125", "0", "-1", "-0,75", "-0,125"}, Padding{{0.5, 0.25}}},
    // What is left of terms that cancel is 0: (0,1p + 1)³ − 0,001p³ is of
    // second order. Typed, the same small coefficient stays.
    Expanded{"1/((0,1p+1)^3-0,001p^3)", ',',
             {"0,03", "0,38660255", "1,8660254", "2,8867514", "0", "0", "1", "2,8867514"}, Padding{{2.8867514f}}},
    Expanded{"1/(2e-19p^3+0,03p^2+0,3p+1)", ',', {"2E-19", "0,03", "0,3", "1", "0", "0", "0", "1"}, unpadded},
    Expanded{"(0,1p+0,3)(p-3)/(p+1)^3", ',', {"1", "3", "3", "1", "0", "0,1", "0", "-0,9"}, unpadded}
));

struct Refused {
    const char* text;
    char separator;
    int position;
    const char* english;
};

void PrintTo(const Refused& r, std::ostream* out) { *out << '"' << r.text << "\" with '" << r.separator << "'"; }

class RefusedText : public testing::TestWithParam<Refused> {};

TEST_P(RefusedText, TellsWhereAndWhatWasExpected)
{
    const Refused& r = GetParam();
    CellTexts cells;
    cells.texts[0] = "untouched";
    try {
        writeTransferFunction(cells, r.text, r.separator);
        FAIL() << "accepted";
    } catch (const ExpressionError& e) {
        EXPECT_EQ(e.position(), r.position);
        EXPECT_EQ(e.englishMessage(), r.english);
        EXPECT_STREQ(e.what(), r.english);
    }
    EXPECT_EQ(cells.texts[0], "untouched");
}

INSTANTIATE_TEST_SUITE_P(Errors, RefusedText, testing::Values(
    Refused{"", ',', 1, "at character 1, expected a number, p, s or \"(\" but found the end"},
    Refused{"  ", ',', 3, "at character 3, expected a number, p, s or \"(\" but found the end"},
    Refused{"1/", ',', 3, "at character 3, expected a number, p, s or \"(\" but found the end"},
    Refused{"1/(p+1)+", ',', 9, "at character 9, expected a number, p, s or \"(\" but found the end"},
    Refused{"2*-p", ',', 3, "at character 3, expected a number, p, s or \"(\" but found \"-\""},
    Refused{"1/(р+1)", ',', 4,
            "at character 4, expected a number, p, s or \"(\" but found \"р\" (a Cyrillic letter: the variable is "
            "the Latin p or s)"},
    Refused{"2x", ',', 2, "at character 2, expected an operator, \"/\" or the end but found \"x\""},
    Refused{"2 3", ',', 3, "at character 3, expected an operator, \"/\" or the end but found \"3\""},
    Refused{"(p+1)2", ',', 6, "at character 6, expected an operator, \"/\" or the end but found \"2\""},
    Refused{"1/(p+1))", ',', 8, "at character 8, expected an operator or the end but found \")\""},
    Refused{"1/(p+1", ',', 7, "at character 7, expected an operator or \")\" but found the end"},
    Refused{"1/(p+1]", ',', 7, "at character 7, expected an operator or \")\" but found \"]\""},
    Refused{"1/[p+1)", ',', 7, "at character 7, expected an operator or \"]\" but found \")\""},
    Refused{"1/(p+1)^(2", ',', 11, "at character 11, expected \")\" but found the end"},
    Refused{"1/(p+1)**{2]", ',', 12, "at character 12, expected \"}\" but found \"]\""},
    Refused{"1/(p+1)^(4)", ',', 10, "at character 10, expected a power 0, 1, 2 or 3 but found \"4\""},
    Refused{"1/(p+1)^4", ',', 9, "at character 9, expected a power 0, 1, 2 or 3 but found \"4\""},
    Refused{"1/(p+1)^12", ',', 9, "at character 9, expected a power 0, 1, 2 or 3 but found \"12\""},
    Refused{"1/(p+1)^1,5", ',', 9, "at character 9, expected a power 0, 1, 2 or 3 but found \"1,5\""},
    Refused{"1/p^-1", ',', 5, "at character 5, expected a power 0, 1, 2 or 3 but found \"-\""},
    Refused{"1/p^", ',', 5, "at character 5, expected a power 0, 1, 2 or 3 but found the end"},
    Refused{"p+s", ',', 3, "at character 3, the variable is p throughout, not s"},
    Refused{"s+P", ',', 3, "at character 3, the variable is s throughout, not P"},
    // Where a program's notation would end the denominator at a "*", the
    // text reads two ways: both are told, and how to write each.
    Refused{"1/(s+1)*(s+2)", ',', 8,
            "at character 8, \"*\" after \"/\" reads two ways: everything after \"/\" is the denominator, written "
            "1/((s+1)*(s+2)), or the fraction is multiplied by what follows \"*\", written (s+2)/(s+1)"},
    Refused{"2 / (p+1) · p", ',', 11,
            "at character 11, \"·\" after \"/\" reads two ways: everything after \"/\" is the denominator, written "
            "2/((p+1)·p), or the fraction is multiplied by what follows \"·\", written 2*p/(p+1)"},
    Refused{"p+1/2(p+2)*(p+3)^2", ',', 11,
            "at character 11, \"*\" after \"/\" reads two ways: everything after \"/\" is the denominator, written "
            "p+1/(2(p+2)*(p+3)^2), or the fraction is multiplied by what follows \"*\", written (p+1)*(p+3)^2/2(p+2)"},
    Refused{"1/(p+1)*p+2", ',', 8,
            "at character 8, \"*\" after \"/\" reads two ways: everything after \"/\" is the denominator, written "
            "1/((p+1)*p+2), or the fraction ends at \"*\", which is written over one denominator"},
    Refused{"1/(p+1)/(p+2)", ',', 8, "at character 8, a second \"/\": write the denominator as one, 1/((p+1)(p+2))"},
    Refused{"1 / p+1 / 2p", ',', 9, "at character 9, a second \"/\": write the denominator as one, 1/((p+1)(2p))"},
    Refused{"(1/p)", ',', 3, "at character 3, \"/\" inside parentheses: the one \"/\" stands outside them"},
    Refused{"1/((p+1)/2)", ',', 9, "at character 9, \"/\" inside parentheses: the one \"/\" stands outside them"},
    Refused{"1e400p", ',', 1, "at character 1, a number too large"},
    Refused{"1/(p+1e99999)", ',', 6, "at character 6, a number too large"},
    Refused{"(p+1)^3(p+1)/(p+1)^3", ',', 8, "at character 8, the numerator goes above third order"},
    Refused{"(p^2)^2/p^3", ',', 7, "at character 7, the numerator goes above third order"},
    Refused{"1/(p+1)(p+1)^3", ',', 8, "at character 8, the denominator goes above third order"},
    Refused{"1/p·p·p·p", ',', 9, "at character 9, the denominator goes above third order"},
    Refused{"p^2/(p+1)", ',', 1, "at character 1, the numerator's order 2 is above the denominator's order 1"},
    Refused{" p", ',', 2, "at character 2, the numerator's order 1 is above the denominator's order 0"},
    Refused{"1/0", ',', 3, "at character 3, the denominator is zero"},
    Refused{"1/ (p-p)", ',', 4, "at character 4, the denominator is zero"},
    Refused{"1e39/(p+1)^3", ',', 1, "the coefficient b3 is beyond single precision"},
    Refused{"1/(1e30p+1)^2", ',', 1,
            "the coefficient a0 is beyond single precision after padding the order with (p + 5E-31)"},
    Refused{"1/(1e-30p+1)", '.', 1,
            "the coefficient a3 is beyond single precision after padding the order with (p + 5E29)(p + 2.5E29)"},
    // Not 0, but 0 or subnormal as a float: 1,4·10^-45 is the smallest.
    Refused{"1/(1e-50p^3+p+1)", ',', 1, "the coefficient a0 is too small for single precision"},
    Refused{"1e-45/(p+1)^3", ',', 1, "the coefficient b3 is too small for single precision"},
    Refused{"1/(p^3+1e-39)", ',', 1, "the coefficient a3 is too small for single precision"},
    Refused{"1/(p^2+1e-30)", ',', 1,
            "the coefficient a3 is too small for single precision after padding the order with (p + 5E-16)"},
    // A pole so slow that the padding's factors are no float at all.
    Refused{"1/(1e20p+1e-20)", ',', 1, "the coefficient a3 is too small for single precision"}
));

// A text of a megabyte in parentheses must not take the stack with it.
TEST(TransferFunctionError, ParenthesesNestUpToAHundredDeep)
{
    const auto nested = [](int depth) {
        return "1/" + std::string(depth, '(') + "p+1" + std::string(depth, ')');
    };
    EXPECT_EQ(transferFunctionCells(nested(100), ',').texts[int(Cell::a2)], "0,875");
    try {
        transferFunctionCells(nested(101), ',');
        FAIL() << "accepted";
    } catch (const ExpressionError& e) {
        EXPECT_EQ(e.englishMessage(), "at character 103, parentheses nested too deeply");
    }
    EXPECT_THROW(transferFunctionCells("1/" + std::string(1 << 20, '('), ','), ExpressionError);
}

TEST(TransferFunctionError, EveryProblemHasItsWordsInBothLanguages)
{
    std::set<std::string> english, russian;
    for (int p = 0; p <= int(ExpressionError::Problem::coefficientTooSmall); ++p) {
        const ExpressionError e(ExpressionError::Problem(p), 1, "x", "y");
        english.insert(e.englishMessage());
        russian.insert(e.russianMessage());
    }
    EXPECT_EQ(english.size(), std::size_t(ExpressionError::Problem::coefficientTooSmall) + 1);
    EXPECT_EQ(russian.size(), english.size());
}

TEST(TransferFunctionError, IsToldInRussianInTheWindow)
{
    const auto russian = [](const char* text, char separator) {
        try {
            transferFunctionCells(text, separator);
        } catch (const ExpressionError& e) {
            return e.russianMessage();
        }
        return std::string("accepted");
    };
    EXPECT_EQ(russian("1/(p+1", ','), "Символ 7: ожидается знак действия или «)», а выражение закончилось");
    EXPECT_EQ(russian("1/(р+1)", ','),
              "Символ 4: ожидается число, p, s или «(», а не «р» (русская буква: переменная — латинская p или s)");
    EXPECT_EQ(russian("1/(p+1)/(p+2)", ','),
              "Символ 8: вторая дробная черта; запишите знаменатель одним выражением: 1/((p+1)(p+2))");
    EXPECT_EQ(russian("1/[p+1)", ','), "Символ 7: ожидается знак действия или «]», а не «)»");
    EXPECT_EQ(russian("p^2/(p+1)", ','), "Символ 1: порядок числителя (2) выше порядка знаменателя (1)");
    EXPECT_EQ(russian("1/(1e30p+1)^2", ','),
              "Коэффициент a0 вне диапазона одинарной точности после дополнения порядка множителями (p + 5E-31)");
    EXPECT_EQ(russian("1/(p^3+1e-39)", ','), "Коэффициент a3 слишком мал для одинарной точности");
}

// The added poles are simple, a factor of two apart and slower than every
// pole of the system, whose own Euler limits -2·Re q/|q|² ≤ 2/|q| are then
// below theirs: m/2, m/4, … with m the slowest magnitude, or 1.
TEST(LowerOrderPadding, AddedPolesAreSimpleAndSlowerThanTheSystems)
{
    struct Case {
        Polynomial denominator;
        std::vector<float> c;
    };
    const Case cases[] = {
        {{{2, 3, 1, 0}}, {0.5}},              // poles -1, -2
        {{{0.5, 1, 0, 0}}, {0.25, 0.125}},    // -0,5
        {{{100, 0.2, 1, 0}}, {5}},            // lightly damped, |q| = 10
        {{{0, 5, 1, 0}}, {2.5}},              // 0 and -5: a pole at 0 does not count
        {{{-4, 0, 1, 0}}, {1}},               // ±2, one unstable
        {{{1e-8, 2e-4, 1, 0}}, {5e-5f}},      // a double pole, slow
        {{{0, 0, 1, 0}}, {0.5}},              // no pole but 0
        {{{3, 0, 0, 0}}, {0.5, 0.25, 0.125}}, // no pole at all
    };
    for (const Case& c : cases)
        EXPECT_EQ(paddingFor(c.denominator)->c, c.c);
    EXPECT_FALSE(paddingFor({{1, 3, 3, 1}}));
}

TEST(LowerOrderPadding, FactorsAreWrittenAsTheirFloatsShortestTexts)
{
    EXPECT_EQ(paddingFactorText({{0.5, 0.25}}, ','), "(p + 0,5)(p + 0,25)");
    EXPECT_EQ(paddingFactorText({{50000, 25000}}, ','), "(p + 50000)(p + 25000)");
    EXPECT_EQ(paddingFactorText({{1e-7f}}, '.'), "(p + 1E-7)");
    // 1/0,00001 is 99999,99999999999 in double: its float is 100000.
    EXPECT_EQ(transferFunctionCells("1/(0,00001p+1)", ',').padding->c, (std::vector<float>{50000, 25000}));
}

// Each cell reads back, by the conversion, as the single-precision value
// of its expanded coefficient.
TEST(TransferFunctionCells, ReadBackAsTheExpandedCoefficients)
{
    const TransferFunctionCells cells = transferFunctionCells("1/(0,3p+0,7)(p^2+0,1p+3)", ',');
    const double a[] = {0.3, 0.3 * 0.1 + 0.7, 0.3 * 3 + 0.7 * 0.1, 0.7 * 3};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(convertCellText(cells.texts[i], ','), float(a[i])) << cells.texts[i];
}

} // namespace

namespace {

// Padding never limits Euler's step below the lower order's own limit:
// a lag whose 2τ lies just above the default step runs at that step, and so
// does a complex pair whose 2ζ/ωn does. An added pole on top of the lag's
// would split by the cube root of the cells' rounding and overflow there.
TEST(LowerOrderPadding, KeepsTheLowerOrdersStableStep)
{
    constexpr float step = 0.0005f;
    struct Case {
        std::string text;
        double ownLimit; // -2·Re q/|q|², the smallest over the lower order's poles
    };
    const auto text = [](double value) {
        char digits[32];
        return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    };
    std::vector<Case> cases;
    for (const double margin : {1e-3, 1e-4, 1e-5}) {
        const double tau = double(step) * (1 + margin) / 2;
        cases.push_back({"1/(" + text(tau) + "p+1)", 2 * tau});
        // ζ = 0,5: ωn = 1/τ with 2ζ/ωn = τ just above the step.
        const double pairTau = double(step) * (1 + margin);
        cases.push_back({"1/(" + text(pairTau * pairTau) + "p^2+" + text(pairTau) + "p+1)", pairTau});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CellTexts cells;
        writeTransferFunction(cells, c.text, '.');
        const Coefficients coefficients = readInput(cells, '.').coefficients;
        const EulerStability euler = eulerStability(poles(coefficients), step);
        EXPECT_GE(*euler.maxStableDt, c.ownLimit * (1 - 1e-6));
        EXPECT_TRUE(euler.stable);
        RecordedChart chart;
        CalculationResult result;
        EXPECT_NO_THROW(simulate(coefficients, {step, 1}, chart, result));
    }
}

} // namespace
