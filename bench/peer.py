#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
"""The same jobs done the way a user would script them: the standard
library's configparser reads cdplayer.ini, a dictionary groups the discs by
artist, a substring test searches every track, and the all-artists HTML
report is written.

    peer.py FILE WORD REPORT

prints three lines, "load SECONDS", "search SECONDS MATCHES" and
"report SECONDS", each timed once with time.perf_counter.
"""

import configparser
import sys
import time


def load(path):
    parser = configparser.ConfigParser(strict=False, interpolation=None)
    parser.optionxform = str
    with open(path, encoding="cp1252", errors="surrogateescape") as source:
        parser.read_file(source)
    artists = {}
    for name in parser.sections():
        section = parser[name]
        try:
            count = int(section.get("numtracks", "0"))
        except ValueError:
            count = 0
        tracks = [section.get(str(n), "") for n in range(count)]
        disc = (name, section.get("title", ""), tracks)
        artists.setdefault(section.get("artist", ""), []).append(disc)
    return sorted(artists.items(), key=lambda item: item[0].lower())


def search(catalogue, word):
    word = word.lower()
    lines = []
    for artist, discs in catalogue:
        for _, title, tracks in discs:
            for track in tracks:
                if word in (artist + " " + title + " " + track).lower():
                    lines.append(artist + ": " + title + ": " + track)
    return lines


def report(catalogue, path):
    with open(path, "w", encoding="cp1252", errors="surrogateescape", newline="\r\n") as out:
        out.write('<HTML>\n<BODY bgcolor="#FFFFFF">\n<FONT SIZE="2" FACE="ARIAL">\n<P>\n\n')
        for artist, discs in catalogue:
            links = "".join(', <A HREF="#%s">%s</A>' % (section, title) for section, title, _ in discs)
            out.write('<B><A HREF="#%s">%s</A></B>%s<P>\n' % (artist, artist, links))
        for artist, discs in catalogue:
            out.write('<H4><B><A NAME="%s">%s</A></B></H4><P>\n' % (artist, artist))
            for section, title, tracks in discs:
                out.write('\n<P><B><A NAME="%s">%s</A></B><BR>\n' % (section, title))
                for index, track in enumerate(tracks):
                    if track:
                        out.write("%d. %s<BR>\n" % (index + 1, track))
                out.write("<BR>\n")
            out.write("<BR><P>\n")
        out.write("</FONT></BODY>\n</HTML>")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    path, word, report_path = sys.argv[1:]
    start = time.perf_counter()
    catalogue = load(path)
    print("load %.6f" % (time.perf_counter() - start))
    start = time.perf_counter()
    matches = search(catalogue, word)
    print("search %.6f %d" % (time.perf_counter() - start, len(matches)))
    start = time.perf_counter()
    report(catalogue, report_path)
    print("report %.6f" % (time.perf_counter() - start))


if __name__ == "__main__":
    main()
