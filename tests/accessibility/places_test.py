# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Where the accessibility bus says each control is, against where it is drawn.

A screen reader's mouse review, a magnifier and flat review hold the places the
program gives over AT-SPI against the screen's pixels. At every scale (1, 1.25,
1.5 and 2, by QT_SCALE_FACTOR, by Xft.dpi and by QT_SCREEN_SCALE_FACTORS) this
suite starts the real window, finds each control in a screenshot of the screen
(the coloured rectangles of the heading, the base words and the buttons, the
list's and the message box's frames, by their pixels against the window's
background; a list item by the highlight its selection draws; the client area
from the X server), and checks, within 1 pixel:

- every control's Component extents in screen, window and parent coordinates,
  its position and size, and Contains at its middle and just outside it;
- GetAccessibleAtPoint at the middle of every control, in screen and window
  coordinates, answers that control (a base word's place is its click area,
  which starts where its rectangle does and ends inside it, past its text);
- three list items: their extents and the item under the middle of each, two
  at the top of the list and one after the list has been scrolled by the wheel;
- the message box's text: its whole range lies inside its frame, and the
  offset at the middle of its first character is 0.

Runs inside scripts/with-display with Debian's /usr/bin/python3 (pyatspi):

    places_test.py PATH/TO/tamrelo
"""

import math
import os
import subprocess
import sys
import time

import pyatspi

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_test  # noqa: E402  (the window's controls, the report)

SCREEN, WINDOW, PARENT = pyatspi.DESKTOP_COORDS, pyatspi.WINDOW_COORDS, 2
BACKGROUND = (192, 192, 255)
# Where each control stands in the client area, in pixels at 96 dpi (the
# program's control table): role, name, x, y, width, height.
CONTROLS = [
    (pyatspi.ROLE_LABEL, "Тамрело", 64, 0, 329, 25),
    (pyatspi.ROLE_RADIO_BUTTON, "абитуриент", 64, 32, 137, 19),
    (pyatspi.ROLE_RADIO_BUTTON, "абстрактен", 64, 56, 137, 19),
    (pyatspi.ROLE_RADIO_BUTTON, "аклиматизация", 64, 80, 137, 19),
    (pyatspi.ROLE_RADIO_BUTTON, "контракт", 64, 104, 137, 19),
    (pyatspi.ROLE_RADIO_BUTTON, "кратковременен", 64, 128, 137, 19),
    (pyatspi.ROLE_RADIO_BUTTON, "популярен", 64, 152, 137, 19),
    (pyatspi.ROLE_LIST, "Синоними", 216, 32, 161, 137),
    (pyatspi.ROLE_PUSH_BUTTON, "Провери", 64, 184, 121, 25),
    (pyatspi.ROLE_PUSH_BUTTON, "Чисти", 248, 184, 121, 25),
    (pyatspi.ROLE_TEXT, "Съобщения", 8, 216, 449, 121),
]
# How far around its place a control is looked for (the gaps between the
# controls are wider), in pixels at 96 dpi.
MARGIN = 3

# Each way of setting the scale: a name, the ratio, the environment, Xft.dpi.
SCALES = [
    ("1×", 1.0, {}, None),
    ("QT_SCALE_FACTOR=1.25", 1.25, {"QT_SCALE_FACTOR": "1.25"}, None),
    ("QT_SCALE_FACTOR=1.5", 1.5, {"QT_SCALE_FACTOR": "1.5"}, None),
    ("QT_SCALE_FACTOR=2", 2.0, {"QT_SCALE_FACTOR": "2"}, None),
    ("Xft.dpi 120", 1.25, {}, 120),
    ("Xft.dpi 144", 1.5, {}, 144),
    ("Xft.dpi 192", 2.0, {}, 192),
    ("QT_SCREEN_SCALE_FACTORS=1.5", 1.5, {"QT_SCREEN_SCALE_FACTORS": "1.5"}, None),
]


class Picture:
    """A screenshot of the whole screen, pixel by pixel."""

    def __init__(self):
        data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                              capture_output=True, check=True).stdout
        # P6 <width> <height> <maxval> then the pixels.
        fields, at = [], 0
        while len(fields) < 4:
            while data[at:at + 1].isspace():
                at += 1
            start = at
            while not data[at:at + 1].isspace():
                at += 1
            fields.append(data[start:at])
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[at + 1:]

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def box(self, x0, y0, x1, y1, inside):
        """The smallest (x, y, width, height) holding every pixel of the region
        [x0, x1) × [y0, y1) for which inside(colour) holds, or None."""
        left = top = right = bottom = None
        for y in range(max(0, y0), min(self.height, y1)):
            row = self.pixels[3 * (y * self.width):3 * ((y + 1) * self.width)]
            for x in range(max(0, x0), min(self.width, x1)):
                if inside(tuple(row[3 * x:3 * x + 3])):
                    left = x if left is None else min(left, x)
                    right = x if right is None else max(right, x)
                    top = y if top is None else top
                    bottom = y
        return None if left is None else (left, top, right - left + 1, bottom - top + 1)

    def differs(self, other, x0, y0, x1, y1):
        """The box of the pixels of the region that differ from `other`'s, or None."""
        left = top = right = bottom = None
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                i = 3 * (y * self.width + x)
                if self.pixels[i:i + 3] != other.pixels[i:i + 3]:
                    left = x if left is None else min(left, x)
                    right = x if right is None else max(right, x)
                    top = y if top is None else top
                    bottom = y
        return None if left is None else (left, top, right - left + 1, bottom - top + 1)


def settled_picture():
    """A screenshot that equals the one before: the window has drawn what it was told."""
    previous = None
    deadline = time.monotonic() + 15
    while True:
        atspi_test.pump()
        picture = Picture()
        if previous is not None and picture.pixels == previous.pixels:
            return picture
        if time.monotonic() > deadline:
            return picture
        previous = picture
        time.sleep(0.1)


def client_area():
    """The program window's client area on the screen, as the X server has it."""
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname", "^tamrelo$"],
                         capture_output=True, text=True).stdout.split()
    for wid in ids:
        info = subprocess.run(["xwininfo", "-id", wid], capture_output=True, text=True).stdout
        values = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        if "Absolute upper-left X" in values and values.get("Map State") == "IsViewable":
            return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                    int(values["Width"]), int(values["Height"]))
    return None


def near(actual, expected):
    return actual is not None and expected is not None and len(actual) == len(expected) and all(
        abs(a - e) <= 1 for a, e in zip(actual, expected))


def middle(box):
    return box[0] + box[2] // 2, box[1] + box[3] // 2


def describe(node):
    if node is None:
        return None
    return (node.getRoleName(), node.name)


def set_xft_dpi(dpi):
    if dpi is None:
        subprocess.run(["xprop", "-root", "-remove", "RESOURCE_MANAGER"], check=False)
    else:
        subprocess.run(["xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
                        f"Xft.dpi:\t{dpi}\n"], check=True)


def drawn_controls(picture, client, ratio):
    """Each control's drawn box on the screen, by its pixels against the window's
    background, looked for around its place at the ratio."""
    cx, cy, cw, ch = client
    margin = math.ceil(MARGIN * ratio)
    drawn = {}
    for _, name, x, y, w, h in CONTROLS:
        x0 = cx + max(0, math.floor(x * ratio) - margin)
        y0 = cy + max(0, math.floor(y * ratio) - margin)
        x1 = min(cx + cw, cx + math.ceil((x + w) * ratio) + margin)
        y1 = min(cy + ch, cy + math.ceil((y + h) * ratio) + margin)
        drawn[name] = picture.box(x0, y0, x1, y1, lambda colour: colour != BACKGROUND)
    return drawn


def ink(picture, box, colour):
    """The box of what is drawn on a filled rectangle in another colour (a base
    word's indicator and text)."""
    x, y, w, h = box
    return picture.box(x + 1, y + 1, x + w - 1, y + h - 1, lambda c: c != colour)


def check_scale(report, program, scale):
    name, ratio, environment, dpi = scale
    set_xft_dpi(dpi)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", **environment)
    for variable in ("QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"):
        if variable not in environment:
            env.pop(variable, None)
    process = subprocess.Popen([program], env=env, stderr=subprocess.PIPE)
    try:
        app = atspi_test.find_application(process.pid)
        if not report.check(f"{name}: the program shows up on the accessibility bus", app is not None, True):
            return
        w = atspi_test.Window(app)
        deadline = time.monotonic() + 10
        while (w.window is None or len(w.lists) != 1) and time.monotonic() < deadline:
            time.sleep(0.1)
            w = atspi_test.Window(app)
        client = None
        while client is None and time.monotonic() < deadline:
            client = client_area()
        if not report.check(f"{name}: the window is on the screen", client is not None and w.window is not None,
                            True):
            return
        # The window is drawn once its client area shows the background.
        while time.monotonic() < deadline and Picture().at(client[0] + 2, client[1] + 2) != BACKGROUND:
            time.sleep(0.1)
        picture = settled_picture()
        check_controls(report, name, ratio, w, picture, client)
        check_text(report, name, w, client)
        check_items(report, name, ratio, w, picture, client)
    except Exception as error:  # a broken tree fails the run with its reason
        report.check(f"{name}: the accessibility tree answers ({type(error).__name__}: {error})", False, True)
    finally:
        atspi_test.end_program(process)


def check_controls(report, name, ratio, w, picture, client):
    cx, cy, cw, ch = client
    frame = w.window.queryComponent()
    report.check(f"{name}: the frame's extents are the client area", tuple(frame.getExtents(SCREEN)),
                 client)
    report.check(f"{name}: the frame's window extents are the client area's size",
                 tuple(frame.getExtents(WINDOW)), (0, 0, cw, ch))
    report.check(f"{name}: the client area is the window's size at the ratio",
                 near((cw, ch), (round(461 * ratio), round(345 * ratio))), True)
    drawn = drawn_controls(picture, client, ratio)
    nodes = {n.name: n for n in w.nodes if n.getRole() in {c[0] for c in CONTROLS}}
    for role, control, *_ in CONTROLS:
        node = nodes.get(control)
        box = drawn[control]
        if not report.check(f"{name}: '{control}' is on the bus and drawn", node is not None and box is not None,
                            True):
            continue
        component = node.queryComponent()
        extents = tuple(component.getExtents(SCREEN))
        if role == pyatspi.ROLE_RADIO_BUTTON:
            # The click area: from the rectangle's left edge, its height, ending
            # past the indicator and the text and inside the rectangle.
            drawn_ink = ink(picture, box, picture.at(box[0] + 1, box[1] + 1))
            right = extents[0] + extents[2]
            fits = (near(extents[:2], box[:2]) and abs(extents[3] - box[3]) <= 1 and drawn_ink is not None
                    and drawn_ink[0] + drawn_ink[2] - 1 <= right <= box[0] + box[2] + 1)
            report.check(f"{name}: '{control}' says where its click area is drawn (extents {extents}, "
                         f"rectangle {box}, ink {drawn_ink})", fits, True)
            expected = extents if fits else box
        else:
            report.check(f"{name}: '{control}' says where it is drawn (extents {extents}, drawn {box})",
                         near(extents, box), True)
            expected = box
        in_window = (expected[0] - cx, expected[1] - cy, *expected[2:])
        report.check(f"{name}: '{control}' in window coordinates",
                     near(tuple(component.getExtents(WINDOW)), in_window), True)
        # Every control is a child of the frame, whose place is the client area.
        report.check(f"{name}: '{control}' is the frame's child, in parent coordinates",
                     (node.parent.getRole() == pyatspi.ROLE_FRAME,
                      near(tuple(component.getExtents(PARENT)), in_window)), (True, True))
        report.check(f"{name}: '{control}' position and size",
                     near(tuple(component.getPosition(SCREEN)) + tuple(component.getSize()), expected), True)
        mx, my = middle(expected)
        report.check(f"{name}: '{control}' contains its middle, not a point left of it",
                     (bool(component.contains(mx, my, SCREEN)), bool(component.contains(mx - cx, my - cy, WINDOW)),
                      bool(component.contains(expected[0] - 3, my, SCREEN))), (True, True, False))
        # The deepest object there: the control, or in the list the item there.
        for kind, point in (("screen", (mx, my, SCREEN)), ("window", (mx - cx, my - cy, WINDOW))):
            found = frame.getAccessibleAtPoint(*point)
            if role == pyatspi.ROLE_LIST and found is not None and found.getRole() == pyatspi.ROLE_LIST_ITEM:
                found = found.parent
            report.check(f"{name}: the object at the middle of '{control}' ({kind})", describe(found),
                         describe(node))


def check_text(report, name, w, client):
    box = tuple(w.message_box.queryComponent().getExtents(SCREEN))
    text = w.message_box.queryText()
    whole = tuple(text.getRangeExtents(0, text.characterCount, SCREEN))
    inside = (whole[2] > 0 and box[0] <= whole[0] and box[1] <= whole[1]
              and whole[0] + whole[2] <= box[0] + box[2] and whole[1] <= box[1] + box[3])
    report.check(f"{name}: the message box's text lies inside its frame ({whole} in {box})", inside, True)
    first = tuple(text.getCharacterExtents(0, SCREEN))
    mx, my = middle(first)
    report.check(f"{name}: the offset at the middle of the first character",
                 (text.getOffsetAtPoint(mx, my, SCREEN), text.getOffsetAtPoint(mx - client[0], my - client[1], WINDOW)),
                 (0, 0))


def check_items(report, name, ratio, w, picture, client):
    """Two items at the top of the list, then one after three turns of the wheel:
    each one's drawn highlight when selected, against its extents and the item
    under its middle."""
    lst = w.word_list
    table = lst.queryTable()
    list_box = drawn_controls(picture, client, ratio)["Синоними"]
    x0, y0, x1, y1 = list_box[0], list_box[1], list_box[0] + list_box[2], list_box[1] + list_box[3]
    frame = w.window.queryComponent()

    def check_item(row, baseline, when):
        item = lst.getChildAtIndex(row)
        table.addRowSelection(row)
        selected = settled_picture()
        highlight = selected.differs(baseline, x0, y0, x1, y1)
        table.removeRowSelection(row)
        if not report.check(f"{name}: selecting '{item.name}' {when} draws its highlight in the list",
                            highlight is not None, True):
            return
        extents = tuple(item.queryComponent().getExtents(SCREEN))
        report.check(f"{name}: item '{item.name}' {when} says where its highlight is drawn "
                     f"({extents}, drawn {highlight})", near(extents, highlight), True)
        report.check(f"{name}: item '{item.name}' {when} in window and parent (the list's) coordinates",
                     (near(tuple(item.queryComponent().getExtents(WINDOW)),
                           (highlight[0] - client[0], highlight[1] - client[1], *highlight[2:])),
                      near(tuple(item.queryComponent().getExtents(PARENT)),
                           (highlight[0] - list_box[0], highlight[1] - list_box[1], *highlight[2:]))),
                     (True, True))
        mx, my = middle(highlight)
        report.check(f"{name}: the item at the middle of '{item.name}' {when}, from the frame "
                     "(screen) and from the list (window)",
                     (describe(frame.getAccessibleAtPoint(mx, my, SCREEN)),
                      describe(lst.queryComponent().getAccessibleAtPoint(mx - client[0], my - client[1], WINDOW))),
                     (describe(item), describe(item)))
        settled_picture()

    baseline = settled_picture()
    for row in (0, 1):
        check_item(row, baseline, "at the top")
    # Three turns of the wheel over the list.
    lx, ly = middle(list_box)
    subprocess.run(["xdotool", "mousemove", str(lx), str(ly)], check=True)
    for _ in range(3):
        subprocess.run(["xdotool", "click", "5"], check=True)
    subprocess.run(["xdotool", "mousemove", str(client[0] + client[2] - 2), str(client[1] + 2)], check=True)
    scrolled = settled_picture()
    report.check(f"{name}: the wheel scrolls the list", scrolled.pixels != baseline.pixels, True)
    check_item(12, scrolled, "after scrolling")


def main():
    program = sys.argv[1]
    report = atspi_test.Report()
    for scale in SCALES:
        check_scale(report, program, scale)
    set_xft_dpi(None)
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
