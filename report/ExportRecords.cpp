// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "report/ExportRecords.h"

#include "db/FOLIODB.h"
#include "report/Utf8Text.h"

namespace {

void WriteArtist(TRecordSink& sink, const TArtist& artist, const TExportText& text) {
    std::string artistText, title, section, note, name;
    text(artist.Name, artistText);
    TDiscTexts texts;
    texts.Artist = artistText;
    for (const TCD& disc : artist.CDs) {
        if (sink.Failed()) return;
        title.clear();
        section.clear();
        note.clear();
        text(disc.Title, title);
        text(disc.Section, section);
        text(disc.Note, note);
        texts.Title = title;
        texts.Section = section;
        texts.Note = note;
        texts.Disc = disc.Disc;
        texts.Single = disc.Single;
        texts.Live = disc.Live;
        sink.Disc(texts);
        if (disc.Tracks.size() == 0) sink.Track(0, {});
        for (std::size_t i = 0; i < disc.Tracks.size(); ++i) {
            name.clear();
            text(disc.Tracks[i], name);
            sink.Track(i + 1, name);
        }
    }
}

} // namespace

void WalkRecords(const FOLIODB& catalogue, const TExportOptions& options, TRecordSink& sink) {
    const platform::TCodePage& page = catalogue.CodePage();
    const TExportText text =
        options.Text ? options.Text : TExportText([&page](std::string_view stored, std::string& utf8) {
            AppendUtf8Text(page, stored, utf8);
        });
    sink.Begin();
    if (options.Artist != nullptr) {
        WriteArtist(sink, *options.Artist, text);
    } else {
        for (const TArtist& artist : catalogue.Artists)
            WriteArtist(sink, artist, text);
    }
    sink.End();
}
