#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
# The workbook export as spreadsheets meet it: openpyxl reads every cell back
# with its type, and LibreOffice (where soffice is installed) converts the
# workbook back to CSV that holds the CSV export's records.
#
#   check_xlsx.py TUNEFOLIO-CLI FIXTURES-DIR
import csv
import datetime
import io
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

import openpyxl
from openpyxl.utils.escape import unescape

CLI = sys.argv[1]
FIXTURES = pathlib.Path(sys.argv[2]) / "export"
HOSTILE = FIXTURES / "hostile.ini"
SPREADSHEET = FIXTURES / "spreadsheet.ini"  # Windows-936
FIELDS = ["artist", "title", "disc", "single", "live", "track", "name", "section", "note"]
TEXTS = ["artist", "title", "name", "section", "note"]


def cli(*args, db, codepage="auto"):
    run = subprocess.run([CLI, "--codepage", codepage, "--db", str(db), *args], capture_output=True, check=False)
    if run.returncode != 0:
        raise AssertionError(f"{args}: exit {run.returncode}: {run.stderr!r}")
    return run.stdout


def from_csv_row(row):
    """A row of the CSV export as the JSON record it stands for."""
    record = dict(zip(FIELDS, row, strict=True))
    record["disc"] = int(record["disc"])
    for flag in ("single", "live"):
        record[flag] = record[flag] == "1"
    record["track"] = int(record["track"]) if record["track"] else None
    if record["track"] is None:
        record["name"] = None
    return record


def csv_records(db, codepage="auto", *args):
    rows = list(csv.reader(io.StringIO(cli("export", *args, db=db, codepage=codepage).decode("utf-8"),
                                       newline="")))
    return [from_csv_row(row) for row in rows[1:]]


class Workbook(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def workbook(self, db, codepage="auto", name="export.xlsx", *args):
        path = pathlib.Path(self.folder.name) / name
        self.assertEqual(cli("export", "--format", "xlsx", *args, str(path), db=db, codepage=codepage), b"")
        # The ZIP container itself: every entry's CRC and sizes as the directory states them.
        with zipfile.ZipFile(path) as archive:
            self.assertIsNone(archive.testzip())
        return path

    def records(self, path):
        """Every sheet's records, each cell's type checked; texts as the file
        format's readers give them (openpyxl leaves its _xHHHH_ escapes to the
        caller, as its own unescape undoes them)."""
        book = openpyxl.load_workbook(path)
        records = []
        for sheet in book.worksheets:
            rows = list(sheet.iter_rows())
            self.assertEqual([(c.value, c.data_type) for c in rows[0]], [(f, "s") for f in FIELDS])
            for row in rows[1:]:
                cells = dict(zip(FIELDS, row, strict=True))
                for field in TEXTS:
                    self.assertIn(cells[field].data_type, ("s", "n") if cells[field].value is None else ("s",))
                self.assertEqual(cells["disc"].data_type, "n")
                self.assertIsInstance(cells["disc"].value, int)
                for flag in ("single", "live"):
                    self.assertEqual(cells[flag].data_type, "b")
                if cells["track"].value is not None:
                    self.assertEqual(cells["track"].data_type, "n")
                record = {f: unescape(cells[f].value) if cells[f].value is not None else "" for f in TEXTS}
                record.update(disc=cells["disc"].value, single=cells["single"].value, live=cells["live"].value,
                              track=cells["track"].value)
                if record["track"] is None:
                    record["name"] = None
                records.append({f: record[f] for f in FIELDS})
        return book, records

    def test_the_hostile_catalogue_cell_by_cell(self):
        # Quotes, commas, CR, control characters, a byte the code page leaves
        # undefined, a disc without slots, a negative disc number.
        _, records = self.records(self.workbook(HOSTILE))
        self.assertEqual(records, json.loads((FIXTURES / "hostile.expected.json").read_text()))

    def test_formulas_numbers_and_ids_stay_texts(self):
        path = self.workbook(SPREADSHEET, "936")
        book, records = self.records(path)
        self.assertEqual(records, csv_records(SPREADSHEET, "936"))
        # Straight from the file's bytes: each of these is a text cell holding exactly it.
        values = {line.split("=", 1)[1] for line in SPREADSHEET.read_bytes().decode("gbk").splitlines()
                  if "=" in line and not line.startswith(";")}
        for text in ("=equals=", '=HYPERLINK("http://example.com/","click")', "+cmd|' /C calc'!A0", "-2+3",
                     "@SUM(A1:A2)", "00012345", "_x0041_ stays _x005F_", "Café Müller 周杰伦", "东风破 1.5",
                     "TRUE", "ctl\x01\x02\x1b\x7f end", "1E5", "0x1F", "2024-01-02"):
            self.assertIn(text, values)
            self.assertIn(text, [r[f] for r in records for f in TEXTS])
        self.assertEqual({r["section"] for r in records}, {"9916E183", "00012345", "1E5"})
        # No cell is a formula, in any reader's eyes: the sheet has no <f>.
        with zipfile.ZipFile(path) as archive:
            sheet = archive.read("xl/worksheets/sheet1.xml").decode("utf-8")
        self.assertNotIn("<f>", sheet)
        self.assertEqual(book.sheetnames, ["Tracks"])

    def test_a_search_or_an_artist_writes_the_records_the_csv_has(self):
        for args in (("--search", "caf !TRUE"), ("--artist", "Café Müller 周杰伦")):
            with self.subTest(args=args):
                _, records = self.records(self.workbook(SPREADSHEET, "936", "chosen.xlsx", *args))
                expected = csv_records(SPREADSHEET, "936", *args)
                self.assertTrue(expected)
                self.assertLess(len(expected), len(csv_records(SPREADSHEET, "936")))
                self.assertEqual(records, expected)

    def test_the_header_is_frozen_and_filtered_and_the_columns_fit(self):
        db = pathlib.Path(self.folder.name) / "widths.ini"
        db.write_bytes(("[1]\r\nartist=周杰伦 周杰伦\r\ntitle=" + "long " * 40 + "\r\nnumtracks=1\r\n0=x\r\n")
                       .encode("utf-8"))
        sheet = openpyxl.load_workbook(self.workbook(db)).active
        self.assertEqual(sheet.freeze_panes, "A2")
        self.assertEqual(sheet.auto_filter.ref, "A1:I2")
        widths = {column: sheet.column_dimensions[column].width for column in "ABCDEFGHI"}
        # The header and its filter button, the wide characters twice, a long title cut.
        self.assertGreaterEqual(widths["A"], 13)
        self.assertLess(widths["A"], 20)
        self.assertGreaterEqual(widths["B"], 60)
        self.assertLess(widths["B"], 70)
        for column, header in zip("CDEFGHI", FIELDS[2:]):
            self.assertGreaterEqual(widths[column], len(header) + 3, column)
            self.assertLess(widths[column], 12, column)

    def test_noncharacters_and_escapes_of_a_utf8_catalogue(self):
        db = pathlib.Path(self.folder.name) / "utf8.ini"
        names = ["a\uffffb", "\ufffe", "_x000D_", "_x00e9_x"]
        db.write_bytes(("[1]\r\nartist=x\r\ntitle=y\r\nnumtracks=%d\r\n" % len(names)
                        + "".join(f"{i}={name}\r\n" for i, name in enumerate(names))).encode("utf-8"))
        _, records = self.records(self.workbook(db))
        self.assertEqual([r["name"] for r in records], names)

    def test_the_creation_time_is_the_present_or_source_date_epoch(self):
        now = datetime.datetime.now(datetime.timezone.utc).replace(tzinfo=None)
        created = openpyxl.load_workbook(self.workbook(HOSTILE)).properties.created
        self.assertLess(abs(created - now), datetime.timedelta(seconds=5))
        # With SOURCE_DATE_EPOCH, two exports a second apart are the same bytes.
        paths = [pathlib.Path(self.folder.name) / name for name in ("a.xlsx", "b.xlsx")]
        for path in paths:
            subprocess.run([CLI, "--db", str(HOSTILE), "export", "--format", "xlsx", str(path)], check=True,
                           env={**os.environ, "SOURCE_DATE_EPOCH": "1700000000"})
            time.sleep(1.1)
        self.assertEqual(paths[0].read_bytes(), paths[1].read_bytes())
        self.assertEqual(openpyxl.load_workbook(paths[0]).properties.created,
                         datetime.datetime(2023, 11, 14, 22, 13, 20))

    def test_more_records_than_a_sheet_holds_go_on_in_the_next(self):
        # 1,050 discs of 999 empty slots: 1,048,950 records, 1,048,575 on a sheet beside its header.
        db = pathlib.Path(self.folder.name) / "big.ini"
        db.write_bytes(b"".join(b"[%04d]\r\nartist=A\r\ntitle=T%04d\r\nnumtracks=999\r\n" % (i, i)
                                for i in range(1050)))
        path = self.workbook(db)
        book = openpyxl.load_workbook(path, read_only=True)
        self.assertEqual(book.sheetnames, ["Tracks", "Tracks 2"])
        self.assertEqual(book["Tracks"].max_row, 1048576)
        rest = list(book["Tracks 2"].iter_rows(values_only=True))
        self.assertEqual(rest[0], tuple(FIELDS))
        self.assertEqual(len(rest), 1 + 1048950 - 1048575)
        # Record 1,048,576 is slot 625 of the 1,050th disc; the last, its slot 999.
        self.assertEqual(rest[1][:6], ("A", "T1049", 0, False, False, 625))
        self.assertEqual(rest[-1][:6], ("A", "T1049", 0, False, False, 999))
        if shutil.which("soffice"):
            # Calc opens both sheets (each to a CSV file of its own: -1).
            out = pathlib.Path(self.folder.name) / "sheets"
            subprocess.run(["soffice", f"-env:UserInstallation={(pathlib.Path(self.folder.name) / 'profile').as_uri()}",
                            "--headless", "--convert-to",
                            "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1",
                            "--outdir", str(out), str(path)], check=True, capture_output=True, timeout=600)
            first = (out / "export-Tracks.csv").read_text().splitlines()
            second = (out / "export-Tracks 2.csv").read_text().splitlines()
            self.assertEqual(len(first), 1048576)
            self.assertEqual(second[0], ",".join(FIELDS))
            self.assertEqual(len(second), 1 + 1048950 - 1048575)
            self.assertEqual(second[-1], "A,T1049,0,FALSE,FALSE,999,,1049,")

    @unittest.skipUnless(shutil.which("soffice"), "LibreOffice (soffice) is not installed")
    def test_libreoffice_reads_the_csv_exports_records(self):
        profile = pathlib.Path(self.folder.name) / "profile"
        for db, codepage in ((HOSTILE, "auto"), (SPREADSHEET, "936")):
            with self.subTest(db=db.name):
                path = self.workbook(db, codepage, db.stem + ".xlsx")
                out = pathlib.Path(self.folder.name) / "lo"
                # Comma-separated, double quotes, UTF-8 (76), the first sheet.
                subprocess.run(["soffice", f"-env:UserInstallation={profile.as_uri()}", "--headless",
                                "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1", "--outdir", str(out),
                                str(path)], check=True, capture_output=True, timeout=300)
                rows = list(csv.reader(io.StringIO((out / (db.stem + ".csv")).read_bytes().decode("utf-8"),
                                                   newline="")))
                self.assertEqual(rows[0], FIELDS)
                # Calc writes a boolean cell as TRUE or FALSE where the CSV export has 1 and 0.
                for row in rows[1:]:
                    for i in (3, 4):
                        self.assertIn(row[i], ("TRUE", "FALSE"))
                        row[i] = "1" if row[i] == "TRUE" else "0"
                self.assertEqual([from_csv_row(row) for row in rows[1:]], csv_records(db, codepage))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
