#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
"""The viewer on a real X server, driven by the pointer and the keyboard as a
person drives it, read back as a screen reader reads it.

Starts a private session bus (dbus-run-session), Xvfb and the viewer on the
sample database; clicks a tree artist, a disc and a track, an artist in the
artist list, runs a search with Enter, and after each step reads the
information panel through the accessibility bus (AT-SPI) and checks that its
changed texts were announced there. Where no X server
or accessibility bus can be had, says why and exits 77 (skipped).

With --screen-reader it runs Orca instead, silent (its speech goes to a
stand-in server that writes each utterance to a file), drives the viewer by
the keyboard alone and checks what Orca says at each step: the panel after a
selection, "Found: N" or the parse error after a search, the names of the
lists, the tree's levels and opened nodes, Single and Live, the splitter, the
corner buttons and the About box's links. Skipped (77) where Orca is missing.

usage: viewer_smoke.py [--screen-reader [--codepage CP]] VIEWER SAMPLE-DATABASE
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from xvfb_server import start_xvfb  # noqa: E402

SKIP = 77


def skip(reason):
    print(f"SKIPPED: {reason}")
    sys.exit(SKIP)


def outer(viewer, sample, options):
    tools = ["Xvfb", "xdotool", "dbus-run-session"] + (["orca"] if "--screen-reader" in options else [])
    for tool in tools:
        if shutil.which(tool) is None:
            skip(f"{tool} is not installed")
    # The system's Python carries the AT-SPI bindings where another one runs the test.
    python = next((candidate for candidate in (sys.executable, "/usr/bin/python3")
                   if os.path.exists(candidate) and
                   subprocess.run([candidate, "-c", "import pyatspi"], capture_output=True).returncode == 0), None)
    if python is None:
        skip("python3-pyatspi is not installed")
    # A bus of our own, so the test neither needs nor disturbs a desktop
    # session, and a runtime folder of our own, where the accessibility bus
    # puts its socket: runs side by side would otherwise share one.
    with tempfile.TemporaryDirectory(prefix="tunefolio-bus-") as runtime:
        run = subprocess.run(["dbus-run-session", "--", python, __file__, "--inner", *options, viewer, sample],
                             env=dict(os.environ, XDG_RUNTIME_DIR=runtime))
    sys.exit(run.returncode)


class Failure(Exception):
    pass


def pump_events():
    """Hands the events that have arrived from the bus to their listeners."""
    from gi.repository import GLib
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def until(what, probe, seconds=10):
    """Polls probe(), handing on the bus's events meanwhile, until it gives a true value."""
    deadline = time.monotonic() + seconds
    last = None
    while time.monotonic() < deadline:
        pump_events()
        last = probe()
        if last:
            return last
        time.sleep(0.05)
    raise Failure(f"timed out waiting for {what}")


def inner(viewer, sample):
    try:
        import pyatspi
    except ImportError:
        skip("python3-pyatspi is not installed")

    xvfb, display = start_xvfb()
    if xvfb is None:
        skip("no X server could be started (Xvfb gave no display)")
    work = tempfile.mkdtemp(prefix="tunefolio-smoke-")
    runtime = os.path.join(work, "runtime")
    os.mkdir(runtime, 0o700)
    shutil.copy(sample, os.path.join(work, "cdplayer.ini"))
    shutil.copy(os.path.join(os.path.dirname(sample), "cdplayer-cp1251.ini"), os.path.join(work, "second.ini"))
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               XDG_CONFIG_HOME=os.path.join(work, "config"), XDG_RUNTIME_DIR=runtime,
               WINEPREFIX=os.path.join(work, "wine"))
    os.environ["DISPLAY"] = display
    # The accessibility bus and its registry up first: the viewer joins a bus
    # it finds at its start, it does not start one.
    pyatspi.Registry.getDesktop(0).childCount
    # A screen reader is told of each changed text; so is this test.
    announced = []

    def heard(event):
        # The new name, as the event carries it: a text, or the object itself.
        announced.append(event.any_data if isinstance(event.any_data, str) else event.any_data.name)

    pyatspi.Registry.registerEventListener(heard, "object:property-change:accessible-name")
    app = subprocess.Popen([viewer], cwd=work, env=env)
    try:
        Smoke(pyatspi, display, app, announced, work).run()
        print("PASSED")
        return 0
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    finally:
        app.terminate()
        try:
            app.wait(10)
        except subprocess.TimeoutExpired:
            app.kill()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


GENERAL = ["General", "CDs: 40 (singles: 6)", "Tracks: 198", "Artists: 28"]
AMBER = ["Amber Lanterns", "CDs: 3 (singles: 1)", "Tracks: 15"]
NIGHT_FERRY = AMBER + ["Properties", "Single: no", "Live: yes", "Note", "Recorded on the last crossing of the old ferry."]


class Smoke:
    def __init__(self, pyatspi, display, app, announced, work):
        self.work = work
        self.at = pyatspi
        self.display = display
        self.app = app
        self.announced = announced

    # What the screen reader sees.
    def frame(self):
        if self.app.poll() is not None:
            raise Failure(f"the viewer ended with status {self.app.returncode}")
        desktop = self.at.Registry.getDesktop(0)
        # No event loop runs here to keep the client's cache current: every
        # look goes to the viewer itself.
        desktop.clear_cache()
        for application in desktop:
            if application is None:
                continue
            for window in application:
                if window is not None and window.getRole() == self.at.ROLE_FRAME and window.name == "TUNEFOLIO":
                    window.clear_cache()
                    return window
        return None

    def showing(self, node):
        return node.getState().contains(self.at.STATE_SHOWING)

    def find_all(self, role, name=None):
        found = []

        def walk(node):
            if node is None or not self.showing(node):
                return
            if node.getRole() == role and (name is None or node.name == name):
                found.append(node)
            for child in node:
                walk(child)

        walk(self.frame())
        return found

    def find(self, role, name):
        found = until(f"{name!r} on screen", lambda: self.find_all(role, name))
        return found[0]

    def extents(self, node):
        box = node.queryComponent().getExtents(self.at.DESKTOP_COORDS)
        return box.x, box.y, box.width, box.height

    def panel(self):
        """The shown texts of the information panel, top to bottom, left to right."""
        frame_x, _, _, _ = self.extents(self.frame())
        labels = []
        for label in self.find_all(self.at.ROLE_LABEL):
            x, y, _, _ = self.extents(label)
            if x - frame_x >= 500 and label.name:
                labels.append((y, x, label.name))
        return [name for _, _, name in sorted(labels)]

    def expect_panel(self, step, expected, announced=()):
        try:
            until(step, lambda: self.panel() == GENERAL + expected, seconds=5)
        except Failure:
            raise Failure(f"after {step} the panel reads {self.panel()}, expected {GENERAL + expected}")
        try:
            until(f"{announced} announced", lambda: all(text in self.announced for text in announced), seconds=5)
        except Failure:
            raise Failure(f"after {step} the texts announced were {self.announced}, without all of {announced}")
        self.announced.clear()

    # What the person does.
    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], check=True, env=dict(os.environ, DISPLAY=self.display))

    def click(self, node, clicks=1, dx=None):
        x, y, w, h = self.extents(node)
        self.xdotool("mousemove", str(x + (w // 2 if dx is None else dx)), str(y + h // 2))
        self.xdotool("click", "--repeat", str(clicks), "--delay", "80", "1")

    def run(self):
        until("the main window on the accessibility bus", self.frame, seconds=30)
        self.expect_panel("the start", [])

        self.click(self.find(self.at.ROLE_TABLE_CELL, "Amber Lanterns"))
        self.expect_panel("a click on the artist Amber Lanterns", AMBER, announced=AMBER)

        self.click(self.find(self.at.ROLE_TABLE_CELL, "Amber Lanterns"), clicks=2)  # opens it
        self.click(self.find(self.at.ROLE_TABLE_CELL, "Night Ferry"))
        self.expect_panel("a click on the disc Night Ferry", NIGHT_FERRY)
        single, live = (self.find(self.at.ROLE_LABEL, text) for text in ("Single: no", "Live: yes"))
        if single.getState().contains(self.at.STATE_ENABLED) or not live.getState().contains(self.at.STATE_ENABLED):
            raise Failure("Night Ferry should read as live, not single")

        self.click(self.find(self.at.ROLE_TABLE_CELL, "Night Ferry"), clicks=2)
        self.click(self.find(self.at.ROLE_TABLE_CELL, "4. Fog Horn"))
        self.expect_panel("a click on the track 4. Fog Horn", NIGHT_FERRY)

        self.click(self.find(self.at.ROLE_PAGE_TAB, "Artist - Tracks"))
        self.expect_panel("a click on the page Artist - Tracks", [])
        self.click(self.find(self.at.ROLE_LIST_ITEM, "Amber Lanterns"))
        self.expect_panel("a click on Amber Lanterns in the artist list", AMBER)
        self.click(self.find(self.at.ROLE_LIST_ITEM, "Fog Horn"))
        self.expect_panel("a click on the track Fog Horn", AMBER + ["CD", "Night Ferry"],
                          announced=["CD", "Night Ferry"])

        self.click(self.find(self.at.ROLE_PAGE_TAB, "Search"))
        self.expect_panel("a click on the page Search", [])
        self.click(self.find(self.at.ROLE_TEXT, "Search Line"))
        self.xdotool("type", "--delay", "20", "night ferry")
        self.xdotool("key", "Return")
        until("Found: 5 after the search", lambda: self.find_all(self.at.ROLE_LABEL, "Found: 5"))
        until("Found: 5 announced", lambda: "Found: 5" in self.announced)
        results = until("the result lines", lambda: [item.name for item in self.find_all(self.at.ROLE_LIST_ITEM)
                                                     if item.name.startswith("Amber Lanterns: Night Ferry: ")])
        if len(results) != 5:
            raise Failure(f"the result list reads {results}")
        self.expect_panel("the search", [])

        # Another database: Ctrl+O, its path typed into the dialog's name field.
        self.xdotool("key", "ctrl+o")
        until("the open dialog", lambda: self.dialog("Open a database"))
        time.sleep(0.5)
        self.xdotool("type", "--delay", "20", os.path.join(self.work, "second.ini"))
        self.xdotool("key", "Return")
        until("the Cyrillic sample's General group",
              lambda: self.find_all(self.at.ROLE_LABEL, "CDs: 7 (singles: 1)"), seconds=15)
        self.click(self.find(self.at.ROLE_PAGE_TAB, "Tree"))
        self.find(self.at.ROLE_TABLE_CELL, "Ёлочные Игрушки")
        general = self.find(self.at.ROLE_LABEL, "General")
        if "second.ini" not in general.description or "Windows-1251" not in general.description:
            raise Failure(f"the General group describes the file as {general.description!r}")

    def dialog(self, title):
        desktop = self.at.Registry.getDesktop(0)
        desktop.clear_cache()
        for application in desktop:
            if application is None:
                continue
            for window in application:
                if window is not None and window.getRole() == self.at.ROLE_DIALOG and window.name == title:
                    return window
        return None


if __name__ == "__main__":
    import argparse
    parser = argparse.ArgumentParser(usage=__doc__.splitlines()[-1].split(": ", 1)[1])
    parser.add_argument("--inner", action="store_true", help=argparse.SUPPRESS)
    parser.add_argument("--screen-reader", action="store_true")
    parser.add_argument("--codepage")
    parser.add_argument("viewer")
    parser.add_argument("sample")
    arguments = parser.parse_args()
    options = (["--screen-reader"] if arguments.screen_reader else []) + \
        (["--codepage", arguments.codepage] if arguments.codepage else [])
    if not arguments.inner:
        outer(os.path.abspath(arguments.viewer), os.path.abspath(arguments.sample), options)
    if arguments.screen_reader:
        from screen_reader_run import screen_reader_run
        sys.exit(screen_reader_run(arguments.viewer, arguments.sample, arguments.codepage))
    sys.exit(inner(arguments.viewer, arguments.sample))
