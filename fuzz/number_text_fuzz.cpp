// The number text on arbitrary floats, against a text built independently
// from glibc's 18-digit expansion by adding half a unit and truncating, and
// read back to within half a unit of the value.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calc/number_text.h"
#include "fuzz/fuzz_target.h"

namespace {

// The magnitude's first 18 significant digits, with the decimal exponent counted as digits before
// the point; for example, 0.5 gives a 5 followed by 17 zeros and exponent 0.
struct Expansion {
    std::string digits; // 18 significant digits
    int exponent;       // digits before the decimal point
};

Expansion expansionOf(float value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17e", std::fabs(double(value)));
    // The first buffer byte is the leading digit, and skipping two bytes passes over it and the
    // point to reach the 17 digits that follow. Adding one to the printed exponent turns it into a
    // count of digits before the point.
    return {std::string(1, buffer[0]) + std::string(buffer + 2, 17), std::atoi(std::strchr(buffer, 'e') + 1) + 1};
}

std::string expectedText(float value)
{
    const std::string zero = "0,0000";
    if (value == 0)
        return zero;
    Expansion x = expansionOf(value);
    // The digits kept are those up to the fourth decimal, but never more than five. Exponent 2
    // keeps 5, exponent 0 keeps 4, and exponent -4 keeps 0, so only rounding can still bring up a
    // digit.
    const int kept = std::min(x.exponent + 4, 5);
    if (kept < 0)
        return zero;
    std::string sum = "0" + x.digits;
    // Five is added at the first dropped digit, and the carry runs left. The extra leading zero
    // takes a carry out of the top digit; for example, 0.00006 (exponent -4) carries into it and
    // becomes 0,0001.
    for (int i = kept + 1, carry = 5; carry && i >= 0; --i) {
        const int d = sum[i] - '0' + carry;
        sum[i] = char('0' + d % 10);
        carry = d / 10;
    }
    std::string shown;
    // A carry into the leading zero makes the number one digit longer, as 99999.7 becomes 100000,
    // so the exponent grows and the kept digits start there.
    if (sum[0] == '1') {
        ++x.exponent;
        shown = sum.substr(0, kept + 1);
    } else {
        shown = sum.substr(1, kept);
    }
    if (shown.find_first_not_of('0') == std::string::npos)
        return zero;

    const std::string sign = value < 0 ? "-" : "";
    // From six integer digits on, the text becomes a mantissa with an exponent. For example,
    // 123456 keeps 12346 and reads "1,2346E5", while 100000 keeps 10000, drops its zeros and reads
    // "1E5".
    if (x.exponent > 5) {
        const auto last = shown.find_last_not_of('0');
        std::string text = sign + shown[0];
        if (last > 0)
            text += "," + shown.substr(1, last);
        return text + "E" + std::to_string(x.exponent - 1);
    }
    // A value below one gets a zero for each place its first digit lies behind the point.
    std::string all = x.exponent > 0 ? shown : std::string(-x.exponent, '0') + shown;
    const std::size_t integerDigits = std::max(x.exponent, 0);
    all.resize(std::max(all.size(), integerDigits + 4), '0');
    return sign + (integerDigits ? all.substr(0, integerDigits) : "0") + "," + all.substr(integerDigits, 4);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    float value;
    std::memcpy(&value, data, 4);
    if (!std::isfinite(value))
        return 0;
    const std::string text = numberText(value, ',');
    const std::string expected = expectedText(value);
    FUZZ_CHECK(text == expected, "%.9g shown as %s, expected %s", value, text.c_str(), expected.c_str());

    std::string readable = text;
    for (char& c : readable)
        if (c == ',')
            c = '.';
    const double back = std::strtod(readable.c_str(), nullptr);
    const int exponent = value == 0 ? 0 : expansionOf(value).exponent;
    // Half a unit of the last place shown is 1e-4 below an exponent of 1 and 10^(exponent-5) above
    // it. The factor is a little over a half.
    const double unit = exponent >= 1 ? std::pow(10.0, exponent - 5) : 1e-4;
    FUZZ_CHECK(std::fabs(back - value) <= unit * 0.5000001, "%s is not %.9g rounded", text.c_str(), value);
    return 0;
}
