#!/usr/bin/env bash
# CPU time (user + sys) of whole stepresponse-cli processes with and without
# --analysis, best of 5 runs each, for the cases that cost the analysis most.
# Prints table rows (bench/table_rows.sh); run by bench/figures.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/table_rows.sh
cli=build/cli/stepresponse-cli
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# "name|cells", as in bench/analysis_bench.cpp
cases=(
    "(p³+1)/(p+1)³, b0|--a1 3 --a2 3 --b0 1 --b3 1"
    "(p²+1)/(p+1)³, b1|--a1 3 --a2 3 --b1 1 --b3 1"
    "1/(p+1)³, dt 0,000002, T 15|--a1 3 --a2 3 --b3 1 --dt 0,000002 --time 15"
    "stiff (p+1)(p+2)(p+5000), dt 0,0001|--a1 5003 --a2 15002 --a3 10000 --b3 10000 --dt 0,0001"
    "lightly damped, ζ 0,0002, ω 10, T 100|--a1 1,004 --a2 100,004 --a3 100 --b3 100 --time 100"
    "the same with dt 0,00001|--a1 1,004 --a2 100,004 --a3 100 --b3 100 --time 100 --dt 0,00001"
)

# Best CPU seconds of five runs of the tool with the given arguments
# (bash's own timing, to the millisecond).
best_cpu() {
    local best="" TIMEFORMAT="%3U %3S"
    for _ in 1 2 3 4 5; do
        local seconds
        seconds=$( { time "$cli" --separator , "$@" >/dev/null 2>&1; } 2>&1 | awk '{ print $1 + $2 }')
        if [[ -z $best ]] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$seconds; fi
    done
    echo "$best"
}

table_header
for entry in "${cases[@]}"; do
    name="${entry%%|*}" c="${entry#*|}"
    read -ra args <<<"$c"
    plain=$(best_cpu "${args[@]}")
    analysed=$(best_cpu "${args[@]}" --analysis)
    row "$name" "$(duration "$plain"), with --analysis $(duration "$analysed") ($(ratio "$analysed" "$plain") ×)" \
        "$cli --separator , $c [--analysis]"
done
