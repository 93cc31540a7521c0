#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
"""The viewer's process as a shell meets it, with no display, with one that
cannot be reached, with a toolkit platform that does not exist, and on a real
X server where Xvfb is installed: usage errors exit 2 with the usage line
before the toolkit starts (so a platform that cannot start changes nothing),
help and version exit 0, and a run without a display says so in one line and
exits 1, never with the toolkit's abort.

usage: viewer_without_display.py VIEWER SAMPLE-DATABASE
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from xvfb_server import start_xvfb  # noqa: E402

USAGE_ERRORS = [
    (["-v"], "tunefolio: unknown option -v"),
    (["-x"], "tunefolio: unknown option -x"),
    (["-vx", "a.ini"], "tunefolio: unknown option -vx"),
    (["--verbose"], "tunefolio: unknown option --verbose"),
    (["--codepage", "437"], "tunefolio: unknown code page \"437\""),
    (["-platform"], "tunefolio: -platform needs a value"),
    (["a.ini", "b.ini"], "tunefolio: one database at a time"),
    (["--", "-v", "-x"], "tunefolio: one database at a time"),
]
ANSWERS = [
    (["--help"], "usage: tunefolio [--codepage CP] [FILE]\n"),
    (["-h", "-v"], "usage: tunefolio [--codepage CP] [FILE]\n"),
    (["--version"], "tunefolio "),
]


def run(viewer, args, env, cwd):
    try:
        done = subprocess.run([viewer, *args], env=env, cwd=cwd, capture_output=True, text=True, timeout=60)
    except subprocess.TimeoutExpired:
        return None
    return done


def check(failures, what, done, status, out_start, err_check):
    if done is None:
        failures.append(f"{what}: still running after 60 s")
        return
    problems = []
    if done.returncode != status:
        problems.append(f"exit status {done.returncode}, not {status}")
    if not done.stdout.startswith(out_start):
        problems.append(f"standard output {done.stdout!r}")
    problem = err_check(done.stderr)
    if problem:
        problems.append(problem)
    if problems:
        failures.append(f"{what}: " + "; ".join(problems) + f"\n    stderr: {done.stderr!r}")


def usage_error(first):
    def check_err(err):
        lines = err.split("\n")
        if not lines[0].startswith(first) or len(lines) < 2 or lines[1] != "usage: tunefolio [--codepage CP] [FILE]":
            return f"standard error does not start with {first!r} and the usage line"
        return None
    return check_err


def silent(err):
    return f"standard error {err!r}" if err else None


def one_line_no_display(err):
    if not err.endswith("\n") or err.count("\n") != 1 or "cannot open the display" not in err:
        return "standard error is not the one line \"...cannot open the display...\""
    return None


def main(viewer, sample):
    base = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    # A settings folder of its own: a viewer that did start must not touch the user's.
    config = tempfile.TemporaryDirectory()
    base["XDG_CONFIG_HOME"] = config.name
    viewer = os.path.abspath(viewer)
    sample = os.path.abspath(sample)
    cwd = config.name
    settings = {
        "no display": dict(base),
        "an unreachable display": dict(base, DISPLAY=":65000"),
        "a platform that does not exist": dict(base, QT_QPA_PLATFORM="no-such-platform"),
    }
    xvfb = None
    if shutil.which("Xvfb"):
        xvfb, display = start_xvfb("800x600x24")
        if xvfb is not None:
            settings["an X server"] = dict(base, DISPLAY=display)
    else:
        print("no Xvfb: the viewer is not run on a real X server")
    failures = []
    try:
        for name, env in settings.items():
            for args, first in USAGE_ERRORS:
                check(failures, f"{name}, {args}", run(viewer, args, env, cwd), 2, "", usage_error(first))
            for args, out in ANSWERS:
                check(failures, f"{name}, {args}", run(viewer, args, env, cwd), 0, out, silent)
        # Without a display (none, or one that cannot be reached), a run that
        # would show the window: one line, exit 1, whatever was asked of it.
        for name in ("no display", "an unreachable display"):
            for args in ([], [sample], ["--codepage", "1252", "-style", "fusion", sample], ["--", "-v"],
                         ["-platform", "xcb"]):
                check(failures, f"{name}, {args}", run(viewer, args, settings[name], cwd), 1, "",
                      one_line_no_display)
    finally:
        if xvfb is not None:
            xvfb.kill()
            xvfb.wait()
        config.cleanup()
    for failure in failures:
        print(failure)
    print(f"{len(settings)} settings checked; {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))
