#!/usr/bin/env bash
# The window's outer frame on a virtual X server, measured with xwininfo:
# under a window manager (openbox) it is 892 × 490 at (155, 362), and on a
# 1024 × 768 screen it is moved onto the screen, not resized; without a
# manager the window itself has that place and size.
#   window_frame_test.sh PROGRAM
# Skips (status 77) only where no X server can be started.
set -uo pipefail
program="$1"
title='Переходная характеристика'
skipped=77

if ! command -v Xvfb >/dev/null; then
    echo "SKIP: Xvfb is not installed, so no X server can be started"
    exit $skipped
fi
for tool in openbox xdotool xwininfo xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: $tool is missing; scripts/test installs it (scripts/packages.sh)"
        exit 1
    fi
done

work="$(mktemp -d)"
pids=()
stop_all() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
    pids=()
}
trap 'stop_all; rm -rf "$work"' EXIT
# The program talks to the X server, and the manager's own settings must not
# change the frame it draws.
unset QT_QPA_PLATFORM
export XDG_CONFIG_HOME="$work/config"

# Waits up to twenty seconds for a command to succeed: a loaded machine
# (a parallel ctest) can take that long to start a server or a window.
wait_for() {
    for _ in $(seq 200); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# Starts Xvfb with a screen of the given size on a free display.
start_server() {
    rm -f "$work/display"
    Xvfb -displayfd 3 -nolisten tcp -screen 0 "$1x24" 3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    if ! wait_for test -s "$work/display"; then
        echo "SKIP: Xvfb could not be started: $(tail -n 1 "$work/xvfb.log")"
        exit $skipped
    fi
    export DISPLAY=":$(head -n 1 "$work/display")"
    # Xvfb names its display before it serves it; a client that comes too
    # early is refused.
    if ! wait_for xprop -root; then
        echo "SKIP: Xvfb does not answer on $DISPLAY: $(tail -n 1 "$work/xvfb.log")"
        exit $skipped
    fi
}

# Starts openbox, once more if it gives up early, and waits until it manages
# the screen.
start_manager() {
    for _ in 1 2 3; do
        openbox >"$work/openbox.log" 2>&1 &
        pids+=($!)
        wait_for sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' && return 0
    done
    echo "FAIL: openbox did not start:"
    cat "$work/openbox.log"
    exit 1
}

# The outermost window around the program's window: the manager's frame, or
# the window itself when nothing frames it; as "X Y W H".
frame_geometry() {
    local window="$1" root parent
    root="$(xwininfo -root -int | awk '/Window id:/ {print $4}')"
    while parent="$(xwininfo -tree -int -id "$window" | awk '/Parent window id:/ {print $4}')" && [ "$parent" != "$root" ]; do
        window="$parent"
    done
    xwininfo -int -id "$window" | awk '
        /Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
        /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}

failures=0
# check SCREEN MANAGER EXPECTED: opens the program and waits for its frame to
# settle where expected.
check() {
    local screen="$1" manager="$2" expected="$3" window measured=""
    start_server "$screen"
    [ "$manager" = openbox ] && start_manager
    "$program" >"$work/program.log" 2>&1 &
    pids+=($!)
    window="$(timeout 30 xdotool search --sync --onlyvisible --name "$title" | head -n 1)"
    if [ -n "$window" ]; then
        for _ in $(seq 200); do
            measured="$(frame_geometry "$window")"
            [ "$measured" = "$expected" ] && break
            sleep 0.1
        done
    fi
    if [ "$measured" = "$expected" ]; then
        echo "PASS: $screen, $manager: frame $measured"
    else
        echo "FAIL: $screen, $manager: frame '$measured', expected '$expected'"
        cat "$work/program.log"
        failures=$((failures + 1))
    fi
    stop_all
}

check 1280x1024 openbox "155 362 892 490"
# 155 + 892 > 1024 and 362 + 490 > 768: moved left and up, just onto the screen.
check 1024x768 openbox "132 278 892 490"
check 1280x1024 none "155 362 892 490"
exit $((failures > 0))
