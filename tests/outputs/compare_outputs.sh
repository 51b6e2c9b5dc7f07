#!/usr/bin/env bash
# Runs the command-line tool on every case of cases.txt and compares what it
# prints, its exit status and any picture with the stored expected outputs:
# text and csv byte for byte, JSON value for value (a number's text may
# differ if it reads back as the same double), pictures pixel for pixel.
#
# Usage: compare_outputs.sh CLI SAME_PICTURE            compare
#        compare_outputs.sh CLI SAME_PICTURE --update   store the current outputs as expected
# SAME_PICTURE is the tests' same_picture tool.
#
# cases.txt: one case a line, "NAME ARGUMENTS..." split at blanks; @INPUT@
# stands for the input/ folder and @OUT@ for a scratch folder whose pictures
# are compared as expected/NAME-FILE. Leading arguments VARIABLE=VALUE set the
# run's environment (LC_ALL=ru_RU.UTF-8); every other run has C.UTF-8.
set -euo pipefail
cli="$1"
same_picture="$2"
update="${3:-}"
here="$(cd "$(dirname "$0")" && pwd)"
expected="$here/expected"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export LC_ALL=C.UTF-8 LANGUAGE=

# The same JSON values, whatever the texts of their numbers: one line of
# sorted keys per JSON line.
normalised_json() { jq -cS . "$1" 2>/dev/null; }

same_output() {
    local actual="$1" wanted="$2"
    cmp -s "$actual" "$wanted" && return 0
    # Not the same bytes: the same JSON values will do.
    local a b
    a="$(normalised_json "$actual")" && b="$(normalised_json "$wanted")" && [ -n "$a" ] && [ "$a" = "$b" ]
}

failures=0
fail() { echo "FAIL $1: $2"; failures=$((failures + 1)); }

while read -r name rest; do
    case "$name" in ''|'#'*) continue ;; esac
    rm -rf "$scratch/out" && mkdir "$scratch/out"
    read -r -a arguments <<<"${rest//@INPUT@/$here/input}"
    arguments=("${arguments[@]//@OUT@/$scratch/out}")
    environment=()
    while [ ${#arguments[@]} -gt 0 ] && [[ ${arguments[0]} =~ ^[A-Z_]+= ]]; do
        environment+=("${arguments[0]}")
        arguments=("${arguments[@]:1}")
    done
    status=0
    env "${environment[@]}" "$cli" "${arguments[@]}" >"$scratch/stdout" 2>"$scratch/stderr" </dev/null || status=$?
    { echo "exit $status"; cat "$scratch/stderr"; } >"$scratch/status"

    if [ "$update" = "--update" ]; then
        cp "$scratch/stdout" "$expected/$name.out"
        cp "$scratch/status" "$expected/$name.status"
        for picture in "$scratch"/out/*; do
            [ -e "$picture" ] && cp "$picture" "$expected/$name-$(basename "$picture")"
        done
        continue
    fi
    same_output "$scratch/stdout" "$expected/$name.out" || fail "$name" "stdout differs"
    cmp -s "$scratch/status" "$expected/$name.status" || fail "$name" "exit status or stderr differs: $(head -c 300 "$scratch/status")"
    for wanted in "$expected/$name"-*; do
        [ -e "$wanted" ] || continue
        actual="$scratch/out/${wanted#"$expected/$name-"}"
        if [ ! -e "$actual" ]; then
            fail "$name" "no picture $(basename "$actual")"
        elif ! "$same_picture" "$actual" "$wanted"; then
            fail "$name" "picture $(basename "$actual") differs"
        fi
    done
done <"$here/cases.txt"

[ "$update" = "--update" ] && { echo "expected outputs stored in $expected"; exit 0; }
[ "$failures" -eq 0 ] || { echo "$failures differences"; exit 1; }
echo "all outputs as expected"
