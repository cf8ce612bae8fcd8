# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the tests that drive the real program on the virtual desktop of
# scripts/with-display: starting it, clicking at points of its client area (in
# pixels at 96 dpi, as in the control table), closing it through the window
# manager. Source it; it brings checks.sh along.

. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

wid=
title='БЕЛ - различни думи, еднакво значение'

# The tools that read the window's texts run in C.UTF-8 whatever the caller's
# locale, which the program itself runs in: the caption is found and compared
# as the UTF-8 _NET_WM_NAME, never through the caller's character set.
caption() { # WID: the window's caption
    LC_ALL=C.UTF-8 xprop -id "$1" -notype _NET_WM_NAME 2>/dev/null |
        LC_ALL=C.UTF-8 sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p'
}

# The program's window: a visible top-level of WM_CLASS "tamrelo" (or
# window_class, a pattern) whose caption ends with the title (found by class, not
# by its name).
find_window() {
    local candidate
    for candidate in $(xdotool search --onlyvisible --classname "^${window_class:-tamrelo}\$" 2>/dev/null); do
        case $(caption "$candidate") in *" $title") echo "$candidate"; return 0 ;; esac
    done
    return 1
}

# Starts COMMAND... (the program, or the program under a tracer) and waits for
# its window, mapped, with its first frame drawn (the window's background colour
# in its top left corner) and, under a window manager that keeps one, made the
# active window; sets pid and wid. Gives up after start_seconds (the harness's
# patience unless set), saying what never came: how soon the window comes is
# not this check's business.
start_program() {
    "$@" 2>"$work/stderr" &
    pid=$!
    wid=
    local seconds=${start_seconds:-$patience}
    wait_until "$seconds" eval 'wid=$(find_window)' || {
        echo "start_program: no window within $seconds s; the process:" \
            "$(ps -o stat=,etime=,wchan:32= -p "$pid" 2>/dev/null || echo ended);" \
            "its windows: $(xdotool search --classname "^${window_class:-tamrelo}\$" 2>/dev/null | tr '\n' ' ')"
        return 1
    }
    wait_until "$seconds" window_viewable ||
        { echo "start_program: the window $wid was not mapped within $seconds s"; return 1; }
    wait_until "$seconds" first_frame_drawn ||
        { echo "start_program: the window $wid drew no frame within $seconds s"; return 1; }
    if wm_keeps_active_window; then
        wait_until "$seconds" window_active ||
            { echo "start_program: the window $wid was not made the active one within $seconds s"; return 1; }
    fi
}
window_viewable() { xwininfo -id "$wid" 2>/dev/null | grep -q 'Map State: IsViewable'; }
first_frame_drawn() {
    [ "$(import -window "$wid" -crop 1x1+2+2 +repage -depth 8 txt:- 2>/dev/null |
        grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1 | tr a-f A-F)" = "$(rgb 192 192 255)" ]
}
wm_keeps_active_window() { xprop -root _NET_SUPPORTED 2>/dev/null | grep -q '_NET_ACTIVE_WINDOW'; }
window_active() {
    [ "$(($(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | grep -o '0x[0-9a-f]*' | head -n 1)))" = "$((wid))" ]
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

# Lets the program take in what was sent (for suites that only need it to have
# had the time; those that check what came wait for it instead).
settle() { sleep "${1:-0.3}"; }

# Closes the window as its close button does and waits, up to close_seconds (the
# harness's patience unless set), for the process to end; sets status (or
# "running") and elapsed_ms, the time from when the close request had reached
# the X server (the sending tool flushed it and returned) to the process's end.
# Through the window manager (_NET_CLOSE_WINDOW), or with --delete-window by the
# WM_DELETE_WINDOW message that the frame's close button sends.
close_and_wait() {
    local sent ended
    if [ "${1:-}" = --delete-window ]; then
        "$(dirname "${BASH_SOURCE[0]}")/delete_window.py" "$wid"
    else
        wmctrl -i -c "$wid"
    fi
    sent=$(date +%s%N)
    status=running
    wait_until "${close_seconds:-$patience}" eval '! kill -0 "$pid" 2>/dev/null'
    ended=$(date +%s%N)
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        status=$?
        pid=
    fi
    elapsed_ms=$(((ended - sent) / 1000000))
}

# Pictures of the window that have settled: taken until one equals the one
# before (the program has drawn what it was sent), up to the harness's patience.
# With a picture given (an md5 of its pixels, see picture_sum), until the window
# no longer shows that one first: what a gesture changed has been drawn.
picture_sum() { convert "$work/shot.png" rgb:- | md5sum | cut -d' ' -f1; }
settled_screenshot() { # [PICTURE THAT MUST CHANGE]
    local previous= current deadline=$((SECONDS + patience))
    while [ "$SECONDS" -lt "$deadline" ]; do
        screenshot
        current=$(picture_sum)
        if [ "$current" != "${1:-}" ]; then
            [ "$current" = "$previous" ] && return 0
            previous=$current
        fi
    done
    return 1
}
# Screenshots until one shows PICTURE (an md5 of picture_sum), up to the harness's
# patience; the last one stays in $work/shot.png.
screenshot_showing() { # PICTURE
    local deadline=$((SECONDS + patience))
    while :; do
        screenshot
        [ "$(picture_sum)" = "$1" ] && return 0
        [ "$SECONDS" -lt "$deadline" ] || return 1
    done
}

# Screenshots of the window: `screenshot` saves the window's client area as
# $work/shot.png; `dominant_colour X Y W H` gives the most frequent colour of that
# rectangle of it as #RRGGBB, and `rgb R G B` writes a colour the same way. In a
# nested Wayland session (scripts/with-compositor sets HOST_DISPLAY) the client
# area is cut from the whole X display the compositor draws on, $work/screen.png:
# what the pupil sees, the compositor's frame included.
screenshot() {
    if [ -z "${HOST_DISPLAY:-}" ]; then
        import -window "$wid" "$work/shot.png"
        return
    fi
    local x y w h ox oy
    read -r x y w h <<<"$(xwininfo -id "$wid" | awk '/Absolute upper-left X/ {x = $4}
        /Absolute upper-left Y/ {y = $4} /^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print x, y, w, h}')"
    # The compositor's own window on that display, and where it is.
    read -r ox oy <<<"$(DISPLAY=$HOST_DISPLAY xwininfo -root -children | awk '/^ +0x/ {print $NF; exit}' | tr + ' ')"
    # The compositor fades a new window in: the first picture that equals the
    # one before, a tenth of a second earlier, is the settled one.
    local previous= current
    for _ in $(seq 30); do
        DISPLAY=$HOST_DISPLAY import -window root "$work/screen.png"
        convert "$work/screen.png" -crop "${w}x${h}+$((ox + x))+$((oy + y))" +repage "$work/shot.png"
        current=$(convert "$work/shot.png" rgb:- | md5sum)
        [ "$current" = "$previous" ] && break
        previous=$current
        sleep 0.1
    done
}
dominant_colour() {
    convert "$work/shot.png" -crop "$3x$4+$1+$2" +repage -depth 8 -format %c histogram:info:- |
        sort -rn | head -n 1 | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1 | tr a-f A-F
}
rgb() { printf '#%02X%02X%02X' "$1" "$2" "$3"; }

# The window as every desktop must get it: the client area, the whole caption,
# the fixed size, and a frame without minimise or maximise (the Motif hints).
check_fixed_window() {
    local info width height caption legacy hints motif mflags mfunctions mdecorations
    info=$(xwininfo -id "$wid")
    width=$(awk '/^  Width:/ {print $2}' <<<"$info")
    height=$(awk '/^  Height:/ {print $2}' <<<"$info")
    check "client area" "${width}x${height}" "461x345"
    caption=$(caption "$wid")
    check "caption after the web address" "${caption#* }" "$title"
    # The legacy WM_NAME too, read as its own encoding says (Latin-1 STRING or
    # COMPOUND_TEXT): the same caption, never UTF-8 bytes taken for Latin-1.
    legacy=$(LC_ALL=C.UTF-8 xprop -id "$wid" WM_NAME | LC_ALL=C.UTF-8 sed -n 's/^WM_NAME([A-Z_]*) = "\(.*\)"$/\1/p')
    check "legacy WM_NAME is the same caption" "$legacy" "$caption"

    hints=$(xprop -id "$wid" WM_NORMAL_HINTS)
    check "minimum size" "$(grep -o 'minimum size: [0-9]* by [0-9]*' <<<"$hints")" "minimum size: 461 by 345"
    check "maximum size" "$(grep -o 'maximum size: [0-9]* by [0-9]*' <<<"$hints")" "maximum size: 461 by 345"

    # _MOTIF_WM_HINTS = flags, functions, decorations, input mode, status. With the
    # functions flag (1) set, bits 8 (minimise) and 16 (maximise) of functions must be
    # clear; with the decorations flag (2) set, bits 32 and 64 of decorations too.
    motif=$(xprop -id "$wid" _MOTIF_WM_HINTS | sed -n 's/.*= //p' | tr -d ' ')
    IFS=, read -r mflags mfunctions mdecorations _ <<<"$motif"
    if [ -n "$motif" ]; then
        asks_functions=$(( (mflags & 1) != 0 && (mfunctions & 24) == 0 ))
        check "motif hints: no minimise or maximise function" "$asks_functions" 1
        decorations_ok=$(( (mflags & 2) == 0 || (mdecorations & 96) == 0 ))
        check "motif hints: no minimise or maximise button" "$decorations_ok" 1
    else
        check "motif hints present" "none" "present"
    fi
}

# In a screenshot of the client area ($work/shot.png) the most frequent colour
# inside each coloured rectangle (pixels at 96 dpi) is the control's background.
check_colours() {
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
