#include "batch/sweep_grid.h"

#include <gmpxx.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "input/shortest_cell_text.h"

namespace {

// The typed decimal as an exact fraction; GMP's, as the digits and the power
// of ten may be as long as the text.
mpq_class exactValue(const DecimalNumber& number)
{
    const mpz_class digits(number.digits.empty() ? std::string("0") : number.digits, 10);
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(number.exponent)));
    mpq_class value = number.exponent >= 0 ? mpq_class(digits * power) : mpq_class(digits, power);
    value.canonicalize();
    return number.negative ? mpq_class(-value) : value;
}

// The nearest single-precision value, ties to even, denormals included: one
// rounding of the exact value. GMP's own conversions truncate.
float nearestFloat(const mpq_class& value)
{
    if (sgn(value) == 0)
        return 0.0f;
    const mpz_class numerator = abs(value.get_num());
    const mpz_class& denominator = value.get_den();

    // 2^e ≤ |value| < 2^(e+1)
    long e = long(mpz_sizeinbase(numerator.get_mpz_t(), 2)) - long(mpz_sizeinbase(denominator.get_mpz_t(), 2));
    if (e >= 0 ? numerator < (mpz_class(denominator) << e) : (mpz_class(numerator) << -e) < denominator)
        --e;
    // The last digit's weight: 2^-23 of the leading one, but never below the
    // smallest denormal's.
    constexpr int digits = std::numeric_limits<float>::digits;
    constexpr long lowest = std::numeric_limits<float>::min_exponent - digits;
    const long last = std::max(e - (digits - 1), lowest);

    const mpz_class scaledNumerator = last >= 0 ? numerator : mpz_class(numerator << -last);
    const mpz_class scaledDenominator = last >= 0 ? mpz_class(denominator << last) : denominator;
    mpz_class significand, remainder;
    mpz_fdiv_qr(significand.get_mpz_t(), remainder.get_mpz_t(), scaledNumerator.get_mpz_t(),
                scaledDenominator.get_mpz_t());
    const int half = cmp(mpz_class(remainder << 1), scaledDenominator);
    if (half > 0 || (half == 0 && mpz_odd_p(significand.get_mpz_t())))
        ++significand;
    // At most 2^24, which a float holds exactly.
    const float magnitude = std::ldexp(float(significand.get_ui()), int(last));
    return sgn(value) < 0 ? -magnitude : magnitude;
}

} // namespace

float SweepGrid::value(std::int64_t i) const
{
    // Weighted from both ends, so that each end is its typed value.
    const mpq_class exact = (exactValue(from) * long(count - 1 - i) + exactValue(to) * long(i)) / long(count - 1);
    return nearestFloat(exact);
}

std::string SweepGrid::text(std::int64_t i, char separator) const
{
    return shortestCellText(value(i), separator);
}

std::int64_t sweepCaseCount(const std::vector<SweepGrid>& sweeps)
{
    std::int64_t count = 1;
    for (const SweepGrid& sweep : sweeps)
        count *= sweep.count;
    return count;
}

std::vector<SweepAxis> sweepAxes(const std::vector<SweepGrid>& sweeps)
{
    std::vector<SweepAxis> axes;
    for (const SweepGrid& sweep : sweeps) {
        SweepAxis axis{cellName(sweep.cell), {}, isTimeCell(sweep.cell)};
        for (std::int64_t i = 0; i < sweep.count; ++i)
            axis.values.push_back(sweep.value(i));
        axes.push_back(std::move(axis));
    }
    return axes;
}
