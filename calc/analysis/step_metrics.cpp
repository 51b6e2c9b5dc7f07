#include "calc/analysis/step_metrics.h"

#include <algorithm>
#include <cmath>

StepMetricsTracker::StepMetricsTracker(double yfinal, double bandPercent, Peak peak)
    : yfinal_(yfinal), band_(bandPercent / 100), peakKind_(peak)
{
}

// The time at which the line from the previous sample to this one reaches
// `level`; the first sample's own time when there is none before it.
double StepMetricsTracker::crossing(const Sample& now, double level) const
{
    if (!previous_ || now.s == previous_->s)
        return now.t;
    return previous_->t + (level - previous_->s) / (now.s - previous_->s) * (now.t - previous_->t);
}

void StepMetricsTracker::add(double t, double y)
{
    const Sample now{t, y, y / yfinal_};
    if (!t10_ && now.s >= 0.1)
        t10_ = crossing(now, 0.1);
    if (!t90_ && now.s >= 0.9)
        t90_ = crossing(now, 0.9);
    if (t90_) {
        settlingMin_ = std::min(settlingMin_.value_or(y), y);
        settlingMax_ = std::max(settlingMax_.value_or(y), y);
    }

    const bool outside = std::fabs(now.s - 1) > band_;
    if (!outside && outside_)
        enteredBand_ = crossing(now, previous_->s > 1 ? 1 + band_ : 1 - band_);
    outside_ = outside;
    everOutside_ = everOutside_ || outside;

    maxS_ = previous_ ? std::max(maxS_, now.s) : now.s;
    minS_ = previous_ ? std::min(minS_, now.s) : now.s;
    trackPeak(now);
    previous_ = now;
}

void StepMetricsTracker::trackPeak(const Sample& now)
{
    if (peak_ && !afterPeak_ && previous_ && previous_->t == peak_->t)
        afterPeak_ = now;
    if (!peak_ || std::fabs(now.y) > std::fabs(peak_->y)) {
        peak_ = now;
        beforePeak_ = previous_;
        afterPeak_.reset();
    }
}

namespace {

struct Vertex {
    double t, value;
};

// The top of the parabola through three points of |y|, the middle one the
// largest; none when they lie on a line.
std::optional<Vertex> parabolaTop(double t1, double y1, double t2, double y2, double t3, double y3)
{
    // In coordinates centred on the middle point: z = a·u² + b·u.
    const double u1 = t1 - t2, u3 = t3 - t2, z1 = y1 - y2, z3 = y3 - y2;
    const double a = (z1 / u1 - z3 / u3) / (u1 - u3);
    const double b = z1 / u1 - a * u1;
    if (!(a < 0))
        return std::nullopt;
    return Vertex{t2 - b / (2 * a), y2 - b * b / (4 * a)};
}

} // namespace

StepMetrics StepMetricsTracker::metrics() const
{
    StepMetrics m;
    if (!previous_)
        return m;
    if (t10_ && t90_)
        m.riseTime = *t90_ - *t10_;
    if (!outside_)
        m.settlingTime = everOutside_ ? enteredBand_ : 0.0;
    m.settlingMin = settlingMin_;
    m.settlingMax = settlingMax_;
    m.overshoot = 100 * std::max(0.0, maxS_ - 1);
    m.undershoot = 100 * std::max(0.0, -minS_);
    m.peak = std::fabs(peak_->y);
    m.peakTime = peak_->t;
    if (peakKind_ == Peak::refined && beforePeak_ && afterPeak_) {
        if (const auto top = parabolaTop(beforePeak_->t, std::fabs(beforePeak_->y), peak_->t, std::fabs(peak_->y),
                                         afterPeak_->t, std::fabs(afterPeak_->y))) {
            m.peak = top->value;
            m.peakTime = top->t;
            // The overshoot is the same top seen from yfinal.
            if (peak_->s == maxS_ && maxS_ > 1)
                m.overshoot = 100 * (top->value / std::fabs(yfinal_) - 1);
        }
    }
    return m;
}
