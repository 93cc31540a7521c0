#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
# tunefolio-cli as a process among others: standard output to a full device
# or a closed pipe, the database from standard input, and standard output
# redirected onto the database.
#
#   check_process.py TUNEFOLIO-CLI EXAMPLES-DIR
import os
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

CLI = sys.argv[1]
SAMPLE = pathlib.Path(sys.argv[2]) / "cdplayer.ini"


def run(*args, **options):
    return subprocess.run([CLI, *args], capture_output=True, check=False, **options)


class Process(unittest.TestCase):
    @unittest.skipUnless(os.path.exists("/dev/full"), "no /dev/full")
    def test_a_full_standard_output_fails(self):
        for args in (["tree"], ["summary"], ["export", "--format", "json"], ["report", "-"], ["--help"]):
            with open("/dev/full", "wb") as full:
                done = subprocess.run([CLI, "--db", str(SAMPLE), *args], stdout=full, stderr=subprocess.PIPE)
            self.assertEqual(done.returncode, 1, args)
            self.assertEqual(done.stderr, b"tunefolio-cli: cannot write to standard output: No space left on device\n")

    def test_a_closed_pipe_ends_quietly_by_sigpipe(self):
        # A catalogue far larger than the pipe's buffer, so that writing goes on after the reader left.
        with tempfile.TemporaryDirectory() as folder:
            big = pathlib.Path(folder) / "big.ini"
            big.write_bytes(b"".join(b"[%d]\r\nartist=A\r\ntitle=T\r\nnumtracks=3\r\n0=a\r\n1=b\r\n2=c\r\n" % i
                                     for i in range(20000)))
            for args in (["tree"], ["export"], ["report", "-"]):
                process = subprocess.Popen([CLI, "--db", str(big), *args], stdout=subprocess.PIPE,
                                           stderr=subprocess.PIPE, restore_signals=True)
                process.stdout.read(10)
                process.stdout.close()
                error = process.stderr.read()
                process.stderr.close()
                self.assertEqual(process.wait(), -signal.SIGPIPE, args)
                self.assertEqual(error, b"", args)

    def test_the_database_from_standard_input(self):
        expected = run("--db", str(SAMPLE), "tree").stdout
        self.assertTrue(expected)
        with open(SAMPLE, "rb") as sample:
            self.assertEqual(run("--db", "-", "tree", stdin=sample).stdout, expected)
        self.assertEqual(run("--db", "-", "tree", input=SAMPLE.read_bytes()).stdout, expected)

    def test_standard_output_onto_the_database_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            db = pathlib.Path(folder) / "cdplayer.ini"
            shutil.copy(SAMPLE, db)
            before = db.read_bytes()
            for args in (["--db", str(db), "tree"], ["--db", "-", "export"]):
                with open(db, "ab") as appended, open(db, "rb") as source:
                    done = subprocess.run([CLI, *args], stdin=source, stdout=appended, stderr=subprocess.PIPE)
                self.assertEqual(done.returncode, 1, args)
                self.assertIn(b"standard output is the database", done.stderr)
                self.assertEqual(db.read_bytes(), before)
            # --db - from the database, written to a file that is the database by another name.
            link = pathlib.Path(folder) / "report.html"
            link.symlink_to(db)
            with open(db, "rb") as source:
                done = subprocess.run([CLI, "--db", "-", "report", str(link)], stdin=source, capture_output=True)
            self.assertEqual(done.returncode, 1)
            self.assertIn(b"it is the database the catalogue was read from", done.stderr)
            self.assertEqual(db.read_bytes(), before)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
