#include "report/analysis_json.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

// JSON has no infinity or NaN: such a value is as unknown as a missing one.
template <typename Number>
QByteArray number(Number value)
{
    if (!std::isfinite(value))
        return "null";
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return QByteArray(buffer, end - buffer);
}

template <typename Number>
QByteArray number(const std::optional<Number>& value)
{
    return value ? number(*value) : QByteArray("null");
}

QByteArray boolean(bool value) { return value ? "true" : "false"; }

QByteArray stabilityName(Stability stability)
{
    switch (stability) {
    case Stability::stable:
        return "\"stable\"";
    case Stability::marginal:
        return "\"marginal\"";
    case Stability::unstable:
        break;
    }
    return "\"unstable\"";
}

using Member = std::pair<const char*, QByteArray>;

QByteArray object(std::initializer_list<Member> members)
{
    QByteArray out = "{";
    for (const auto& [key, value] : members) {
        if (out.size() > 1)
            out += ',';
        out += '"' + QByteArray(key) + "\":" + value;
    }
    return out + '}';
}

// Every key is there; where the metrics are undefined, each is null.
QByteArray metrics(const std::optional<StepMetrics>& defined)
{
    const StepMetrics m = defined.value_or(StepMetrics{});
    return object({{"rise_time", number(m.riseTime)},
                   {"settling_time", number(m.settlingTime)},
                   {"settling_min", number(m.settlingMin)},
                   {"settling_max", number(m.settlingMax)},
                   {"overshoot", number(m.overshoot)},
                   {"undershoot", number(m.undershoot)},
                   {"peak", number(m.peak)},
                   {"peak_time", number(m.peakTime)}});
}

QByteArray poles(const std::vector<Pole>& roots)
{
    QByteArray out = "[";
    for (const Pole p : roots) {
        if (out.size() > 1)
            out += ',';
        out += object({{"re", number(p.real())}, {"im", number(p.imag())}});
    }
    return out + ']';
}

} // namespace

QByteArray analysisJson(const std::optional<Analysis>& analysis)
{
    if (!analysis)
        return "null";
    const Analysis& a = *analysis;
    return object({{"band", number(a.bandPercent)},
                   {"final_value", number(a.finalValue)},
                   {"poles", poles(a.poles)},
                   {"stable", boolean(a.stability == Stability::stable)},
                   {"stability", stabilityName(a.stability)},
                   {"euler_growth", number(a.euler.growth)},
                   {"euler_stable", boolean(a.euler.stable)},
                   {"euler_max_stable_dt", number(a.euler.maxStableDt)},
                   {"exact", metrics(a.exactMetrics)},
                   {"euler", metrics(a.eulerMetrics)},
                   {"max_error", number(a.maxError)},
                   {"max_error_relative", number(a.maxErrorRelative)},
                   {"suggested_dt", number(a.advice.dt)}});
}
