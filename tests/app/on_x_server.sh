#!/usr/bin/env bash
# Runs a test program on a virtual X server of its own, with Qt's X11
# platform: its key bindings are the X11 ones, which the offscreen platform
# does not have.
#   on_x_server.sh PROGRAM [ARGUMENTS...]
# Skips (status 77) only where no X server can be started.
set -uo pipefail
skipped=77
if ! command -v Xvfb >/dev/null || ! command -v xprop >/dev/null; then
    echo "SKIP: Xvfb or xprop is not installed, so no X server can be started"
    exit $skipped
fi
work="$(mktemp -d)"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do
    [ -s "$work/display" ] && DISPLAY=":$(head -n 1 "$work/display")" xprop -root >/dev/null 2>&1 && break
    sleep 0.1
done
if ! [ -s "$work/display" ]; then
    echo "SKIP: Xvfb could not be started: $(tail -n 1 "$work/xvfb.log")"
    exit $skipped
fi
export DISPLAY=":$(head -n 1 "$work/display")" QT_QPA_PLATFORM=xcb
"$@"
