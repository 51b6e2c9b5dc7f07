#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "chart/responses/responses_data.h"
#include "input/case_differences.h"
#include "report/batch_output.h"

// The responses of a batch's or a sweep's cases for their picture
// (chart/responses/responses_data.h): taken from each case where it ran,
// gathered in the cases' order, named once all are in.

// What the picture takes of one case.
struct CaseResponse {
    enum class Shown { drawn, failed, unstable };
    Shown shown = Shown::failed;
    std::int64_t number = 0; // the batch's line, or the sweep's case from 1
    // Of a drawn case only:
    CaseCells cells;
    std::vector<ResponsePoint> euler, exact;
};

// An unstable system by its poles, whatever its run did, and a case with an
// input or a calculation error are not drawn: only counted.
CaseResponse caseResponse(const CaseRecord& record);

class GatheredResponses {
public:
    // The next case's; past maxDrawnResponses drawn ones only counted.
    void add(CaseResponse response);

    // Each response named by what sets its case apart from the other drawn
    // ones (input/case_differences.h), or else by its number; its colour
    // value the swept cell's value, or a batch's line number.
    ResponsesPicture picture(std::optional<Cell> swept, char separator) &&;

private:
    std::vector<CaseResponse> drawn_;
    LeftOutCases leftOut_;
};
