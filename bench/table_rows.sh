# Sourced by the bench scripts: every figure becomes a row of a Markdown
# table, "| what | figure | command |", so that bench/figures.sh prints
# bench/README.md's tables and each figure names the command behind it.
# The caller sets $work, its scratch folder, which the commands shown leave out.

table_header() {
    echo "| what | figure | command |"
    echo "|---|---|---|"
}

row() { # WHAT FIGURE COMMAND
    printf '| %s | %s | `%s` |\n' "$1" "$2" "$3"
}

# A command as a reader would type it in the repository root.
shown() { # WORD...
    local text="$*"
    echo "${text//$work\//}"
}

# A time in seconds, to three significant digits in the fitting unit.
duration() { # SECONDS
    awk -v s="$1" 'BEGIN {
        if (s >= 0.9995) printf "%.3g s", s; else if (s >= 0.0009995) printf "%.3g ms", s * 1e3
        else printf "%.3g µs", s * 1e6 }'
}

ratio() { # A B: A ÷ B to three significant digits
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3g", a / b }'
}

# hyperfine_row WHAT RUNS COMMAND...: the mean wall clock of RUNS runs after
# one warm-up (the fastest and slowest in brackets) and the mean CPU time
# (user + sys); the mean wall clock in seconds goes to $mean_seconds, the
# CPU time to $cpu_seconds.
mean_seconds=""
cpu_seconds=""
hyperfine_row() {
    local what="$1" runs="$2"
    shift 2
    local json="$work/hyperfine.json"
    hyperfine -N --style none --warmup 1 --runs "$runs" --export-json "$json" -- "$*" >/dev/null
    local min max
    read -r mean_seconds min max cpu_seconds < <(jq -r '.results[0] | [.mean, .min, .max, .user + .system] | @tsv' "$json")
    row "$what" "$(duration "$mean_seconds") ($(duration "$min")–$(duration "$max")), CPU $(duration "$cpu_seconds")" \
        "$(shown hyperfine -N --warmup 1 --runs "$runs" "'$*'")"
}

# The median CPU time of a Google Benchmark, in seconds: google_benchmark
# runs the executable once, google_median reads one benchmark of that run.
google_benchmark() { # EXECUTABLE REPETITIONS [OPTION...]
    local executable="$1" repetitions="$2"
    shift 2
    "$executable" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
        --benchmark_format=json "$@" >"$work/benchmark.json" 2>/dev/null
}
google_median() { # NAME [COUNTER]: the median CPU time of NAME, or its COUNTER
    jq -r --arg name "$1_median" --arg counter "${2:-}" '.benchmarks[] | select(.name == $name) |
        if $counter != "" then .[$counter]
        else .cpu_time * {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1}[.time_unit] end' "$work/benchmark.json"
}

# The peak resident set of a command, in MiB.
peak_memory() { # COMMAND...
    /usr/bin/time -f %M "$@" 2>&1 >/dev/null | awk 'END { printf "%.1f MiB", $1 / 1024 }'
}
