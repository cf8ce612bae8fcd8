# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The window as a screen reader meets it over AT-SPI.

A client of the accessibility bus finds the program's window, reads every
control's role, name and description, the message box text and the word list's
items, asks for the extents of text ranges reaching far beyond the message box's
text (which must not stall the window), then plays through accessibility actions
alone: one right and one wrong relation, "Провери" and "Чисти", reading the
message box and the list after each.

Runs inside scripts/with-display with Debian's /usr/bin/python3 (pyatspi):

    atspi_test.py PATH/TO/tamrelo
"""

import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TITLE = "БЕЛ - различни думи, еднакво значение"
# The base words, top to bottom on screen.
RADIOS_ON_SCREEN = ["абитуриент", "абстрактен", "аклиматизация", "контракт", "кратковременен", "популярен"]
SYNONYMS = (
    "абсолвент адаптация бележит въображаем демократичен договор достъпен ефимерен "
    "задължение знаменит зрелостник известен измислен имагинерен именит конвенция "
    "мигновен моментен нагаждане народен натурализация невъзможен неосъществим "
    "неприложим непродължителен нереален несъществуващ нетраен обичан окумодация "
    "отвлечен пакт познат предполагаем преходен пригаждане приспособяване приучване "
    "прочут разбираем разпространен свикване съгласие съглащение тленен уважаван "
    "уговорка условие утопичен фиктивен"
).split()
TASK_TEXT = (
    "Да се реализира проект, представящ междупредметни връзки между БЕЛ и Информатика.\n"
    "Тема на проекта: Тамрело.\n"
    "В примерния проект са въведени 3-5 основни думи и набор от техни синоними - за всяка "
    "отделна дума. Всяка дума има повече от 1 синонима.\n"
    "Основните думи да се представят като радиобутони, а набора от всички синоними като "
    "списъчно поле,\n"
    "Проектът да предоставя възможност на потребителя да посочва релация. При всяко "
    "посочване да се изтрива съответния синоним от списъка. \n"
    "Проектът да работи с набор от 2 командни бутони:\n"
    "а) Провери - показва грешно въведените релации\n"
    "б) Изчисти - игнорира всеки вече направен избор, т.е. изчиства всички въведени данни.\n"
)

# The roles a pupil meets; the message box is a text, the word list a list.
PUPIL_ROLES = {
    pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_PUSH_BUTTON,
    pyatspi.ROLE_LIST,
    pyatspi.ROLE_TEXT,
}
CYRILLIC_WORDS = re.compile(r"^[\u0400-\u04FF][\u0400-\u04FF0-9 ,.:;()\-–„“]*$")


class Report:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, name, actual, expected):
        if actual == expected:
            self.passed += 1
            print(f"PASS: {name}")
        else:
            self.failed += 1
            print(f"FAIL: {name}\n  got:      {actual!r}\n  expected: {expected!r}")
        sys.stdout.flush()
        return actual == expected

    def finish(self):
        print(f"{self.passed} passed, {self.failed} failed")
        return 0 if self.failed == 0 and self.passed > 0 else 1


def pump():
    """Delivers the notifications that have arrived from the accessibility bus."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def eventually(read, expected, seconds=5.0):
    """What `read()` gives once it equals `expected`, or its last value after `seconds`."""
    deadline = time.monotonic() + seconds
    while True:
        pump()
        value = read()
        if value == expected or time.monotonic() > deadline:
            return value
        time.sleep(0.05)


class Notifications:
    """What a screen reader hears: the events the program sends, in order, as
    (event type, role, name, detail1, detail2, text). For a text change detail1
    is the offset and detail2 the length; the text is what an insert added."""

    TYPES = ["object:text-changed:insert", "object:text-changed:delete",
             "object:state-changed:checked", "object:state-changed:selected"]

    def __init__(self):
        self.heard = []
        for kind in self.TYPES:
            pyatspi.Registry.registerEventListener(self._hear, kind)

    def _hear(self, event):
        try:
            text = event.any_data if isinstance(event.any_data, str) else ""
            # Qt hands over its own paragraph separator; a reader speaks it as a break.
            text = text.replace("\u2029", "\n")
            self.heard.append((event.type, event.source.getRoleName(), event.source.name,
                               event.detail1, event.detail2, text))
        except Exception:  # a source that went away
            pass

    def clear(self):
        pump()
        self.heard.clear()

    def became(self, state, role):
        return [name for kind, r, name, on, _, _ in self.heard
                if kind == f"object:state-changed:{state}" and r == role and on == 1]

    def followed(self, text):
        """The message box text that a reader who knew `text` and followed every
        text change since then would have."""
        for kind, role, _, offset, length, inserted in self.heard:
            if role != "text":
                continue
            if kind == "object:text-changed:delete":
                text = text[:offset] + text[offset + length:]
            elif kind == "object:text-changed:insert":
                text = text[:offset] + inserted + text[offset:]
        return text


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def states(node):
    return node.getState()


def is_showing(node):
    return states(node).contains(pyatspi.STATE_SHOWING)


def find_application(pid, seconds=15.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == pid and app.childCount > 0:
                    return app
            except Exception:  # an application that went away while we looked
                pass
        time.sleep(0.1)
    return None


def applications_of(pid):
    """(name, toolkit) of every application on the bus that the process is."""
    found = []
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.get_process_id() == pid:
                found.append((app.name, app.get_toolkit_name()))
        except Exception:  # an application that went away while we looked
            pass
    return found


def action(node, name):
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if name not in names:
        raise AssertionError(f"{node.name!r} has no action {name!r}, only {names}")
    return actions.doAction(names.index(name))


class Window:
    """The controls of the program's window as the accessibility bus shows them."""

    def __init__(self, app):
        self.app = app
        self.windows = [w for w in app if w is not None and TITLE in (w.name or "")]
        self.window = self.windows[0] if self.windows else None
        nodes = list(descendants(self.window)) if self.window else []
        self.nodes = nodes
        self.radios = [n for n in nodes if n.getRole() == pyatspi.ROLE_RADIO_BUTTON]
        self.buttons = [n for n in nodes if n.getRole() == pyatspi.ROLE_PUSH_BUTTON]
        self.lists = [n for n in nodes if n.getRole() == pyatspi.ROLE_LIST]
        self.texts = [n for n in nodes if n.getRole() == pyatspi.ROLE_TEXT]
        self.labels = [n for n in nodes if n.getRole() == pyatspi.ROLE_LABEL]

    def radio(self, word):
        return next(r for r in self.radios if r.name == word)

    def button(self, caption):
        return next(b for b in self.buttons if b.name == caption)

    @property
    def word_list(self):
        return self.lists[0]

    @property
    def message_box(self):
        return self.texts[0]

    def message(self):
        text = self.message_box.queryText()
        return text.getText(0, -1)

    def items(self):
        return [item.name for item in self.word_list if item is not None]

    def selected_items(self):
        table = self.word_list.queryTable()
        return [self.word_list.getChildAtIndex(row).name for row in table.getSelectedRows()]

    def checked_radios(self):
        return [r.name for r in self.radios if states(r).contains(pyatspi.STATE_CHECKED)]

    def select(self, word):
        row = self.items().index(word)
        self.word_list.queryTable().addRowSelection(row)


def top_to_bottom(nodes):
    return [n.name for n in sorted(nodes, key=lambda n: n.queryComponent().getPosition(pyatspi.DESKTOP_COORDS)[1])]


def check_structure(report, w):
    report.check("one window carries the program's title", len(w.windows), 1)
    report.check("the window is a frame, as a reader expects of a window", w.window.getRoleName(), "frame")
    report.check("the heading label reads 'Тамрело'", [l.name for l in w.labels], ["Тамрело"])
    report.check("six radio buttons are named by their base words, top to bottom",
                 top_to_bottom(w.radios), RADIOS_ON_SCREEN)
    report.check("the two push buttons are named by their captions, left to right",
                 [b.name for b in sorted(w.buttons, key=lambda b: b.queryComponent().getPosition(pyatspi.DESKTOP_COORDS)[0])],
                 ["Провери", "Чисти"])
    report.check("exactly one list is exposed: the hidden lists are not", len(w.lists), 1)
    report.check("exactly one text is exposed: the message box", len(w.texts), 1)
    report.check("the whole window exposes fifty list items, the visible list's",
                 sum(1 for n in w.nodes if n.getRole() == pyatspi.ROLE_LIST_ITEM), 50)


def check_names(report, w):
    pupil_nodes = [n for n in w.nodes if n.getRole() in PUPIL_ROLES]
    for node in pupil_nodes:
        role = node.getRoleName()
        name = node.name or ""
        report.check(f"{role} '{name}' has a Bulgarian name", bool(CYRILLIC_WORDS.match(name)), True)
        description = node.description or ""
        if description:
            report.check(f"{role} '{name}' has a Bulgarian description",
                         bool(CYRILLIC_WORDS.match(description)), True)
    report.check("the word list has a short name of its own, not one of its items",
                 len(w.word_list.name) <= 40 and w.word_list.name not in SYNONYMS, True)
    report.check("the message box has a short name of its own",
                 0 < len(w.message_box.name) <= 40, True)
    names = [n.name for n in pupil_nodes]
    report.check("no two controls a pupil meets share a name", len(names), len(set(names)))
    focusable = [n for n in w.nodes if states(n).contains(pyatspi.STATE_FOCUSABLE) and is_showing(n)
                 and n.getRole() != pyatspi.ROLE_LIST_ITEM]
    # By the roles themselves, named here: AT-SPI's own names differ between its
    # versions (a push button is "button" in at-spi2-core 2.5x).
    named = {int(pyatspi.ROLE_RADIO_BUTTON): "radio button", int(pyatspi.ROLE_PUSH_BUTTON): "push button",
             int(pyatspi.ROLE_LIST): "list", int(pyatspi.ROLE_TEXT): "text"}
    report.check("every focusable control is one the pupil meets, with its own role",
                 sorted(named.get(int(n.getRole()), n.getRoleName()) for n in focusable),
                 sorted(["radio button"] * 6 + ["push button"] * 2 + ["list", "text"]))


def check_start(report, w):
    report.check("the message box reads the task text", w.message(), TASK_TEXT)
    report.check("the word list exposes the fifty synonyms in list order", w.items(), SYNONYMS)
    report.check("at start no synonym is selected", w.selected_items(), [])
    report.check("at start no radio button is checked", w.checked_radios(), [])


def check_wild_ranges(report, w):
    """A client asking for the extents of a range far beyond the text (or before
    it) gets an answer at once, the extents of the part that is text."""
    text = w.message_box.queryText()
    count = text.characterCount
    whole = tuple(text.getRangeExtents(0, count, pyatspi.DESKTOP_COORDS))
    report.check("the message box has extents for its whole text", whole[2] > 0 and whole[3] > 0, True)
    for start, end, expected in [(0, 2147483647, whole), (0, 10000000, whole),
                                 (-2147483648, 0, (-1, -1, 0, 0)), (count, 2147483647, (-1, -1, 0, 0))]:
        began = time.monotonic()
        try:
            extents = tuple(text.getRangeExtents(start, end, pyatspi.DESKTOP_COORDS))
        except Exception as error:  # the call timed out: the window is stuck
            extents = f"{type(error).__name__}: {error}"
        seconds = time.monotonic() - began
        report.check(f"GetRangeExtents({start}, {end}) answers", extents, expected)
        report.check(f"GetRangeExtents({start}, {end}) answers within 1 s", seconds < 1.0, True)


def play(report, w, heard):
    # A right relation: "договор" belongs to "контракт".
    heard.clear()
    w.select("договор")
    report.check("selecting 'договор' shows as the list's selection",
                 eventually(w.selected_items, ["договор"]), ["договор"])
    report.check("the selected item carries the selected state",
                 [i.name for i in w.word_list if states(i).contains(pyatspi.STATE_SELECTED)], ["договор"])
    report.check("a screen reader hears that 'договор' is selected",
                 eventually(lambda: heard.became("selected", "list item"), ["договор"]), ["договор"])
    heard.clear()
    before = w.message()
    action(w.radio("контракт"), "Toggle")
    report.check("checking 'контракт' writes the relation in the message box",
                 eventually(w.message, "контракт : договор\n"), "контракт : договор\n")
    report.check("a screen reader following the text changes has the relation",
                 eventually(lambda: heard.followed(before), "контракт : договор\n"), "контракт : договор\n")
    report.check("a screen reader hears that 'контракт' is checked",
                 eventually(lambda: heard.became("checked", "radio button"), ["контракт"]), ["контракт"])
    report.check("the related synonym leaves the exposed list",
                 eventually(w.items, [s for s in SYNONYMS if s != "договор"]),
                 [s for s in SYNONYMS if s != "договор"])
    report.check("after the relation no synonym is selected", eventually(w.selected_items, []), [])

    # A wrong one: "адаптация" belongs to "аклиматизация", not to "абитуриент".
    w.select("адаптация")
    report.check("selecting 'адаптация' shows as the list's selection",
                 eventually(w.selected_items, ["адаптация"]), ["адаптация"])
    report.check("selecting a synonym unchecks the radio buttons", eventually(w.checked_radios, []), [])
    heard.clear()
    before = w.message()
    action(w.radio("абитуриент"), "Toggle")
    after_wrong = "контракт : договор\nабитуриент : адаптация\n"
    report.check("checking 'абитуриент' appends the second relation",
                 eventually(w.message, after_wrong), after_wrong)
    report.check("a screen reader following the text changes has both relations",
                 eventually(lambda: heard.followed(before), after_wrong), after_wrong)
    report.check("the checked radio button shows as checked", w.checked_radios(), ["абитуриент"])
    report.check("the list has forty-eight synonyms left", eventually(lambda: len(w.items()), 48), 48)

    heard.clear()
    before = w.message()
    action(w.button("Провери"), "Press")
    report_text = "Грешно въведени:\nабитуриент : адаптация\n"
    report.check("'Провери' reports exactly the wrong relation",
                 eventually(w.message, report_text), report_text)
    report.check("a screen reader following the text changes has the report",
                 eventually(lambda: heard.followed(before), report_text), report_text)

    heard.clear()
    before = w.message()
    action(w.button("Чисти"), "Press")
    report.check("'Чисти' writes its prompt", eventually(w.message, "Направете своя ибор!"),
                 "Направете своя ибор!")
    report.check("a screen reader following the text changes has the prompt",
                 eventually(lambda: heard.followed(before), "Направете своя ибор!"), "Направете своя ибор!")
    report.check("'Чисти' brings back the fifty synonyms", eventually(w.items, SYNONYMS), SYNONYMS)
    report.check("'Чисти' selects the first synonym", eventually(w.selected_items, ["абсолвент"]), ["абсолвент"])
    report.check("after 'Чисти' no radio button is checked", eventually(w.checked_radios, []), [])


def end_program(process):
    """Ends the program and passes on what it wrote on standard error."""
    process.terminate()
    try:
        _, stderr = process.communicate(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        _, stderr = process.communicate()
    if stderr:
        sys.stdout.write(stderr.decode(errors="replace"))


def main():
    program = sys.argv[1]
    report = Report()
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    heard = Notifications()
    process = subprocess.Popen([program], env=env, stderr=subprocess.PIPE)
    try:
        app = find_application(process.pid)
        if not report.check("the program shows up on the accessibility bus", app is not None, True):
            return report.finish()
        # Once, whatever platform theme Qt loads: GTK's starts GTK's own bridge,
        # which would join the bus while the QApplication is made, before Qt's.
        report.check("the program is one application on the accessibility bus",
                     applications_of(process.pid), [("tamrelo", "Qt")])
        w = Window(app)
        deadline = time.monotonic() + 10
        while (w.window is None or len(w.lists) != 1) and time.monotonic() < deadline:
            time.sleep(0.1)
            w = Window(app)
        if not report.check("the window is found by its caption", w.window is not None, True):
            return report.finish()
        check_structure(report, w)
        if len(w.lists) != 1 or len(w.texts) != 1 or len(w.radios) != 6 or len(w.buttons) != 2:
            return report.finish()
        check_names(report, w)
        check_start(report, w)
        # Then the whole play: the window goes on as before.
        check_wild_ranges(report, w)
        play(report, w, heard)
    except Exception as error:  # a broken tree fails the run with its reason
        report.check(f"the accessibility tree answers ({type(error).__name__}: {error})", False, True)
    finally:
        end_program(process)
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
