#include "analysis/exact_metrics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>

#include "analysis/exact_response.h"

namespace {

using State = Eigen::Vector3d;

// A quantity linear in the state, k·x + c.
struct Linear {
    Eigen::RowVector3d k;
    double c = 0;
    double at(const State& x) const { return k.dot(x) + c; }
};

struct Sample {
    double t = 0;
    State x = State::Zero();
    double s = 0, slope = 0;
};

// From a sample to a later time, where something happens in between.
struct Bracket {
    Sample start;
    double end = 0;
};

// The response in units of its final value, s = y/yfinal, and its first two
// time derivatives, each linear in the state since the input is 1.
class Response {
public:
    Response(const StateSpace& system, double yfinal) : system_(system)
    {
        value = {system.C / yfinal, system.D / yfinal};
        slope = derivative(value);
        curvature = derivative(slope);
    }

    Propagator over(double h) const { return propagator(system_, h); }

    Sample sample(double t, const State& x) const { return {t, x, value.at(x), slope.at(x)}; }

    // The sample at time t, reached from an earlier one.
    Sample from(const Sample& earlier, double t) const
    {
        if (t == earlier.t)
            return earlier;
        const Propagator p = over(t - earlier.t);
        return sample(t, p.phi * earlier.x + p.gamma);
    }

    // s − level.
    Linear gapTo(double level) const { return {value.k, value.c - level}; }

    Linear value, slope, curvature;

private:
    // d/dt (k·x + c) = k·(A·x + B).
    Linear derivative(const Linear& f) const { return {f.k * system_.A, f.k.dot(system_.B)}; }

    StateSpace system_;
};

// The time in the bracket at which f, of opposite signs at its two ends or
// zero at its end, is zero: Newton steps with f's derivative df from the
// guess, bisection wherever they would leave what is left of the bracket.
double root(const Response& r, const Linear& f, const Linear& df, const Bracket& b, double guess)
{
    constexpr double tolerance = 1e-13;
    double low = b.start.t, high = b.end;
    const bool positiveAtLow = f.at(b.start.x) > 0;
    double t = guess > low && guess < high ? guess : (low + high) / 2;
    for (int i = 0; i < 200; ++i) {
        const State x = r.from(b.start, t).x;
        const double value = f.at(x);
        if (value == 0)
            return t;
        ((value > 0) == positiveAtLow ? low : high) = t;
        double next = t - value / df.at(x);
        if (!(next > low && next < high))
            next = (low + high) / 2;
        if (std::fabs(next - t) <= tolerance * next || high - low <= tolerance * high)
            return next;
        t = next;
    }
    return t;
}

// The time in the bracket at which s, on the other side of `level` at its
// start, reaches it.
double crossing(const Response& r, const Bracket& b, double level, double guess)
{
    return root(r, r.gapTo(level), r.slope, b, guess);
}

// A turn of s between two samples, first judged by the cubic through their
// values and slopes, whose error at the grid's spacing is a few 10^-6 of the
// turn's size.
struct Extremum {
    Bracket bracket;
    double estimateT = 0, estimate = 0;
    bool maximum = false;
};

std::optional<Extremum> extremumBetween(const Sample& a, const Sample& b)
{
    const bool maximum = a.slope > 0 && b.slope <= 0;
    if (!maximum && !(a.slope < 0 && b.slope >= 0))
        return std::nullopt;
    // The cubic on u in [0, 1]: s_a + h·s'_a·u + c2·u² + c3·u³.
    const double h = b.t - a.t;
    const double c2 = 3 * (b.s - a.s) - h * (2 * a.slope + b.slope);
    const double c3 = 2 * (a.s - b.s) + h * (a.slope + b.slope);
    // Its slope h·s'_a + 2·c2·u + 3·c3·u² changes sign on [0, 1]: one root there.
    const double qa = 3 * c3, qb = 2 * c2, qc = h * a.slope;
    double u = 0.5;
    if (std::fabs(qa) <= 1e-12 * (std::fabs(qb) + std::fabs(qc))) {
        if (qb != 0)
            u = -qc / qb;
    } else {
        const double discriminant = std::max(0.0, qb * qb - 4 * qa * qc);
        const double q = -(qb + std::copysign(std::sqrt(discriminant), qb)) / 2;
        const double first = q / qa, second = q != 0 ? qc / q : first;
        u = first >= 0 && first <= 1 ? first : second;
    }
    u = std::clamp(u, 0.0, 1.0);
    const double estimate = a.s + h * a.slope * u + c2 * u * u + c3 * u * u * u;
    return Extremum{{a, b.t}, a.t + u * h, estimate, maximum};
}

// How far an extremum's estimate may fall short of the best value so far
// and still be found exactly: far more than the cubic's error.
double margin(double value)
{
    return 1e-3 * std::max(1.0, std::fabs(value));
}

// At most this many extrema wait to be found exactly for one figure, those
// with the best estimates: only an oscillation that hardly decays leaves
// more within the margin, and its estimates are good to far less.
constexpr std::size_t maxCandidates = 64;

// Each extremum found once on the response, however many figures ask for it.
class Refiner {
public:
    explicit Refiner(const Response& r) : r_(r) {}

    Sample operator()(const Extremum& e)
    {
        const auto [found, added] = done_.try_emplace(e.bracket.start.t);
        if (added)
            found->second = r_.from(e.bracket.start, root(r_, r_.slope, r_.curvature, e.bracket, e.estimateT));
        return found->second;
    }

private:
    const Response& r_;
    std::map<double, Sample> done_;
};

// Up to where each pole's mode has died away (e^{Re p·t} below 10^-17) the
// grid's spacing is a fifth of that pole's time scale 1/|p|, so that no
// crossing or extremum hides between two samples; at least 512 steps over T.
struct GridPiece {
    double end = 0;
    std::int64_t steps = 0;
};

// None when that takes more than this many steps: a mode that lasts for
// more than some 30 000 of its periods within T.
constexpr std::int64_t maxGridSteps = 1 << 20;

std::optional<std::vector<GridPiece>> gridPieces(const std::vector<Pole>& poles, double T)
{
    const auto lasts = [](Pole p) { return 40 / -p.real(); };
    std::vector<double> ends{T};
    for (const Pole p : poles)
        ends.push_back(std::min(T, lasts(p)));
    std::ranges::sort(ends);
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());

    std::vector<GridPiece> pieces;
    double total = 0;
    double start = 0;
    for (const double end : ends) {
        double spacing = std::min((end - start) / 16, T / 512);
        for (const Pole p : poles)
            if (lasts(p) >= end && std::abs(p) > 0)
                spacing = std::min(spacing, 0.2 / std::abs(p));
        const double steps = std::ceil((end - start) / spacing);
        total += steps;
        if (total > double(maxGridSteps))
            return std::nullopt;
        pieces.push_back({end, std::int64_t(steps)});
        start = end;
    }
    return pieces;
}

// Hands each pair of neighbouring samples to `visit` until it returns false.
template <typename Visit>
void walkGrid(const Response& r, const std::vector<GridPiece>& pieces, Visit visit)
{
    Sample a = r.sample(0, State::Zero());
    double start = 0;
    for (const GridPiece& piece : pieces) {
        const double h = (piece.end - start) / double(piece.steps);
        const Propagator step = r.over(h);
        for (std::int64_t i = 1; i <= piece.steps; ++i) {
            const double t = i == piece.steps ? piece.end : start + double(i) * h;
            const Sample b = r.sample(t, step.phi * a.x + step.gamma);
            if (!visit(a, b))
                return;
            a = b;
        }
        start = piece.end;
    }
}

// The first time s reaches `level`, where it equals the level; none when it
// stays below it on [0, T].
std::optional<Sample> firstReach(const Response& r, const std::vector<GridPiece>& pieces, double level)
{
    const Sample start = r.sample(0, State::Zero());
    if (start.s >= level)
        return start;
    Refiner refine(r);
    std::optional<Sample> reached;
    walkGrid(r, pieces, [&](const Sample& a, const Sample& b) {
        Bracket bracket{a, b.t};
        double endValue = b.s;
        // A maximum between two samples may reach the level unseen by both.
        if (const std::optional<Extremum> e = extremumBetween(a, b);
            e && e->maximum && e->estimate >= level - margin(level)) {
            const Sample top = refine(*e);
            if (top.s >= level) {
                bracket.end = top.t;
                endValue = top.s;
            }
        }
        if (endValue < level)
            return true;
        const double guess = a.t + (level - a.s) / (endValue - a.s) * (bracket.end - a.t);
        reached = r.from(a, crossing(r, bracket, level, guess));
        reached->s = level;
        return false;
    });
    return reached;
}

// Whether a later sample's value v beats an earlier one's: values within
// rounding of each other are a tie, which the later one wins, so that a
// response that approaches its end value from below peaks at T, not
// wherever the rounding of its flat tail happens to be highest.
bool laterBeats(double v, double earlier)
{
    return v >= earlier - 1e-12 * std::max(1.0, std::fabs(earlier));
}

// The largest value of sign·s from a time on: the samples seen and the
// extrema that might beat them, each judged first by its estimate and found
// exactly only when it might.
class Largest {
public:
    Largest(double sign, double from) : sign_(sign), from_(from) {}

    void see(const Sample& sample)
    {
        if (sample.t < from_)
            return;
        if (!best_ || laterBeats(sign_ * sample.s, sign_ * best_->s))
            best_ = sample;
        raise(sign_ * sample.s);
    }

    void consider(const Extremum& e)
    {
        const double value = sign_ * e.estimate;
        if (e.bracket.end < from_ || e.maximum != (sign_ > 0) || value < level_ - margin(level_))
            return;
        if (candidates_.size() == maxCandidates)
            candidates_.erase(std::ranges::min_element(
                candidates_, {}, [&](const Extremum& c) { return sign_ * c.estimate; }));
        candidates_.push_back(e);
        raise(value);
    }

    // The best of all; needs a sample seen.
    Sample result(Refiner& refine) const
    {
        Sample best = *best_;
        for (const Extremum& e : candidates_) {
            const Sample top = refine(e);
            const bool later = top.t > best.t;
            if (top.t >= from_ && (later ? laterBeats(sign_ * top.s, sign_ * best.s)
                                         : !laterBeats(sign_ * best.s, sign_ * top.s)))
                best = top;
        }
        return best;
    }

private:
    void raise(double value)
    {
        if (value <= level_)
            return;
        level_ = value;
        std::erase_if(candidates_, [&](const Extremum& e) { return sign_ * e.estimate < level_ - margin(level_); });
    }

    double sign_, from_;
    double level_ = -HUGE_VAL;
    std::optional<Sample> best_;
    std::vector<Extremum> candidates_;
};

// The last entry into the band: the last pair of samples that goes from
// outside to inside, unless an extremum after it leaves the band unseen by
// the samples around it.
class LastEntry {
public:
    explicit LastEntry(double band) : band_(band) {}

    void see(const Sample& a, const Sample& b, const std::optional<Extremum>& e)
    {
        endsOutside_ = outside(b.s);
        if (endsOutside_) {
            entry_.reset();
            excursions_.clear();
            return;
        }
        if (outside(a.s)) {
            entry_ = Bracket{a, b.t};
            excursions_.clear();
        }
        if (!e)
            return;
        const double beyond = std::fabs(e->estimate - 1) - band_;
        if (beyond <= -margin(e->estimate))
            return; // surely inside
        if (beyond > margin(e->estimate))
            excursions_.clear(); // one surely outside makes those before it irrelevant
        else if (excursions_.size() == maxCandidates)
            excursions_.pop_front();
        excursions_.push_back(*e);
    }

    // None when the response ends outside; 0 when it never left the band.
    std::optional<double> time(const Response& r, Refiner& refine) const
    {
        if (endsOutside_)
            return std::nullopt;
        for (auto e = excursions_.rbegin(); e != excursions_.rend(); ++e) {
            const Sample top = refine(*e);
            if (outside(top.s))
                return entry(r, {top, e->bracket.end});
        }
        return entry_ ? entry(r, *entry_) : 0.0;
    }

private:
    bool outside(double s) const { return std::fabs(s - 1) > band_; }

    // Where s, outside at the bracket's start and inside at its end, crosses
    // the edge it comes from.
    double entry(const Response& r, const Bracket& b) const
    {
        return crossing(r, b, b.start.s > 1 ? 1 + band_ : 1 - band_, (b.start.t + b.end) / 2);
    }

    double band_;
    bool endsOutside_ = false;
    std::optional<Bracket> entry_;
    std::deque<Extremum> excursions_;
};

// The metrics with every time in the model's own unit, in which the grid,
// the brackets and the roots are formed.
StepMetrics modelMetrics(const StateSpace& system, const std::vector<Pole>& poles, double yfinal,
                         double bandPercent, double T)
{
    const std::optional<std::vector<GridPiece>> grid = gridPieces(poles, T);
    if (!grid)
        return {};
    const std::vector<GridPiece>& pieces = *grid;
    const Response r(system, yfinal);
    StepMetrics m;
    const std::optional<Sample> t10 = firstReach(r, pieces, 0.1);
    const std::optional<Sample> t90 = firstReach(r, pieces, 0.9);
    if (t10 && t90)
        m.riseTime = t90->t - t10->t;
    if (t10)
        m.riseStart = t10->t;
    if (t90)
        m.riseEnd = t90->t;

    // s over [0, T], and from the 90 % time on.
    Largest highest(1, 0), lowest(-1, 0);
    Largest highestAfter(1, t90 ? t90->t : HUGE_VAL), lowestAfter(-1, t90 ? t90->t : HUGE_VAL);
    LastEntry settling(bandPercent / 100);
    const Sample start = r.sample(0, State::Zero());
    for (Largest* range : {&highest, &lowest})
        range->see(start);
    if (t90)
        for (Largest* range : {&highestAfter, &lowestAfter})
            range->see(*t90);
    walkGrid(r, pieces, [&](const Sample& a, const Sample& b) {
        const std::optional<Extremum> e = extremumBetween(a, b);
        for (Largest* range : {&highest, &lowest, &highestAfter, &lowestAfter}) {
            range->see(b);
            if (e)
                range->consider(*e);
        }
        settling.see(a, b, e);
        return true;
    });

    Refiner refine(r);
    const Sample top = highest.result(refine), bottom = lowest.result(refine);
    m.overshoot = 100 * std::max(0.0, top.s - 1);
    m.undershoot = 100 * std::max(0.0, -bottom.s);
    const Sample& extreme = (top.t > bottom.t ? laterBeats(std::fabs(top.s), std::fabs(bottom.s))
                                               : !laterBeats(std::fabs(bottom.s), std::fabs(top.s)))
                                ? top
                                : bottom;
    // A response at its peak from 0+ on (b = a gives 1 throughout) peaks at
    // 0, as the Euler samples have it: the later sample wins ties only for a
    // response still creeping up to its end value.
    const Sample& peak = laterBeats(std::fabs(start.s), std::fabs(extreme.s)) ? start : extreme;
    m.peak = std::fabs(yfinal * peak.s);
    m.peakTime = peak.t;
    m.settlingTime = settling.time(r, refine);
    if (t90) {
        const double after[] = {yfinal * highestAfter.result(refine).s, yfinal * lowestAfter.result(refine).s};
        m.settlingMin = std::min(after[0], after[1]);
        m.settlingMax = std::max(after[0], after[1]);
    }
    return m;
}

} // namespace

StepMetrics exactStepMetrics(const StateSpace& system, const std::vector<Pole>& poles, double yfinal,
                             double bandPercent, double T)
{
    std::vector<Pole> modelPoles;
    for (const Pole p : poles)
        modelPoles.push_back(p / system.unitsPerSecond);
    StepMetrics m = modelMetrics(system, modelPoles, yfinal, bandPercent, system.modelTime(T));
    for (std::optional<double>* time : {&m.riseTime, &m.riseStart, &m.riseEnd, &m.settlingTime, &m.peakTime})
        if (*time)
            **time = system.seconds(**time);
    return m;
}
