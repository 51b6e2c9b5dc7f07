#!/usr/bin/env bash
# Measures the command line's batch runs and start-up; figures in
# bench/README.md. Run from the repository root after a RelWithDebInfo build
# into build/ (scripts/test makes one).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
need_packages hyperfine time

cli=build/cli/stepresponse-cli
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

echo "== One case's calculate command (a = (1, 3, 3, 1), b3 = 1)"
build/bench/stepresponse-bench --benchmark_filter='^Calculate/20000$' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true

echo "== 10 000 such cases in one batch"
for ((i = 0; i < 10000; ++i)); do echo '{"a1":"3","a2":"3","b3":"1"}'; done >"$work/cases.jsonl"
hyperfine --warmup 1 --runs 5 \
    "$cli --batch $work/cases.jsonl --jobs 1 --format csv" \
    "$cli --batch $work/cases.jsonl --jobs 2 --format csv" \
    "$cli --batch $work/cases.jsonl --jobs 2 --format json"

echo "== --jobs beyond the cores: 2 000 such cases"
head -n 2000 "$work/cases.jsonl" >"$work/cases2000.jsonl"
hyperfine --warmup 1 --runs 10 -L jobs 1,2,64,1024 "$cli --batch $work/cases2000.jsonl --jobs {jobs} --format csv"
for jobs in 2 1024; do
    /usr/bin/time -f "--jobs $jobs: %e s, %w voluntary and %c involuntary context switches" \
        $cli --batch "$work/cases2000.jsonl" --jobs $jobs --format csv >/dev/null
done

echo "== A JSON batch without the series: 10 000 cases"
hyperfine --warmup 1 --runs 5 -L jobs 1,2 "$cli --batch $work/cases.jsonl --jobs {jobs} --format json --no-series"

echo "== Peak memory with 10^6 input lines (short cases: T = 0.1)"
for ((i = 0; i < 100; ++i)); do echo '{"T":"0.1"}'; done >"$work/hundred.jsonl"
for ((i = 0; i < 10000; ++i)); do cat "$work/hundred.jsonl"; done >"$work/million.jsonl"
# json prints each case's series: minutes for a million cases.
for format in csv json; do
    /usr/bin/time -f "$format: %e s, peak %M kB" $cli --batch "$work/million.jsonl" --jobs 2 --format $format >/dev/null
done
/usr/bin/time -f "one case, text: peak %M kB" $cli >/dev/null

echo "== Start-up: a default text run against a program that only loads the same libraries"
hyperfine --warmup 20 --runs 300 -N "$cli" build/bench/stepresponse-trivial-gui
# On a busy machine the processes' own CPU time says more than the wall clock.
if command -v perf >/dev/null; then
    for program in "$cli" build/bench/stepresponse-trivial-gui; do
        echo "$program:"
        perf stat -r 300 "$program" 2>&1 >/dev/null | grep -E "task-clock|elapsed"
    done
fi
