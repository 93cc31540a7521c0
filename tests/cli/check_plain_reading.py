#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
# The reader's, the loader's, the search's and the report's rules written out
# plainly once more, the slow and obvious way (a piece of at most 255
# characters at a time, a sorted list per section, a scan per key, the
# artists found from the back, the expression read again for every track),
# and tunefolio-cli's tree, summary, search and reports compared with them on
# random files full of the database's quirks, in a single-byte, a double-byte
# and the UTF-8 code page. The loader reads every section in one pass on
# several threads; this is the reading it must agree with.
#
#   check_plain_reading.py TUNEFOLIO-CLI
import os
import random
import subprocess
import sys
import tempfile
import unittest

CLI = sys.argv[1]
ROUNDS = 60  # random files per code page


class Page:
    """Lower-casing and where characters start, in one code page."""

    def __init__(self, number, codec, charset, lead=None):
        self.number, self.codec, self.charset, self.lead = number, codec, charset, lead

    def characters(self, text):
        i = 0
        while i < len(text):
            n = self.length(text, i)
            yield i, text[i : i + n]
            i += n

    def length(self, text, i):
        b = text[i]
        if self.lead is not None:
            return 2 if self.lead(b) and i + 1 < len(text) else 1
        if self.codec != "utf-8":
            return 1
        n = 2 if 0xC2 <= b <= 0xDF else 3 if 0xE0 <= b <= 0xEF else 4 if 0xF0 <= b <= 0xF4 else 1
        try:
            text[i : i + n].decode("utf-8")
            return n
        except UnicodeDecodeError:
            return 1

    # Characters whose lower-case form Windows does not take.
    KEPT = {0x130, 0x1C5, 0x1C8, 0x1CB, 0x1F2, 0x3F4, 0x1E9E, 0x2126, 0x212A, 0x212B}

    def lower(self, text):
        out = bytearray()
        for _, c in self.characters(text):
            try:
                u = c.decode(self.codec)
                low = u.lower()
                e = low.encode(self.codec)
                same = len(u) == 1 and len(low) == 1 and ord(u) not in self.KEPT and len(e) == len(c)
                out += e if same else c
            except UnicodeError:
                out += c
        return bytes(out)

    def contains(self, subject, term):
        # In a double-byte page, and for a UTF-8 term that begins inside a
        # character, a term counts only where a character starts.
        if not term:
            return True
        if self.lead is None and (self.codec != "utf-8" or term[0] & 0xC0 != 0x80):
            return term in subject
        return any(subject.startswith(term, i) for i, _ in self.characters(subject))


PAGES = [
    Page(1252, "cp1252", None),
    Page(932, "cp932", "shift_jis", lead=lambda b: 0x81 <= b <= 0x9F or 0xE0 <= b <= 0xFC),
    Page(65001, "utf-8", "utf-8"),
]


# ---- the reader
def pieces(data):
    """Text-mode reads of at most 255 characters; a CR LF pair is one line
    break, and a NUL ends the text of its read."""
    i = 0
    while i < len(data):
        piece = bytearray()
        while len(piece) < 255 and i < len(data):
            if data[i] == 13 and data[i + 1 : i + 2] == b"\n":
                piece.append(10)
                i += 2
                break
            piece.append(data[i])
            i += 1
            if piece[-1] == 10:
                break
        nul = piece.find(0)
        yield bytes(piece if nul < 0 else piece[:nul])


def trimmed(text):
    while text and text[-1] <= 32:
        text = text[:-1]
    return text


def read_sections(data, page):
    sections = []
    for piece in pieces(data):
        if piece[:1] == b"[":
            sections.append((trimmed(piece[1 : len(piece) - 2]) if len(piece) >= 3 else b"", []))
            continue
        if not sections or piece[:1] == b";" or not trimmed(piece):
            continue
        line, lines = trimmed(piece), sections[-1][1]
        at = 0
        while at < len(lines) and page.lower(lines[at]) < page.lower(line):
            at += 1
        if at == len(lines) or page.lower(lines[at]) != page.lower(line):
            lines.insert(at, line)
    return sections


def integer(text):
    text = text.lstrip(b" ")
    for prefix in (b"0x", b"0X", b"$", b"x", b"X"):
        if text.startswith(prefix):
            digits = text[len(prefix) :]
            if not 1 <= len(digits) <= 8 or any(c not in b"0123456789abcdefABCDEF" for c in digits):
                return None
            value = int(digits, 16)
            return value - (1 << 32) if value >= 1 << 31 else value
    sign, digits = (-1, text[1:]) if text[:1] == b"-" else (1, text[1:] if text[:1] == b"+" else text)
    if not digits or any(not 48 <= c <= 57 for c in digits):
        return None
    value = sign * int(digits)
    return value if -(1 << 31) <= value < 1 << 31 else None


class Catalogue:
    def __init__(self, data, page):
        self.page = page
        self.sections = read_sections(data, page)
        self.artists, self.tracks, self.singles = [], 0, 0
        for name, _ in self.sections:
            cds = self.artist(self.string(name, b"artist", b""))
            cd = {"title": self.string(name, b"title", b""), "section": name, "tracks": []}
            if self.integer(name, b"single", 0) != 0:
                self.singles += 1
            for n in range(min(self.integer(name, b"numtracks", 0), 999)):
                cd["tracks"].append(self.string(name, b"%d" % n, b""))
                self.tracks += bool(cd["tracks"][-1])
            cds.append(cd)

    def string(self, section, key, default):
        found = next((lines for name, lines in self.sections if name == section), None)
        for line in found or []:
            if line[: len(key)] == key and line[len(key) : len(key) + 1] == b"=":
                return line[len(key) + 1 :]
        return default

    def integer(self, section, key, default):
        value = integer(self.string(section, key, b"%d" % default))
        return default if value is None else value

    def artist(self, name):
        low = self.page.lower(name)
        for i in range(len(self.artists) - 1, -1, -1):
            if self.page.lower(self.artists[i][0]) < low:
                self.artists.insert(i + 1, (name, []))
                return self.artists[i + 1][1]
            if self.artists[i][0] == name:
                return self.artists[i][1]
        self.artists.insert(0, (name, []))
        return self.artists[0][1]

    def tree(self):
        out = b""
        for name, cds in self.artists:
            out += name + b"\n"
            for cd in cds:
                out += b"  " + cd["title"] + b"\n"
                out += b"".join(b"    %d. %s\n" % (i + 1, t) for i, t in enumerate(cd["tracks"]) if t)
        return out

    def summary(self):
        singles = b" (singles: %d)" % self.singles if self.singles else b""
        return b"CDs: %d%s\nTracks: %d\nArtists: %d\n" % (len(self.sections), singles, self.tracks, len(self.artists))


# ---- the search, evaluated while it is read, for every subject again
OPERATORS = {b"(": "open", b")": "close", b"!": "not", b"&": "and", b"|": "or"}


class Search:
    def __init__(self, expression, page):
        self.expression, self.page = page.lower(expression), page

    def next(self):
        self.token, self.text = "end", b""
        rest = self.rest.lstrip(bytes(range(33)))
        if rest[:1] in OPERATORS:
            self.token, rest = OPERATORS[rest[:1]], rest[1:]
        elif rest[:1] == b'"':
            rest = rest[1:]
            if rest:
                close = rest.find(b'"')
                self.token = "term"
                self.text, rest = (rest, b"") if close < 0 else (rest[:close], rest[close + 1 :])
        elif rest:
            # Character by character: a double-byte character's trail byte
            # may be 0x7C, which is no "|".
            end = self.page.length(rest, 0)
            while end < len(rest) and rest[end : end + 1] not in OPERATORS and rest[end] != 32:
                end += self.page.length(rest, end)
            self.token, self.text, rest = "term", rest[:end], rest[end:]
        self.rest = rest

    def error(self):
        self.failed, self.rest, self.text, self.token = True, b"", b"", "end"
        return False

    def expect(self, token):
        self.next() if self.token == token else self.error()

    def factor(self, depth):
        if self.token == "term":
            found = self.page.contains(self.subject, self.text)
            self.next()
            return found
        if self.token != "open" or depth == 256:  # the nesting the program allows
            return self.error()
        self.expect("open")
        value = self.expression_rule(depth + 1)
        self.expect("close")
        return value

    def unary(self, depth):
        if self.token == "not":
            self.expect("not")
            return not self.factor(depth)
        return self.factor(depth) if self.token in ("term", "open") else self.error()

    def expression_rule(self, depth):
        value = self.unary(depth)
        while self.token not in ("close", "end"):
            if self.token in ("or", "and"):
                operator = self.token
                self.expect(operator)
                operand = self.unary(depth)
                value = (value or operand) if operator == "or" else (value and operand)
            else:
                operand = self.unary(depth)
                value = value and operand
        return value

    def evaluate(self, subject):
        self.subject, self.rest, self.failed = self.page.lower(subject), self.expression, False
        self.next()
        if self.token == "end":
            return True
        value = self.expression_rule(0)
        return not self.failed and value


def search(catalogue, expression):
    engine = Search(expression, catalogue.page)
    engine.evaluate(b"")
    if engine.failed:
        return None
    return b"".join(
        b"%s: %s: %s\n" % (name, cd["title"], track)
        for name, cds in catalogue.artists
        for cd in cds
        for track in cd["tracks"]
        if engine.evaluate(b"%s %s %s" % (name, cd["title"], track))
    )


# ---- the reports (catalogue text escaped; the head names any page but 1252)
def escaped(text):
    return text.replace(b"&", b"&amp;").replace(b"<", b"&lt;").replace(b">", b"&gt;").replace(b'"', b"&quot;")


def head(page):
    meta = b""
    if page.charset:
        meta = b'<HEAD><META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=%s"></HEAD>\n'
        meta %= page.charset.encode()
    return b'<HTML>\n' + meta + b'<BODY bgcolor="#FFFFFF">\n<FONT SIZE="2" FACE="ARIAL">\n<P>\n\n'


def link(cd):
    return b'<A HREF="#%s">%s</A>' % (escaped(cd["section"]), escaped(cd["title"]))


def disc_blocks(cds):
    out = b""
    for cd in cds:
        out += b'\n<P><B><A NAME="%s">%s</A></B><BR>\n' % (escaped(cd["section"]), escaped(cd["title"]))
        out += b"".join(b"%d. %s<BR>\n" % (i + 1, escaped(t)) for i, t in enumerate(cd["tracks"]) if t)
        out += b"<BR>\n"
    return out + b"<BR><P>\n"


FOOT = b"</FONT></BODY>\n</HTML>"


def report(catalogue):
    out = head(catalogue.page)
    for name, cds in catalogue.artists:
        out += b'<B><A HREF="#%s">%s</A></B>' % (escaped(name), escaped(name))
        out += b"".join(b", " + link(cd) for cd in cds) + b"<P>\n"
    for name, cds in catalogue.artists:
        out += b'<H4><B><A NAME="%s">%s</A></B></H4><P>\n' % (escaped(name), escaped(name)) + disc_blocks(cds)
    return (out + FOOT).replace(b"\n", b"\r\n")


def artist_report(catalogue, name):
    cds = next(cds for artist, cds in catalogue.artists if artist == name)
    out = head(catalogue.page) + b"<H4><B>%s</B></H4>" % escaped(name)
    out += b", ".join(link(cd) for cd in cds) + b"<P>\n" + disc_blocks(cds)
    return (out + FOOT).replace(b"\n", b"\r\n")


# ---- random files
NAMES = {
    1252: [b"abba", b"ABBA", b"Abba", b" ABBA", b"\xc4rzte", b"\xe4rzte", b"Zappa", b"9 Lives", b"a<b", b"\xc9",
           b"\xe9", b"_x", b"[x", b"~", b"a&b", b'x"y', b"\x8aa", b"\x9aa", b"\xdf", b"SS", b"\x81"],
    932: [b"\x82\x60\x82\x61", b"\x82\x81\x82\x82", b"\x83\x41", b"\x83\x5c", b"\x83\x9f", b"\x83\xbf",
          b"\x84\x40", b"\x84\x70", b"\xb1", b"abba", b"ABBA", b"Abba", b"x\\y", b"\x83\x7c\x83\x62\x83\x76"],
    65001: [s.encode() for s in ["Émile", "émile", "ΣΟΦΊΑ", "σοφία", "İstanbul", "ẞ", "ß", "Ǆ", "ǅ", "ǆ",
                                 "Ж", "ж", "\U00010400", "\U00010428", "abba", "ABBA"]] + [b"\xc3", b"\xa9"],
}
TERMS = {
    1252: [b"abba", b"ABBA", b"\xc4", b"\xe4r", b"\xdf", b"\x9a", b"9", b"lives", b"x"],
    932: [b"\x82\x60", b"\x82\x81", b"A", b"a", b"\\", b"\x83", b"\x84\x70", b"\x83\xbf", b"\x83\x7c\x83\x62"],
    65001: [s.encode() for s in ["é", "É", "ж", "Σ", "ǆ", "İ", "i", "\U00010400"]] + [b"\xa9", b"\x80"],
}
GRAMMAR = [b'"a b"', b'"', b'""', b"&", b"|", b"!", b"(", b")", b" ", b'"ABBA ', b"a"]
KEYS = [b"artist", b"title", b"numtracks", b"0", b"1", b"2", b"3", b"10", b"single", b"live", b"disc", b"note",
        b"Artist", b"TITLE", b" title", b"01"]
NUMBERS = [b"1", b"2", b"3", b"0", b"-1", b"$2", b"0x3", b" 2", b"yes", b"", b"12abc", b"4"]
LINE_ENDS = [b"\n", b"\r\n", b"\r\n", b"\r", b"\r\r\n"]


def random_value(rng, key, names):
    if key in (b"numtracks", b"single", b"live", b"disc"):
        return rng.choice(NUMBERS)
    return rng.choice(names) + rng.choice([b"", b"", b" ", b"\t", b" x", b"\r"])


def random_line(rng, names):
    key = rng.choice(KEYS)
    line = rng.choice([b"", b"", b"", b" ", b";"]) + key + rng.choice([b"=", b"=", b"=", b" =", b""])
    line += random_value(rng, key, names)
    if rng.random() < 0.03:
        line += b"L" * rng.randint(240, 300)
    if rng.random() < 0.02:
        line = line[:3] + b"\0" + line[3:]
    return line


def random_file(rng, names):
    out = b"artist=before the first header\n" * rng.randint(0, 2)
    for _ in range(rng.randint(0, 7)):
        header = rng.choice([b"[S%d]", b"[S%d]", b"[S%d]  ", b"[ s%d]", b"[S%d", b"["])
        out += (header % rng.randint(0, 5) if b"%" in header else header) + rng.choice(LINE_ENDS)
        # Mostly the keys a disc has, each written plainly, among quirky lines.
        lines = [key + b"=" + random_value(rng, key, names)
                 for key in (b"artist", b"title", b"numtracks", b"single", b"0", b"1", b"2", b"3")
                 if rng.random() < 0.7]
        lines += [random_line(rng, names) for _ in range(rng.randint(0, 6))]
        rng.shuffle(lines)
        for line in lines:
            out += line + rng.choice(LINE_ENDS)
            if rng.random() < 0.1:
                out += rng.choice([b"\n", b"  \n", b"\t\n"])
    return out.rstrip(b"\r\n") if rng.random() < 0.3 else out


class PlainReading(unittest.TestCase):
    def run_cli(self, page, *args):
        return subprocess.run([CLI, "--raw", "--codepage", str(page.number), "--db", self.db, *args],
                              capture_output=True, check=False)

    def test_every_output_is_the_plain_reading(self):
        with tempfile.TemporaryDirectory() as folder:
            self.db, html = os.path.join(folder, "cdplayer.ini"), os.path.join(folder, "report.html")
            for page in PAGES:
                rng = random.Random(page.number)
                for round in range(ROUNDS):
                    data = random_file(rng, NAMES[page.number])
                    with open(self.db, "wb") as file:
                        file.write(data)
                    where = f"page {page.number}, file {data!r}"
                    catalogue = Catalogue(data, page)
                    self.assertEqual(self.run_cli(page, "tree").stdout, catalogue.tree(), where)
                    self.assertEqual(self.run_cli(page, "summary").stdout, catalogue.summary(), where)
                    for _ in range(3):
                        words = TERMS[page.number] + GRAMMAR
                        expression = b"".join(rng.choice(words) + rng.choice([b"", b" "])
                                             for _ in range(rng.randint(0, 6)))
                        run, want = self.run_cli(page, "search", "--", expression), search(catalogue, expression)
                        if want is None:
                            self.assertEqual((run.returncode, run.stdout), (1, b""), f"{where}, {expression!r}")
                            self.assertIn(b"Error: could not parse search string", run.stderr)
                        else:
                            self.assertEqual(run.stdout, want, f"{where}, {expression!r}")
                    self.assertEqual(self.run_cli(page, "report", html).returncode, 0, where)
                    with open(html, "rb") as file:
                        self.assertEqual(file.read(), report(catalogue), where)
                    if catalogue.artists:
                        name = rng.choice(catalogue.artists)[0]
                        self.assertEqual(self.run_cli(page, "report", "--artist", name, html).returncode, 0, where)
                        with open(html, "rb") as file:
                            self.assertEqual(file.read(), artist_report(catalogue, name), f"{where}, {name!r}")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
