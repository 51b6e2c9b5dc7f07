#!/usr/bin/env bash
# The picture of many responses from the command line: a sweep of 1 000
# cases with its responses drawn into a png, an svg and a pdf, against the
# same sweep without a picture, by CPU time (the target: the picture's run
# within 3 s), with the pictures' sizes and the runs' peak memory. Prints
# table rows (bench/table_rows.sh); run by bench/figures.sh, which builds
# build/ and installs hyperfine, GNU time and jq. About a minute on two cores.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/table_rows.sh
cli=build/cli/stepresponse-cli
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

sweep=(--separator , --a2 3 --b3 1 --sweep a1=1:5:1000 --jobs 2)
table_header
hyperfine_row "the sweep, csv, no picture" 5 "$cli" "${sweep[@]}"
slowest=0
for format in png svg pdf; do
    picture="$work/responses.$format"
    hyperfine_row "the sweep, csv and --plot-responses $format" 5 "$cli" "${sweep[@]}" --plot-responses "$picture"
    slowest="$(awk -v a="$slowest" -v b="$cpu_seconds" 'BEGIN { print (b > a ? b : a) }')"
    row "the $format's size, its run's peak memory" \
        "$(awk -v b="$(stat -c %s "$picture")" 'BEGIN { if (b < 1048576) printf "%.0f KiB", b / 1024; else printf "%.1f MiB", b / 1048576 }'), $(peak_memory "$cli" "${sweep[@]}" --plot-responses "$picture")" \
        "$(shown stat -c %s "$picture"); $(shown /usr/bin/time -f %M "$cli" "${sweep[@]}" --plot-responses "$picture")"
done
row "**the slowest picture's run against the target of 3 s CPU**" "**$(ratio "$slowest" 3)**" "the rows above"
