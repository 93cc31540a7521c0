#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
# Every export format of a hostile catalogue, read back by Python's own
# readers, must give the catalogue's records (fixtures/export/*.expected.json,
# written from the catalogue's rules, not from the program's output); the JSON
# must also meet the schema beside this file.
#
#   check_export.py TUNEFOLIO-CLI FIXTURES-DIR
import csv
import io
import json
import pathlib
import subprocess
import sys
import tempfile
import unittest

import jsonschema

CLI = sys.argv[1]
FIXTURES = pathlib.Path(sys.argv[2]) / "export"
EXAMPLES = pathlib.Path(sys.argv[2]).parent.parent / "examples"
SCHEMA = json.loads((pathlib.Path(__file__).parent / "record.schema.json").read_text())
FIELDS = ["artist", "title", "disc", "single", "live", "track", "name", "section", "note"]


def export(*args, db=FIXTURES / "hostile.ini"):
    run = subprocess.run([CLI, "--db", str(db), *args], capture_output=True, check=False)
    if run.returncode != 0:
        raise AssertionError(f"{args}: exit {run.returncode}: {run.stderr!r}")
    return run.stdout


def from_text_row(row):
    """A CSV or TSV row as the JSON record it stands for."""
    record = dict(zip(FIELDS, row))
    record["disc"] = int(record["disc"])
    for flag in ("single", "live"):
        assert record[flag] in ("0", "1"), record
        record[flag] = record[flag] == "1"
    if record["track"] == "":
        assert record["name"] == "", record
        record["track"] = record["name"] = None
    else:
        record["track"] = int(record["track"])
    return record


def unescape_tsv(field):
    out, i = [], 0
    while i < len(field):
        if field[i] == "\\":
            out.append({"t": "\t", "r": "\r", "n": "\n", "\\": "\\"}[field[i + 1]])
            i += 2
        else:
            out.append(field[i])
            i += 1
    return "".join(out)


class ExportReadBack(unittest.TestCase):
    expected = json.loads((FIXTURES / "hostile.expected.json").read_text())

    def test_csv(self):
        data = export("export", "--format", "csv")
        self.assertFalse(data.startswith(b"\xef\xbb\xbf"), "no byte order mark")
        # RFC 4180: every record ends with CR LF, also inside the quoted text's neighbours.
        self.assertTrue(data.endswith(b"\r\n"))
        rows = list(csv.reader(io.StringIO(data.decode("utf-8"), newline="")))
        self.assertEqual(rows[0], FIELDS)
        self.assertEqual([from_text_row(r) for r in rows[1:]], self.expected)
        self.assertEqual(data.count(b"\r\n"), len(self.expected) + 1, "CR LF ends lines, nothing else")

    def test_raw_csv_holds_the_stored_bytes(self):
        rows = list(csv.reader(io.StringIO(export("--raw", "export").decode("latin-1"), newline="")))
        stored = [from_text_row(r) for r in rows[1:]]
        def as_stored(text):
            # Windows-1252 bytes, read as Latin-1 to see them one a character;
            # U+0081 stands for the byte the code page leaves undefined.
            return "".join(c if c == "\x81" else c.encode("cp1252").decode("latin-1") for c in text)
        for got, want in zip(stored, self.expected, strict=True):
            self.assertEqual(got, {k: as_stored(v) if isinstance(v, str) else v for k, v in want.items()})

    def test_tsv(self):
        data = export("export", "--format", "tsv").decode("utf-8")
        lines = data.split("\n")
        self.assertEqual(lines.pop(), "", "the last line ends with LF")
        self.assertEqual(lines[0].split("\t"), FIELDS)
        rows = [[unescape_tsv(f) for f in line.split("\t")] for line in lines[1:]]
        self.assertTrue(all(len(r) == len(FIELDS) for r in rows))
        self.assertEqual([from_text_row(r) for r in rows], self.expected)

    def test_json(self):
        data = export("export", "--format", "json")
        records = json.loads(data.decode("utf-8"))
        jsonschema.validate(records, SCHEMA)
        self.assertEqual(records, self.expected)

    def test_jsonl(self):
        lines = export("export", "--format", "jsonl").decode("utf-8").split("\n")
        self.assertEqual(lines.pop(), "")
        records = [json.loads(line) for line in lines]
        jsonschema.validate(records, SCHEMA)
        self.assertEqual(records, self.expected)

    def test_one_artist_to_a_file(self):
        with tempfile.TemporaryDirectory() as folder:
            target = pathlib.Path(folder) / "comma.json"
            self.assertEqual(export("export", "--format=json", "--artist", "Comma, Inc.", str(target)), b"")
            records = json.loads(target.read_text(encoding="utf-8"))
        self.assertEqual(records, [r for r in self.expected if r["artist"] == "Comma, Inc."])

    def test_an_empty_catalogue(self):
        with tempfile.TemporaryDirectory() as folder:
            empty = pathlib.Path(folder) / "empty.ini"
            empty.write_bytes(b"")
            self.assertEqual(json.loads(export("export", "--format", "json", db=empty)), [])
            self.assertEqual(export("export", "--format", "jsonl", db=empty), b"")
            self.assertEqual(export("export", db=empty), b",".join(f.encode() for f in FIELDS) + b"\r\n")

    def test_each_code_page_decodes_to_the_same_names(self):
        # The samples of other code pages: every artist, title and track name
        # of the export is the stored text decoded from the file's code page
        # (Python's decoders agree with Windows' on these samples' bytes).
        for sample, page, codec in (("cdplayer-cp1251.ini", "1251", "cp1251"),
                                    ("cdplayer-cp1250.ini", "1250", "cp1250"),
                                    ("cdplayer-cp932.ini", "932", "cp932"),
                                    ("cdplayer-utf8-bom.ini", "auto", "utf-8-sig")):
            with self.subTest(sample=sample):
                path = EXAMPLES / sample
                text = path.read_bytes().decode(codec)
                values = {line.split("=", 1)[1] for line in text.splitlines() if "=" in line}
                lines = export("--codepage", page, "export", "--format", "jsonl", db=path).decode("utf-8")
                records = [json.loads(line) for line in lines.splitlines()]
                self.assertTrue(records)
                for record in records:
                    for field in ("artist", "title", "name"):
                        if record[field]:
                            self.assertIn(record[field], values, (field, record))
                self.assertTrue(any(ord(c) > 0x7F for r in records for c in r["artist"]))

    def test_the_schema_rejects_what_it_should(self):
        good = dict(self.expected[0])
        for wrong in ({**good, "single": 0}, {**good, "track": 0}, {**good, "extra": 1},
                      {**good, "track": 1, "name": None}, {k: v for k, v in good.items() if k != "note"}):
            with self.assertRaises(jsonschema.ValidationError):
                jsonschema.validate([wrong], SCHEMA)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
