// A batch line read as JSON: what it holds, and why it is not JSON in the
// words and offsets the tool has always used for them.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "report/json.h"
#include "report/json_reader.h"

namespace {

struct BadLine {
    const char* line;
    const char* error;
};

// Each as the tool has always reported it, but where marked.
const BadLine badLines[] = {
    {"not json", "illegal value at offset 1"},
    {R"("a0")", "illegal value at offset 1"},
    {"  3", "illegal value at offset 3"},
    {R"({"a0":"ab)", "unterminated string at offset 9"},
    {R"({"a0":"1"} x)", "garbage at the end of the document at offset 11"},
    {R"({"a0":"1"}})", "garbage at the end of the document at offset 10"},
    {R"({} 12)", "garbage at the end of the document at offset 3"},
    {R"({} nul)", "garbage at the end of the document at offset 3"},
    {"{\"a0\":\"\xff\"}", "invalid UTF8 string at offset 7"},
    {R"({"a0":"1",})", "object is missing after a comma at offset 11"},
    {R"([1,])", "object is missing after a comma at offset 4"},
    {R"({"a0" "1"})", "missing name separator at offset 7"},
    {R"({"a0" )", "missing name separator at offset 6"},
    {R"({"a0":tru})", "illegal value at offset 7"},
    {R"([,1])", "illegal value at offset 2"},
    {R"({"a0":-})", "illegal number at offset 7"},
    {R"({"a0":-1.5e})", "illegal number at offset 11"},
    {R"({"a0":1e400})", "illegal number at offset 11"},
    {R"({"a0":01})", "unterminated object at offset 8"},
    {R"({"a0":1x})", "unterminated object at offset 8"},
    {R"({"a0":truex})", "unterminated object at offset 11"},
    {R"({"a0":"1" "a1":"2"})", "unterminated object at offset 11"},
    {R"({"a0":"1"])", "unterminated object at offset 10"},
    {R"({,})", "unterminated object at offset 2"},
    {R"({"a0":"1",x})", "unterminated object at offset 11"},
    {R"({)", "unterminated object at offset 1"},
    {R"({"a0":)", "unterminated object at offset 6"},
    {R"({"a0":"1",)", "unterminated object at offset 10"},
    {R"({"a0":"1" )", "unterminated object at offset 10"},
    {R"({"a0":2 )", "unterminated object at offset 8"},
    {R"([)", "unterminated array at offset 1"},
    {R"([[[[)", "unterminated array at offset 4"},
    {R"([1,2 )", "unterminated array at offset 5"},
    {R"([1,2)", "invalid termination by number at offset 4"},
    {R"({"a0":2)", "invalid termination by number at offset 7"},
    {R"([1 2])", "missing value separator at offset 4"},
    {R"({"a0":"\u12"})", "invalid escape sequence at offset 11"},
    // Accepted before, against the JSON grammar; refused now.
    {R"({"a0":"\q"})", "invalid escape sequence at offset 8"},
    {R"({"a0":"\ud800"})", "invalid escape sequence at offset 13"},
    {"{\"a0\":\"a\tb\"}", "control character in a string at offset 8"},
    {R"({"a0":1.})", "illegal number at offset 8"},
    {R"({"a0":.5})", "illegal value at offset 7"},
    // Told now by what was due: the old words named a string or a comma
    // that was not at fault, and an end of the line one byte beyond it.
    {R"({"a0":"1")", "unterminated object at offset 9"},
    {R"({"a0")", "missing name separator at offset 5"},
    {R"({"a0":})", "illegal value at offset 7"},
    {R"({"a0":[})", "illegal value at offset 8"},
    // After strings with escapes and multibyte characters, numbers and
    // nested values, the fault is found where it is.
    {R"({"a\"b":"1" "x"})", "unterminated object at offset 13"},
    {R"({"a0":"é\u00e9","a1":-1.5e+3,"a2":[true,{"x":null}],"a3":1 2})", "unterminated object at offset 61"},
    {R"({"a0":1e400,"x":1})", "illegal number at offset 11"},
    {R"({"a":{"b":1e400}})", "illegal number at offset 15"},
    {"{\"a0\":\"\xc3" "a\"}", "invalid UTF8 string at offset 8"},
    {R"({"a0":"\ud800\u0041"})", "invalid escape sequence at offset 18"},
    {R"({"a0":"\)", "unterminated string at offset 8"},
    {R"({"a0":1.5e)", "illegal number at offset 10"},
    {R"({"a0":nul)", "illegal value at offset 7"},
    {R"({"a0":"1",,})", "unterminated object at offset 11"},
    {R"({"a0"::1})", "illegal value at offset 7"},
    {R"({"a":[[],[{}],)", "unterminated array at offset 14"},
    {R"([{"a":1})", "unterminated array at offset 8"},
    {R"({"a":[1,2])", "unterminated object at offset 10"},
    {R"([]x)", "garbage at the end of the document at offset 2"},
    {R"({"a":"1"}  ,)", "garbage at the end of the document at offset 11"},
};

void PrintTo(const BadLine& bad, std::ostream* out) { *out << bad.line; }

class NotJson : public testing::TestWithParam<BadLine> {};

TEST_P(NotJson, SaysWhyInTheToolsWords)
{
    const JsonObjectLine line = readJsonObjectLine(GetParam().line);
    ASSERT_TRUE(line.syntaxError);
    EXPECT_EQ(*line.syntaxError, GetParam().error);
    EXPECT_TRUE(line.members.empty());
}

INSTANTIATE_TEST_SUITE_P(Lines, NotJson, testing::ValuesIn(badLines));

TEST(JsonLine, KeepsTheTopLevelMembersInTheLinesOrder)
{
    // Every one of a repeated key, whatever it is: an object or an array
    // after a text, a text after an object; the case takes the last.
    const JsonObjectLine line = readJsonObjectLine(
        "\xEF\xBB\xBF" R"( {"zz":"1","b":"5","e":{"f":"g"},"zz":{"a0":"2"},"a1":"3","a1":"2","b":[1,[2]],)"
        R"("c":null,"d":true,"e":"x\u00e9"} )");
    ASSERT_FALSE(line.syntaxError);
    EXPECT_TRUE(line.isObject);
    const std::vector<std::pair<std::string, JsonScalar>> expected{
        {"zz", "1"},         {"b", "5"},         {"e", JsonOther{}}, {"zz", JsonOther{}}, {"a1", "3"},
        {"a1", "2"},         {"b", JsonOther{}}, {"c", JsonOther{}}, {"d", JsonOther{}},  {"e", "x\u00e9"}};
    EXPECT_EQ(line.members, expected);

    const JsonObjectLine array = readJsonObjectLine("[1,2]");
    EXPECT_FALSE(array.syntaxError);
    EXPECT_FALSE(array.isObject);
}

// An integer keeps all its digits, however long; a decimal that is whole
// within 64 bits is written out; any other number is a double.
TEST(JsonLine, WholeNumbersKeepTheirDigits)
{
    const std::string longInteger = "-" + std::string(300, '9');
    const struct {
        std::string number;
        JsonScalar value;
    } numbers[] = {
        {"12345678901234567", JsonWhole{"12345678901234567"}},
        {"9223372036854775807", JsonWhole{"9223372036854775807"}},
        {"-9223372036854775808", JsonWhole{"-9223372036854775808"}},
        {"9223372036854775808", JsonWhole{"9223372036854775808"}},
        {"12345678901234567890", JsonWhole{"12345678901234567890"}},
        {"18446744073709551616", JsonWhole{"18446744073709551616"}},
        {"-9223372036854775809", JsonWhole{"-9223372036854775809"}},
        {longInteger, JsonWhole{longInteger}},
        {"-0", JsonWhole{"0"}},
        {"3.0", JsonWhole{"3"}},
        {"1e15", JsonWhole{"1000000000000000"}},
        {"-0.0", JsonWhole{"0"}},
        {"-9.2e18", JsonWhole{"-9200000000000000000"}},
        // On either side of ±2^63, the 64 bits' edge: 2^63 itself is beyond.
        {"9223372036854774784.0", JsonWhole{"9223372036854774784"}},
        {"9223372036854775808.0", 0x1p63},
        {"-9223372036854775808.0", JsonWhole{"-9223372036854775808"}},
        {"-9223372036854777856.0", -0x1.0000000000001p63},
        {"1e19", 1e19},
        {"0.5", 0.5},
    };
    for (const auto& n : numbers) {
        const JsonObjectLine line = readJsonObjectLine(R"({"a":)" + n.number + "}");
        ASSERT_FALSE(line.syntaxError) << n.number;
        ASSERT_EQ(line.members.size(), 1u) << n.number;
        EXPECT_EQ(line.members[0].second, n.value) << n.number;
    }
}

TEST(JsonText, NumbersReadBackAsTheSameValue)
{
    EXPECT_EQ(jsonText(Json::array({jsonNumber(10.0), jsonNumber(-0.5), jsonNumber(1e300), jsonNumber(0x1p53)})),
              "[10,-0.5,1e+300,9.007199254740992e+15]");
    // JSON has no infinity or NaN.
    EXPECT_EQ(jsonText(Json::array({jsonNumber(HUGE_VAL), jsonNumber(std::nan("")), jsonNumber(std::optional<float>())})),
              "[null,null,null]");
    // A float as its own shortest text reads, not widened.
    EXPECT_EQ(jsonText(jsonShortestNumber(0.01f)), "0.01");
    EXPECT_EQ(jsonText(jsonNumber(double(0.01f))), "0.009999999776482582");
    // Not UTF-8: U+FFFD, so that the line stays JSON.
    EXPECT_EQ(jsonText(Json("a\xff")), "\"a\xEF\xBF\xBD\"");
}

} // namespace
