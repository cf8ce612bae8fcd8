# Shared by the tests that drive the real program on the virtual desktop of
# scripts/with-display: starting it, clicking at points of its client area (in
# pixels at 96 dpi, as in the control table), closing it through the window
# manager. Source it; it brings checks.sh along.

. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

wid=

# Starts COMMAND... (the program, or the program under a tracer) and waits for
# its window, found by its caption; sets pid and wid. Fails after start_seconds
# (five unless set).
start_program() {
    "$@" 2>"$work/stderr" &
    pid=$!
    wid=
    for _ in $(seq $((${start_seconds:-5} * 20))); do
        wid=$(xdotool search --onlyvisible --name 'различни думи, еднакво значение' 2>/dev/null | head -n 1)
        [ -n "$wid" ] && break
        sleep 0.05
    done
    [ -n "$wid" ] || return 1
    # The first frame and the focus settle.
    sleep 0.3
}

click() { # X Y, client-relative
    xdotool mousemove --window "$wid" "$1" "$2" click 1 2>/dev/null
}

# The pupil's gestures. Relating always takes the first synonym still in the list.
select_first_synonym() { click 246 40; }
click_option_row() { click 72 $((32 + 24 * $1 + 9)); } # ROW from the top, 0 to 5
relate() { select_first_synonym; click_option_row "$1"; } # ROW
press_check() { click 124 196; }
press_clear() { click 308 196; }

# Lets the program take in what was sent.
settle() { sleep "${1:-0.3}"; }

# Closes the window as its close button does and waits up to close_seconds (two
# unless set) for the process to end; sets status (or "running") and elapsed_ms.
close_and_wait() {
    local started ended
    started=$(date +%s%N)
    wmctrl -i -c "$wid"
    status=running
    for _ in $(seq $((${close_seconds:-2} * 100))); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            status=$?
            break
        fi
        sleep 0.01
    done
    ended=$(date +%s%N)
    elapsed_ms=$(((ended - started) / 1000000))
    [ "$status" = running ] || pid=
}

# Screenshots of the window: `screenshot` saves the window's client area as
# $work/shot.png; `dominant_colour X Y W H` gives the most frequent colour of that
# rectangle of it as #RRGGBB, and `rgb R G B` writes a colour the same way.
screenshot() { import -window "$wid" "$work/shot.png"; }
dominant_colour() {
    convert "$work/shot.png" -crop "$3x$4+$1+$2" +repage -depth 8 -format %c histogram:info:- |
        sort -rn | head -n 1 | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1 | tr a-f A-F
}
rgb() { printf '#%02X%02X%02X' "$1" "$2" "$3"; }

# Checks the colours of the client area in $work/shot.png (take `screenshot`
# first): inside each coloured rectangle (pixels at 96 dpi) the most frequent
# colour is the control's background.
check_window_colours() {
    local name x y w h r g b
    while read -r name x y w h r g b; do
        check "colour of $name" "$(dominant_colour "$x" "$y" "$w" "$h")" "$(rgb "$r" "$g" "$b")"
    done <<'TABLE'
window-background 0 0 60 210 192 192 255
Label1 64 0 329 25 255 192 128
Option1(1) 64 32 137 19 128 255 128
Option1(2) 64 56 137 19 128 255 128
Option1(3) 64 80 137 19 128 255 128
Option1(0) 64 104 137 19 128 255 128
Option1(5) 64 128 137 19 128 255 128
Option1(4) 64 152 137 19 128 255 128
Command1(1) 64 184 121 25 0 192 0
Command1(0) 248 184 121 25 255 0 0
TABLE
}
