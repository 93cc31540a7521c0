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


DISCS_SCHEMA = json.loads((pathlib.Path(__file__).parent / "discs.schema.json").read_text())


def cp1252(data):
    """Windows-1252 as Windows decodes it: an undefined byte as the C1 control of its value."""
    return "".join(chr(b) if b in (0x81, 0x8D, 0x8F, 0x90, 0x9D) else bytes([b]).decode("cp1252") for b in data)


def reader_sections(data):
    """The sections of a file and their lines, by the reader's rules written out
    plainly: text mode (CR LF one break), reads of at most 255 characters, a NUL
    ending its read, "[" first a header, ";" first a comment, trailing bytes of
    32 and below trimmed, lines before the first header dropped."""
    text = data.replace(b"\r\n", b"\n")
    sections, pos = [], 0
    while pos < len(text):
        stop = text.find(b"\n", pos, pos + 255)
        end = stop + 1 if stop != -1 else min(pos + 255, len(text))
        piece, pos = text[pos:end], end
        if b"\0" in piece:
            piece = piece[: piece.index(b"\0")]
        if piece.startswith(b"["):
            sections.append((cp1252(piece[1:-2].rstrip(bytes(range(33)))), []))
        elif sections and not piece.startswith(b";"):
            line = piece.rstrip(bytes(range(33)))
            if line:
                sections[-1][1].append(cp1252(line))
    return sections


def lines_of(disc):
    """The key=value lines an object holds, and the track slots it names."""
    lines = [f"{key}={disc[key]}" for key in ("artist", "title", "numtracks") if disc[key] is not None]
    lines += [f"{key}={value}" for key, value in disc["keys"].items()] + disc["hidden"]
    slots = {f"{t['number'] - 1}={t['name']}" for t in disc["tracks"]}
    return lines, slots


class DiscsReadBack(unittest.TestCase):
    files = [FIXTURES / "discs.ini", FIXTURES / "hostile.ini", EXAMPLES / "cdplayer.ini"]

    def discs(self, db, *args, form="discs-json"):
        data = export("--codepage", "1252", "export", "--format", form, *args, db=db).decode("utf-8")
        discs = json.loads(data) if form == "discs-json" else [json.loads(l) for l in data.splitlines()]
        jsonschema.validate(discs, DISCS_SCHEMA)
        return discs

    def test_every_line_of_every_section_is_held(self):
        for db in self.files:
            with self.subTest(db=db.name):
                sections = reader_sections(db.read_bytes())
                discs = self.discs(db)
                self.assertEqual(self.discs(db, form="discs-jsonl"), discs)
                self.assertEqual([d["section"] for d in discs], [name for name, _ in sections])
                for disc, (name, lines) in zip(discs, sections):
                    held, slots = lines_of(disc)
                    # Every line is held once: as a value, a track or whole; and
                    # nothing is held that the section does not have.
                    rest = list(lines)
                    for line in held:
                        self.assertIn(line, rest, (name, line))
                        rest.remove(line)
                    for line in rest:
                        self.assertIn(line, slots, (name, line))
                    self.assertEqual(len(rest), len(set(rest)), name)

    def test_the_values_are_the_catalogues(self):
        # The first section of each name is what the catalogue shows.
        for db in self.files:
            with self.subTest(db=db.name):
                records = json.loads(export("--codepage", "1252", "export", "--format", "json", db=db))
                shown = {}
                for r in records:
                    disc = shown.setdefault(r["section"], {"artist": r["artist"], "title": r["title"], "names": []})
                    if r["track"] is not None and len(disc["names"]) < r["track"]:
                        disc["names"].append(r["name"])
                for disc in self.discs(db):
                    if disc["repeated"]:
                        continue
                    want = shown[disc["section"]]
                    self.assertEqual(disc["artist"] or "", want["artist"], disc["section"])
                    self.assertEqual(disc["title"] or "", want["title"], disc["section"])
                    self.assertEqual([t["name"] for t in disc["tracks"]], want["names"], disc["section"])

    def test_the_same_key_twice_and_the_cut(self):
        discs = self.discs(FIXTURES / "discs.ini")
        first, twice, repeated, capped = discs
        # The line that sorts first, ignoring case, is the value; the other is hidden.
        self.assertEqual(first["title"], "A")
        self.assertEqual(first["keys"]["Title"], "Other case, another key")
        self.assertEqual(first["keys"]["order"], "0 1 2")
        self.assertEqual(first["hidden"], ["title=b", "order=2 1 0", "no equals sign here"])
        self.assertEqual(list(first["keys"])[:2], ["EntryType", "Title"], "in file order")
        self.assertEqual(first["keys"]["3"], "beyond numtracks")
        self.assertEqual(first["keys"]["  indented"], "kept with its blanks")
        self.assertEqual(first["artist"], "Caf\u00e9 Quartet")
        # Lines equal but for letter case collapse into the first read; a long
        # line is cut after its 255th character, the rest a line of its own.
        self.assertEqual(twice["artist"], "Same Twice")
        self.assertEqual(twice["hidden"], ["artist=Same Twice", "Artist=SAME TWICE", "n" * 50])
        self.assertEqual(twice["keys"]["note"], "n" * 250)
        self.assertEqual((twice["numtracks"], twice["tracks"], twice["title"]), ("x", [], None))
        self.assertEqual((repeated["section"], repeated["repeated"], repeated["artist"]),
                         ("9916E183", True, "Repeated ID"))
        self.assertEqual((capped["section"], len(capped["tracks"]), capped["keys"]), ("", 999, {"999": "past the cap"}))

    def test_keys_that_read_as_one_text_are_each_held(self):
        # 0x80 and 0xFD are no UTF-8 characters: both keys read as U+FFFD, and
        # an object must not name it twice (a reader keeps only one).
        with tempfile.TemporaryDirectory() as folder:
            db = pathlib.Path(folder) / "clash.ini"
            db.write_bytes(b"[A]\r\nartist=X\r\n\x80=one\r\n\xfd=two\r\n")
            data = export("--codepage", "65001", "export", "--format", "discs-json", db=db).decode("utf-8")

            def unique(pairs):
                names = [name for name, _ in pairs]
                self.assertEqual(len(names), len(set(names)), names)
                return dict(pairs)

            (disc,) = json.loads(data, object_pairs_hook=unique)
            jsonschema.validate([disc], DISCS_SCHEMA)
            self.assertEqual(disc["keys"], {"\ufffd": "one"})
            self.assertEqual(disc["hidden"], ["\ufffd=two"])

    def test_an_artist_chooses_its_sections(self):
        discs = self.discs(FIXTURES / "hostile.ini", "--artist", "Comma, Inc.")
        self.assertEqual([d["section"] for d in discs], ["S1", "S;4"])
        with tempfile.TemporaryDirectory() as folder:
            empty = pathlib.Path(folder) / "empty.ini"
            empty.write_bytes(b"")
            self.assertEqual(self.discs(empty), [])
            self.assertEqual(export("export", "--format", "discs-jsonl", db=empty), b"")

    def test_the_schema_rejects_what_it_should(self):
        good = self.discs(FIXTURES / "discs.ini")[0]
        for wrong in ({**good, "extra": 1}, {**good, "repeated": 0}, {**good, "keys": {"a": 1}},
                      {**good, "tracks": [{"number": 0, "name": ""}]}, {**good, "hidden": [None]},
                      {k: v for k, v in good.items() if k != "numtracks"}):
            with self.assertRaises(jsonschema.ValidationError):
                jsonschema.validate([wrong], DISCS_SCHEMA)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
