// What a picture of a batch's or a sweep's responses is given: the cases it
// draws, what names and colours them, and the cases it leaves out.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "batch/run_batch.h"
#include "input/number_conversion.h"
#include "input/read_input.h"

namespace {

// The picture's data of a run of the base over the plan, its csv dropped.
ResponsesPicture responsesOf(const CaseSettings& base, const BatchPlan& plan)
{
    // The printing settings make runBatch keep every response for the picture while printing
    // nothing.
    BatchPrinting printing;
    // The csv format's batch output is used, but its text goes to the printer below, which
    // discards each line.
    printing.output = outputFormatNamed("csv")->batch;
    printing.keepResponses = true;
    printing.print = [](const std::string&) {};
    BatchOutcome outcome = runBatch(base, plan, printing);
    // Only the first sweep's cell names and colours the cases; a plan with no sweep passes
    // nullopt, which gives batch-style names by line number.
    const std::optional<Cell> swept = plan.sweeps.empty() ? std::nullopt : std::optional(plan.sweeps.front().cell);
    // The responses are moved out of the outcome, so the outcome must not be used after this.
    return std::move(outcome.responses).picture(swept, base.separator);
}

// The names come back in the picture's drawing order, which the tests compare against whole lists.
std::vector<std::string> namesOf(const ResponsesPicture& picture)
{
    std::vector<std::string> names;
    for (const DrawnResponse& response : picture.responses)
        names.push_back(response.name);
    return names;
}

// 1/(p³ + p² + p + a3) is unstable for a3 above 1, marginal at 1.
TEST(CaseResponses, UnstableCasesOfASweepAreCountedNotDrawn)
{
    CaseSettings base;
    base.separator = ',';
    // With a1 = a2 = b3 = 1 the system is 1/(p³ + p² + p + a3), over T = 30.
    for (const auto& [cell, text] : {std::pair(Cell::a1, "1"), {Cell::a2, "1"}, {Cell::b3, "1"}, {Cell::T, "30"}})
        base.cells.setText(cell, text);
    BatchPlan plan;
    // Nine values from 0,2 to 1,8 in steps of 0,2: the four above 1 are unstable, and the marginal
    // 1 is still drawn.
    plan.sweeps = {{Cell::a3, exactDecimal("0,2", ','), exactDecimal("1,8", ','), 9}};
    const ResponsesPicture picture = responsesOf(base, plan);

    EXPECT_EQ(picture.leftOut.unstable, 4);
    EXPECT_EQ(picture.leftOut.failed, 0);
    EXPECT_EQ(namesOf(picture), (std::vector<std::string>{"a3 = 0,2", "a3 = 0,4", "a3 = 0,6", "a3 = 0,8", "a3 = 1"}));
    EXPECT_EQ(picture.colourTitle, "a3");
    EXPECT_EQ(picture.responses.back().colourValue, 1.0);
    // The value 0,2 reaches the colour as double(0.2f), so it is compared with that and not with
    // 0.2.
    EXPECT_EQ(picture.responses.front().colourValue, double(0.2f));
    for (const DrawnResponse& response : picture.responses) {
        // A sweep keeps only the Euler curve, with the same number of points for every a3.
        EXPECT_EQ(response.euler.size(), 1017u);
        EXPECT_TRUE(response.exact.empty());
    }
}

// A batch's lines: failed ones (a calculation's error, a line that is no
// case) and an unstable one are counted; the others named by what differs,
// coloured by their line numbers, and named by them where nothing differs.
TEST(CaseResponses, ABatchsLinesAreNamedOrCounted)
{
    const std::vector<std::string> lines{
        R"({"a1":"3","a2":"3","b3":"1"})",
        R"({"a0":"0","b3":"1"})",
        R"({"a1":"-1","b3":"1"})",
        R"({"q":"1"})",
        R"({"tf":"2/(p+1)^3"})",
        "",
        R"({"a1":"3","a2":"3","b3":"1","dt":"0,01"})",
        R"({"a1":"3","a2":"3","b3":"1","dt":"0,01"})",
    };
    // The process id keeps the file name apart from other runs of the test at the same time.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("responses-test-" + std::to_string(::getpid()) + ".jsonl");
    {
        // The stream's scope closes and flushes the file before the batch reads it.
        std::ofstream out(file);
        for (const std::string& line : lines)
            out << line << '\n';
    }
    CaseSettings base;
    base.separator = ',';
    BatchPlan plan;
    plan.file = file.string();
    plan.firstLine = 10;
    // The lines run in two jobs, yet the names and colours below still follow file order.
    plan.jobs = 2;
    const ResponsesPicture picture = responsesOf(base, plan);
    // The file is removed before the checks, so a failing check does not leave it behind.
    std::filesystem::remove(file);

    EXPECT_EQ(picture.leftOut.failed, 2);
    EXPECT_EQ(picture.leftOut.unstable, 1);
    EXPECT_EQ(namesOf(picture), (std::vector<std::string>{"b3 = 1; dt = 0,0005", "2/(p+1)^3; dt = 0,0005",
                                                           "b3 = 1; dt = 0,01", "b3 = 1; dt = 0,01"}));
    std::vector<double> colourValues;
    for (const DrawnResponse& response : picture.responses)
        colourValues.push_back(response.colourValue);
    EXPECT_EQ(colourValues, (std::vector<double>{10, 14, 16, 17}));
    EXPECT_EQ(picture.colourTitle, "Номер строки");
}

TEST(CaseResponses, CasesThatDoNotDifferAreNamedByTheirNumbers)
{
    // Both cases hold the same cells, so nothing differs: a sweep names them "Случай n" and a
    // batch names them "Строка n".
    for (const bool sweep : {false, true}) {
        GatheredResponses gathered;
        CaseCells cells;
        cells.cells.setText(Cell::dt, "0,1");
        for (const std::int64_t number : {3, 5})
            gathered.add({CaseResponse::Shown::drawn, number, cells, {}, {}});
        const std::optional<Cell> swept = sweep ? std::optional(Cell::dt) : std::nullopt;
        const ResponsesPicture picture = std::move(gathered).picture(swept, ',');
        EXPECT_EQ(namesOf(picture), sweep ? (std::vector<std::string>{"Случай 3", "Случай 5"})
                                          : (std::vector<std::string>{"Строка 3", "Строка 5"}));
    }
}

TEST(CaseResponses, ThoseBeyondTheMostAPictureKeepsAreCounted)
{
    CaseCells defaults;
    readInput(defaults.cells, ',');
    GatheredResponses gathered;
    // Two more drawn responses than a picture keeps: the first maxDrawnResponses are kept and the
    // last two are counted in beyondMost.
    for (std::int64_t i = 1; i <= maxDrawnResponses + 2; ++i) {
        gathered.add({CaseResponse::Shown::drawn, i, defaults, {{0, 1}}, {}});
        // A failed response, numbered 5, is added between the drawn ones; it is counted as failed
        // and takes no drawn slot.
        if (i == 5)
            gathered.add({CaseResponse::Shown::failed, i, {}, {}, {}});
    }
    const ResponsesPicture picture = std::move(gathered).picture(std::nullopt, ',');
    EXPECT_EQ(std::int64_t(picture.responses.size()), maxDrawnResponses);
    // The last kept response is numbered maxDrawnResponses, so the earliest added responses are
    // the ones kept.
    EXPECT_EQ(picture.responses.back().colourValue, double(maxDrawnResponses));
    EXPECT_EQ(picture.leftOut.beyondMost, 2);
    EXPECT_EQ(picture.leftOut.failed, 1);
}

} // namespace
