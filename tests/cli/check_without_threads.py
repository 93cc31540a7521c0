#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
# tunefolio-cli where no thread can be started (a process or cgroup limit):
# every command gives what it gives with threads, byte for byte, on a
# catalogue large enough that the load and the search ask for several.
# The library refuses each pthread_create and notes it in a file.
#
#   check_without_threads.py TUNEFOLIO-CLI REFUSE-THREADS-LIBRARY GEN-CDPLAYER WORK-DIR
import os
import pathlib
import re
import subprocess
import sys
import unittest

CLI = sys.argv[1]
REFUSE = sys.argv[2]
GENERATOR = sys.argv[3]
WORK = pathlib.Path(sys.argv[4])

# Each command's runs; {out} is a folder of the run's own, for the files it writes.
RUNS = {
    "summary": [["summary"]],
    "tree": [["tree"]],
    "search": [["search", "love"], ["search", "(love", "|", "heart)", "!live"], ["search", "\"lanterns night\""]],
    "report": [["report", "{out}/all.html"], ["report", "-"]],
    "export": [["export", "--format", f, "{out}/all." + f]
               for f in ("csv", "tsv", "json", "jsonl", "xlsx", "discs-json", "discs-jsonl")]
    + [["export", "-"], ["export", "--search", "love", "--format", "jsonl", "-"]],
    "check": [["check"]],
    "stats": [["stats"], ["stats", "--json", "--top", "3"]],
}
# Those that read the whole catalogue on several threads, and the search on
# several more: each must have asked for threads and been refused.
THREADED = {"summary", "tree", "search", "report", "export", "stats"}


def commands_in_help():
    shown = subprocess.run([CLI, "--help"], capture_output=True, check=True, text=True).stdout
    listed = shown.split("\ncommands:\n", 1)[1].split("\n\n", 1)[0]
    return {match.group(1) for match in re.finditer(r"^  ([a-z]+)", listed, re.MULTILINE)}


class WithoutThreads(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        WORK.mkdir(parents=True, exist_ok=True)
        cls.db = WORK / "no-threads-cdplayer.ini"
        if not cls.db.exists():
            subprocess.run([sys.executable, GENERATOR, "--discs", "20000", "--seed", "5", "--out", str(cls.db)],
                           check=True)

    def run_cli(self, args, out, refused_log=None):
        out.mkdir(parents=True, exist_ok=True)
        for old in out.iterdir():
            old.unlink()
        # The workbook carries its creation time: the same for both runs.
        env = dict(os.environ, LC_ALL="C.UTF-8", TUNEFOLIO_THREADS="8", SOURCE_DATE_EPOCH="1700000000")
        env.pop("TUNEFOLIO_REFUSE_THREADS", None)
        if refused_log is not None:
            env["LD_PRELOAD"] = REFUSE
            env["TUNEFOLIO_REFUSE_THREADS"] = str(refused_log)
        done = subprocess.run([CLI, "--db", str(self.db), *[a.replace("{out}", str(out)) for a in args]],
                              capture_output=True, env=env, check=False)
        files = {path.name: path.read_bytes() for path in sorted(out.iterdir())}
        return done.returncode, done.stdout, done.stderr, files

    def test_every_command_is_covered(self):
        self.assertEqual(set(RUNS), commands_in_help())

    def test_every_command_gives_the_same_without_threads(self):
        for command, runs in RUNS.items():
            refusals = 0
            for number, args in enumerate(runs):
                with self.subTest(args=args):
                    log = WORK / f"refused-{command}-{number}"
                    log.unlink(missing_ok=True)
                    normal = self.run_cli(args, WORK / "with-threads")
                    alone = self.run_cli(args, WORK / "without-threads", log)
                    self.assertIn(normal[0], (0, 1), normal[2])
                    self.assertEqual(alone[0], normal[0], alone[2])
                    self.assertEqual(alone[2], normal[2])
                    self.assertEqual(alone[1], normal[1])
                    self.assertEqual(alone[3], normal[3])
                    if log.exists():
                        refusals += len(log.read_text().splitlines())
            if command in THREADED:
                self.assertGreater(refusals, 0, f"{command} never asked for a thread")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
