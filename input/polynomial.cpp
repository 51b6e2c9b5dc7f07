#include "input/polynomial.h"

int Polynomial::order() const
{
    for (int k = maxOrder; k >= 0; --k)
        if (coefficient[k] != 0)
            return k;
    return -1;
}

Polynomial operator+(const Polynomial& a, const Polynomial& b)
{
    Polynomial sum;
    for (int k = 0; k <= Polynomial::maxOrder; ++k)
        sum.coefficient[k] = a.coefficient[k] + b.coefficient[k];
    return sum;
}

Polynomial operator-(const Polynomial& a)
{
    Polynomial negated;
    for (int k = 0; k <= Polynomial::maxOrder; ++k)
        negated.coefficient[k] = -a.coefficient[k];
    return negated;
}

Polynomial operator-(const Polynomial& a, const Polynomial& b)
{
    return a + -b;
}

std::optional<Polynomial> product(const Polynomial& a, const Polynomial& b)
{
    if (a.order() + b.order() > Polynomial::maxOrder)
        return std::nullopt;
    Polynomial result;
    for (int i = 0; i <= a.order(); ++i)
        for (int j = 0; j <= b.order(); ++j)
            result.coefficient[i + j] += a.coefficient[i] * b.coefficient[j];
    return result;
}
