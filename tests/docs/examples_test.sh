#!/usr/bin/env bash
# Runs the examples of README.md and of the command-line tool's manual page
# as a newcomer would, in a C.UTF-8 shell with nothing else set, and compares
# what they print (stdout and stderr) with what the documents show.
#   examples_test.sh SOURCE_DIR BUILD_DIR
#
# README.md: a block fenced as "```sh example" runs as it stands, in a scratch
# folder where build/ is BUILD_DIR and examples/ is the source's; a block
# fenced "```" right after it is its whole output. A block without one must
# succeed.
# The manual page, as man shows it: in EXAMPLES a line "$ COMMAND" runs with
# the built tool on the PATH (a line ending in "\" or "|" goes on in the next),
# and the block's lines up to the next such line are its whole output; a
# command without any must succeed.
set -uo pipefail
source_dir="$(realpath "$1")"
build_dir="$(realpath "$2")"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

failures=0
examples=0

# Runs the commands in a fresh folder; prints their output.
run_as_newcomer() { # COMMANDS
    local work
    work="$(mktemp -d "$scratch/run.XXXX")"
    ln -s "$build_dir" "$work/build"
    ln -s "$source_dir/examples" "$work/examples"
    # The sanitizer build's settings stay; nothing else of this environment.
    (cd "$work" && env -i HOME="$work" LANG=C.UTF-8 PATH="$build_dir/cli:/usr/local/bin:/usr/bin:/bin" \
        ${ASAN_OPTIONS+ASAN_OPTIONS="$ASAN_OPTIONS"} ${LSAN_OPTIONS+LSAN_OPTIONS="$LSAN_OPTIONS"} \
        ${UBSAN_OPTIONS+UBSAN_OPTIONS="$UBSAN_OPTIONS"} \
        bash -e -c "$1" 2>&1)
}

check() { # WHERE COMMANDS [EXPECTED-OUTPUT]
    local where="$1" commands="$2" output status=0
    examples=$((examples + 1))
    output="$(run_as_newcomer "$commands")" || status=$?
    if [ $# -eq 2 ]; then
        [ "$status" -eq 0 ] && return
        printf 'FAIL %s: exit status %s\n%s\n%s\n' "$where" "$status" "$commands" "$output"
    else
        [ "$output" = "$3" ] && return
        printf 'FAIL %s:\n%s\n' "$where" "$commands"
        diff <(printf '%s\n' "$3") <(printf '%s\n' "$output") | sed 's/^/    /'
    fi
    failures=$((failures + 1))
}

# README.md: the examples and their outputs as records of "LINE\0COMMANDS\0OUTPUT\0"
# (OUTPUT a single "\1" when none is shown).
while IFS= read -r -d '' line && IFS= read -r -d '' commands && IFS= read -r -d '' output; do
    if [ "$output" = $'\1' ]; then
        check "README.md:$line" "$commands"
    else
        check "README.md:$line" "$commands" "$output"
    fi
done < <(awk '
    function flush() {
        if (state != "") printf "%s%c%s%c%s%c", start, 0, commands, 0, (state == "output" ? output : "\001"), 0
        state = ""
    }
    state == "commands" && /^```$/ { state = "after"; next }
    state == "commands" { commands = commands $0 "\n"; next }
    state == "after" && /^```$/ { state = "output"; output = ""; next }
    state == "after" { flush() }
    state == "output" && /^```$/ { flush(); next }
    state == "output" { output = output (output == "" ? "" : "\n") $0; next }
    /^```sh example$/ { flush(); state = "commands"; start = NR; commands = "" }
    END { flush() }
' "$source_dir/README.md")

# The manual page as a user reads it, lines not wrapped.
page="$build_dir/packaging/stepresponse-cli.1"
rendered="$(LC_ALL=C.UTF-8 MANWIDTH=1000 man -l "$page" 2>&1)" || { echo "FAIL man -l $page: $rendered"; exit 1; }
in_examples=false command="" expected="" indent=""
finish_command() {
    if [ -n "$expected" ]; then
        check "stepresponse-cli(1), EXAMPLES" "$command" "$expected"
    elif [ -n "$command" ]; then
        check "stepresponse-cli(1), EXAMPLES" "$command"
    fi
    command="" expected=""
}
while IFS= read -r line; do
    case "$line" in
        EXAMPLES) in_examples=true; continue ;;
        [A-Z]*) $in_examples && finish_command; in_examples=false; continue ;;
    esac
    $in_examples || continue
    # Prose is indented by 7 blanks, a block's lines by more.
    if [[ $line =~ ^(\ {8,})\$\ (.*) ]]; then
        finish_command
        indent="${BASH_REMATCH[1]}" command="${BASH_REMATCH[2]}"
    elif [[ -n $command && -z $expected && ($command == *'\' || $command == *'|') ]]; then
        command+=$'\n'"${line#"$indent"}"
    elif [[ -n $command && $line == "$indent"* ]]; then
        expected+="${expected:+$'\n'}${line#"$indent"}"
    elif [[ -n $line ]]; then
        finish_command
    fi
done <<<"$rendered"

echo "$examples examples run, $failures failed"
[ "$examples" -gt 0 ] && [ "$failures" -eq 0 ]
