// Naming what sets each of several calculations apart, for the legend of a
// picture of many responses and the window's pinned curves.

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "input/case_differences.h"
#include "input/read_input.h"

namespace {

// A case's cells as a calculation leaves them, the defaults written, with
// these texts typed, and the transfer function they were written from.
CaseCells typed(std::vector<std::pair<Cell, std::string>> texts, std::optional<std::string> transferFunction = {})
{
    CaseCells c{{}, std::move(transferFunction)};
    readInput(c.cells, ',');
    for (const auto& [cell, text] : texts)
        c.cells.setText(cell, text);
    return c;
}

struct NamingCase {
    const char* name;
    std::vector<CaseCells> cases;
    std::vector<std::string> names;
};

void PrintTo(const NamingCase& c, std::ostream* out) { *out << c.name; }

class DifferenceNames : public testing::TestWithParam<NamingCase> {};

TEST_P(DifferenceNames, NameTheCellsThatDiffer)
{
    EXPECT_EQ(differenceNames(GetParam().cases, ','), GetParam().names);
}

const CaseCells lag = typed({{Cell::a1, "3"}, {Cell::a2, "3"}, {Cell::b3, "1"}});

INSTANTIATE_TEST_SUITE_P(
    Cases, DifferenceNames,
    testing::Values(
        NamingCase{"StepOnly",
                   {typed({{Cell::dt, "0,1"}}), typed({{Cell::dt, "0,01"}}), typed({{Cell::dt, "0,001"}})},
                   {"dt = 0,1", "dt = 0,01", "dt = 0,001"}},
        NamingCase{"OneCoefficient", {lag, typed({{Cell::a1, "2,5"}, {Cell::a2, "3"}, {Cell::b3, "1"}})},
                   {"a1 = 3", "a1 = 2,5"}},
        NamingCase{"SeveralInTheCellsOrder",
                   {typed({{Cell::T, "20"}, {Cell::b3, "2"}, {Cell::a1, "2,5"}}), typed({})},
                   {"a1 = 2,5; b3 = 2; T = 20", "a1 = 0; b3 = 0; T = 10"}},
        // The third case alone differs, and the others are named by what it differs in.
        NamingCase{"OneOfThree", {lag, lag, typed({{Cell::a1, "3"}, {Cell::a2, "3"}, {Cell::b3, "2"}})},
                   {"b3 = 1", "b3 = 1", "b3 = 2"}},
        NamingCase{"TransferFunctions",
                   {typed({{Cell::a1, "3"}, {Cell::a2, "3"}, {Cell::b3, "1"}}, "1/(p+1)^3"),
                    typed({{Cell::a1, "3"}, {Cell::a2, "3"}, {Cell::b3, "2"}}, "2/(p+1)^3")},
                   {"1/(p+1)^3", "2/(p+1)^3"}},
        // Typed or not, the coefficients are the same: only the step tells them apart.
        NamingCase{"SameSystemTypedTwoWays",
                   {typed({{Cell::a1, "3"}, {Cell::a2, "3"}, {Cell::b3, "1"}, {Cell::dt, "0,1"}}, "1/(p+1)^3"),
                    typed({{Cell::a1, "3"}, {Cell::a2, "3"}, {Cell::b3, "1"}})},
                   {"dt = 0,1", "dt = 0,0005"}},
        NamingCase{"TransferFunctionBesideCells",
                   {typed({{Cell::a1, "3"}, {Cell::a2, "3"}, {Cell::b3, "1"}, {Cell::dt, "0,1"}}, "1/(p+1)^3"),
                    typed({{Cell::a1, "2"}, {Cell::a2, "3"}, {Cell::b3, "1"}})},
                   {"1/(p+1)^3; dt = 0,1", "a1 = 2; dt = 0,0005"}},
        // Values compared as the calculation reads them, shown as typed.
        NamingCase{"SameValueOtherText", {typed({{Cell::dt, "0,10"}}), typed({{Cell::dt, "1E-1"}})}, {"", ""}},
        NamingCase{"TypedText", {typed({{Cell::a2, " 2,50 "}}), typed({{Cell::a2, "+3,0"}})},
                   {"a2 = 2,50", "a2 = +3,0"}},
        NamingCase{"ZeroOfEitherSign", {typed({{Cell::b1, "-0"}}), typed({{Cell::b1, "0"}})}, {"", ""}},
        NamingCase{"NoNumber", {typed({{Cell::T, "x"}}), typed({})}, {"T = x", "T = 10"}},
        NamingCase{"One", {lag}, {""}}, NamingCase{"None", {}, {}}));

// Read with another separator, "0.10" and "0.1" are one value too.
TEST(DifferenceNames, ReadValuesWithTheSeparator)
{
    CaseCells one, other;
    one.cells.texts = {"1", "2.5", "0", "1", "0", "0", "0", "1", "0.10", "10"};
    other.cells.texts = one.cells.texts;
    other.cells.texts[int(Cell::a1)] = "3";
    other.cells.texts[int(Cell::dt)] = "0.1";
    EXPECT_EQ(differenceNames({one, other}, '.'), (std::vector<std::string>{"a1 = 2.5", "a1 = 3"}));
}

} // namespace
