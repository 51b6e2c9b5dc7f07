/*
 * Tracks the step metrics one sample at a time. add() compares each sample with the previous one
 * to update the first 10 % and 90 % crossings, the range from 90 % on, the band state and the
 * extremes. metrics() turns that state into figures, and all of them stay absent before the first
 * sample.
 */
#include "analysis/step_metrics.h"

#include <algorithm>
#include <cmath>

StepMetricsTracker::StepMetricsTracker(double yfinal, SettlingBand band) : yfinal_(yfinal), band_(band)
{
}

// The time at which the line from the previous sample to this one reaches
// `level`; the first sample's own time when there is none before it.
double StepMetricsTracker::crossing(const Sample& now, double level) const
{
    if (!previous_ || now.s == previous_->s)
        return now.t;
    // Linear interpolation, for example previous s = 0.05 at t = 1 and now s = 0.15 at t = 2:
    // level 0.1 gives 1 + 0.05/0.1·1 = 1.5.
    return previous_->t + (level - previous_->s) / (now.s - previous_->s) * (now.t - previous_->t);
}

void StepMetricsTracker::add(float t, float y)
{
    const Sample now{t, y, y / yfinal_};
    if (!t10_ && now.s >= 0.1)
        t10_ = crossing(now, 0.1);
    if (!t90_ && now.s >= 0.9)
        t90_ = crossing(now, 0.9);
    if (t90_) {
        settlingMin_ = std::min(settlingMin_.value_or(y), double(y));
        settlingMax_ = std::max(settlingMax_.value_or(y), double(y));
    }

    const bool outside = band_.outside(y);
    if (!outside && outside_) {
        // outside_ can only be true after an earlier sample, so previous_ is set here. The
        // response entered through whichever edge the previous sample lay beyond.
        const float edge = previous_->y > band_.high() ? band_.high() : band_.low();
        enteredBand_ = crossing(now, edge / yfinal_);
    }
    outside_ = outside;
    everOutside_ = everOutside_ || outside;

    maxS_ = previous_ ? std::max(maxS_, now.s) : now.s;
    minS_ = previous_ ? std::min(minS_, now.s) : now.s;
    if (!peak_ || std::fabs(now.y) > std::fabs(peak_->y))
        peak_ = now;
    previous_ = now;
}

StepMetrics StepMetricsTracker::metrics() const
{
    StepMetrics m;
    if (!previous_)
        return m;
    if (t10_ && t90_)
        m.riseTime = *t90_ - *t10_;
    m.riseStart = t10_;
    m.riseEnd = t90_;
    // The settling time stays absent when the last sample lies outside the band.
    if (!outside_)
        m.settlingTime = everOutside_ ? enteredBand_ : 0.0;
    m.settlingMin = settlingMin_;
    m.settlingMax = settlingMax_;
    m.overshoot = 100 * std::max(0.0, maxS_ - 1);
    m.undershoot = 100 * std::max(0.0, -minS_);
    m.peak = std::fabs(peak_->y);
    m.peakTime = peak_->t;
    return m;
}
