# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a low-sighted pupil hears with Orca's mouse review: the control under
the pointer, at a scale above 1.

Orca runs as in orca_test.py (speech-dispatcher on a silent device, its debug
log the record of what it spoke), with mouse review on, on a desktop whose
scale is set one way or another before the program starts. The pointer is
moved to the middle of each base word, each button, three list items and the
first line of the message box, found from the window's client area on the
screen (the X server's) and the control table at that scale, not from
anything the program says; each time Orca must speak that control's name (the
message box: the line under the pointer), and no other control's.

Runs on a private desktop through marked_session.sh, with Debian's
/usr/bin/python3:

    marked_session.sh /usr/bin/python3 orca_mouse_review_test.py PATH/TO/tamrelo SCALE

SCALE is 1, xft-120, qt-1.5, xft-144, qt-2 or xft-192 (QT_SCALE_FACTOR or
Xft.dpi).
"""

import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orca_test  # noqa: E402  (Orca's private set-up, its log, the window)

SCALES = {
    "1": (1.0, {}, None),
    "xft-120": (1.25, {}, 120),
    "qt-1.5": (1.5, {"QT_SCALE_FACTOR": "1.5"}, None),
    "qt-2": (2.0, {"QT_SCALE_FACTOR": "2"}, None),
    "xft-144": (1.5, {}, 144),
    "xft-192": (2.0, {}, 192),
}
# The place under the pointer, in the client area at 96 dpi, and what Orca must
# say there (and the container Orca names first when the pointer enters it): the middle of each base word's row (its click area holds it), of
# each button, of the first three list rows (18 pixels each below the list's
# 1-pixel frame), and of the message box's first line.
TARGETS = [
    ("абитуриент", 132, 41, "абитуриент", None),
    ("абстрактен", 132, 65, "абстрактен", None),
    ("аклиматизация", 132, 89, "аклиматизация", None),
    ("контракт", 132, 113, "контракт", None),
    ("кратковременен", 132, 137, "кратковременен", None),
    ("популярен", 132, 161, "популярен", None),
    ("Провери", 124, 196, "Провери", None),
    ("Чисти", 308, 196, "Чисти", None),
    ("the first list item", 290, 42, "абсолвент", "Синоними"),
    ("the second list item", 290, 60, "адаптация", "Синоними"),
    ("the third list item", 290, 78, "бележит", "Синоними"),
    ("the message box's first line", 200, 226, "Да се реализира проект", "Съобщения"),
]
# Every name a wrong object would say.
NAMES = [t[3] for t in TARGETS] + ["Синоними", "Съобщения", "Тамрело"]
# How long Orca may take to speak after the pointer stopped, on a busy machine:
# what is waited for, not a bound of the program's (Orca waits for the pointer
# to rest first). The next move waits until Orca has fallen quiet, so that
# nothing late of one control is taken for the next one's.
SPEECH_S = 15.0


def client_area(window):
    info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True).stdout
    values = {}
    for line in info.splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
            int(values["Width"]), int(values["Height"]))


def main():
    program, scale_name = sys.argv[1], sys.argv[2]
    ratio, environment, dpi = SCALES[scale_name]
    root = os.path.join(os.environ["HOME"], "orca-test")
    os.makedirs(root, exist_ok=True)
    orca_test.ORCA_SETTINGS["enableMouseReview"] = True
    env, orca_env, launcher, prefs = orca_test.private_setup(root)
    env.update(environment)
    if dpi:
        subprocess.run(["xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
                        f"Xft.dpi:\t{dpi}\n"], check=True)
    report = orca_test.Report()
    orca = orca_test.Orca(root, env, orca_env, launcher, prefs)
    if not report.check("Orca starts", orca.wait_for("Screen reader on", orca_test.PATIENCE)):
        return 1
    # The pointer away from where the window will be.
    subprocess.run(["xdotool", "mousemove", "0", "0"], check=True)
    stderr = open(os.path.join(root, "program.err"), "w")
    start = time.time()
    app = subprocess.Popen([program], env=env, stderr=stderr)
    window = orca_test.find_window()
    if not report.check("the window appears", window is not None):
        return 1
    orca_test.presented(orca, start)
    orca.quiet(start, settle=1.5, most=20)
    cx, cy, cw, ch = client_area(window)
    report.check(f"the client area is the window's at {ratio} ({cw} × {ch})",
                 abs(cw - 461 * ratio) <= 1 and abs(ch - 345 * ratio) <= 1)
    for what, x, y, name, container in TARGETS:
        px, py = cx + round(x * ratio), cy + round(y * ratio)
        begun = time.time()
        subprocess.run(["xdotool", "mousemove", str(px), str(py)], check=True)
        deadline = time.monotonic() + SPEECH_S
        said = []
        while time.monotonic() < deadline:
            orca.read()
            said = [text for _, text in orca.since(begun)]
            if any(name in text for text in said):
                break
            time.sleep(0.05)
        said = [text for _, text in orca.quiet(begun, settle=0.8, most=5)]
        others = [n for n in NAMES if n not in (name, container) and any(n in text for text in said)]
        report.check(f"the pointer on {what} at ({px}, {py}): Orca says '{name}' and no other control",
                     any(name in text for text in said) and not others, f"heard {said}")
    app.terminate()
    app.wait(timeout=5)
    print(f"{report.passed} passed, {report.failed} failed")
    return 0 if report.failed == 0 and report.passed > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
