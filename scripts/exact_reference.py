#!/usr/bin/python3
"""Independent values for the exact-response table of tests/analysis_test.cpp.

Computes, with SciPy rather than this program's code, the unit-step response
of each system below at a few times and its step metrics over [0, T] (5 %
band), and prints them as the rows of that table. The coefficients are taken
as the program takes them: rounded to single precision.

Needs python3-scipy (Debian: apt-get install python3-scipy); the tests do
not, they hold the printed values.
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


if __name__ == "__main__":
    main()
