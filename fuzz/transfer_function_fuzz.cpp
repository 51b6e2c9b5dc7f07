// The transfer function's reader on any bytes: it ends, with the eight cells
// or an error at a character of the text, and what it gives is bounded by
// the text: each cell reads back through the number conversion, and a
// message quotes no more than the text itself and a rewriting of it.

#include <cmath>
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "input/calculation_error.h"
#include "input/expression_error.h"
#include "input/number_conversion.h"
#include "input/transfer_function_cells.h"
#include "input/utf8_text.h"

namespace {

std::size_t characters(const std::string& text)
{
    std::size_t count = 0;
    forEachCodePoint(validUtf8(text), [&](char32_t, std::string_view) { ++count; });
    return count;
}

// The longest message's own words, around what it quotes.
constexpr std::size_t messageWords = 200;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char separator = data[0] & 1 ? ',' : '.';
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    try {
        const TransferFunctionCells cells = transferFunctionCells(text, separator);
        for (const std::string& cell : cells.texts) {
            FUZZ_CHECK(cell.size() <= 16, "cell text %s", cell.c_str());
            try {
                FUZZ_CHECK(std::isfinite(convertCellText(cell, separator)), "cell text %s", cell.c_str());
            } catch (const CalculationError& e) {
                FUZZ_CHECK(false, "cell text %s: %s", cell.c_str(), e.what());
            }
        }
        if (cells.padding) {
            const std::vector<float>& c = cells.padding->c;
            FUZZ_CHECK(!c.empty() && c.size() <= 3, "%zu padding factors", c.size());
            for (std::size_t i = 0; i < c.size(); ++i)
                FUZZ_CHECK(std::isnormal(c[i]) && c[i] > 0 && (i == 0 || c[i] == c[i - 1] / 2), "padding factor (p + %g)",
                           double(c[i]));
        }
    } catch (const ExpressionError& e) {
        const std::size_t length = characters(text);
        FUZZ_CHECK(e.position() >= 1 && std::size_t(e.position()) <= length + 1, "position %d of %zu", e.position(),
                   length);
        for (const std::string& message : {e.englishMessage(), e.russianMessage()}) {
            FUZZ_CHECK(characters(message) <= 2 * length + messageWords, "message of %zu characters",
                       characters(message));
            FUZZ_CHECK(validUtf8(message) == message, "message not UTF-8");
        }
    }
    return 0;
}
