// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "report/ExportRecords.h"

#include "db/FOLIODB.h"
#include "platform/ThreadCount.h"
#include "report/BlockRounds.h"
#include "report/SlotIndex.h"
#include "report/TOutputFile.h"
#include "report/Utf8Text.h"

#include <algorithm>
#include <vector>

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

// Records a block holds: some 400 KB of JSON.
constexpr std::size_t RecordsPerBlock = 2048;

// Writes the export's records a round of blocks at a time, each block by a
// sink of its own.
class TRecordRounds {
  public:
    TRecordRounds(const TExportText& text, const TMakeBlockRecordSink& make, TOutputFile& out)
        : Text(text), Make(make), Rounds(platform::DefaultThreads(), out) {}

    std::size_t RoundSize() const { return Rounds.RoundSize(); }

    // Blocks `first` on, `count` of them; walk(i, add) hands the slots of
    // the round's block i to add(artist, disc, slot). False once the output
    // failed.
    template <class TWalk> bool Run(std::uint64_t first, std::size_t count, const TWalk& walk) {
        while (Sinks.size() < count)
            Sinks.push_back(Make());
        const TBlockRounds::TFormat format = [&](std::size_t i, TByteBlock& block) {
            TBlockRecordSink& sink = *Sinks[i];
            sink.Into(block, first + i == 0);
            sink.Begin();
            TSlotRecords records(sink, Text);
            walk(i, [&records](const TArtist& artist, const TCD& disc, std::size_t slot) {
                records.Add(artist, disc, slot);
            });
            sink.End();
        };
        return Rounds.Run(count, format);
    }

  private:
    const TExportText& Text;
    const TMakeBlockRecordSink& Make;
    TBlockRounds Rounds;
    std::vector<std::unique_ptr<TBlockRecordSink>> Sinks; // one a block of the round
};

// A search's slots, which can only be walked from the start: a round's
// gathered on this thread, then written on all.
std::uint64_t WriteListedBlocks(const TExportOptions& options, TRecordRounds& rounds) {
    struct TSlot {
        const TArtist* Artist;
        const TCD* Disc;
        std::size_t Slot;
    };
    std::vector<TSlot> slots;
    const std::size_t roundSlots = rounds.RoundSize() * RecordsPerBlock;
    slots.reserve(roundSlots);
    std::uint64_t written = 0;
    bool failed = false;
    const auto flush = [&] {
        const std::size_t blocks = (slots.size() + RecordsPerBlock - 1) / RecordsPerBlock;
        failed = !rounds.Run(written / RecordsPerBlock, blocks, [&slots](std::size_t i, const auto& add) {
            const std::size_t end = std::min(slots.size(), (i + 1) * RecordsPerBlock);
            for (std::size_t at = i * RecordsPerBlock; at < end; ++at)
                add(*slots[at].Artist, *slots[at].Disc, slots[at].Slot);
        });
        written += slots.size();
        slots.clear();
    };
    options.Tracks([&](const TArtist& artist, const TCD& disc, std::size_t slot) {
        if (failed) return; // a full disk: no point in going on
        slots.push_back({&artist, &disc, slot});
        if (slots.size() == roundSlots) flush();
    });
    if (!failed) flush();
    return written;
}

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

std::uint64_t WriteRecordBlocks(const FOLIODB& catalogue, const TExportOptions& options,
                                const TExportText& text, const TMakeBlockRecordSink& make, TOutputFile& out) {
    TRecordRounds rounds(text, make, out);
    if (options.Tracks) return WriteListedBlocks(options, rounds);
    // The catalogue's or an artist's slots, walked from any block's first.
    const TSlotIndex index(catalogue, options.Artist);
    const std::uint64_t blocks = (index.Slots() + RecordsPerBlock - 1) / RecordsPerBlock;
    for (std::uint64_t first = 0; first < blocks; first += rounds.RoundSize()) {
        const auto count =
            static_cast<std::size_t>(std::min<std::uint64_t>(rounds.RoundSize(), blocks - first));
        const bool written = rounds.Run(first, count, [&index, first](std::size_t i, const auto& add) {
            index.Walk((first + i) * RecordsPerBlock, RecordsPerBlock, add);
        });
        if (!written) break;
    }
    return index.Slots();
}
