#!/usr/bin/env bash
# The installed bash completion completes the tool's options, the formats
# after --format, files after --plot (or --png), --plot-responses and
# --batch, the help's example after --tf and nothing after a cell option.
#   completion_test.sh COMPLETION-FILE TOOL
# No errexit or nounset: the completion library is not written for them.
completion=$(realpath "$1")
tool=$(realpath "$2")
source /usr/share/bash-completion/bash_completion
source "$completion"
cd "$(mktemp -d)" || exit 1
trap 'rm -rf "$PWD"' EXIT
touch chart.png notes.txt

failures=0
expect() { # EXPECTED WORD...
    local expected=$1
    shift
    COMP_WORDS=("$tool" "$@")
    COMP_CWORD=$#
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _stepresponse_cli "$tool" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | xargs)
    if [[ $got != "$expected" ]]; then
        echo "after '$*': expected '$expected', got '$got'"
        failures=$((failures + 1))
    fi
}

expect "--format" --fo
expect "--separator --size --sweep" --s
expect "csv json text" --format ""
expect "json" --format j
expect "chart.png notes.txt" --plot ""
expect "chart.png notes.txt" --png ""
expect "chart.png notes.txt" --plot-responses ""
expect "--plot --plot-responses --png --progress" --p
expect "--no-progress --no-series" --n
expect "chart.png notes.txt" --batch ""
expect "" --a0 ""
expect "" --time 1
# Quoted for the shell, which xargs reads as the shell would.
expect "1/(s+1)^3" --tf ""
expect "" --tf 1
[[ $failures -eq 0 ]]
