// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "report/ExportRecords.h"

#include "db/FOLIODB.h"
#include "report/Utf8Text.h"

#include <algorithm>

namespace {

// Writes each slot handed on; a disc's texts are made once for the slots of
// it that follow each other.
class TSlotRecords {
  public:
    TSlotRecords(TRecordSink& writer, const TExportText& text) : Writer(writer), Text(text) {}

    void Add(const TArtist& artist, const TCD& disc, std::size_t slot) {
        if (Writer.Failed()) return; // a full disk: no point in going on
        if (&artist != LastArtist) {
            ArtistText.clear();
            Text(artist.Name, ArtistText);
            LastArtist = &artist;
            LastDisc = nullptr;
        }
        if (&disc != LastDisc) {
            Title.clear();
            Section.clear();
            Note.clear();
            Text(disc.Title(), Title);
            Text(disc.Section(), Section);
            Text(disc.Note(), Note);
            TDiscTexts texts;
            texts.Artist = ArtistText;
            texts.Title = Title;
            texts.Section = Section;
            texts.Note = Note;
            texts.Disc = disc.Disc;
            texts.Single = disc.Single;
            texts.Live = disc.Live;
            Writer.Disc(texts);
            LastDisc = &disc;
        }
        if (disc.Tracks.size() == 0) {
            Writer.Track(0, {});
            return;
        }
        Name.clear();
        Text(disc.Tracks[slot], Name);
        Writer.Track(slot + 1, Name);
    }

  private:
    TRecordSink& Writer;
    const TExportText& Text;
    const TArtist* LastArtist = nullptr;
    const TCD* LastDisc = nullptr;
    std::string ArtistText, Title, Section, Note, Name;
};

} // namespace

// The slots of the catalogue, or of the artist, in catalogue order.
void WalkCatalogue(const FOLIODB& catalogue, const TExportOptions& options, const TSlotSink& sink) {
    const auto artist = [&sink](const TArtist& each) {
        for (const TCD& disc : each.CDs)
            for (std::size_t slot = 0; slot < std::max<std::size_t>(disc.Tracks.size(), 1); ++slot)
                sink(each, disc, slot);
    };
    if (options.Artist != nullptr) {
        artist(*options.Artist);
    } else {
        for (const TArtist& each : catalogue.Artists)
            artist(each);
    }
}

TExportText ExportTextOf(const FOLIODB& catalogue, const TExportOptions& options) {
    if (options.Text) return options.Text;
    const platform::TCodePage& page = catalogue.CodePage();
    return [&page](std::string_view stored, std::string& utf8) { AppendUtf8Text(page, stored, utf8); };
}

void WalkRecords(const FOLIODB& catalogue, const TExportOptions& options, const TExportText& text,
                 TRecordSink& sink) {
    sink.Begin();
    TSlotRecords records(sink, text);
    const TSlotSink each = [&records](const TArtist& artist, const TCD& disc, std::size_t slot) {
        records.Add(artist, disc, slot);
    };
    if (options.Tracks)
        options.Tracks(each);
    else
        WalkCatalogue(catalogue, options, each);
    sink.End();
}
