#include "input/lower_order_padding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "input/shortest_cell_text.h"

namespace {

// The magnitudes of the roots of a polynomial of first or second order, in
// closed form.
std::vector<double> rootMagnitudes(const Polynomial& d)
{
    const auto& k = d.coefficient;
    if (d.order() == 1)
        return {std::fabs(k[0] / k[1])};
    if (d.order() != 2)
        return {};
    const double a = k[2], b = k[1], c = k[0];
    const double discriminant = b * b - 4 * a * c;
    if (discriminant < 0) {
        const double magnitude = std::sqrt(c / a); // of both complex roots
        return {magnitude, magnitude};
    }
    // The larger root first, without cancellation; the other from the
    // product of the roots, c/a.
    const double q = -(b + std::copysign(std::sqrt(discriminant), b)) / 2;
    if (q == 0)
        return {0, 0};
    return {std::fabs(q / a), std::fabs(c / q)};
}

} // namespace

std::optional<Padding> paddingFor(const Polynomial& denominator)
{
    const int order = denominator.order();
    if (order >= Polynomial::maxOrder)
        return std::nullopt;
    std::vector<double> magnitudes = rootMagnitudes(denominator);
    std::erase(magnitudes, 0.0);
    const float slowest = magnitudes.empty() ? 1.0f : float(*std::min_element(magnitudes.begin(), magnitudes.end()));
    Padding padding;
    float c = slowest;
    for (int added = order; added < Polynomial::maxOrder; ++added)
        padding.c.push_back(c /= 2);
    return padding;
}

Polynomial padded(const Polynomial& polynomial, const Padding& padding)
{
    // Third order at most by construction: the denominator's order plus the factors.
    Polynomial result = polynomial;
    for (const float c : padding.c)
        result = *product(result, Polynomial{{c, 1, 0, 0}});
    return result;
}

std::string paddingFactorText(const Padding& padding, char separator)
{
    std::string text;
    for (const float c : padding.c) {
        char digits[32];
        const std::string_view cText(digits, std::to_chars(digits, digits + sizeof digits, c).ptr);
        text += "(p + " + cellTextLayout(cText, separator) + ")";
    }
    return text;
}
