#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
"""Every file of the tree names its licence and copyright, the REUSE way.

A file is covered when its first lines carry SPDX-License-Identifier and
SPDX-FileCopyrightText, or when a path pattern of REUSE.toml at the root
names it. The licence named must be the one in LICENSE (GPL-3.0-or-later) or
have its text in LICENSES/<identifier>.txt. A REUSE.toml pattern that names
no file is reported too: it is a typo or a leftover.

    check_licence_headers.py ROOT     checks the files git knows (tracked,
                                      and new ones not ignored)
    check_licence_headers.py --self-check
"""
import re
import subprocess
import sys
import tomllib
from pathlib import Path

# The licence of LICENSE at the root; others need LICENSES/<id>.txt.
PROJECT_LICENCE = "GPL-3.0-or-later"
# How far down the header may stand: a shebang, an XML declaration or a
# "generated" note may come first.
HEADER_LINES = 5
# Licence texts themselves carry no header (the REUSE convention).
EXEMPT = re.compile(r"^(LICENSE|COPYING)(\.[^/]*)?$|^LICENSES/")
IDENTIFIER = re.compile(rb"SPDX-License-Identifier:\s*([A-Za-z0-9.+-]+)")
COPYRIGHT = re.compile(rb"SPDX-FileCopyrightText:\s*\S")


def pattern_regex(pattern):
    """REUSE.toml globs: ** crosses folders, * and ? stay inside one."""
    out = ""
    i = 0
    while i < len(pattern):
        if pattern.startswith("**", i):
            out += ".*"
            i += 2
        elif pattern[i] == "*":
            out += "[^/]*"
            i += 1
        elif pattern[i] == "?":
            out += "[^/]"
            i += 1
        else:
            out += re.escape(pattern[i])
            i += 1
    return re.compile(out + r"\Z")


def annotations_of(reuse_toml_text):
    """(pattern, regex, licence or None, has copyright) for each path."""
    data = tomllib.loads(reuse_toml_text)
    if data.get("version") != 1:
        raise ValueError("REUSE.toml: version = 1 expected")
    result = []
    for annotation in data.get("annotations", []):
        paths = annotation.get("path", [])
        if isinstance(paths, str):
            paths = [paths]
        licence = annotation.get("SPDX-License-Identifier")
        copyright_text = annotation.get("SPDX-FileCopyrightText")
        for pattern in paths:
            result.append((pattern, pattern_regex(pattern), licence, bool(copyright_text)))
    return result


def known_licence(identifier, licence_texts):
    return identifier == PROJECT_LICENCE or identifier in licence_texts


def check(files, read_head, reuse_toml_text, licence_texts):
    """Problems found, one text each; files are paths relative to the root."""
    problems = []
    annotations = annotations_of(reuse_toml_text) if reuse_toml_text is not None else []
    used = set()
    for name in sorted(files):
        if EXEMPT.search(name):
            continue
        matches = [a for a in annotations if a[1].match(name)]
        used.update(a[0] for a in matches)
        head = b"\n".join(read_head(name).split(b"\n")[:HEADER_LINES])
        identifier = IDENTIFIER.search(head)
        if identifier and COPYRIGHT.search(head):
            licence = identifier.group(1).decode()
            if not known_licence(licence, licence_texts):
                problems.append(f"{name}: licence {licence} has no text in LICENSES/")
            continue
        if identifier or COPYRIGHT.search(head):
            problems.append(f"{name}: header names only one of licence and copyright")
            continue
        covered = [a for a in matches if a[2] and a[3]]
        if not covered:
            problems.append(f"{name}: no SPDX header in its first {HEADER_LINES} lines and not in REUSE.toml")
        elif not all(known_licence(a[2], licence_texts) for a in covered):
            problems.append(f"{name}: REUSE.toml names a licence without a text in LICENSES/")
    for pattern, _, _, _ in annotations:
        if pattern not in used:
            problems.append(f"REUSE.toml: {pattern} names no file")
    return problems


def files_of(root):
    listing = subprocess.run(
        ["git", "-C", str(root), "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
        check=True, capture_output=True).stdout
    # A file deleted but not yet committed is not there to check.
    return [name for name in listing.decode().split("\0") if name and (root / name).is_file()]


def check_tree(root):
    root = Path(root)
    reuse = root / "REUSE.toml"
    licences = root / "LICENSES"
    licence_texts = {p.stem for p in licences.glob("*.txt")} if licences.is_dir() else set()

    def read_head(name):
        with open(root / name, "rb") as f:
            return f.read(4096)

    return check(files_of(root), read_head, reuse.read_text() if reuse.exists() else None, licence_texts)


def self_check():
    """The checker against a small made-up tree: each fault must be found."""
    header = b"// SPDX-License-Identifier: GPL-3.0-or-later\n// SPDX-FileCopyrightText: 2026 Us\n"
    tree = {
        "LICENSE": b"GNU GENERAL PUBLIC LICENSE\n",
        "ok.cpp": header + b"int x;\n",
        "script.sh": b"#!/bin/sh\n# SPDX-License-Identifier: GPL-3.0-or-later\n# SPDX-FileCopyrightText: 2026 Us\n",
        "bare.cpp": b"int y;\n",
        "late.cpp": b"\n" * HEADER_LINES + header,
        "half.cpp": b"// SPDX-License-Identifier: GPL-3.0-or-later\n",
        "other.cpp": b"// SPDX-License-Identifier: MIT\n// SPDX-FileCopyrightText: 2026 Us\n",
        "pictures/a.png": b"\x89PNG",
        "pictures/deep/b.png": b"\x89PNG",
        "fixtures/x/y.ini": b"[s]\r\n",
    }
    toml = """version = 1
[[annotations]]
path = ["pictures/*.png", "fixtures/**", "gone/*.txt"]
SPDX-FileCopyrightText = "2026 Us"
SPDX-License-Identifier = "GPL-3.0-or-later"
"""
    found = check(tree.keys(), lambda name: tree[name], toml, set())
    expected = [
        "bare.cpp: no SPDX header",
        "half.cpp: header names only one",
        "late.cpp: no SPDX header",
        "other.cpp: licence MIT has no text",
        "pictures/deep/b.png: no SPDX header",
        "REUSE.toml: gone/*.txt names no file",
    ]
    missing = [e for e in expected if not any(p.startswith(e) for p in found)]
    if missing or len(found) != len(expected):
        print("self-check: expected", expected, "found", found, sep="\n  ", file=sys.stderr)
        return 1
    # With its text in LICENSES/, another licence is fine.
    with_mit = check(tree.keys(), lambda name: tree[name], toml, {"MIT"})
    if any(p.startswith("other.cpp") for p in with_mit) or len(with_mit) != len(expected) - 1:
        print("self-check: MIT with its text still reported:", with_mit, file=sys.stderr)
        return 1
    return 0


def main(argv):
    if argv[1:] == ["--self-check"]:
        return self_check()
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    problems = check_tree(argv[1])
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
