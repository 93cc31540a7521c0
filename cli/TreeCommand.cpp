// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "cli/CliOutput.h"

#include <ostream>

namespace {

// The Tree page's nodes as indented lines: artist, disc, numbered track.
class TTreePrinter final : public TTreeTarget {
  public:
    explicit TTreePrinter(const TCliContext& context) : Context(context) {}
    void BeginUpdate() override {}
    void AddArtistNode(const TArtist& artist) override { Context.Out << Context.Show(artist.Name) << '\n'; }
    void AddDiscNode(const TCD& disc) override { Context.Out << "  " << Context.Show(disc.Title()) << '\n'; }
    void AddTrackNode(const TCD& disc, std::size_t index) override {
        Context.Out << "    " << Context.Show(TrackNodeText(index, disc.Tracks[index])) << '\n';
    }
    void EndUpdate() override {}

  private:
    const TCliContext& Context;
};

class TTree final : public TCliCommand {
  public:
    int Prepare(TCliContext&, const TParsedArgs&) override { return ExitOk; }
    int Run(TCliContext& context) override {
        TTreePrinter printer(context);
        context.Catalogue->FillTree(printer);
        return ExitOk;
    }
};

} // namespace

extern const TCommandEntry TreeCommand = {
    .Name = "tree",
    .Synopsis = "tree",
    .Help = "artists, their discs and numbered tracks",
    .Make = [] { return std::unique_ptr<TCliCommand>(new TTree); },
};
