#!/usr/bin/python3
"""Independent values for the numerator table of tests/simulation_test.cpp.

Runs the calculate command's loop as described, not as this program codes
it: every value an exact rational, every operation rounded to the 64-bit
significand of the extended format, every store to single precision, both to
nearest with ties to even. The cells are read as the cell conversion reads
them (the decimal rounded to extended, then to single precision), with the
comma. With b0 and a0 set the direct term b0/a0 is split off and added to
every output, the rest of the numerator reaching the loop on the second and
third steps; without b0 and b1 the loop is the plain one.

Prints, per system, what the table holds: the plot interval, the number of
points, the first point, ts, t_end, the label's number, the last point and
the exact response at the end of its step. The tests hold the printed
values; plain Python 3, no packages.

Usage: euler_reference.py [NAME ...]   (all systems without names)
"""

import sys
from fractions import Fraction

# name, cells (others empty; a0 and a3 default to 1), dt, T
SYSTEMS = [
    ("ThirdOrderLag", {"a1": "3", "a2": "3", "b3": "1"}, "0,0005", "10"),
    ("B1", {"a1": "3", "a2": "3", "b1": "1", "b3": "1"}, "0,0005", "10"),
    ("B0", {"a1": "3", "a2": "3", "b0": "1", "b3": "1"}, "0,0005", "5"),
    ("AllFour", {"a1": "3", "a2": "3", "b0": "1", "b1": "1", "b2": "1", "b3": "1"}, "0,0005", "10"),
    # b0/a0 = 1/3 is no single-precision value.
    ("B0OverThree", {"a0": "3", "a1": "3", "a2": "3", "b0": "1", "b3": "1"}, "0,0005", "10"),
]


def rounded(x, bits, lowest):
    """x to `bits` significant bits, nearest, ties to even; `lowest` is the
    exponent of the smallest step (denormals below the normal range)."""
    if x == 0:
        return Fraction(0)
    sign = -1 if x < 0 else 1
    n, d = abs(x.numerator), x.denominator
    e = n.bit_length() - d.bit_length()
    if (n << max(0, -e)) < (d << max(0, e)):
        e -= 1  # now 2^e <= |x| < 2^(e+1)
    q = max(e - bits + 1, lowest)
    num, den = (n, d << q) if q >= 0 else (n << -q, d)
    m, r = divmod(num, den)
    if 2 * r > den or (2 * r == den and m % 2):
        m += 1
    return sign * Fraction(m) * (Fraction(2) ** q)


def ext(x):
    return rounded(x, 64, -16445)


def single(x):
    v = rounded(x, 24, -149)
    if abs(v) >= 2**128:
        raise OverflowError("Floating point overflow")
    return v


def cell(text):
    return single(ext(Fraction(text.replace(",", "."))))


def run(cells, dt_text, T_text):
    c = {name: cell(cells.get(name, "0")) for name in ("a1", "a2", "b0", "b1", "b2", "b3")}
    c["a0"] = cell(cells.get("a0", "1"))
    c["a3"] = cell(cells.get("a3", "1"))
    dt, T = cell(dt_text), cell(T_text)

    N = int(ext(T / ext(dt * 1000))) % 2**32
    gain = ext(c["b3"] / c["a3"])
    upper, lower = single(ext(gain * Fraction(1.05))), single(ext(gain * Fraction(0.95)))
    low, high = min(upper, lower), max(upper, lower)

    terms = c["b0"] != 0 or c["b1"] != 0
    direct = terms and c["a0"] != 0 and c["b0"] != 0
    r0 = ext(c["b0"] / c["a0"]) if direct else Fraction(0)
    c1 = ext(c["b1"] - ext(r0 * c["a1"]))
    c2 = ext(c["b2"] - ext(r0 * c["a2"]))
    c3 = ext(c["b3"] - ext(r0 * c["a3"]))

    y = y1 = y2 = y3 = u = Fraction(0)
    t, ts, k, step = Fraction(0), None, 4, 0
    points = []
    while t < T:
        step += 1
        if terms:
            if step == 1:
                u = Fraction(0)
            elif step == 2:
                dt2 = ext(dt * dt)
                u = single(ext(ext(ext(c1 / dt2) + ext(c2 / dt)) + c3))
            elif step == 3:
                u = single(ext(ext(-c1 / ext(dt * dt)) + c3))
            else:
                u = single(c3)
        else:
            if t == 0:
                u = Fraction(0)
            if t == dt:
                u = single(ext(ext(ext(ext(c["b0"] / ext(ext(dt * dt) * dt)) + ext(c["b1"] / ext(dt * dt)))
                                   + ext(c["b2"] / dt)) + c["b3"]))
            if t == ext(dt * 2):
                u = c["b3"]
        y3 = single(ext(ext(ext(ext(u - ext(c["a1"] * y2)) - ext(c["a2"] * y1)) - ext(c["a3"] * y)) / c["a0"]))
        y = single(ext(y + ext(y1 * dt)))
        y1 = single(ext(y1 + ext(y2 * dt)))
        y2 = single(ext(y2 + ext(y3 * dt)))
        w = single(ext(y + r0)) if direct else y
        if w < low or w > high:
            ts = t
        k += 1
        if k % N == 0:
            points.append((t, w))
        t = single(ext(dt + t))
    return N, points, ts, t


def exact_at(cells, t_end):
    """The exact step response at t_end, to about 1e-12: the direct term and
    RK4 in double on the rest of the transfer function, 10^5 steps."""
    a = [float(cell(cells.get(n, "1" if n in ("a0", "a3") else "0"))) for n in ("a0", "a1", "a2", "a3")]
    b = [float(cell(cells.get(n, "0"))) for n in ("b0", "b1", "b2", "b3")]
    r0 = b[0] / a[0]
    c = [b[i] - r0 * a[i] for i in (1, 2, 3)]  # of p^2, p and 1

    # x = (z, z', z'') with a0 z''' + a1 z'' + a2 z' + a3 z = 1; the output is c . (z'', z', z).
    def slope(x):
        return (x[1], x[2], (1 - a[1] * x[2] - a[2] * x[1] - a[3] * x[0]) / a[0])

    x, steps = (0.0, 0.0, 0.0), 100000
    h = t_end / steps
    for _ in range(steps):
        k1 = slope(x)
        k2 = slope(tuple(x[i] + h / 2 * k1[i] for i in range(3)))
        k3 = slope(tuple(x[i] + h / 2 * k2[i] for i in range(3)))
        k4 = slope(tuple(x[i] + h * k3[i] for i in range(3)))
        x = tuple(x[i] + h / 6 * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]) for i in range(3))
    return r0 + c[0] * x[2] + c[1] * x[1] + c[2] * x[0]


def main(names):
    for name, cells, dt, T in SYSTEMS:
        if names and name not in names:
            continue
        N, points, ts, t_end = run(cells, dt, T)
        last_x, last_y = points[-1]
        print(f"{name}: plot interval {N}, {len(points)} points, first ({float(points[0][0])!r}, "
              f"{float(points[0][1])!r}), ts {float(ts)!r}, t_end {float(t_end)!r}, "
              f"label {format(float(ts), '.4f').replace('.', ',')}, last ({float(last_x)!r}, {float(last_y)!r}), "
              f"exact y at the end of its step {exact_at(cells, float(last_x + cell(dt))):.5f}")


if __name__ == "__main__":
    main(sys.argv[1:])
