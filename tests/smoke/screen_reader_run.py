# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
"""The viewer as a user of the Orca screen reader meets it: driven by the
keyboard alone (xdotool key), each step checked against what Orca says.

Orca runs with its own settings: braille off, and as its speech server a
stand-in (written here) that writes every utterance to a file at once and
makes no sound. Orca's debug log is kept and its end shown when a step
fails. The system's opener (xdg-open) is a stand-in too, which writes down
what the About box's links hand it.

Runs inside the private session bus of viewer_smoke.py.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from viewer_smoke import Failure, skip, start_xvfb

# Orca's speech server: imported by Orca by its module name.
QUIET_SPEECH = '''
import os
from orca import speechserver


class SpeechServer(speechserver.SpeechServer):
    _server = None

    @staticmethod
    def getFactoryName():
        return "silent"

    @staticmethod
    def getSpeechServers():
        return [SpeechServer.getSpeechServer()]

    @staticmethod
    def getSpeechServer(info=None):
        if SpeechServer._server is None:
            SpeechServer._server = SpeechServer()
        return SpeechServer._server

    @staticmethod
    def shutdownActiveServers():
        pass

    def __init__(self):
        super().__init__()
        self.spoken = open(os.environ["TUNEFOLIO_SPOKEN"], "a", encoding="utf-8", buffering=1)

    def getInfo(self):
        return ["silent", "silent"]

    def getVoiceFamilies(self):
        return []

    def speak(self, text=None, acss=None, interrupt=True):
        if text:
            self.spoken.write(text.replace("\\n", " ") + "\\n")

    def speakCharacter(self, character, acss=None):
        pass

    def speakKeyEvent(self, event, acss=None):
        pass

    def sayAll(self, utteranceIterator, progressCallback):
        for context, acss in utteranceIterator:
            self.speak(context.utterance)
'''

ORCA_SETTINGS = {
    "general": {"speechServerFactory": "tunefolio_silent_speech", "speechServerInfo": None,
                "enableBraille": False, "enableBrailleMonitor": False, "enableSpeechMonitor": False,
                "enableSound": False, "enableEchoByCharacter": False, "enableKeyEcho": False},
    "profiles": {"default": {"profile": ["Default", "default"]}},
    "pronunciations": {},
    "keybindings": {},
}

# Writes down what it is asked to open, one line each.
OPENER = '''#!/bin/sh
printf '%s\\n' "$1" >> "$TUNEFOLIO_OPENED"
'''

# A step: keys pressed, then what Orca must say, as regular expressions,
# each matched by one utterance in this order (others may come between).
# Keys typed as text are written "type:TEXT".
SAMPLE_STEPS = [
    ("the main window", [], [r"^TUNEFOLIO frame\.$", r"^Tree page tab list\.$"]),
    ("Tab into the tree", ["Tab"], [r"^Tree tree\.$"]),
    ("Down to the first artist", ["Down"], [r"^amber lanterns collapsed\.$", r"^level 1, CDs: 1, Tracks: 3\.$"]),
    ("Down to the next", ["Down"],
     [r"^Amber Lanterns collapsed\.$", r"^level 1, CDs: 3 \(singles: 1\), Tracks: 15\.$"]),
    # Qt 6.4 does not pass the opening on to the bus; the opened state is heard on coming back.
    ("Right opens it", ["Right"], []),
    ("Down to its first disc", ["Down"], [r"^Harbour Lights collapsed\.$", r"^level 2, Single: no, Live: no\.$"]),
    ("Down to its live disc", ["Down"],
     [r"^Night Ferry collapsed\.$",
      r"^level 2, Single: no, Live: yes, Note: Recorded on the last crossing of the old ferry\.$"]),
    ("Down to its single", ["Down"], [r"^Paper Boats collapsed\.$", r"^level 2, Single: yes, Live: no"]),
    ("Up to the live disc", ["Up"], [r"^Night Ferry collapsed\.$", r"^level 2, Single: no, Live: yes, Note: "]),
    ("Right and Down to a track", ["Right", "Down"], [r"^1\. Departure\.$", r"^level 3\.$"]),
    ("Left back to the opened disc", ["Left"], [r"^Night Ferry expanded\.$", r"^level 2, Single: no, Live: yes"]),
    ("Left closes it", ["Left"], []),
    ("Shift+Tab to the pages", ["shift+Tab"], [r"^Tree page tab list\.$"]),
    ("Right to the next page", ["Right"], [r"^Artist - Tracks page tab\.$"]),
    ("Tab into the artists", ["Tab"], [r"^Artists\.$", r"^List with 28 items\.$"]),
    ("Down to an artist", ["Down"], [r"^Amber Lanterns\.$", r"^CDs: 3 \(singles: 1\), Tracks: 15\.$"]),
    ("Tab to the splitter", ["Tab"], [r"^Width of Artists split pane 152\.$"]),
    ("Right moves it", ["Right"], [r"^160$"]),
    ("Left moves it back", ["Left"], [r"^152$"]),
    ("Tab into the tracks", ["Tab"], [r"^Tracks\.$", r"^List with 15 items\.$"]),
    ("typing ahead to Fog Horn", ["type:Fog"], [r"^Fog Horn\.$", r"^CD: Night Ferry\.$"]),
    ("Ctrl+Tab to the Search page", ["ctrl+Tab"], [r"^Search Line text\.$"]),
    ("a search with Enter", ["type:night ferry", "Return"], [r"^notification Found: 5\.$"]),
    ("a bad search with Enter", ["ctrl+a", "type:(", "Return"],
     [r"^notification Error: could not parse search string\.$"]),
    ("Tab to the results", ["ctrl+a", "type:lanterns", "Tab"], [r"^Result\.$"]),
    ("Tab to Find", ["Tab"], [r"^Find push button\.$"]),
    ("Find by Space, and the focus back in the box", ["space"],
     [r"^Search Line text\.", r"^notification Found: 18\.$"]),
    ("Alt+F from the box", ["ctrl+a", "type:harbour", "alt+f"], [r"^notification Found: 15\.$"]),
    ("Tab, Tab to the first corner button", ["Tab", "Tab"], [r"^Find push button\.$"]),
    ("Tab to the first corner button", ["Tab"], [r"^Open a database push button\.$", r"^Ctrl\+O\.$"]),
    ("Tab to the next", ["Tab"], [r"^Report a bug push button\.$", r"^Ctrl\+F1\.$"]),
    ("Tab to the last", ["Tab"], [r"^About push button\.$", r"^F1\.$"]),
    ("Ctrl+F1 reports a bug", ["ctrl+F1"], []),
    ("F1 opens the About box", ["F1"], [r"^About dialog", r"^OK push button\.$"]),
    ("Tab to the e-mail link", ["Tab"], [r"^tunefolio@example\.com link\.$"]),
    ("Enter opens it", ["Return"], []),
    ("Tab to the web link", ["Tab"], [r"^www\.example\.com/tunefolio link\.$"]),
    ("Space opens it", ["space"], []),
    ("Tab to OK", ["Tab"], [r"^OK push button\.$"]),
    ("Enter closes the box", ["Return"], []),
]

CYRILLIC_STEPS = [
    ("the main window", [], [r"^TUNEFOLIO frame\.$", r"^Tree page tab list\.$"]),
    ("Tab into the tree", ["Tab"], [r"^Tree tree\.$"]),
    ("End to the last artist", ["End"], [r"^Эдуард Кречетов collapsed\.$", r"^level 1, CDs: 1, Tracks: 3\.$"]),
    ("Up to the one before", ["Up"], [r"^Северный Ветер collapsed\.$", r"^level 1, CDs: 2, Tracks: 8\.$"]),
    ("Right and Down to its first disc", ["Right", "Down"],
     [r"^Дорога домой collapsed\.$", r"^level 2, Single: no, Live: no\.$"]),
    ("Down to its live disc", ["Down"],
     [r"^Зимние песни collapsed\.$", r"^level 2, Single: no, Live: yes, Note: Записано вживую в Ярославле\.$"]),
    ("Shift+Tab to the pages", ["shift+Tab"], [r"^Tree page tab list\.$"]),
    ("Right to the next page", ["Right"], [r"^Artist - Tracks page tab\.$"]),
    ("Tab into the artists", ["Tab"], [r"^Artists\.$", r"^List with 6 items\.$"]),
    ("End to the last artist", ["End"], [r"^Эдуард Кречетов\.$", r"^CDs: 1, Tracks: 3\.$"]),
    ("Tab to the splitter", ["Tab"], [r"^Width of Artists split pane 152\.$"]),
    ("Tab into its tracks", ["Tab"], [r"^Tracks\.$", r"^List with 3 items\.$"]),
    ("End to the last track", ["End"], [r"^Эхо\.$", r"^CD: Вечерний джаз\.$"]),
    ("Ctrl+Tab to the Search page", ["ctrl+Tab"], [r"^Search Line text\.$"]),
    ("a search with Enter", ["type:снег", "Return"], [r"^notification Found: 1\.$"]),
]


def screen_reader_run(viewer, sample, codepage):
    import pyatspi
    steps = CYRILLIC_STEPS if codepage == "1251" else SAMPLE_STEPS
    xvfb, display = start_xvfb()
    work = tempfile.mkdtemp(prefix="tunefolio-orca-")
    spoken_file = os.path.join(work, "spoken.txt")
    opened_file = os.path.join(work, "opened.txt")
    debug_log = os.path.join(work, "orca-debug.txt")
    for folder in ("orca", "speech", "bin", "runtime", "config", "data"):
        os.mkdir(os.path.join(work, folder), 0o700)
    with open(os.path.join(work, "orca", "user-settings.conf"), "w") as settings:
        json.dump(ORCA_SETTINGS, settings)
    with open(os.path.join(work, "speech", "tunefolio_silent_speech.py"), "w") as module:
        module.write(QUIET_SPEECH)
    opener = os.path.join(work, "bin", "xdg-open")
    with open(opener, "w") as script:
        script.write(OPENER)
    os.chmod(opener, 0o755)
    open(spoken_file, "w").close()
    shutil.copy(sample, os.path.join(work, "cdplayer.ini"))

    env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=os.path.join(work, "runtime"),
               XDG_CONFIG_HOME=os.path.join(work, "config"), XDG_DATA_HOME=os.path.join(work, "data"),
               TUNEFOLIO_SPOKEN=spoken_file, TUNEFOLIO_OPENED=opened_file,
               PATH=os.path.join(work, "bin") + os.pathsep + os.environ.get("PATH", ""))
    os.environ["DISPLAY"] = display
    # The accessibility bus up first; Orca and the viewer join it.
    desktop = pyatspi.Registry.getDesktop(0)
    # Orca runs once per user: another one (another test run's) is waited
    # for a while, never replaced.
    orca = None
    app = None
    try:
        deadline = time.monotonic() + 90
        orca_output = os.path.join(work, "orca-output.txt")
        while orca is None:
            with open(orca_output, "w") as output:
                orca = subprocess.Popen(["orca", "--user-prefs", os.path.join(work, "orca"), "--debug-file", debug_log],
                                        env=dict(env, PYTHONPATH=os.path.join(work, "speech")),
                                        stdout=output, stderr=subprocess.STDOUT)
            up = wait_for(lambda: orca.poll() is not None or
                          any(a is not None and a.name == "orca" for a in desktop), "Orca on the bus", 30)
            if orca.poll() is None and up:
                break
            said = open(orca_output).read()
            orca = None
            if "already running" not in said:
                raise Failure(f"Orca did not start: {said.strip()}")
            if time.monotonic() > deadline:
                skip("another Orca runs for this user all the while")
            time.sleep(1)
        arguments = [viewer] + (["--codepage", codepage] if codepage else [])
        app = subprocess.Popen(arguments, cwd=work, env=dict(env, QT_QPA_PLATFORM="xcb",
                                                                 QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
        window = wait_for(lambda: shown_window(display), "the main window on the display", 30)
        # No window manager: the keyboard's focus is given to the window as one would.
        xdotool(display, "windowfocus", "--sync", window)
        Listener(steps, spoken_file, app).run(display)
        opened = open(opened_file).read().splitlines() if os.path.exists(opened_file) else []
        if steps is SAMPLE_STEPS and not (len(opened) == 3 and "?subject=TUNEFOLIO Bug " in opened[0]
                                          and opened[1].startswith("mailto:") and opened[1].endswith("?subject=Burned")
                                          and not opened[2].startswith("mailto:")):
            raise Failure(f"Ctrl+F1 and the About box's links opened {opened}, expected the bug report, the mail "
                          "link and the web page")
        print("PASSED")
        return 0
    except Failure as failure:
        print(f"FAILED: {failure}")
        print("Orca said:\n  " + "\n  ".join(open(spoken_file, encoding="utf-8").read().splitlines()))
        return 1
    finally:
        for process in (app, orca):
            if process is None:
                continue
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
        if os.environ.get("TUNEFOLIO_KEEP_ORCA_LOG"):
            shutil.copy(debug_log, os.environ["TUNEFOLIO_KEEP_ORCA_LOG"])
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


def wait_for(probe, what, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.1)
    raise Failure(f"timed out waiting for {what}")


def xdotool(display, *args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True,
                          env=dict(os.environ, DISPLAY=display)).stdout


def shown_window(display):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^TUNEFOLIO$"], capture_output=True,
                           text=True, env=dict(os.environ, DISPLAY=display)).stdout.split()
    return found[0] if found else None


class Listener:
    def __init__(self, steps, spoken_file, app):
        self.steps = steps
        self.spoken = open(spoken_file, encoding="utf-8")
        self.app = app
        self.heard = []

    def hear(self):
        self.heard += [line.rstrip("\n") for line in self.spoken.readlines()]

    def run(self, display):
        for step, keys, expected in self.steps:
            for key in keys:
                if key.startswith("type:"):
                    xdotool(display, "type", "--delay", "40", key[len("type:"):])
                else:
                    xdotool(display, "key", key)
                # Orca reads each key's result before the next, as a person listens.
                time.sleep(0.15)
            self.expect(step, expected)

    def expect(self, step, expected):
        deadline = time.monotonic() + 8
        while True:
            if self.app.poll() is not None:
                raise Failure(f"the viewer ended with status {self.app.returncode}")
            self.hear()
            position = 0
            for pattern in expected:
                position = next((i + 1 for i in range(position, len(self.heard))
                                 if re.search(pattern, self.heard[i])), None)
                if position is None:
                    break
            if position is not None:
                # The next step hears only what comes after.
                self.heard = self.heard[position:]
                return
            if time.monotonic() > deadline:
                raise Failure(f"after {step} Orca said {self.heard}, expected in order {expected}")
            time.sleep(0.1)
