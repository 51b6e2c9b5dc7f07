/*
 * Builds the caption: the transfer function's text first, then name=text for each cell that no
 * sweep sets, skipping the cells up to b3 when a transfer function is given.
 */
#include "batch/sweep_caption.h"

#include <algorithm>

#include "input/read_input.h"

std::vector<std::string> sweepCaption(const CaseSettings& base, const std::vector<SweepGrid>& sweeps)
{
    std::vector<std::string> caption;
    if (base.transferFunction)
        caption.push_back(base.transferFunction->text);
    for (int i = 0; i < cellCount; ++i) {
        const Cell cell = Cell(i);
        const bool swept =
            std::any_of(sweeps.begin(), sweeps.end(), [cell](const SweepGrid& sweep) { return sweep.cell == cell; });
        if (swept || (base.transferFunction && cell <= Cell::b3))
            continue;
        const std::string text = base.cells.text(cell);
        // An empty cell shows its default text, so every value the cases use is named.
        caption.push_back(std::string(cellName(cell)) + "=" +
                          (text.empty() ? defaultCellText(cell, base.separator) : text));
    }
    return caption;
}
