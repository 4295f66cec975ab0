#!/bin/bash
# headless-x.sh COMMAND [ARGS...]
# Starts Xorg with the dummy video driver on a free display, waits until it answers,
# runs COMMAND with DISPLAY set, stops the server and exits with COMMAND's status.
# COMMAND runs as this script's child in a process group of its own, and SIGINT, SIGTERM and
# SIGHUP sent to the script are passed on to that group (a terminal's Ctrl-C reaches it once, through
# here); a command that has not ended 3 s after one is killed, so a signal to this script alone
# (kill PID, a service manager, a timeout in another process group) leaves nothing running.
# The command's group is not the terminal's foreground group: it must not read the terminal.
set -u
here=$(cd "$(dirname "$0")" && pwd)
conf="$here/headless/xorg-dummy.conf"
if [ $# -eq 0 ]; then
    echo "usage: headless-x.sh COMMAND [ARGS...]" >&2
    exit 2
fi
if ! command -v Xorg >/dev/null 2>&1; then
    echo "headless-x.sh: Xorg is not installed (xserver-xorg-core, xserver-xorg-video-dummy)" >&2
    exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/headless-x.XXXXXX")
# Xorg only reads configurations from its own search path unless run as root; copy ours
# beside the log so a relative -config works for both.
cp "$conf" "$work/xorg.conf"

# The process a display's lock file names ("" when it names none).
lock_owner() {
    local pid
    pid=$(tr -d ' \n' <"/tmp/.X$1-lock" 2>/dev/null) || return 0
    case "$pid" in '' | *[!0-9]*) ;; *) echo "$pid" ;; esac
}
# A server killed before it could clean up leaves its lock file and socket behind; taken for
# good, they would use up the numbers one by one. Xorg takes a number whose lock names a process
# that is gone, and so does this, clearing the socket left with it.
pick_display() {
    local n pid
    for n in $(seq 20 200); do
        if [ -e "/tmp/.X$n-lock" ]; then
            pid=$(lock_owner "$n")
            [ -n "$pid" ] && [ ! -d "/proc/$pid" ] || continue
            rm -f "/tmp/.X$n-lock" "/tmp/.X11-unix/X$n"
        elif [ -e "/tmp/.X11-unix/X$n" ]; then
            continue
        fi
        echo "$n"; return 0
    done
    return 1
}

server="" disp=""
cleanup() {
    if [ -n "$server" ] && kill -0 "$server" 2>/dev/null; then
        kill "$server" 2>/dev/null
        # A loaded machine may take seconds to let a server go.
        for _ in $(seq 200); do kill -0 "$server" 2>/dev/null || break; sleep 0.1; done
        if kill -0 "$server" 2>/dev/null; then
            kill -9 "$server" 2>/dev/null
            wait "$server" 2>/dev/null
            # Killed, it cannot take its lock file and socket with it.
            [ -n "$disp" ] && [ "$(lock_owner "$disp")" = "$server" ] && rm -f "/tmp/.X$disp-lock" "/tmp/.X11-unix/X$disp"
        fi
    fi
    rm -rf "$work"
}
trap cleanup EXIT
# Before the command runs a signal only stops the server.
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# Wrappers started side by side (a test run gives each display test a server of its own) take
# turns from picking a number until their server holds its lock file, so no two pick the same;
# a server started otherwise may still take a number first, and the next attempt picks again.
claim=/tmp/.zv-headless-x.lock
for attempt in $(seq 10); do
    { exec 9>>"$claim" && flock -w 60 9; } 2>/dev/null || true
    disp=$(pick_display) || { echo "headless-x.sh: no free display" >&2; exit 2; }
    # A group of its own: a terminal's Ctrl-C must not take the display from under the
    # command's own end.
    set -m
    Xorg ":$disp" -config "$work/xorg.conf" -configdir "$work" -logfile "$work/Xorg.log" \
        -noreset -nolisten tcp +extension GLX +extension XFree86-VidModeExtension \
        >"$work/Xorg.out" 2>&1 9>&- &
    server=$!
    set +m
    for _ in $(seq 100); do
        [ -e "/tmp/.X$disp-lock" ] && break
        kill -0 "$server" 2>/dev/null || break
        sleep 0.02
    done
    exec 9>&-
    # A loaded machine may take its time to start a server: up to 60 s.
    up=0
    for _ in $(seq 600); do
        if ! kill -0 "$server" 2>/dev/null; then break; fi
        # Another run may have taken the same number a moment earlier: the server that answers
        # must be ours (its lock file names its process), or this one is about to give up.
        if DISPLAY=":$disp" xdpyinfo >/dev/null 2>&1; then
            [ "$(tr -d ' \n' <"/tmp/.X$disp-lock" 2>/dev/null)" = "$server" ] && up=1
            break
        fi
        sleep 0.1
    done
    [ $up = 1 ] && break
    kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; server=""
done
if [ -z "$server" ]; then
    echo "headless-x.sh: Xorg did not start; its log follows" >&2
    cat "$work/Xorg.out" "$work/Xorg.log" >&2 2>/dev/null
    exit 2
fi

export DISPLAY=":$disp"
# The dummy screen starts at the size of its first mode; grow the frame buffer to the largest
# mode so the video-mode extension can switch to every size the game uses.
if command -v xrandr >/dev/null 2>&1; then
    xrandr --fb 4096x3072 >/dev/null 2>&1 || echo "headless-x.sh: could not grow the screen to 4096x3072" >&2
fi
# Mesa's software renderer: the same pixels on every machine.
export LIBGL_ALWAYS_SOFTWARE=1

# Tenths of a second a command has to end after a signal passed on to it.
grace=30
# The traps are set before the command starts: a signal arriving before they were would end
# this script alone and leave the command running without its server. One that arrives before
# the command's process is known is passed on as soon as it is.
child="" passed=""
pass_on() {
    passed=$1
    [ -n "$child" ] || return 0
    kill -s "$1" -- "-$child" 2>/dev/null || kill -s "$1" "$child" 2>/dev/null
}
trap 'pass_on INT' INT
trap 'pass_on TERM' TERM
trap 'pass_on HUP' HUP
set -m
"$@" &
child=$!
set +m
[ -z "$passed" ] || pass_on "$passed"
# A trapped signal cuts a wait short; wait again until the command has really ended.
while :; do
    wait "$child"
    kill -0 "$child" 2>/dev/null || break
    [ -n "$passed" ] || continue
    for _ in $(seq $grace); do kill -0 "$child" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$child" 2>/dev/null; then
        echo "headless-x.sh: $1 did not end within $((grace / 10)) s of SIG$passed; killing it" >&2
        kill -s KILL -- "-$child" 2>/dev/null || kill -s KILL "$child" 2>/dev/null
    fi
done
# The status the command ended with (wait keeps it for a child already reaped).
wait "$child" 2>/dev/null
exit $?
