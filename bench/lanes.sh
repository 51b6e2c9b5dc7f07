#!/usr/bin/env bash
# Cases in lanes (calc/lanes.h) against one at a time: the CPU time of a
# 10 000-case csv batch with --jobs 1 and of a 300 × 300 sweep, by the tool
# in build/ and by the same source built with -DSTEPRESPONSE_LANES=1 in
# build/lanes-off/ (configured and built here; a few minutes on two cores the
# first time). Prints table rows (bench/table_rows.sh); run by
# bench/figures.sh, which builds build/ and installs hyperfine and jq. About
# five minutes on two cores.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/table_rows.sh
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
off=build/lanes-off
cmake -S . -B "$off" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTEPRESPONSE_SANITIZE=OFF -DSTEPRESPONSE_LANES=1 >/dev/null
cmake --build "$off" -j"$(nproc)" --target stepresponse-cli >&2
lanes="$(sed -n 's/^STEPRESPONSE_LANES:STRING=//p' build/CMakeCache.txt)"

for ((i = 0; i < 10000; ++i)); do echo '{"a1":"3","a2":"3","b3":"1"}'; done >"$work/cases.jsonl"

# compare WHAT CASES RUNS ARGUMENTS...: the command one at a time and in
# lanes, a case's CPU time each, and their ratio.
compare() {
    local what="$1" cases="$2" runs="$3"
    shift 3
    hyperfine_row "$what, one at a time" "$runs" "$off/cli/stepresponse-cli" "$@"
    local alone="$cpu_seconds"
    hyperfine_row "$what, $lanes lanes" "$runs" build/cli/stepresponse-cli "$@"
    local inLanes="$cpu_seconds"
    row "$what, CPU time a case" "$(duration "$(awk -v s="$alone" -v n="$cases" 'BEGIN { print s / n }')") one at a time, \
$(duration "$(awk -v s="$inLanes" -v n="$cases" 'BEGIN { print s / n }')") in lanes" "the two rows above ÷ $cases"
    row "**$what, lanes against one at a time (CPU)**" "**$(ratio "$inLanes" "$alone")**" "the two rows above"
}

echo "### 10 000 cases and a 300 × 300 sweep"
echo
echo "cases.jsonl as in \"Batches\"; the sweep of a1 and a2 over 1 … 5 for 1/(p³ + a1·p² + a2·p + 1), 90 000 cases of 20 000 steps."
echo "\`build/lanes-off/cli/stepresponse-cli\` is the same source built with \`-DSTEPRESPONSE_LANES=1\`: one case at a time."
echo
table_header
compare "10 000 cases, --jobs 1, csv" 10000 3 --batch "$work/cases.jsonl" --jobs 1 --format csv
compare "300 × 300 sweep, --jobs 2, csv" 90000 1 --a0 1 --a3 1 --b3 1 --sweep a1=1:5:300 --sweep a2=1:5:300 \
    --jobs 2 --format csv
