#!/usr/bin/env bash
# The whole process of one default text run: stepresponse-cli as built now,
# which loads no Qt, against the last build that linked Qt into it, a process
# that does nothing, one that only loads Qt, a picture run (which loads the
# picture library and Qt with it), and the step response of Octave's control
# package and of SciPy. Prints table rows (bench/table_rows.sh); run by
# bench/figures.sh, which builds build/ and installs hyperfine and jq. The
# Qt-linked build is made here once, from the commit below, in
# build/startup-baseline/ (a few minutes on two cores); the peers need
# octave, octave-control and python3-scipy (installed here).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
need_packages octave octave-control python3-scipy
source bench/table_rows.sh
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The last commit whose stepresponse-cli was linked with Qt Gui and Svg.
baseline=4b1c855
baseline_dir=build/startup-baseline
if [ ! -x "$baseline_dir/build/cli/stepresponse-cli" ]; then
    rm -rf "$baseline_dir"
    mkdir -p "$baseline_dir/source"
    git archive "$baseline" | tar -x -C "$baseline_dir/source"
    cmake -S "$baseline_dir/source" -B "$baseline_dir/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DSTEPRESPONSE_SANITIZE=OFF >/dev/null
    cmake --build "$baseline_dir/build" -j"$(nproc)" --target stepresponse-cli >&2
fi

run=(--separator , --a1 3 --a2 3 --a3 1 --b3 1)
echo "1/(p+1)³ with the default step and end time, the whole process, mean of 300 runs (50 for the picture and the peers)."
echo
table_header
hyperfine_row "stepresponse-cli, text" 300 build/cli/stepresponse-cli "${run[@]}"
tool="$mean_seconds"
row "shared libraries it loads" "$(ldd build/cli/stepresponse-cli | wc -l)" "ldd build/cli/stepresponse-cli | wc -l"
hyperfine_row "the same run of $baseline, linked with Qt" 300 "$baseline_dir/build/cli/stepresponse-cli" "${run[@]}"
qt_linked="$mean_seconds"
row "shared libraries it loads" "$(ldd "$baseline_dir/build/cli/stepresponse-cli" | wc -l)" \
    "ldd $baseline_dir/build/cli/stepresponse-cli | wc -l"
row "**Qt-linked against now**" "**$(ratio "$qt_linked" "$tool") ×**" "the two runs above"
hyperfine_row "/bin/true: a process that does nothing" 300 /bin/true
hyperfine_row "stepresponse-trivial-gui: loads Qt Gui and Svg, does nothing" 300 build/bench/stepresponse-trivial-gui
hyperfine_row "stepresponse-cli, text and a png picture" 50 build/cli/stepresponse-cli "${run[@]}" --png "$work/chart.png"
octave=(octave --no-window-system --norc --quiet --eval
    "'pkg load control; [y, t] = step(tf(1, [1 3 3 1]), 0:0.0005:10); disp(y(end))'")
hyperfine_row "Octave $(octave --version | sed -n '1s/.*version //p'), step of its control package on the same grid" 50 "${octave[@]}"
octave_seconds="$mean_seconds"
scipy=(/usr/bin/python3 -c "'from scipy import signal; import numpy; t, y = signal.step(([1], [1, 3, 3, 1]), T=numpy.arange(0, 10, 0.0005)); print(y[-1])'")
hyperfine_row "SciPy $(/usr/bin/python3 -c 'import scipy; print(scipy.__version__)'), signal.step on the same grid" 50 "${scipy[@]}"
scipy_seconds="$mean_seconds"
faster_peer="$(awk -v a="$scipy_seconds" -v b="$octave_seconds" 'BEGIN { print (a < b) ? a : b }')"
row "**the faster peer against stepresponse-cli**" "**$(ratio "$faster_peer" "$tool") ×**" "the faster peer's row ÷ the first row"
