#pragma once

#include <optional>
#include <string>
#include <vector>

#include "input/cell_texts.h"

// One calculation among several, as they are told apart: its cells as the
// calculation read them (defaults written), and the transfer function the
// coefficient cells were written from (--tf, "tf", the window's dialog) while
// none of them has been set otherwise.
struct CaseCells {
    CellTexts cells;
    std::optional<std::string> transferFunction;
};

// For each case, what sets it apart from the others: every cell whose value
// is not the same in all of them, in the cells' order, as "a1 = 2,5" with
// the cell's text as the case holds it, without the blanks around it,
// joined by "; ". A case written from a transfer function is named by its
// text where a coefficient differs, in place of its coefficient cells:
// "1/(p+1)^3; dt = 0,01". Values are compared as the calculation reads
// them, so "0,10" and "0,1" are the same (a text that reads as no number
// as it is). Empty where nothing differs.
//
// Two cases give what a pinned curve shows beside the current calculation.
std::vector<std::string> differenceNames(const std::vector<CaseCells>& cases, char separator);
