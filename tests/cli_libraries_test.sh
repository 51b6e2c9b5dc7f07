#!/bin/sh
# The command-line tool links no Qt library and loads one only to draw, from
# its own folders only.
#   cli_libraries_test.sh CLI
set -u
cli=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

if ldd "$cli" | grep libQt6; then
    echo "stepresponse-cli is linked with Qt"
    exit 1
fi
# The tool finds its library by its own location and needs no run path; a
# build run path that CMake rewrites at install time comes padded with empty
# entries, and an empty entry loads libraries from the working directory.
if readelf -d "$cli" | grep -E '\((RPATH|RUNPATH)\)'; then
    echo "stepresponse-cli has a run path"
    exit 1
fi
# The libraries a run loads, as the dynamic loader tells them.
qt_loaded() { LD_DEBUG=files "$@" 2>&1 >/dev/null | grep -c 'file=[^ ]*libQt6'; }
text=$(qt_loaded "$cli" --separator , --a1 3 --a2 3 --b3 1 --format json)
if [ "$text" -ne 0 ]; then
    echo "a text run loads Qt"
    exit 1
fi
picture=$(qt_loaded "$cli" --separator , --a1 3 --a2 3 --b3 1 --plot "$dir/chart.png")
if [ "$picture" -eq 0 ] || [ ! -s "$dir/chart.png" ]; then
    echo "a picture run loads no Qt or writes no picture"
    exit 1
fi
