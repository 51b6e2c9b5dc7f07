#!/usr/bin/env bash
# Measures every figure of bench/README.md and prints its tables in Markdown,
# each figure with the command that produced it, so that a re-run regenerates
# them:
#   bash bench/figures.sh > build/figures.md     (about 20 minutes on two cores)
# Needs a RelWithDebInfo build in build/ without the sanitizers (configured and
# built here, as scripts/test builds it), hyperfine, GNU time and jq (installed
# here), and what bench/startup.sh needs and installs. Other work on the machine slows the wall clock: the load
# average is printed before and after, and the CPU times beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
need_packages "${build_packages[@]}" hyperfine time
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTEPRESPONSE_SANITIZE=OFF >/dev/null
cmake --build build -j"$(nproc)" --target stepresponse-cli stepresponse-bench stepresponse-chart-bench \
    stepresponse-analysis-bench stepresponse-trivial-gui >&2
source bench/table_rows.sh
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

echo "## The machine"
echo
table_header
row "processor" "$(lscpu | sed -n 's/^Model name: *//p'), $(nproc) cores" "lscpu; nproc"
row "system" "$(. /etc/os-release && echo "$PRETTY_NAME"), Linux $(uname -r)" "cat /etc/os-release; uname -r"
compiler="$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' build/CMakeCache.txt)"
row "compiler, build" "$("$compiler" --version | head -n 1), $(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' build/CMakeCache.txt)" \
    "c++ --version; CMAKE_BUILD_TYPE in build/CMakeCache.txt"
row "Qt" "$(dpkg-query -W -f='${Version}' libqt6core6)" "dpkg-query -W libqt6core6"
row "load average (1, 5, 15 min) before" "$(cut -d' ' -f1-3 /proc/loadavg)" "cat /proc/loadavg"
echo

echo "## The calculate command"
echo
echo "1/(p+1)³ (a = (1, 3, 3, 1), b3 = 1) with the default step; T = 1000 for 2 million steps. Medians of 5 repetitions."
echo
table_header
bench=build/bench/stepresponse-bench
google_benchmark $bench 5
for name in Calculate/20000 Calculate/2000000 BareLoop/20000 BareLoop/2000000; do
    row "$name" "$(duration "$(google_median $name)"), $(duration "$(google_median $name per_step)") a step" \
        "$bench --benchmark_repetitions=5"
done
row "**Calculate against BareLoop, a step**" \
    "**$(ratio "$(google_median Calculate/2000000)" "$(google_median BareLoop/2000000)")**" "the rows /2000000 above"
lanes="$(sed -n 's/^STEPRESPONSE_LANES:STRING=//p' build/CMakeCache.txt)"
for width in 1 2 3 4 5 6 7 8 9 10; do
    row "Lanes/$width: 64 cases of 20 000 steps, $width side by side" "$(duration "$(google_median Lanes/$width per_step)") a case-step" \
        "$bench --benchmark_repetitions=5"
done
row "**Lanes/$lanes (the build's lanes) against Calculate/20000, a step**" \
    "**$(ratio "$(google_median Lanes/$lanes per_step)" "$(google_median Calculate/20000 per_step)")**" "the rows above"
row "CalculateWorstCase: T = 16384, the longest run the default step allows" \
    "$(duration "$(google_median CalculateWorstCase/iterations:2)"), $(google_median CalculateWorstCase/iterations:2 points) points" \
    "$bench --benchmark_repetitions=5"
google_benchmark build/bench/stepresponse-chart-bench 5
row "ChartPaint/2000: the 673×425 chart with 2 000 points, band and marker" "$(duration "$(google_median ChartPaint/2000)")" \
    "build/bench/stepresponse-chart-bench --benchmark_repetitions=5"
row "ResponsesPaint/1000: 1 000 responses of 1 052 points into a 673×425 image" "$(duration "$(google_median ResponsesPaint/1000)")" \
    "build/bench/stepresponse-chart-bench --benchmark_repetitions=5"
for T in 10 1000 16384; do
    row "peak memory of stepresponse-cli, T = $T" "$(peak_memory build/cli/stepresponse-cli --time $T)" \
        "/usr/bin/time -f %M build/cli/stepresponse-cli --time $T"
done
echo

echo "## Batches: bash bench/batch.sh"
echo
bash bench/batch.sh
echo
echo "## Lanes: bash bench/lanes.sh"
echo
bash bench/lanes.sh
echo
echo "## Many responses in one picture: bash bench/responses.sh"
echo
echo "The sweep of a1 over 1 … 5 for 1/(p³ + a1·p² + 3p + 1), 1 000 cases of 20 000 steps, the whole process; the pictures 673×425."
echo
bash bench/responses.sh
echo
echo "## Start-up: bash bench/startup.sh"
echo
bash bench/startup.sh
echo

echo "## The analysis of --analysis"
echo
echo "The calculation alone, with its analysis, and with what the window's exact response and characteristic points take (the analysis without the step search), median CPU time of 7 repetitions, for the cases that cost the analysis most."
echo
table_header
analysis_bench=build/bench/stepresponse-analysis-bench
google_benchmark $analysis_bench 7
jq -r '.benchmarks[] | select(.aggregate_name == "median" and (.name | startswith("Calculate/"))) |
    [(.name | sub("_median$"; "") | sub("^Calculate/"; "")), .label] | @tsv' "$work/benchmark.json" |
    while IFS=$'\t' read -r index label; do
        plain="$(google_median Calculate/$index)"
        analysed="$(google_median CalculateAndAnalyse/$index)"
        chart="$(google_median CalculateForTheChart/$index)"
        row "$label" "$(duration "$plain"), analysed $(duration "$analysed") ($(ratio "$analysed" "$plain") ×), for the chart $(duration "$chart") ($(ratio "$chart" "$plain") ×)" \
            "$analysis_bench --benchmark_repetitions=7"
    done
echo
echo "The step advice alone, its trial runs in 1, 2, 3 and 6 lanes (the run and its analysis made once), median CPU time of 7 repetitions."
echo
table_header
jq -r '.benchmarks[] | select(.aggregate_name == "median" and (.name | test("^Advise/[0-9]+/1_median$"))) |
    [(.name | sub("/1_median$"; "") | sub("^Advise/"; "")), .label] | @tsv' "$work/benchmark.json" |
    while IFS=$'\t' read -r index label; do
        figures=""
        for width in 1 2 3 6; do
            figures+="${figures:+, }$width: $(duration "$(google_median Advise/$index/$width)")"
        done
        row "$label" "$figures" "$analysis_bench --benchmark_repetitions=7"
    done
echo
echo "Whole processes, CPU time (user + sys), best of 5 runs each: \`bash bench/analysis.sh\`"
echo
bash bench/analysis.sh
echo

table_header
row "load average (1, 5, 15 min) after" "$(cut -d' ' -f1-3 /proc/loadavg)" "cat /proc/loadavg"
