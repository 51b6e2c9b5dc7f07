// Reading the ten cells: defaults, their order, and where a failure stops.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "input/calculation_error.h"
#include "input/cell_texts.h"
#include "input/read_input.h"

namespace {

using Texts = std::array<std::string, cellCount>;

// Cells that remember the order in which defaults were written.
class LoggingCells : public CellTexts {
public:
    // Each cell passed to setText, in call order, so the test can check the order in which
    // defaults are written.
    std::vector<Cell> written;
    void setText(Cell cell, const std::string& text) override
    {
        // Recorded before forwarding, so the base class still stores the text that the test
        // compares in texts.
        written.push_back(cell);
        CellTexts::setText(cell, text);
    }
};

TEST(ReadInput, UntouchedGridsGetTheirDefaults)
{
    LoggingCells cells;
    const Input input = readInput(cells, ',');
    // An empty grid gets 1 in a0 and a3, "0,0005" in dt, "10" in T and 0 everywhere else; the dt
    // text uses the comma passed in.
    EXPECT_EQ(cells.texts, (Texts{"1", "0", "0", "1", "0", "0", "0", "0", "0,0005", "10"}));
    // a3 is written right after a0, ahead of a1 and a2; the a0 stop case below relies on this
    // order.
    EXPECT_EQ(cells.written, (std::vector<Cell>{Cell::a0, Cell::a3, Cell::a1, Cell::a2, Cell::b0, Cell::b1,
                                                Cell::b2, Cell::b3, Cell::dt, Cell::T}));
    EXPECT_EQ(input.coefficients.a0, 1.0f);
    EXPECT_EQ(input.coefficients.a3, 1.0f);
    EXPECT_EQ(input.parameters.dt, 0.0005f);
    EXPECT_EQ(input.parameters.T, 10.0f);
}

TEST(ReadInput, DefaultStepUsesTheCurrentSeparator)
{
    CellTexts cells;
    const Input input = readInput(cells, '.');
    // With '.' as the separator, the default dt text changes but still parses to the same float.
    EXPECT_EQ(cells.texts[int(Cell::dt)], "0.0005");
    EXPECT_EQ(input.parameters.dt, 0.0005f);
}

struct StopCase {
    const char* name;
    Texts before;
    Texts after; // the cells when the error is raised
    const char* message;
};

// Lets gtest name each parameter by its case name instead of printing the whole struct.
void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class ReadInputStops : public testing::TestWithParam<StopCase> {};

// readInput must throw a CalculationError with the expected message and leave the cells holding
// only the defaults written before the failing cell.
TEST_P(ReadInputStops, KeepsTheDefaultsWrittenSoFar)
{
    const StopCase& c = GetParam();
    CellTexts cells;
    cells.texts = c.before;
    try {
        readInput(cells, ',');
        // Reached only if readInput returns normally, which fails the case.
        FAIL() << "no error";
    } catch (const CalculationError& e) {
        EXPECT_EQ(e.message(), c.message);
    }
    // Checked after the catch, so a wrong message still reports the cell contents as well.
    EXPECT_EQ(cells.texts, c.after);
}

// In the a0 case, a3 already holds its 1 when 'x' fails. In b1overflow, 1E39 is beyond float range
// and gives the overflow message, not the invalid-value one.
INSTANTIATE_TEST_SUITE_P(Order, ReadInputStops, testing::Values(
    StopCase{"a0",
             {"x", "", "", "", "", "", "", "", "", ""},
             {"x", "", "", "1", "", "", "", "", "", ""},  // a3 already has its 1
             "'x' is not a valid floating point value"},
    StopCase{"a2",
             {"", "", "1,2,3", "", "", "", "", "", "", ""},
             {"1", "0", "1,2,3", "1", "", "", "", "", "", ""},
             "'1,2,3' is not a valid floating point value"},
    StopCase{"b1overflow",
             {"", "", "", "", "", "1E39", "", "", "", ""},
             {"1", "0", "0", "1", "0", "1E39", "", "", "", ""},
             "Floating point overflow"},
    StopCase{"dt",
             {"", "", "", "", "", "", "", "", " ", ""},    // blanks are not empty
             {"1", "0", "0", "1", "0", "0", "0", "0", " ", "10"},  // T is filled before dt is read
             "' ' is not a valid floating point value"},
    StopCase{"T",
             {"", "", "", "", "", "", "", "", "", "1\n"},
             {"1", "0", "0", "1", "0", "0", "0", "0", "0,0005", "1\n"},
             "'1\n' is not a valid floating point value"}),
    [](const testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// When every cell has text, none is rewritten, and the values are parsed with the comma, for
// example "0,01" becomes 0.01f.
TEST(ReadInput, FilledCellsAreNotOverwritten)
{
    CellTexts cells;
    cells.texts = {"2", "3", "4", "5", "6", "7", "8", "9", "0,01", "5"};
    const Texts before = cells.texts;
    const Input input = readInput(cells, ',');
    EXPECT_EQ(cells.texts, before);
    EXPECT_EQ(input.coefficients.b3, 9.0f);
    EXPECT_EQ(input.parameters.dt, 0.01f);
}

} // namespace
