#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
"""debian/ as dpkg and a distribution's reviewer read it, without building.

- debian/changelog parses with dpkg-parsechangelog (where dpkg-dev is
  installed), and its newest entry is the project's version and release date;
- debian/copyright is the machine-readable format: every Files pattern names
  a file of the tree, every licence it names has its text in a stand-alone
  License paragraph, and each table written from another project's data
  (its header says "Written by tools/gen-codepages from ...") falls under a
  stanza that names that data's licence (the last stanza that matches a file
  is the one that holds, as in the format).

usage: check_debian_source.py SOURCE-DIR VERSION RELEASE-DATE
       check_debian_source.py --self-check
"""
import email.utils
import fnmatch
import os
import re
import shutil
import subprocess
import sys

# Where a generated table's header names its source: the licence that source's
# stanza must name.
SOURCE_LICENCES = {
    "Wine's": "LGPL-2.1+",
    "unicode-data's": "Unicode-DFS-2016",
}
GENERATED = re.compile(rb"^// Written by tools/gen-codepages from (\S+)", re.M)


def paragraphs(text):
    """deb822 paragraphs: lists of (field, value) with continuation lines joined by newlines."""
    result = []
    for block in re.split(r"\n\s*\n", text.strip("\n")):
        fields = []
        for line in block.split("\n"):
            if line.startswith((" ", "\t")):
                if not fields:
                    raise ValueError(f"continuation line before any field: {line!r}")
                name, value = fields[-1]
                fields[-1] = (name, value + "\n" + line.strip())
            else:
                name, sep, value = line.partition(":")
                if not sep or not re.fullmatch(r"[A-Za-z][A-Za-z0-9-]*", name):
                    raise ValueError(f"not a field: {line!r}")
                fields.append((name, value.strip()))
        result.append(fields)
    return result


def licence_names(expression):
    return [name.strip() for name in re.split(r"\s+(?:and|or)\s+", expression.split("\n")[0]) if name.strip()]


def check_copyright(text, files, read_head):
    """Problems, one text each; files are paths relative to the root."""
    problems = []
    try:
        parts = [dict(p) for p in paragraphs(text)]
    except ValueError as error:
        return [f"debian/copyright: {error}"]
    header = parts[0]
    if header.get("Format") != "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/":
        problems.append("debian/copyright: the first paragraph has no Format of copyright-format 1.0")
    stanzas = [p for p in parts[1:] if "Files" in p]
    standalone = {p["License"].split("\n")[0] for p in parts[1:] if "Files" not in p and "License" in p}
    for p in parts[1:]:
        if "Files" not in p and "\n" not in p.get("License", ""):
            problems.append(f"debian/copyright: License paragraph {p.get('License')!r} has no text")
    for stanza in stanzas:
        if "Copyright" not in stanza or "License" not in stanza:
            problems.append(f"debian/copyright: Files {stanza['Files']!r} lacks Copyright or License")
            continue
        for pattern in stanza["Files"].split():
            if not any(fnmatch.fnmatchcase(f, pattern) for f in files):
                problems.append(f"debian/copyright: Files pattern {pattern} names no file")
        for name in licence_names(stanza["License"]):
            if name not in standalone and "\n" not in stanza["License"]:
                problems.append(f"debian/copyright: licence {name} has no License paragraph with its text")
    for name in sorted(files):
        found = GENERATED.search(read_head(name))
        if not found:
            continue
        source = found.group(1).decode()
        wanted = SOURCE_LICENCES.get(source)
        if wanted is None:
            problems.append(f"{name}: written from {source}, whose licence this check does not know")
            continue
        holding = [s for s in stanzas if any(fnmatch.fnmatchcase(name, p) for p in s["Files"].split())]
        if not holding or wanted not in licence_names(holding[-1].get("License", "")):
            problems.append(f"{name}: written from {source} data, but no copyright stanza names {wanted} for it")
    return problems


def check_changelog(root, version, date):
    problems = []
    path = os.path.join(root, "debian", "changelog")
    if shutil.which("dpkg-parsechangelog"):
        def field(name):
            return subprocess.run(["dpkg-parsechangelog", "-l", path, "-S", name], check=True,
                                  capture_output=True, text=True).stdout.strip()
        entry_version, entry_date = field("Version"), field("Date")
    else:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        entry_version = re.match(r"\S+ \(([^)]*)\)", text).group(1)
        entry_date = re.search(r"\n -- .*?>  (.*)\n", text).group(1)
    stamp = email.utils.parsedate_to_datetime(entry_date)
    if entry_version != version or stamp.strftime("%Y-%m-%d") != date:
        problems.append(f"debian/changelog: newest entry {entry_version} of {stamp:%Y-%m-%d}, "
                        f"not {version} of {date}")
    return problems


def files_of(root):
    if os.path.isdir(os.path.join(root, ".git")) and shutil.which("git"):
        listing = subprocess.run(["git", "-C", root, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                                 check=True, capture_output=True).stdout.decode()
        return [n for n in listing.split("\0") if n and os.path.isfile(os.path.join(root, n))]
    found = []
    for folder, dirs, names in os.walk(root):
        dirs[:] = [d for d in dirs if not (folder == root and (d.startswith(("build", "obj-", ".")) or d == "debian"))]
        found += [os.path.relpath(os.path.join(folder, n), root) for n in names]
    return found


def self_check():
    """The copyright check against made-up files: each fault must be found."""
    good = """Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/

Files: *
Copyright: 2026 Us
License: GPL-3+

Files: t/Cp*.cpp
Copyright: 2026 Wine project authors
License: GPL-3+ and LGPL-2.1+

License: GPL-3+
 text

License: LGPL-2.1+
 text
"""
    heads = {"a.cpp": b"int a;", "t/Cp1.cpp": b"// Written by tools/gen-codepages from Wine's c_1.nls",
             "t/Lower.cpp": b"// Written by tools/gen-codepages from unicode-data's UnicodeData.txt"}
    cases = [
        (good, ["t/Lower.cpp: written from unicode-data's data, but no copyright stanza names Unicode-DFS-2016"]),
        (good.replace("Files: t/Cp*.cpp", "Files: t/Cq*.cpp"),
         ["Files pattern t/Cq*.cpp names no file", "t/Cp1.cpp: written from Wine's data",
          "t/Lower.cpp: written from unicode-data's"]),
        (good.replace("\nLicense: LGPL-2.1+\n text\n", "\n"),
         ["licence LGPL-2.1+ has no License paragraph", "t/Lower.cpp: written from unicode-data's"]),
        (good.replace("Format: https", "Format: http"),
         ["no Format of copyright-format 1.0", "t/Lower.cpp: written from unicode-data's"]),
        (good.replace("Copyright: 2026 Us\n", "Copyright 2026 Us\n"), ["not a field"]),
    ]
    failed = 0
    for text, expected in cases:
        found = check_copyright(text, list(heads), lambda n: heads[n])
        if len(found) != len(expected) or not all(any(e in p for p in found) for e in expected):
            print("self-check: expected", expected, "found", found, sep="\n  ", file=sys.stderr)
            failed = 1
    return failed


def main(argv):
    if argv[1:] == ["--self-check"]:
        return self_check()
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    root, version, date = argv[1:]
    with open(os.path.join(root, "debian", "copyright"), encoding="utf-8") as f:
        text = f.read()

    def read_head(name):
        with open(os.path.join(root, name), "rb") as f:
            return f.read(1024)

    problems = check_copyright(text, files_of(root), read_head) + check_changelog(root, version, date)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
