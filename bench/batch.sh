#!/usr/bin/env bash
# The command line's batches: throughput against the calculation alone,
# --jobs beyond the cores, JSON with and without the series, the cost of the
# progress line, and peak memory.
# Prints table rows (bench/table_rows.sh); run by bench/figures.sh, which
# builds what it needs and installs hyperfine, GNU time and jq. About ten minutes on two cores.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/table_rows.sh
cli=build/cli/stepresponse-cli
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for ((i = 0; i < 10000; ++i)); do echo '{"a1":"3","a2":"3","b3":"1"}'; done >"$work/cases.jsonl"
head -n 2000 "$work/cases.jsonl" >"$work/cases2000.jsonl"

echo "### 10 000 cases in one batch"
echo
echo "cases.jsonl: 10 000 lines \`{\"a1\":\"3\",\"a2\":\"3\",\"b3\":\"1\"}\`, 1/(p+1)³ with the default step and end time."
echo
table_header
google_benchmark build/bench/stepresponse-bench 5 --benchmark_filter='^Calculate/20000$'
one_case="$(google_median Calculate/20000)"
row "one case's calculate command (median of 5)" "$(duration "$one_case")" \
    "build/bench/stepresponse-bench --benchmark_filter='^Calculate/20000\$' --benchmark_repetitions=5"
ideal="$(awk -v c="$one_case" 'BEGIN { print 10000 * c / 2 }')"
row "ideal for 10 000 cases on 2 threads" "$(duration "$ideal")" "10 000 × the row above ÷ 2"
hyperfine_row "--jobs 1, csv" 5 "$cli" --batch "$work/cases.jsonl" --jobs 1 --format csv
one_job="$mean_seconds"
hyperfine_row "--jobs 2, csv" 5 "$cli" --batch "$work/cases.jsonl" --jobs 2 --format csv
row "**--jobs 2 against the ideal**" "**$(awk -v i="$ideal" -v m="$mean_seconds" 'BEGIN { printf "%.0f %%", 100 * i / m }')**" \
    "the ideal ÷ the row above"
row "2-job efficiency, csv" "$(awk -v a="$one_job" -v b="$mean_seconds" 'BEGIN { printf "%.0f %%", 100 * a / (2 * b) }')" \
    "--jobs 1 ÷ (2 × --jobs 2)"
hyperfine_row "--jobs 2, json" 3 "$cli" --batch "$work/cases.jsonl" --jobs 2 --format json
hyperfine_row "--jobs 1, json --no-series" 5 "$cli" --batch "$work/cases.jsonl" --jobs 1 --format json --no-series
one_job="$mean_seconds"
hyperfine_row "--jobs 2, json --no-series" 5 "$cli" --batch "$work/cases.jsonl" --jobs 2 --format json --no-series
row "2-job efficiency, json --no-series" \
    "$(awk -v a="$one_job" -v b="$mean_seconds" 'BEGIN { printf "%.0f %%", 100 * a / (2 * b) }')" "--jobs 1 ÷ (2 × --jobs 2)"
echo

echo "### The progress line"
echo
echo "The batch above with stderr on a terminal, which script(1) gives it, and stdout to /dev/null: once without the line, once with it."
echo
table_header
# The line is drawn only on a terminal; both runs pay for script's.
on_terminal() { # [OPTION...]
    echo "script -qec \"$cli --batch $work/cases.jsonl --jobs 2 --format csv${*:+ $*} >/dev/null\" /dev/null"
}
hyperfine_row "--jobs 2, csv, --no-progress" 5 "$(on_terminal --no-progress)"
read -r plain plain_cpu <<<"$mean_seconds $cpu_seconds"
hyperfine_row "--jobs 2, csv, with the line" 5 "$(on_terminal)"
percent_more() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%+.1f %%", 100 * (a - b) / b }'; }
row "**the line's cost, wall clock**" "**$(percent_more "$mean_seconds" "$plain")**" "with the line ÷ --no-progress − 1"
row "**the line's cost, CPU**" "**$(percent_more "$cpu_seconds" "$plain_cpu")**" "with the line ÷ --no-progress − 1"
echo

echo "### --jobs beyond the cores"
echo
echo "cases2000.jsonl: the first 2 000 lines of cases.jsonl. This machine has $(nproc) cores."
echo
table_header
for jobs in 1 2 64 1024; do
    hyperfine_row "--jobs $jobs, csv" 10 "$cli" --batch "$work/cases2000.jsonl" --jobs $jobs --format csv
    if [ $jobs -eq 2 ]; then two_jobs="$mean_seconds"; fi
done
row "**--jobs 1024 against --jobs 2**" "**$(ratio "$mean_seconds" "$two_jobs") ×**" "the two rows above"
for jobs in 2 1024; do
    row "--jobs $jobs, context switches (one run)" \
        "$(/usr/bin/time -f "%w voluntary, %c involuntary" "$cli" --batch "$work/cases2000.jsonl" --jobs $jobs --format csv 2>&1 >/dev/null)" \
        "$(shown /usr/bin/time -f "'%w %c'" "$cli" --batch "$work/cases2000.jsonl" --jobs $jobs --format csv)"
done
echo

echo "### Peak memory of a batch"
echo
echo "million.jsonl: 10^6 lines \`{\"T\":\"0.1\"}\`, 200 steps each."
echo
table_header
for ((i = 0; i < 100; ++i)); do echo '{"T":"0.1"}'; done >"$work/hundred.jsonl"
for ((i = 0; i < 10000; ++i)); do cat "$work/hundred.jsonl"; done >"$work/million.jsonl"
for format in csv json; do
    command=("$cli" --batch "$work/million.jsonl" --jobs 2 --format $format)
    row "10^6 cases, $format" "$(peak_memory "${command[@]}")" "$(shown /usr/bin/time -f %M "${command[@]}")"
done
row "one default run, text" "$(peak_memory "$cli")" "$(shown /usr/bin/time -f %M "$cli")"
