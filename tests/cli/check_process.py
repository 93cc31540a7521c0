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

    def test_endless_standard_input_and_a_failed_read_are_errors(self):
        import resource

        def limited():
            resource.setrlimit(resource.RLIMIT_AS, (512 << 20, 512 << 20))

        # A sanitizer's shadow memory defeats any limit on the address space.
        sanitized = any(mark in pathlib.Path(CLI).read_bytes() for mark in (b"__asan_init", b"__tsan_init"))
        if not sanitized:
            with open("/dev/zero", "rb") as zero:
                done = subprocess.run([CLI, "--db", "-", "summary"], stdin=zero, capture_output=True,
                                      preexec_fn=limited)
            self.assertEqual(done.returncode, 1)
            self.assertEqual(done.stderr, b"tunefolio-cli: cannot read standard input: Cannot allocate memory\n")
        with open("/proc/self/mem", "rb") as memory:
            done = subprocess.run([CLI, "--db", "-", "summary"], stdin=memory, capture_output=True)
        self.assertEqual((done.returncode, done.stdout), (1, b""))
        self.assertEqual(done.stderr, b"tunefolio-cli: cannot read standard input: Input/output error\n")

    def test_outputs_naming_an_open_stream_are_written_into_it(self):
        report = run("--db", str(SAMPLE), "report", "-").stdout
        export = run("--db", str(SAMPLE), "export").stdout
        self.assertTrue(report and export)
        with tempfile.TemporaryDirectory() as folder:
            log = pathlib.Path(folder) / "log.txt"
            for name in ("/dev/stdout", "/proc/self/fd/1", "/dev/fd/1"):
                log.write_bytes(b"kept\n")
                with open(log, "ab") as appended:
                    done = subprocess.run([CLI, "--db", str(SAMPLE), "report", name], stdout=appended,
                                          stderr=subprocess.PIPE)
                self.assertEqual(done.returncode, 0, (name, done.stderr))
                self.assertEqual(log.read_bytes(), b"kept\n" + report, name)
            done = subprocess.run(["sh", "-c", '{ echo header; "$0" --db "$1" export /dev/stdout; echo footer; } > "$2"',
                                   CLI, str(SAMPLE), str(log)], capture_output=True)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertEqual(log.read_bytes(), b"header\n" + export + b"footer\n")
            # Standard error as the target: written into, after what it held.
            log.write_bytes(b"kept\n")
            with open(log, "ab") as appended:
                done = subprocess.run([CLI, "--db", str(SAMPLE), "export", "/dev/stderr"], stderr=appended)
            self.assertEqual(done.returncode, 0)
            self.assertEqual(log.read_bytes(), b"kept\n" + export)
            # The same file named by its path while standard output appends to it: refused, kept.
            log.write_bytes(b"kept\n")
            with open(log, "ab") as appended:
                done = subprocess.run([CLI, "--db", str(SAMPLE), "report", str(log)], stdout=appended,
                                      stderr=subprocess.PIPE)
            self.assertEqual(done.returncode, 1)
            self.assertIn(b"it is the file standard output or standard error is written to", done.stderr)
            self.assertEqual(log.read_bytes(), b"kept\n")

    def test_a_signal_during_an_output_removes_its_temporary_file(self):
        with tempfile.TemporaryDirectory() as folder:
            big = pathlib.Path(folder) / "big.ini"
            big.write_bytes(b"".join(b"[%d]\r\nartist=A%d\r\ntitle=T\r\nnumtracks=40\r\n" % (i, i % 500) +
                                     b"".join(b"%d=Track number %d\r\n" % (t, t) for t in range(40))
                                     for i in range(20000)))
            out = pathlib.Path(folder) / "out"
            out.mkdir()
            target = out / "export.json"
            for sent in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
                target.write_bytes(b"earlier")
                process = subprocess.Popen([CLI, "--db", str(big), "export", "--format", "json", str(target)],
                                           stderr=subprocess.PIPE, restore_signals=True)
                while process.poll() is None and not any(p.name.endswith(".tmp") for p in out.iterdir()):
                    pass
                process.send_signal(sent)
                process.wait()
                if process.returncode == 0:
                    continue  # finished before the signal came: nothing to see this time
                self.assertEqual(process.returncode, -sent)
                self.assertEqual(sorted(p.name for p in out.iterdir()), ["export.json"], sent)
                self.assertEqual(target.read_bytes(), b"earlier", sent)
                process.stderr.close()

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
            # Standard error appended to the database: nothing written at all.
            with open(db, "ab") as appended:
                done = subprocess.run([CLI, "--db", str(db), "search", "a"], stdout=subprocess.PIPE,
                                      stderr=appended)
            self.assertEqual((done.returncode, done.stdout), (1, b""))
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
