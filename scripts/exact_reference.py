#!/usr/bin/python3
"""Independent values for the exact-response table of tests/analysis_test.cpp.

Computes, with SciPy rather than this program's code, the unit-step response
of each system below at a few times and its step metrics over [0, T] (5 %
band), and prints them as the rows of that table. The coefficients are taken
as the program takes them: rounded to single precision.

With --scale it prints the rows of tests/time_scale_test.cpp instead.

Needs python3-scipy and python3-mpmath (Debian: apt-get install python3-scipy
python3-mpmath); the tests do not, they hold the printed values.
"""

import warnings

import numpy as np
from scipy import optimize, signal

# SciPy warns of numerators whose leading coefficients are 0, which they are here.
warnings.filterwarnings("ignore", category=signal.BadCoefficients)

# name, (a0, a1, a2, a3), (b0, b1, b2, b3), T
SYSTEMS = [
    ("TripleLag", (1, 3, 3, 1), (0, 0, 0, 1), 10),
    ("TripleLagCutShort", (1, 3, 3, 1), (0, 0, 0, 1), 5),
    ("UnderdampedWithFastPole", (1, 12, 24, 40), (0, 0, 4, 40), 10),
    ("DirectTerm", (1, 3, 3, 1), (1, 0, 0, 1), 10),
    ("SecondDerivative", (1, 3, 3, 1), (0, 1, 0, 1), 10),
    ("AllFourTerms", (1, 3, 3, 1), (1, 1, 1, 1), 10),
    ("DirectTermOvershoots", (2, 3, 4, 1), (1, 0, 2, 1), 20),
    ("NegativeGain", (1, 2, 3, 1), (0, 0, 0, -2), 30),
    ("NonMinimumPhase", (1, 3, 3, 1), (0, 0, -1, 1), 10),
    ("LightlyDamped", (1, 2.2, 4.4, 8), (0, 0, 0, 8), 30),
    ("Stiff", (1, 5003, 15002, 10000), (0, 0, 0, 10000), 10),
    ("Slow", (1, 0.15, 0.0075, 0.000125), (0, 0, 0, 0.000125), 200),
    ("SecondOrderTimesP10", (1, 10.6, 7, 10), (0, 1, 11, 10), 20),
    ("FirstOrderTimesP10Squared", (1, 21, 120, 100), (0, 1, 20, 100), 10),
]

TIMES = (0.5, 1, 2, 5)
BAND = 0.05
GRID = 400001


def single(values):
    return [float(np.float32(v)) for v in values]


def metrics(system, yfinal, T):
    t = np.linspace(0, T, GRID)
    _, y = signal.step(system, T=t)
    s = y / yfinal

    def value(x):
        return signal.step(system, T=[0, x])[1][-1] / yfinal if x > 0 else s[0]

    def slope(x):
        return signal.impulse(system, T=[0, x])[1][-1] / yfinal

    def first_reach(level):
        above = np.nonzero(s >= level)[0]
        if len(above) == 0:
            return None
        i = above[0]
        if i == 0:
            return 0.0
        return optimize.brentq(lambda x: value(x) - level, t[i - 1], t[i], xtol=1e-15, rtol=1e-15)

    def extreme(sign, start):
        """The largest sign·s on [start, T]: the ends and every turn of the grid's samples."""
        best_t, best = start, sign * value(start)
        if sign * value(T) > best:
            best_t, best = T, sign * value(T)
        d = np.diff(s)
        for i in range(1, len(s) - 1):
            if t[i + 1] <= start or not (sign * d[i - 1] > 0 and sign * d[i] <= 0):
                continue
            lo, hi = max(t[i - 1], start), t[i + 1]
            if slope(lo) * slope(hi) < 0:
                x = optimize.brentq(slope, lo, hi, xtol=1e-15, rtol=1e-15)
            else:
                x = t[i]
            if x >= start and sign * value(x) > best:
                best_t, best = x, sign * value(x)
        return best_t, sign * best

    t10, t90 = first_reach(0.1), first_reach(0.9)
    outside = np.abs(s - 1) > BAND
    if outside[-1]:
        settling = None
    elif not outside.any():
        settling = 0.0
    else:
        i = np.nonzero(outside)[0][-1]
        edge = 1 + BAND if s[i] > 1 else 1 - BAND
        settling = optimize.brentq(lambda x: value(x) - edge, t[i], t[i + 1], xtol=1e-15, rtol=1e-15)
    top_t, top = extreme(1, 0)
    bottom_t, bottom = extreme(-1, 0)
    peak_t, peak = (top_t, top) if abs(top) >= abs(bottom) else (bottom_t, bottom)
    result = {
        "rise": None if t10 is None or t90 is None else t90 - t10,
        "settling": settling,
        "overshoot": 100 * max(0.0, top - 1),
        "undershoot": 100 * max(0.0, -bottom),
        "peak": abs(yfinal * peak),
        "peakTime": peak_t,
        "settlingMin": None,
        "settlingMax": None,
    }
    if t90 is not None:
        after = [yfinal * extreme(1, t90)[1], yfinal * extreme(-1, t90)[1]]
        result["settlingMin"], result["settlingMax"] = min(after), max(after)
    return result


def text(value):
    return "{}" if value is None else repr(float(value))


def main():
    for name, a, b, T in SYSTEMS:
        a, b = single(a), single(b)
        system = signal.lti(b, a)
        yfinal = b[3] / a[3]
        # Each from 0 in one step: SciPy's step over uneven times is less exact.
        y = [signal.step(system, T=[0, x])[1][-1] for x in TIMES]
        m = metrics(system, yfinal, T)
        print(f'    ExactCase{{"{name}", {{{", ".join(text(v) for v in a + b)}}}, {T},')
        print(f'              {{{", ".join(text(v) for v in y)}}},')
        print("              " + ", ".join(text(m[k]) for k in ("rise", "settling", "settlingMin", "settlingMax")) + ",")
        print("              " + ", ".join(text(m[k]) for k in ("overshoot", "undershoot", "peak", "peakTime")) + "},")


if __name__ == "__main__" and "--scale" not in __import__("sys").argv:
    main()


# The time-scale table of tests/time_scale_test.cpp: each system written in
# another time unit, G(τ·p) over T·τ, its cells rounded to single precision
# as typed. Computed by residues at 60 digits with mpmath, not by a matrix
# exponential: a system of microseconds has coefficients spanning 18 decades.
# A lower order is padded as --tf pads it (README, "Lower-order systems").

# T/1000, the step advice's largest step, is kept off the 1-2-5 series: a T
# that rounds below T·τ would leave the series member just above it.
SCALED_SYSTEMS = [
    # name, (a0, a1, a2, a3), (b0, b1, b2, b3), T, dt
    ("TripleLag", (1, 3, 3, 1), (0, 0, 0, 1), 12, 0.0005),
    ("UnderdampedWithFastPole", (1, 12, 24, 40), (0, 0, 4, 40), 12, 0.0005),
    ("NonMinimumPhase", (1, 3, 3, 1), (0, 0, -1, 1), 12, 0.0005),
    ("LightlyDamped", (1, 2.2, 4.4, 8), (0, 0, 0, 8), 30, 0.0005),
    ("DirectTermOvershoots", (2, 3, 4, 1), (1, 0, 2, 1), 24, 0.0005),
]
# name, numerator, denominator (lowest power first, as written in seconds), T, dt
PADDED_SYSTEMS = [
    ("PaddedLag", (1,), (1, 1), 12, 0.0005),
    ("PaddedComplexPair", (1,), (1, 0.6, 1), 24, 0.0005),
]
SCALES = (("1e-6", 1e-6), ("1e-3", 1e-3))
SCALE_TIMES = (0.05, 0.2, 0.5, 1.0)  # fractions of T


def scaled(coefficients, tau):
    """G(τ·p): the coefficient of p^k times τ^k, highest power first."""
    n = len(coefficients) - 1
    return [c * tau ** (n - i) for i, c in enumerate(coefficients)]


def padded_cells(numerator, denominator):
    """The eight cells --tf writes: the lower order times (p + m/2)(p + m/4)…"""
    d = list(denominator)  # lowest power first
    roots = np.roots(d[::-1])
    magnitudes = [abs(r) for r in roots if r != 0]
    m = float(np.float32(min(magnitudes) if magnitudes else 1.0))
    num, den = list(numerator), d
    c = m
    for _ in range(3 - (len(d) - 1)):
        c = float(np.float32(c / 2))
        num = list(np.polynomial.polynomial.polymul(num, [c, 1]))
        den = list(np.polynomial.polynomial.polymul(den, [c, 1]))
    num = num + [0.0] * (4 - len(num))
    return single(den[::-1]), single(num[::-1])


class Residues:
    """y(t) = N(0)/D(0) + Σ N(q)/(q·D'(q))·e^{q·t} over the simple poles q."""

    def __init__(self, a, b):
        mp.mp.dps = 60
        self.a = [mp.mpf(x) for x in a]
        self.b = [mp.mpf(x) for x in b]
        self.poles = mp.polyroots(self.a, maxsteps=500, extraprec=500)
        derivative = [3 * self.a[0], 2 * self.a[1], self.a[2]]
        self.terms = [mp.polyval(self.b, q) / mp.polyval(derivative, q) for q in self.poles]
        self.final = self.b[3] / self.a[3]

    def value(self, t):
        t = mp.mpf(t)
        return self.final + mp.re(sum(k / q * mp.exp(q * t) for k, q in zip(self.terms, self.poles)))

    def slope(self, t):
        t = mp.mpf(t)
        return mp.re(sum(k * mp.exp(q * t) for k, q in zip(self.terms, self.poles)))

    def root(self, f, low, high):
        low, high = mp.mpf(low), mp.mpf(high)
        return mp.findroot(f, (low, high), solver="anderson", tol=mp.mpf(10) ** -40)


def residue_metrics(r, T, yfinal):
    """The metrics as the program defines them, on a grid of the response
    refined by root finding on the 60-digit response itself."""
    t = [T * i / 40000 for i in range(40001)]
    s = [float(r.value(x) / yfinal) for x in t]
    slopes = [float(r.slope(x) / yfinal) for x in t]
    value = lambda x: r.value(x) / yfinal

    def first_reach(level):
        for i, v in enumerate(s):
            if v >= level:
                return 0.0 if i == 0 else float(r.root(lambda x: value(x) - level, t[i - 1], t[i]))
        return None

    def extreme(sign, start):
        best_t, best = start, sign * float(value(start))
        if sign * float(value(T)) > best:
            best_t, best = T, sign * float(value(T))
        for i in range(len(t) - 1):
            if t[i + 1] <= start or not (sign * slopes[i] > 0 and sign * slopes[i + 1] <= 0):
                continue
            x = float(r.root(lambda x: r.slope(x), max(t[i], start), t[i + 1]))
            if x >= start and sign * float(value(x)) > best:
                best_t, best = x, sign * float(value(x))
        return best_t, sign * best

    t10, t90 = first_reach(0.1), first_reach(0.9)
    outside = [abs(v - 1) > BAND for v in s]
    if outside[-1]:
        settling = None
    elif not any(outside):
        settling = 0.0
    else:
        i = max(k for k, o in enumerate(outside) if o)
        edge = 1 + BAND if s[i] > 1 else 1 - BAND
        settling = float(r.root(lambda x: value(x) - edge, t[i], t[i + 1]))
    top_t, top = extreme(1, 0.0)
    bottom_t, bottom = extreme(-1, 0.0)
    peak_t, peak = (top_t, top) if abs(top) >= abs(bottom) else (bottom_t, bottom)
    m = {
        "rise": None if t10 is None or t90 is None else t90 - t10,
        "settling": settling,
        "settlingMin": None,
        "settlingMax": None,
        "overshoot": 100 * max(0.0, top - 1),
        "undershoot": 100 * max(0.0, -bottom),
        "peak": abs(yfinal * peak),
        "peakTime": peak_t,
    }
    if t90 is not None:
        after = [yfinal * extreme(1, t90)[1], yfinal * extreme(-1, t90)[1]]
        m["settlingMin"], m["settlingMax"] = min(after), max(after)
    return m


def scale_rows():
    systems = [(name, single(a), single(b), T, dt, False) for name, a, b, T, dt in SCALED_SYSTEMS]
    systems += [(name, num, den, T, dt, True) for name, num, den, T, dt in PADDED_SYSTEMS]
    for name, first, second, T, dt, padding in systems:
        for tau_text, tau in SCALES:
            if padding:
                a, b = padded_cells(scaled(first[::-1], tau)[::-1], scaled(second[::-1], tau)[::-1])
            else:
                a, b = single(scaled(first, tau)), single(scaled(second, tau))
            Ts, dts = float(np.float32(T * tau)), float(np.float32(dt * tau))
            r = Residues(a, b)
            yfinal = b[3] / a[3]
            y = [float(r.value(Ts * f)) for f in SCALE_TIMES]
            m = residue_metrics(r, Ts, yfinal)
            poles = sorted((complex(q) for q in r.poles), key=lambda q: (q.real, q.imag))
            print(f'    ScaledCase{{"{name}", {tau_text}, {{{", ".join(text(v) for v in a + b)}}}, {text(Ts)}f, {text(dts)}f,')
            print(f'               {{{", ".join(text(v) for v in y)}}},')
            print("               " + ", ".join(text(m[k]) for k in ("rise", "settling", "settlingMin", "settlingMax")) + ",")
            print("               " + ", ".join(text(m[k]) for k in ("overshoot", "undershoot", "peak", "peakTime")) + ",")
            print("               {" + ", ".join(f"{{{text(q.real)}, {text(q.imag)}}}" for q in poles) + "}},")


if __name__ == "__main__" and "--scale" in __import__("sys").argv:
    import mpmath as mp

    scale_rows()
