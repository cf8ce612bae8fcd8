# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind pupil hears: Orca plays the exercise by keyboard.

Debian's Orca runs with speech-dispatcher on a silent sound device; its debug log
(line-buffered) is the record of what it spoke: one `SPEECH OUTPUT: '...'` line
per utterance, with the time it was spoken. Keys go to the window with xdotool,
as a keyboard sends them. Each step of the table says which keys are pressed,
what must be heard afterwards (substrings of the spoken lines, in this order),
what must not be heard (a focus that did not move, a stale item), and how long
after the last key the first expected words may come. That time runs from when
the X server took the key and handed it to the program (its time stamp, seen
through the RECORD extension), not from when the test started xdotool, which a
busy machine may take a while to run.

Braille is on with no display: every line Orca would show on it is in the log
too (`BRAILLE LINE: '...'`), and each result the program tells must be shown
there whole, in time and long enough to be read.

Runs on a private desktop through marked_session.sh, which ends every process of
the run, with Debian's /usr/bin/python3:

    marked_session.sh /usr/bin/python3 orca_test.py PATH/TO/tamrelo orca-first|program-first|restarted-bus|huge-message

orca-first starts Orca, then the program; program-first starts the program on a
desktop where no screen reader has run yet, then Orca; restarted-bus starts the
program on a desktop whose accessibility bus runs, ends that bus and brings a
new one up, then starts Orca, which must find the program there as after
program-first; huge-message plays program-first, but before the pupil's keys a
client sends the window a message too large for the program, which leaves the
bus and joins it again, and Orca must follow the pupil as before.
"""

import atexit
import json
import os
import re
import shutil
import subprocess
import sys
import threading
import time
from datetime import datetime

from Xlib import X, Xatom, display as xdisplay
from Xlib.ext import record
from Xlib.protocol import rq

TITLE_WORDS = "различни думи, еднакво значение"
TASK_LINES = [
    "Да се реализира проект, представящ междупредметни връзки между БЕЛ и Информатика.",
    "Тема на проекта: Тамрело.",
    "В примерния проект са въведени 3-5 основни думи и набор от техни синоними - за всяка "
    "отделна дума. Всяка дума има повече от 1 синонима.",
    "Основните думи да се представят като радиобутони, а набора от всички синоними като "
    "списъчно поле,",
    "Проектът да предоставя възможност на потребителя да посочва релация. При всяко "
    "посочване да се изтрива съответния синоним от списъка.",
    "Проектът да работи с набор от 2 командни бутони:",
    "а) Провери - показва грешно въведените релации",
    "б) Изчисти - игнорира всеки вече направен избор, т.е. изчиства всички въведени данни.",
]
PROMPT = "Направете своя ибор!"
HEADING = "Грешно въведени:"
# Four more wrong relations after the first three, each to "кратковременен":
# the seventh relation's line is the first that the message box scrolls to.
MORE_WRONG = ["кратковременен : " + word for word in ["въображаем", "демократичен", "договор", "достъпен"]]
WRONG = ["абстрактен : адаптация", "кратковременен : бележит"] + MORE_WRONG
REPORT = "\n".join([HEADING] + WRONG)

# Orca's say-all (desktop layout). What it reads goes to speech-dispatcher in
# pieces that the log shows as "SPEECH DISPATCHER: Speaking '<speak>...'" lines.
SAY_ALL = "KP_Add"

# A result is told without a role name before it.
ROLE = "notification"

# Where Orcas name a role differently, each by its own word: Orca 43's, and from
# Orca 48 on the newer one (a version between takes the word of the one before).
ROLE_WORDS = {"push button": {43: "push button", 48: "button"}}


def orca_version():
    out = subprocess.run(["/usr/bin/python3", "-c",
                          "from orca import orca_platform; print(orca_platform.version)"],
                         capture_output=True, text=True, check=True).stdout
    return int(out.split(".")[0])


ORCA_VERSION = orca_version()


def role(word):
    known = ROLE_WORDS[word]
    return known[max([v for v in known if v <= ORCA_VERSION] or [min(known)])]


PUSH_BUTTON = role("push button")

# Presses Tab until the words after it are heard (the pupil listens after each).
TAB_TO = ["Tab", "until"]

# The longest the test waits for what must come (Orca started, the window shown,
# a key taken by the X server), in seconds: how long a busy machine may take,
# not a bound of the program's (those are below).
PATIENCE = 60

# The longest delays allowed, from the key to the first words heard: for a result
# the program tells (after Space on a base word, "Провери", "Чисти"), and for a
# move of the focus or the cursor, which Orca presents from Qt's own events as
# for any Qt program (it reads the whole list then: about 0.3–1 s on a busy
# machine). A stall such as searching every item of the list takes five seconds.
RESULT_MS = 1000
MOVE_MS = 1500
BRAILLE_MS = 1500

# A step: (what the pupil does, keys, heard in this order, never heard, longest
# delay in ms from the last key to the first heard words). A step whose result
# the program tells names it last: the exact text Orca must show on the braille
# line, within RESULT_MS of the key, for BRAILLE_MS at least (or until the
# pupil's next key). The focus starts in the message box. Orca's own words are English (its locale is C.UTF-8 here).
# In the column of base words Up and Down move the focus only, since selecting a
# synonym unchecks them all; Space checks the base word with the focus.
MESSAGE_BOX_STEPS = [
    ("Down: the task's second line, whole", ["Down"], [TASK_LINES[1]], [], MOVE_MS),
    ("Down: the third line, whole, with no line of the screen cut out", ["Down"],
     [TASK_LINES[2]], [], MOVE_MS),
    ("Up, Up: the first line, whole", ["Up", "Up"], [TASK_LINES[0]], [TASK_LINES[1]], MOVE_MS),
    # Say-all reads sentence by sentence; the sentences of lines cut by the box's
    # width come whole.
    ("KP_Add (say all): the whole task text in order", [SAY_ALL],
     [sentence for line in TASK_LINES for sentence in re.split(r"(?<=\.) ", line)], [], MOVE_MS),
]
PLAY_STEPS = [
    ("Tab: the column of base words", ["Tab"], ["контракт", "radio button"], [], MOVE_MS),
    ("Tab: the word list", ["Tab"], ["Синоними"], [], MOVE_MS),
    ("Down: the first synonym", ["Down"], ["абсолвент"], [], MOVE_MS),
    ("Shift+Tab: back to the base words", ["shift+Tab"], ["контракт"], [], MOVE_MS),
    ("Up to абитуриент", ["Up", "Up", "Up"], ["абитуриент"], [], MOVE_MS),
    # The base word's new state first, then the result, which stays on the
    # braille line.
    ("Space: a right relation, the base word checked, then its echo, base word first",
     ["space"], ["selected", "абитуриент : абсолвент"], ["Синоними", "адаптация", "Съобщения", ROLE],
     RESULT_MS, "абитуриент : абсолвент"),
    ("Tab: the list, no synonym selected", ["Tab"], ["Синоними"], ["абсолвент"], MOVE_MS),
    ("Down: the new first synonym", ["Down"], ["адаптация"], [], MOVE_MS),
    ("Shift+Tab, Down: абстрактен", ["shift+Tab", "Down"], ["абстрактен"], [], MOVE_MS),
    ("Space: a wrong relation", ["space"], ["selected", "абстрактен : адаптация"],
     ["Синоними", "бележит", "Съобщения", ROLE], RESULT_MS, "абстрактен : адаптация"),
    ("Tab, Down: бележит", ["Tab", "Down"], ["бележит"], [], MOVE_MS),
    ("Shift+Tab, Down Down Down: кратковременен",
     ["shift+Tab", "Down", "Down", "Down"], ["кратковременен"], [], MOVE_MS),
    ("Space: a second wrong relation", ["space"], ["кратковременен : бележит"],
     ["Синоними", "въображаем", "Съобщения", ROLE], RESULT_MS, "кратковременен : бележит"),
] + [
    # The list's first synonym, then back to "кратковременен" and Space: from the
    # seventh on, the box scrolls to show the line, and Orca still hears and
    # shows the line alone.
    (f"Tab, Down, Shift+Tab, Space: relation {4 + i}", ["Tab", "Down", "shift+Tab", "space"],
     [line], ["Съобщения", ROLE], RESULT_MS, line)
    for i, line in enumerate(MORE_WRONG)
] + [
    ("Tab to Провери", TAB_TO + ["Провери"], ["Провери", PUSH_BUTTON], [], MOVE_MS),
    ("Space on Провери: the heading, then every wrong line in order", ["space"],
     [HEADING] + WRONG, ["абитуриент : абсолвент", "Съобщения", ROLE], RESULT_MS, REPORT),
    ("Space on Провери again: the same report", ["space"],
     [HEADING] + WRONG, ["Съобщения", ROLE], RESULT_MS, REPORT),
    ("Shift+Tab: Чисти", ["shift+Tab"], ["Чисти"], [], MOVE_MS),
    ("Space on Чисти: the prompt, and the focus stays", ["space"], [PROMPT],
     ["абсолвент", "Синоними", ROLE], RESULT_MS, PROMPT),
    ("Tab: Провери once more", ["Tab"], ["Провери"], [], MOVE_MS),
    ("Tab: the message box shows the prompt", ["Tab"], ["Съобщения", PROMPT], [], MOVE_MS),
    ("Tab to the list: Чисти selected the first synonym", TAB_TO + ["Синоними"],
     ["Синоними", "абсолвент"], [], MOVE_MS),
    # Two results before Orca has read the first: each is told, in order.
    ("Tab to Провери", TAB_TO + ["Провери"], ["Провери"], [], MOVE_MS),
    ("Space on Провери, at once Shift+Tab and Space on Чисти: the report, then the prompt",
     ["space shift+Tab space"], [HEADING, PROMPT], [ROLE], RESULT_MS, PROMPT),
]
LATE_STEPS = [
    ("Tab: the column of base words", ["Tab"], ["контракт", "radio button"], [], MOVE_MS),
    ("Tab, Down: the first synonym", ["Tab", "Down"], ["абсолвент"], [], MOVE_MS),
    ("Shift+Tab, Up Up Up: абитуриент", ["shift+Tab", "Up", "Up", "Up"], ["абитуриент"], [], MOVE_MS),
    # Orca came after the focus left the message box: it must not take the box
    # for the focus when the echo changes its text, and so drop "selected".
    ("Space: a right relation", ["space"], ["selected", "абитуриент : абсолвент"],
     ["Синоними", "адаптация", "Съобщения", ROLE], RESULT_MS, "абитуриент : абсолвент"),
]

ORCA_SETTINGS = {
    "enableKeyEcho": False,
    "enablePrintableKeys": False,
    "enableModifierKeys": False,
    "enableFunctionKeys": False,
    "enableActionKeys": False,
    "enableNavigationKeys": False,
    "enableDiacriticalKeys": False,
    "enableEchoByCharacter": False,
    "enableEchoByWord": False,
    "enableEchoBySentence": False,
    "enableTutorialMessages": False,
    "enableMnemonicSpeaking": False,
    "enableSpeechIndentation": False,
    "speakProgressBarUpdates": False,
    "firstStart": False,
    # Braille with no device: Orca logs every line it would show ("BRAILLE LINE:").
    "enableBraille": True,
    "enableBrailleMonitor": False,
    "enableSound": False,
}

# One utterance; a multi-line one continues on lines indented by 18 blanks. The
# voice's description follows the closing quote (after a blank in Orca 48).
DISPATCHED = re.compile(r"^(\d\d):(\d\d):(\d\d)\.(\d{6}) - SPEECH DISPATCHER: Speaking '<speak>(.*)</speak>'",
                        re.DOTALL)
SHOWN = re.compile(r"^(\d\d):(\d\d):(\d\d)\.(\d{6}) - BRAILLE LINE:  '(.*)'$", re.DOTALL)
SPOKEN = re.compile(r"^(\d\d):(\d\d):(\d\d)\.(\d{6}) - SPEECH OUTPUT: '(.*?)'(?: voice=\S+)?(?: ?\{.*\})?$",
                    re.DOTALL)


class Report:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, name, ok, detail=""):
        if ok:
            self.passed += 1
            print(f"PASS: {name}")
        else:
            self.failed += 1
            print(f"FAIL: {name}" + (f"\n  {detail}" if detail else ""))
        sys.stdout.flush()
        return ok


def private_setup(root):
    """Speech-dispatcher on a silent ALSA device, Orca with key echo off and a
    copy of its launcher that writes its log line by line and does not look for
    the other Orcas of this user (other test runs)."""
    env = dict(os.environ)
    # Orca speaks English whatever the locale the test runs in; the program keeps it.
    orca_env = {"LC_ALL": "C.UTF-8", "LANGUAGE": ""}

    alsa = os.path.join(root, "alsa.conf")
    with open(alsa, "w") as f:
        f.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
    env["ALSA_CONFIG_PATH"] = alsa

    home = os.environ["HOME"]
    config = os.environ.get("XDG_CONFIG_HOME", os.path.join(home, ".config"))
    data = os.path.join(home, ".local", "share")
    env["XDG_CONFIG_HOME"] = config
    env["XDG_DATA_HOME"] = data
    speechd = os.path.join(config, "speech-dispatcher")
    shutil.rmtree(speechd, ignore_errors=True)
    shutil.copytree("/etc/speech-dispatcher", speechd, symlinks=True)
    with open(os.path.join(speechd, "speechd.conf"), "a") as f:
        f.write('\nAudioOutputMethod "alsa"\nDefaultModule espeak-ng\n')

    prefs = os.path.join(data, "orca")
    os.makedirs(prefs, exist_ok=True)
    with open(os.path.join(prefs, "user-settings.conf"), "w") as f:
        json.dump({"general": ORCA_SETTINGS, "pronunciations": {}, "keybindings": {},
                   "profiles": {"default": {"profile": ["Default", "default"],
                                            "pronunciations": {}, "keybindings": {}}}}, f)

    with open("/usr/bin/orca") as f:
        launcher = f.read()
    patched = launcher.replace("open(args.debug_file, 'w')",
                               "open(args.debug_file, 'w', buffering=1)")
    patched = patched.replace("def otherOrcas():\n",
                              "def otherOrcas():\n    return []\n", 1)
    if patched.count("buffering=1") != 1 or "    return []\n" not in patched:
        raise SystemExit("orca_test: Orca's launcher is not the one this test knows")
    orca = os.path.join(root, "orca")
    with open(orca, "w") as f:
        f.write(patched)
    return env, orca_env, orca, prefs


class Orca:
    def __init__(self, root, env, orca_env, launcher, prefs):
        self.log = os.path.join(root, "orca.log")
        self.spoken = []  # (wall-clock seconds, text)
        self.dispatched = []  # the same, as sent to speech-dispatcher
        self.shown = []  # (wall-clock seconds, the braille line)
        self.keys = []  # wall-clock seconds of every key the pupil pressed
        self._offset = 0
        self._partial = ""
        open(self.log, "w").close()
        full_env = dict(env)
        full_env.update(orca_env)
        self.process = subprocess.Popen(
            ["/usr/bin/python3", launcher, "--debug", "--debug-file", self.log, "-u", prefs],
            env=full_env, stdout=open(os.path.join(root, "orca.out"), "w"),
            stderr=subprocess.STDOUT)

    def read(self):
        with open(self.log, encoding="utf-8", errors="replace") as f:
            f.seek(self._offset)
            chunk = f.read()
            self._offset = f.tell()
        text = self._partial + chunk
        lines = text.split("\n")
        # The last line may be unfinished, or continued on the next.
        self._partial = lines.pop()
        records = []
        for line in lines:
            if line.startswith(" " * 18) and records:
                records[-1] += "\n" + line[18:]
            else:
                records.append(line)
        if records and ("SPEECH OUTPUT" in records[-1] and not SPOKEN.match(records[-1]) or
                        "BRAILLE LINE" in records[-1] and not SHOWN.match(records[-1])):
            self._partial = records.pop() + "\n" + self._partial
        today = datetime.now()
        for record in records:
            for pattern, into in ((SPOKEN, self.spoken), (DISPATCHED, self.dispatched),
                                  (SHOWN, self.shown)):
                m = pattern.match(record)
                if not m:
                    continue
                h, mi, s, us, said = m.groups()
                when = today.replace(hour=int(h), minute=int(mi), second=int(s),
                                     microsecond=int(us)).timestamp()
                into.append((when, re.sub(r"<[^>]*>", "", said).replace("&lt;", "<")
                             .replace("&gt;", ">").replace("&amp;", "&")
                             if into is self.dispatched else said))

    def wait_for(self, text, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.read()
            if any(text in said for _, said in self.spoken):
                return True
            time.sleep(0.05)
        return False

    def since(self, start, dispatched=False):
        source = self.dispatched if dispatched else self.spoken
        return [(when, said) for when, said in source if when >= start]

    def quiet(self, start, settle=0.8, most=6.0):
        """Reads until nothing new has been spoken for `settle` seconds."""
        end = time.monotonic() + most
        last = time.monotonic()
        count = len(self.spoken)
        while time.monotonic() < end:
            time.sleep(0.05)
            self.read()
            if len(self.spoken) != count:
                count = len(self.spoken)
                last = time.monotonic()
            elif time.monotonic() - last >= settle:
                break
        return self.since(start)


class KeyRecorder:
    """When the X server took each key press, on the test's wall clock, and
    whether it was a modifier: the RECORD extension reports every key event with the server's
    time stamp, which is mapped onto the test's clock through a property change
    whose time stamp the server reports too."""

    def __init__(self):
        self.presses = []  # (wall-clock seconds, a modifier)
        self._control = xdisplay.Display()
        self._modifiers = {code for codes in self._control.get_modifier_mapping()
                           for code in codes if code}
        self._sync()
        self._data = xdisplay.Display()
        context = self._data.record_create_context(0, [record.AllClients], [{
            "core_requests": (0, 0), "core_replies": (0, 0),
            "ext_requests": (0, 0, 0, 0), "ext_replies": (0, 0, 0, 0),
            "delivered_events": (0, 0), "device_events": (X.KeyPress, X.KeyPress),
            "errors": (0, 0), "client_started": False, "client_died": False}])
        threading.Thread(target=self._data.record_enable_context, args=(context, self._take),
                         daemon=True).start()

    def _sync(self):
        window = self._control.screen().root.create_window(
            0, 0, 1, 1, 0, X.CopyFromParent, event_mask=X.PropertyChangeMask)
        atom = self._control.intern_atom("TAMRELO_CLOCK")
        before = time.monotonic()
        window.change_property(atom, Xatom.STRING, 8, b"now")
        self._control.flush()
        while True:
            event = self._control.next_event()
            if event.type == X.PropertyNotify:
                break
        # The server's time stamp of the change lies between the two readings.
        self._server_ms = event.time
        self._monotonic = (before + time.monotonic()) / 2
        window.destroy()
        self._control.flush()

    def _wall(self, server_ms):
        # Server time is in ms and wraps at 2³².
        delta = (server_ms - self._server_ms + 2**31) % 2**32 - 2**31
        return time.time() - (time.monotonic() - (self._monotonic + delta / 1000))

    def _take(self, reply):
        if reply.category != record.FromServer or reply.client_swapped or not reply.data:
            return
        data = reply.data
        while len(data) >= 32:
            event, data = rq.EventField(None).parse_binary_value(data, self._data.display, None, None)
            if event.type == X.KeyPress:
                self.presses.append((self._wall(event.time), event.detail in self._modifiers))

    def count(self):
        return len(self.presses)

    def after(self, count, keys):
        """Once the server has taken `keys` more key presses that are not modifiers
        after the first `count`: the time of the first press after those
        `count`, and the times of those `keys` (None if they never come)."""
        deadline = time.monotonic() + PATIENCE
        while True:
            new = self.presses[count:]
            keyed = [when for when, modifier in new if not modifier]
            if len(keyed) >= keys:
                return new[0][0], keyed[:keys]
            if time.monotonic() > deadline:
                return None
            time.sleep(0.01)


KEYS = None


def active_window():
    out = subprocess.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"], capture_output=True,
                         text=True).stdout
    found = re.search(r"0x[0-9a-f]+", out)
    return int(found.group(0), 16) if found else None


def find_window(seconds=PATIENCE):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        # By the window manager's list: xdotool's search by name misses a caption
        # that a program in the C locale set.
        out = subprocess.run(["wmctrl", "-l"], capture_output=True, text=True,
                             encoding="utf-8", errors="replace").stdout
        for line in out.splitlines():
            if TITLE_WORDS in line:
                return line.split()[0]
        time.sleep(0.05)
    return None


# When each key the pupil pressed reached the program (wall-clock seconds), its
# modifier (Shift) included: Orca takes down a result's braille line at any key.
PRESSED = []


def press(window, name):
    """Presses the key, or the keys separated by blanks one right after the other;
    the times the X server took the first and the last of them (each a key that
    is not a modifier, with its modifiers)."""
    count = KEYS.count()
    subprocess.run(["xdotool", "key", "--window", window, "--clearmodifiers", *name.split()],
                   check=False)
    times = KEYS.after(count, len(name.split()))
    if times is None:
        raise SystemExit(f"orca_test: the X server never took the key {name!r}")
    PRESSED.append(times[0])
    return times[1][0], times[1][-1]


def heard_at(spoken, heard):
    """The times of the lines with the expected words, and the first words
    missing (None when all came, each in a line after the one before)."""
    at = 0
    times = []
    for want in heard:
        while at < len(spoken) and want not in spoken[at][1]:
            at += 1
        if at == len(spoken):
            return times, want
        times.append(spoken[at][0])
    return times, None


def heard_in_order(spoken, heard):
    """The time of the line with the first expected words, and the first words
    missing."""
    times, missing = heard_at(spoken, heard)
    return (times[0] if times else None), missing


def check_braille(report, orca, name, start, shown, never, transcript):
    """The result on the braille line: exactly `shown`, within RESULT_MS of the
    key, and left there for BRAILLE_MS or until the pupil's next key; no line
    after the key about what must not be heard."""
    later_keys = [when for when in PRESSED if when > start + 0.01]
    until = later_keys[0] if later_keys else time.time()
    lines = [(when, line) for when, line in orca.shown if start <= when < until]
    texts = [line for _, line in lines]
    at = next((i for i, (_, line) in enumerate(lines) if line == shown), None)
    if not report.check(f"{name}: the braille line shows {shown!r}", at is not None,
                        f"braille lines {texts}"):
        return
    when = lines[at][0]
    shown_ms = int((when - start) * 1000)
    report.check(f"{name}: shown within {RESULT_MS} ms", shown_ms <= RESULT_MS,
                 f"shown {shown_ms} ms after the key reached the program")
    replaced = lines[at + 1][0] if at + 1 < len(lines) else until
    kept_ms = int((replaced - when) * 1000)
    transcript.append(("(braille)", f"{shown!r} for {kept_ms} ms" +
                       ("" if replaced != until else " (until the next key)" if later_keys
                        else " (still shown)"), shown_ms))
    report.check(f"{name}: kept {BRAILLE_MS} ms or until the next key",
                 kept_ms >= BRAILLE_MS or (later_keys and replaced >= later_keys[0]),
                 f"replaced after {kept_ms} ms; braille lines {texts}")
    wrong = [line for line in texts for bad in never if bad in line]
    report.check(f"{name}: no braille line about {never}", not wrong, f"shown {wrong}")


def listen(orca, start, heard, most_ms, dispatched=False):
    """What Orca says after `start`: until the expected words have come (or the
    time for them is well over), then until it has been quiet for a while, so
    that a false focus move spoken just after the result is caught too."""
    # Say-all speaks at the voice's pace: about a second a sentence.
    deadline = time.monotonic() + most_ms / 1000 + (30 if dispatched else 4)
    while time.monotonic() < deadline:
        orca.read()
        if heard_in_order(orca.since(start, dispatched), heard)[1] is None:
            break
        time.sleep(0.05)
    orca.quiet(start, settle=0.8, most=4)
    return orca.since(start, dispatched)


def tab_to(orca, window, target, most=8):
    """Tab, listening after each, until `target` is heard; the last press's time."""
    for _ in range(most):
        start, _ = press(window, "Tab")
        if any(target in said for _, said in listen(orca, start, [target], 1000)):
            return start
    return time.time()


def play(report, orca, window, steps, transcript):
    # Each step starts once Orca has been quiet for a while (the last one's end).
    # The braille line of a result is judged once the next key is known.
    results = []
    for name, keys, heard, never, most_ms, *shown in steps:
        if keys[:2] == TAB_TO:
            start = last = tab_to(orca, window, keys[2])
            keys = ["Tab…"]
        else:
            for k in keys[:-1]:
                press(window, k)
                orca.quiet(time.time(), settle=0.5, most=3)
            # Several keys at once: the first words are timed from the first
            # key, the last words (the last key's result) from the last.
            start, last = press(window, keys[-1])
        spoken = listen(orca, start, heard, most_ms, dispatched=keys == [SAY_ALL])
        texts = [said for _, said in spoken]
        times, missing = heard_at(spoken, heard)
        first = times[0] if times else None
        for when, said in spoken:
            transcript.append(("+".join(keys), said, int((when - start) * 1000)))
        if not spoken:
            transcript.append(("+".join(keys), "(silence)", -1))
        report.check(f"{name}: heard {heard}", missing is None,
                     f"missing {missing!r}; heard {texts}")
        if first is not None:
            first_ms = int((first - start) * 1000)
            report.check(f"{name}: within {most_ms} ms", first_ms <= most_ms,
                         f"first words {first_ms} ms after the key reached the program; heard {texts}")
        if shown and missing is None:
            # A result: all of it is heard in time, not only its first words.
            last_ms = int((times[-1] - last) * 1000)
            report.check(f"{name}: all heard within {most_ms} ms", last_ms <= most_ms,
                         f"last words {last_ms} ms after the key reached the program; heard {texts}")
        wrong = [said for said in texts for bad in never if bad in said]
        report.check(f"{name}: nothing about {never}", not wrong, f"heard {wrong}")
        if shown:
            results.append((name, last, shown[0], never))
    if results:
        # The last result may still be on the braille line: long enough to judge,
        # from when it was shown (or from when it was due).
        name, start, shown, never = results[-1]
        orca.read()
        at = next((when for when, line in orca.shown if when >= start and line == shown),
                  start + RESULT_MS / 1000)
        time.sleep(max(0.0, at + BRAILLE_MS / 1000 + 0.3 - time.time()))
        orca.read()
    for name, start, shown, never in results:
        check_braille(report, orca, name, start, shown, never, transcript)


def restart_bus(pid):
    """Once the program serves the accessibility bus, that bus ends (its
    launcher, daemon and registry) and a client brings a new one up."""
    sys.dont_write_bytecode = True
    import bus_client_test  # the bus and its restart
    from gi.repository import Gio, GLib
    bus = bus_client_test.hostile.accessibility_bus()
    name = bus_client_test.name_of(bus, pid, PATIENCE)
    deadline = time.monotonic() + PATIENCE
    while name is not None and time.monotonic() < deadline:
        try:
            bus.call_sync(name, "/org/a11y/atspi/accessible/root", "org.a11y.atspi.Accessible", "GetChildren",
                          None, None, Gio.DBusCallFlags.NO_AUTO_START, 1000, None)
            break
        except GLib.Error:
            time.sleep(0.05)
    bus_client_test.restart_bus("launcher")


def send_huge_message(pid):
    """A client sends the program's application a message over the largest
    the program takes (a 30 MB string), and the program is on the bus again."""
    sys.dont_write_bytecode = True
    import bus_client_test  # the bus and its clients
    from gi.repository import Gio, GLib
    bus = bus_client_test.hostile.accessibility_bus()
    name = bus_client_test.name_of(bus, pid, PATIENCE)
    message = Gio.DBusMessage.new_method_call(name, "/org/a11y/atspi/accessible/root",
                                              "org.a11y.atspi.Accessible", "GetRole")
    message.set_body(GLib.Variant("(s)", ("x" * 30_000_000,)))
    try:
        bus.send_message_with_reply_sync(message, Gio.DBusSendMessageFlags.NONE, 10000, None)
    except GLib.Error:
        pass  # refused: what matters is what Orca hears after it
    deadline = time.monotonic() + PATIENCE
    while bus_client_test.name_of(bus, pid, 1) in (None, name) and time.monotonic() < deadline:
        pass


def presented(orca, start):
    """Waits until Orca has told the window (its caption and the message box's
    first line, after `start`), however long a busy machine takes for that."""
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        orca.read()
        texts = [said for _, said in orca.since(start)]
        if any(TITLE_WORDS in t for t in texts) and any(TASK_LINES[0] in t for t in texts):
            return True
        time.sleep(0.05)
    return False


def main():
    program, order = sys.argv[1], sys.argv[2]
    root = os.path.join(os.environ["HOME"], "orca-test")
    os.makedirs(root, exist_ok=True)
    env, orca_env, launcher, prefs = private_setup(root)
    keep = os.environ.get("TAMRELO_ORCA_KEEP")
    if keep:
        # For a look afterwards, whatever the outcome: Orca's whole debug log and
        # output, and the program's errors.
        def keep_logs():
            os.makedirs(keep, exist_ok=True)
            for name in ("orca.log", "orca.out", "program.err"):
                if os.path.exists(os.path.join(root, name)):
                    shutil.copy(os.path.join(root, name), os.path.join(keep, f"{order}-{name}"))
        atexit.register(keep_logs)
    report = Report()
    transcript = []
    started = time.monotonic()

    orca = None
    if order == "orca-first":
        orca = Orca(root, env, orca_env, launcher, prefs)
        if not orca.wait_for("Screen reader on", PATIENCE):
            print(open(orca.log).read()[-3000:])
            report.check("Orca starts", False)
            return 1

    if order == "restarted-bus":
        # The accessibility bus is up before the program.
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                        "org.a11y.Bus.GetAddress"], stdout=subprocess.DEVNULL, check=True)
    stderr = open(os.path.join(root, "program.err"), "w")
    start = time.time()
    app = subprocess.Popen([program], env=env, stderr=stderr)
    window = find_window()
    if not report.check("the window appears", window is not None):
        return 1
    global KEYS
    KEYS = KeyRecorder()

    if order == "orca-first":
        presented(orca, start)
        spoken = orca.quiet(start, settle=1.5, most=20)
        for when, said in spoken:
            transcript.append(("(start)", said, int((when - start) * 1000)))
        texts = [said for _, said in spoken]
        report.check("the window is announced by its caption",
                     any(TITLE_WORDS in t for t in texts), f"heard {texts}")
        report.check("the focus is announced in the message box, its first line whole",
                     any(TASK_LINES[0] in t for t in texts), f"heard {texts}")
        play(report, orca, window, MESSAGE_BOX_STEPS + PLAY_STEPS, transcript)
    else:
        # The program has settled on a desktop with no accessibility bus yet:
        # the window manager has made its window the active one, so the focus is
        # in the message box.
        deadline = time.monotonic() + PATIENCE
        while active_window() != int(window, 16) and time.monotonic() < deadline:
            time.sleep(0.05)
        report.check("the window is made the active one", active_window() == int(window, 16))
        if order == "restarted-bus":
            restart_bus(app.pid)
        start = time.time()
        orca = Orca(root, env, orca_env, launcher, prefs)
        ready = orca.wait_for("Screen reader on", PATIENCE)
        ready_ms = int((time.time() - start) * 1000)
        report.check("Orca starts after the program", ready)
        # Then it finds the active window and tells it, as it does a new one:
        # the pupil's keys come once it has.
        report.check("Orca, started, tells the window: its caption and the first line",
                     presented(orca, start))
        orca.quiet(start, settle=1.0, most=10)
        transcript.append(("(Orca starts)", "Screen reader on.", ready_ms))
        if order == "huge-message":
            send_huge_message(app.pid)
        play(report, orca, window, LATE_STEPS, transcript)

    app.terminate()
    app.wait(timeout=5)
    stderr.close()
    # Qt waits 100 ms for the screen reader to take each key, then goes on and
    # says so; how often depends on how busy the machine is, so it is counted only.
    errors = open(os.path.join(root, "program.err")).read()
    log = open(orca.log, encoding="utf-8", errors="replace").read()
    print(f"Keys Qt gave up waiting for Orca on: {errors.count('NoReply')}; "
          f"Orca's 'focused child of a list is the list' errors: "
          f"{log.count('ERROR: focused child of')}")

    print("\nTranscript (key, ms after the key, what Orca said):")
    for keys, said, ms in transcript:
        print(f"  {keys:<16} {ms:>6}  {said}")
    print(f"{report.passed} passed, {report.failed} failed in {time.monotonic() - started:.1f} s")
    return 0 if report.failed == 0 and report.passed > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
