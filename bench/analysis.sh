#!/usr/bin/env bash
# CPU time (user + sys) of whole stepresponse-cli processes with and without
# --analysis, best of 5 runs each, for the cases that cost the analysis most.
set -euo pipefail
cd "$(dirname "$0")/.."
cli=build/cli/stepresponse-cli
cases=(
    "--a1 3 --a2 3 --b0 1 --b3 1"
    "--a1 3 --a2 3 --b1 1 --b3 1"
    "--a1 3 --a2 3 --b3 1 --dt 0,000002 --time 15"
    "--a1 5003 --a2 15002 --a3 10000 --b3 10000 --dt 0,0001"
    "--a1 1,004 --a2 100,004 --a3 100 --b3 100 --time 100"
    "--a1 1,004 --a2 100,004 --a3 100 --b3 100 --time 100 --dt 0,00001"
)

# Best CPU milliseconds of five runs of the tool with the given arguments
# (bash's own timing, to the millisecond).
best_cpu() {
    local best="" TIMEFORMAT="%3U %3S"
    for _ in 1 2 3 4 5; do
        local ms
        ms=$( { time "$cli" --separator , "$@" >/dev/null 2>&1; } 2>&1 | awk '{ printf "%d", ($1 + $2) * 1000 }')
        if [[ -z $best || $ms -lt $best ]]; then best=$ms; fi
    done
    echo "$best"
}

for c in "${cases[@]}"; do
    read -ra args <<<"$c"
    plain=$(best_cpu "${args[@]}")
    analysed=$(best_cpu "${args[@]}" --analysis)
    echo "$c: plain $plain ms, --analysis $analysed ms"
done
