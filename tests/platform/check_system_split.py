#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
"""platform/ keeps each system's code in a file of its own.

The rules:
  1. No file under platform/ tests in the preprocessor for Windows (_WIN32,
     _WIN64, WIN32, _MSC_VER, __MINGW32__, __MINGW64__), except an X_win.cpp,
     which needs no such test.
  2. Each X_win.cpp has its X_posix.cpp beside it, and each X_posix.cpp its
     X_win.cpp: a service has a body on both systems.

    check_system_split.py ROOT        checks ROOT/platform
    check_system_split.py --self-check
"""
import re
import sys
from pathlib import Path

WINDOWS_MACRO = re.compile(r"\b(_WIN32|_WIN64|WIN32|_MSC_VER|__MINGW32__|__MINGW64__)\b")
CONDITION = re.compile(r"^\s*#\s*(if|ifdef|ifndef|elif|elifdef|elifndef)\b(.*)$")
SOURCE_SUFFIXES = {".cpp", ".h"}


def system_tests(name, text):
    """The faults of rule 1 in one file: (line number, line)."""
    if name.endswith("_win.cpp"):
        return []
    faults = []
    for number, line in enumerate(text.splitlines(), 1):
        condition = CONDITION.match(line)
        # A comment after the condition may name a macro without testing it.
        if condition and WINDOWS_MACRO.search(condition.group(2).split("//")[0]):
            faults.append((number, line.strip()))
    return faults


def missing_partners(names):
    """The faults of rule 2: each lone system file and the partner it lacks."""
    present = set(names)
    faults = []
    for name in sorted(present):
        for ours, theirs in (("_win.cpp", "_posix.cpp"), ("_posix.cpp", "_win.cpp")):
            if name.endswith(ours):
                partner = name[: -len(ours)] + theirs
                if partner not in present:
                    faults.append((name, partner))
    return faults


def check(root):
    platform = Path(root) / "platform"
    files = sorted(p for p in platform.rglob("*") if p.suffix in SOURCE_SUFFIXES and p.is_file())
    if not files:
        print(f"{platform}: no sources found", file=sys.stderr)
        return 1
    faults = 0
    for path in files:
        relative = path.relative_to(root).as_posix()
        for number, line in system_tests(path.name, path.read_text(encoding="utf-8", errors="replace")):
            print(f"{relative}:{number}: tests the system ({line}); "
                  "move the bodies to X_win.cpp and X_posix.cpp", file=sys.stderr)
            faults += 1
    for name, partner in missing_partners(p.relative_to(root).as_posix() for p in files):
        print(f"{name}: no {partner} beside it", file=sys.stderr)
        faults += 1
    return 1 if faults else 0


def self_check():
    cases = [
        # (file name, text, faults expected on these lines)
        ("X.cpp", "#ifdef _WIN32\n#endif\n", [1]),
        ("X.cpp", "int f() {\n#if defined(_WIN32)\n  return 1;\n#endif\n}\n", [2]),
        ("X.h", "#ifndef _WIN32\n#endif\n", [1]),
        ("X.cpp", "#  if defined(__MINGW32__) || defined(__linux__)\n#endif\n", [1]),
        ("X.cpp", "#if 0\n#elif _MSC_VER\n#endif\n", [2]),
        ("X_posix.cpp", "#ifdef WIN32\n#endif\n", [1]),
        ("X_win.cpp", "#ifdef _WIN32\n#endif\n", []),
        ("X.cpp", "// On _WIN32 the system's call.\nint f();\n", []),
        ("X.cpp", "#ifdef SIGPIPE // absent on _WIN32\n#endif\n", []),
        ("X.cpp", "#ifdef _WIN32X\n#endif\n", []),
        ("X.cpp", "#include \"MY_WIN32.h\"\n", []),
    ]
    failed = 0
    for name, text, expected in cases:
        found = [number for number, _ in system_tests(name, text)]
        if found != expected:
            print(f"{name} {text!r}: faults on lines {found}, expected {expected}", file=sys.stderr)
            failed += 1
    pairs = [
        (["platform/A_win.cpp", "platform/A_posix.cpp", "platform/A.cpp"], []),
        (["platform/A_win.cpp"], [("platform/A_win.cpp", "platform/A_posix.cpp")]),
        (["platform/v/B_posix.cpp", "platform/B_win.cpp"],
         [("platform/B_win.cpp", "platform/B_posix.cpp"), ("platform/v/B_posix.cpp", "platform/v/B_win.cpp")]),
    ]
    for names, expected in pairs:
        found = missing_partners(names)
        if found != expected:
            print(f"{names}: lone files {found}, expected {expected}", file=sys.stderr)
            failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    if sys.argv[1:] == ["--self-check"]:
        sys.exit(self_check())
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(check(sys.argv[1]))
