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

// Each as the tool reported it before its JSON reader changed.
const BadLine badLines[] = {
    {"not json", "illegal value at offset 1"},
    {R"("a0")", "illegal value at offset 1"},
    {"  3", "illegal value at offset 3"},
    {R"({"a0":"1")", "unterminated string at offset 9"},
    {R"({"a0")", "unterminated string at offset 5"},
    {R"({"a0":"ab)", "unterminated string at offset 10"},
    {R"({"a0":"1"} x)", "garbage at the end of the document at offset 11"},
    {R"({"a0":"1"}})", "garbage at the end of the document at offset 10"},
    {R"({} 12)", "garbage at the end of the document at offset 3"},
    {R"({} nul)", "garbage at the end of the document at offset 3"},
    {"{\"a0\":\"\xff\"}", "invalid UTF8 string at offset 7"},
    {R"({"a0":"1",})", "object is missing after a comma at offset 11"},
    {R"({"a0":})", "object is missing after a comma at offset 7"},
    {R"([1,])", "object is missing after a comma at offset 4"},
    {R"({"a0":[})", "object is missing after a comma at offset 8"},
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

TEST(JsonLine, KeepsTheTopLevelMembersInKeyOrderTheLastOfEach)
{
    // The last of each whatever it is: an object or an array after a text,
    // a text after an object.
    const JsonObjectLine line = readJsonObjectLine(
        "\xEF\xBB\xBF" R"( {"zz":"1","b":"5","e":{"f":"g"},"zz":{"a0":"2"},"a1":"3","a1":"2","b":[1,[2]],)"
        R"("c":null,"d":true,"e":"x\u00e9"} )");
    ASSERT_FALSE(line.syntaxError);
    EXPECT_TRUE(line.isObject);
    const std::map<std::string, JsonScalar> expected{
        {"a1", "2"}, {"b", JsonOther{}}, {"c", JsonOther{}}, {"d", JsonOther{}}, {"e", "x\u00e9"}, {"zz", JsonOther{}}};
    ASSERT_EQ(line.members.size(), expected.size());
    for (const auto& [key, value] : expected)
        EXPECT_EQ(line.members.at(key).index(), value.index()) << key;
    EXPECT_EQ(std::get<std::string>(line.members.at("a1")), "2");

    const JsonObjectLine array = readJsonObjectLine("[1,2]");
    EXPECT_FALSE(array.syntaxError);
    EXPECT_FALSE(array.isObject);
}

// A whole number stays whole within 64 bits, however it is written; beyond
// that, and with a fraction, it is a double.
TEST(JsonLine, WholeNumbersStayWhole)
{
    const struct {
        const char* number;
        JsonScalar value;
    } numbers[] = {
        {"12345678901234567", std::int64_t(12345678901234567)},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"3.0", std::int64_t(3)},
        {"1e15", std::int64_t(1'000'000'000'000'000)},
        {"-0.0", std::int64_t(0)},
        {"9223372036854775808", 0x1p63},
        {"-9223372036854775809", INT64_MIN}, // rounds to -2^63, which is whole
        {"1e19", 1e19},
        {"0.5", 0.5},
    };
    for (const auto& n : numbers) {
        const JsonObjectLine line = readJsonObjectLine(std::string(R"({"a":)") + n.number + "}");
        ASSERT_FALSE(line.syntaxError) << n.number;
        EXPECT_EQ(line.members.at("a"), n.value) << n.number;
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
