/*
 * Names each case by the cells whose values differ among the cases. Every cell is converted to a
 * float, or kept as its text where the conversion throws. A cell differs when any case's value is
 * unequal to the first case's. A case with a transfer function shows that function's text once, in
 * place of its differing coefficients, and only if some coefficient differs. Each part is filled
 * through words and joined with words::differencesApart.
 */
#include "input/case_differences.h"

#include <array>
#include <string_view>
#include <variant>

#include "input/calculation_error.h"
#include "input/number_conversion.h"
#include "input/words.h"

namespace {

// A cell's value as the calculation reads it, or its text where it reads as
// no number. Equal floats are the same value, so 0 and -0 are too.
using CellValue = std::variant<float, std::string>;
using CaseValues = std::array<CellValue, cellCount>;

// A float never equals a text, so an unreadable cell differs from every number. Two unreadable
// cells match only if their texts are the same.
CaseValues valuesOf(const CellTexts& cells, char separator)
{
    CaseValues values;
    for (int i = 0; i < cellCount; ++i) {
        const std::string& text = cells.texts[i];
        try {
            values[i] = convertCellText(text, separator);
        } catch (const CalculationError&) {
            values[i] = text;
        }
    }
    return values;
}

// The text as typed, without the blanks the conversion skips.
std::string shownText(std::string_view text)
{
    // Only spaces are stripped; other blanks stay in the text.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return std::string(text);
}

// This relies on the coefficient cells coming first in the enumeration and ending at b3.
bool isCoefficient(Cell cell) { return cell <= Cell::b3; }

} // namespace

std::vector<std::string> differenceNames(const std::vector<CaseCells>& cases, char separator)
{
    std::vector<CaseValues> values;
    for (const CaseCells& c : cases)
        values.push_back(valuesOf(c.cells, separator));

    std::array<bool, cellCount> differs{};
    bool coefficientDiffers = false;
    for (int i = 0; i < cellCount; ++i) {
        for (const CaseValues& other : values)
            differs[i] = differs[i] || other[i] != values.front()[i];
        coefficientDiffers = coefficientDiffers || (differs[i] && isCoefficient(Cell(i)));
    }

    std::vector<std::string> names;
    for (std::size_t c = 0; c < cases.size(); ++c) {
        const std::optional<std::string>& transferFunction = cases[c].transferFunction;
        std::vector<std::string> parts;
        if (coefficientDiffers && transferFunction)
            parts.push_back(*transferFunction);
        for (int i = 0; i < cellCount; ++i)
            if (differs[i] && !(transferFunction && isCoefficient(Cell(i))))
                parts.push_back(
                    words::filled(words::cellValue, {cellName(Cell(i)), shownText(cases[c].cells.texts[i])}));
        std::string name;
        for (const std::string& part : parts)
            name += (name.empty() ? "" : words::differencesApart) + part;
        names.push_back(std::move(name));
    }
    return names;
}
