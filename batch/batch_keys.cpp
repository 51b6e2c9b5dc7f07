#include "batch/batch_keys.h"

namespace {

std::vector<BatchKey> allKeys()
{
    std::vector<BatchKey> keys;
    for (int i = 0; i < cellCount; ++i) {
        const auto cell = static_cast<Cell>(i);
        keys.push_back({cellName(cell), cellOptionName(cell),
                        [cell](CaseSettings& settings, const std::string& text) { settings.cells.setText(cell, text); }});
    }
    return keys;
}

} // namespace

const std::vector<BatchKey>& batchKeys()
{
    static const std::vector<BatchKey> keys = allKeys();
    return keys;
}
