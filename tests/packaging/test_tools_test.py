#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Every tool that the suites and the developer's scripts run comes with the
# lists of scripts/install-deps that their make targets install (--test; with
# --windows for the Windows build and its suites): the Debian package that holds
# the tool is in those lists, or something in them depends on it, or every
# Debian system has it (essential, or of priority "required"). A tool that is
# only on this machine, from another list or installed by hand, lets the suites
# pass here and fail on a fresh one.
#
#   test_tools_test.py SOURCE_DIR
#
# The tools are read from the scripts: each word of a shell script's code
# (comments left out) that names a program in /usr/bin, /usr/sbin, /bin or
# /sbin and is no shell builtin, and each absolute path of a program; in
# Python, the first word of each string and each module imported (found with
# Debian's python3); and the files of NEEDED, which no script names. The unit
# suites and the suites on a virtual X desktop take their tools from
# --desktop-tests alone. Only what this system has installed can be checked: a
# tool missing here is not looked for.

import ast
import glob
import os
import re
import subprocess
import sys

SYSTEM_PATH = ["/usr/sbin", "/usr/bin", "/sbin", "/bin"]
# A word, not a variable's name or value, an option, a file name, a path or a
# field of a colon-separated list.
WORD = re.compile(r"(?<![\w$./@%=:-])[A-Za-z][\w.+-]*(?![\w.+-]*=)")
PROGRAM_PATH = re.compile(r"(?<![\w.-])/(?:usr/)?s?bin/[\w.+-]+")
# A here-document: its text, and the command that reads it.
HEREDOC = re.compile(r"<<-?\s*(['\"]?)(\w+)\1")


# What the suites need that no script runs by name: the options that install
# it, a file of it (a path, or "font:" and a font family), and why.
NEEDED = [
    (["--test"], "/usr/bin/Xwayland", "weston --xwayland and mutter start it"),
    (["--test"], "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so", "Qt's Wayland plugin"),
    ([], "/usr/lib/*/qt6/plugins/platforms/libqxcb.so", "Qt's X11 plugin"),
    (["--desktop-tests"], "/usr/libexec/at-spi-bus-launcher", "the accessibility bus"),
    (["--desktop-tests"], "/usr/lib/speech-dispatcher-modules/sd_espeak-ng", "Orca's voice"),
    (["--desktop-tests"], "/usr/share/i18n/locales/bg_BG", "localedef builds bg_BG.UTF-8 from it"),
    ([], "font:Liberation Serif", "the window's font"),
    (["--desktop-tests"], "font:DejaVu Serif", "the font tests draw the window in it"),
    (["--desktop-tests"], "font:DejaVu Math TeX Gyre", "the font tests' face without Cyrillic"),
]

# The scripts of the unit suites and of those on a virtual X desktop (the real
# window, AT-SPI, Orca), besides the unit suites' programs.
DEBIAN13_SCRIPTS = {
    "scripts/with-display",
    "tests/accessibility/atspi_test.py",
    "tests/accessibility/hostile_client_test.py",
    "tests/accessibility/marked_session.sh",
    "tests/accessibility/orca_test.py",
    "tests/lib/checks.sh",
    "tests/lib/delete_window.py",
    "tests/lib/desktop.sh",
    "tests/robustness/no_display_test.sh",
    "tests/window/arguments_test.sh",
    "tests/window/real_window_test.sh",
}


def options_of(path):
    """The options of scripts/install-deps that install what `path` runs."""
    if path in DEBIAN13_SCRIPTS:
        return ["--desktop-tests"]
    if path.startswith("tests/windows/"):
        return ["--test", "--windows"]
    if path.startswith(("packaging/windows/", "scripts/build-windows-qt")):
        return ["--windows"]
    if path == "scripts/run-tamrelo":
        return []
    return ["--test"]


def scripts(root):
    """The scripts the suites, the make targets and the developer's tools run:
    every script under tests/, bench/, packaging/ and scripts/ but the
    installer itself (its tools are there before it installs anything) and this
    check (whose strings name tools without running them)."""
    found = []
    for top in ("tests", "bench", "packaging", "scripts"):
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in names:
                path = os.path.join(folder, name)
                relative = os.path.relpath(path, root)
                if relative in ("scripts/install-deps", "tests/packaging/test_tools_test.py"):
                    continue
                with open(path, "rb") as file:
                    start = file.read(2)
                if name.endswith((".sh", ".py")) or start == b"#!":
                    found.append(relative)
    return sorted(found)


def builtins():
    listed = subprocess.run(["bash", "-c", "compgen -b; compgen -k"], capture_output=True,
                            text=True, check=True).stdout.split()
    return set(listed)


def python_words(text):
    """The programs of a Python script (the first string of a list or a tuple,
    as subprocess takes a command, and each string that is a program's path)
    and the top modules it imports."""
    words, modules = set(), set()
    try:
        tree = ast.parse(text)
    except SyntaxError:
        return words, modules
    for node in ast.walk(tree):
        if isinstance(node, ast.Constant) and isinstance(node.value, str):
            if PROGRAM_PATH.fullmatch(node.value):
                words.add(node.value)
        elif isinstance(node, (ast.List, ast.Tuple)) and node.elts:
            first = node.elts[0]
            if isinstance(first, ast.Constant) and isinstance(first.value, str):
                words.add(first.value)
        elif isinstance(node, ast.Import):
            modules.update(alias.name.split(".")[0] for alias in node.names)
        elif isinstance(node, ast.ImportFrom) and node.level == 0 and node.module:
            modules.add(node.module.split(".")[0])
    return words, modules


def shell_code(text):
    """The text of a shell script that can run, and the Python it runs with
    python3 -c: without comments, without the text of quoted strings (messages,
    data, the programs of awk and sed) but with the commands substituted in
    double-quoted ones, and with the single-quoted code that sh -c or bash -c
    runs."""
    kept, python = [], []
    frames = [["code", 0]]  # code (with its open parentheses), sq, dq, or a substitution
    i = 0
    while i < len(text):
        c, frame = text[i], frames[-1]
        if frame[0] == "sq":
            if c == "'":
                frames.pop()
                if frame[1] == "python":
                    python.append("".join(frame[2]))
            elif frame[1] == "shell":
                kept.append(c)
            elif frame[1] == "python":
                frame[2].append(c)
            if frame[1] != "shell":
                kept.append("\n" if c == "\n" else " ")
        elif frame[0] == "dq":
            if c == "\\":
                i += 1
            elif c == '"':
                frames.pop()
            elif text.startswith("$(", i):
                frames.append(["code", 0, "substitution"])
                i += 1
            elif c == "`":
                frames.append(["code", 0, "backquote"])
            kept.append("\n" if c == "\n" else " ")
        else:
            if c == "#" and (i == 0 or text[i - 1] in " \t\n;(|&"):
                while i < len(text) and text[i] != "\n":
                    i += 1
                continue
            if c == "\\":
                kept.append(text[i:i + 2])
                i += 2
                continue
            if c == "'":
                before = text[max(0, text.rfind("\n", 0, i)):i]
                if re.search(r"\b(?:ba|da)?sh\s+(?:-\w+\s+)*-c\s*$", before):
                    frames.append(["sq", "shell"])
                elif re.search(r"\bpython3\s+-c\s*$", before):
                    frames.append(["sq", "python", []])
                else:
                    frames.append(["sq", "data"])
            elif c == '"':
                frames.append(["dq"])
            elif c == "`" and frame[2:] == ["backquote"]:
                frames.pop()
            elif c == "(":
                frame[1] += 1
            elif c == ")":
                frame[1] -= 1
                if frame[1] < 0 and frame[2:] == ["substitution"]:
                    frames.pop()
            kept.append(c)
        i += 1
    return "".join(kept), python


def shell_words(text):
    """The words of a shell script's code, and the Python of its here-documents.
    Other here-documents are text (messages, tables of cases), or shell code where
    a shell reads them."""
    words, python, code = set(), [], []
    lines = iter(text.splitlines())
    for line in lines:
        code.append(line)
        heredoc = HEREDOC.search(line)
        if not heredoc or line.lstrip().startswith("#"):
            continue
        body = []
        for inner in lines:
            if inner.strip() == heredoc.group(2):
                break
            body.append(inner)
        reader = line[:heredoc.start()]
        if re.search(r"\bpython3\b", reader):
            python.append("\n".join(body))
        elif re.search(r"\b(ba)?sh\b", reader):
            more, embedded = shell_words("\n".join(body))
            words |= more
            python += embedded
    runs, inline = shell_code("\n".join(code))
    python += inline
    words.update(WORD.findall(runs))
    words.update(PROGRAM_PATH.findall(runs))
    return words, python


def program(word):
    """The program a word runs, where it is a program of the system."""
    if word.startswith("/"):
        return word if os.path.isfile(word) and os.access(word, os.X_OK) else None
    for folder in SYSTEM_PATH:
        path = os.path.join(folder, word)
        if os.path.isfile(path) and os.access(path, os.X_OK):
            return path
    return None


def needed_file(what):
    """An installed file of a NEEDED entry, or None."""
    if what.startswith("font:"):
        found = subprocess.run(["fc-list", what[5:], "file"], capture_output=True, text=True)
        files = [line.split(":")[0] for line in found.stdout.splitlines()]
    else:
        files = glob.glob(what)
    return sorted(files)[0] if files else None


def module_file(name):
    found = subprocess.run(
        ["/usr/bin/python3", "-c",
         "import importlib.util, sys\n"
         "module = importlib.util.find_spec(sys.argv[1])\n"
         "print(module.origin if module and module.origin else '')", name],
        capture_output=True, text=True)
    origin = found.stdout.strip()
    if found.returncode != 0 or not origin.startswith("/usr/"):
        return None  # a module of the tests' own, or none
    return origin


def owners():
    """Each installed file's package, by the path dpkg has for it."""
    owner = {}
    info = "/var/lib/dpkg/info"
    for name in os.listdir(info):
        if name.endswith(".list"):
            package = name[:-5].split(":")[0]
            with open(os.path.join(info, name), encoding="utf-8", errors="replace") as listed:
                for path in listed.read().splitlines():
                    owner.setdefault(path, package)
    return owner


def owner_of(path, owner):
    """The package of a program or module: by its path (under /bin or /usr/bin
    where /usr is merged), or by the file that a link leads to (an alternative)."""
    for candidate in (path, os.path.realpath(path)):
        merged = candidate[4:] if candidate.startswith("/usr/") else "/usr" + candidate
        for form in (candidate, merged):
            if form in owner:
                return owner[form]
    return None


def installed():
    """Installed packages: whether every system has them, what they depend on."""
    out = subprocess.run(
        ["dpkg-query", "-W", "-f",
         "${Package}\t${db:Status-Status}\t${Essential}\t${Priority}\t"
         "${Pre-Depends}, ${Depends}\t${Provides}\n"],
        capture_output=True, text=True, check=True).stdout
    packages, providers = {}, {}
    for line in out.splitlines():
        name, status, essential, priority, depends, provides = line.split("\t")
        if status != "installed":
            continue
        alternatives = [[names_only(a) for a in group.split("|")]
                        for group in depends.split(",") if group.strip()]
        packages[name] = (essential == "yes" or priority == "required", alternatives)
        for virtual in provides.split(","):
            if virtual.strip():
                providers.setdefault(names_only(virtual), []).append(name)
    return packages, providers


def names_only(relation):
    return relation.strip().split(" ")[0].split(":")[0]


def closure(listed, packages, providers):
    """The listed packages and all they depend on, as installed here."""
    seen, todo = set(), list(listed)
    while todo:
        name = todo.pop()
        for real in [name] + providers.get(name, []):
            if real in seen or real not in packages:
                continue
            seen.add(real)
            for group in packages[real][1]:
                todo.extend(group)
    return seen


def main():
    root = os.path.abspath(sys.argv[1])
    shell_builtins = builtins()
    packages, providers = installed()
    owner = owners()
    covered = {}

    def lists(options):
        key = tuple(options)
        if key not in covered:
            listed = subprocess.run(
                [os.path.join(root, "scripts/install-deps"), "--list", *options],
                capture_output=True, text=True, check=True).stdout.split()
            covered[key] = closure(listed, packages, providers)
        return covered[key]

    failures, checked, uses = [], {}, []
    for script in scripts(root):
        with open(os.path.join(root, script), encoding="utf-8") as file:
            text = file.read()
        if script.endswith(".py") or text.startswith(("#!/usr/bin/python3",
                                                      "#!/usr/bin/env python3")):
            python, words = [text], set()
        else:
            words, python = shell_words(text)
            words -= shell_builtins
        modules = set()
        for code in python:
            strings, imported = python_words(code)
            words |= {w for w in strings if WORD.fullmatch(w) or PROGRAM_PATH.fullmatch(w)}
            modules |= imported
        options = options_of(script)
        uses += [(script, "runs", w, program(w), options) for w in sorted(words) if len(w) > 1]
        uses += [(script, "imports", m, module_file(m), options) for m in sorted(modules)]
    uses += [(f"the suites ({why})", "need", what, needed_file(what), options)
             for options, what, why in NEEDED]

    for where, verb, name, path, options in uses:
        if path is None:
            continue
        package = owner_of(path, owner)
        if package is None:
            continue  # no package's: made by the tests or the machine's own
        checked.setdefault(package, set()).add(name)
        every_system = packages.get(package, (False, []))[0]
        if not every_system and package not in lists(options):
            failures.append(f"{where} {verb} {name}: {path} is of the package {package}, which "
                            f"scripts/install-deps {' '.join(['--list'] + options)} neither "
                            "lists nor brings with what it lists")

    for package in sorted(checked):
        print(f"{package}: {', '.join(sorted(checked[package]))}")
    for failure in failures:
        print("FAIL:", failure)
    print(f"{sum(len(v) for v in checked.values())} tools, modules and files of {len(checked)} "
          f"packages checked, {len(failures)} not installed by scripts/install-deps")
    return 1 if failures or not checked else 0


if __name__ == "__main__":
    sys.exit(main())
