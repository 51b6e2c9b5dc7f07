/*
 * Builds the table of batch-line keys once: one per cell, whose text is stored unchanged and never
 * refused, then tf, which rewrites the coefficient cells from a typed transfer function and may
 * refuse its text.
 */
#include "batch/batch_keys.h"

#include "input/expression_error.h"

namespace {

constexpr const char* transferFunctionKey = "tf";

// Cells up to b3 in enum order are the coefficient cells and are marked one; the rest are marked
// none.
BatchKey cellKey(Cell cell)
{
    return {cellName(cell), cellOptionName(cell),
            cell <= Cell::b3 ? BatchKey::Coefficients::one : BatchKey::Coefficients::none,
            [cell](CaseSettings& settings, const std::string& text) -> std::optional<std::string> {
                settings.cells.setText(cell, text);
                return std::nullopt;
            }};
}

BatchKey transferFunctionKeyEntry()
{
    return {transferFunctionKey, transferFunctionKey, BatchKey::Coefficients::all,
            [](CaseSettings& settings, const std::string& text) -> std::optional<std::string> {
                try {
                    settings.transferFunction = writeTransferFunction(settings.cells, text, settings.separator);
                    return std::nullopt;
                } catch (const ExpressionError& e) {
                    return "\"" + std::string(transferFunctionKey) + "\": " + e.englishMessage();
                }
            }};
}

std::vector<BatchKey> allKeys()
{
    std::vector<BatchKey> keys;
    for (int i = 0; i < cellCount; ++i)
        keys.push_back(cellKey(static_cast<Cell>(i)));
    keys.push_back(transferFunctionKeyEntry());
    return keys;
}

} // namespace

const std::vector<BatchKey>& batchKeys()
{
    // Built on the first call and kept, so keyNamed can hand out pointers into it.
    static const std::vector<BatchKey> keys = allKeys();
    return keys;
}
