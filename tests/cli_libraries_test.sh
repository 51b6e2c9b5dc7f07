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
# An empty entry of the run path would load libraries from the working directory.
runpath=$(readelf -d "$cli" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
case ":$runpath:" in
    *::*)
        echo "the run path has an empty entry: $runpath"
        exit 1
        ;;
esac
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
