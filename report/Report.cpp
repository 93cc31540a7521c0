// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "report/Report.h"

#include "report/HtmlCharset.h"
#include "report/TWriteHTML.h"

namespace {

// The bytes are the database's own, so the head names their code page:
// a browser could not tell Cyrillic or Japanese bytes from Western ones.
void WriteHead(TWriteHTML& html, const platform::TCodePage& page) {
    html.Write("<HTML>\r\n");
    const std::string_view charset = HtmlCharset(page.Number());
    if (!charset.empty()) {
        html.Write("<HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=");
        html.Write(charset);
        html.Write("\"></HEAD>\r\n");
    }
    html.Write("<BODY bgcolor=\"#FFFFFF\">\r\n<FONT SIZE=\"2\" FACE=\"ARIAL\">\r\n<P>\r\n\r\n");
}

void WriteFoot(TWriteHTML& html) {
    html.Write("</FONT></BODY>\r\n</HTML>");
}

constexpr std::string_view Link = "<A HREF=\"#";
constexpr std::string_view Anchor = "<A NAME=\"";

// A link (opening Link) or an anchor (opening Anchor) around a text.
void WriteA(TWriteHTML& html, std::string_view opening, std::string_view target, std::string_view text) {
    html.Write(opening);
    html.WriteText(target);
    html.Write("\">");
    html.WriteText(text);
    html.Write("</A>");
}

void WriteDiscLink(TWriteHTML& html, const TCD& disc) {
    WriteA(html, Link, disc.Section(), disc.Title());
}

void WriteDiscBlock(TWriteHTML& html, const TCD& disc) {
    html.Write("\r\n<P><B>");
    WriteA(html, Anchor, disc.Section(), disc.Title());
    html.Write("</B><BR>\r\n");
    // Empty names write no line, and the tracks after them keep their numbers.
    for (std::size_t i = 0; i < disc.Tracks.size(); ++i) {
        if (disc.Tracks[i].empty()) continue;
        html.WriteNumber(i + 1);
        html.Write(". ");
        html.WriteText(disc.Tracks[i]);
        html.Write("<BR>\r\n");
    }
    html.Write("<BR>\r\n");
}

void WriteDiscBlocks(TWriteHTML& html, const TArtist& artist) {
    for (const TCD& disc : artist.CDs)
        WriteDiscBlock(html, disc);
    html.Write("<BR><P>\r\n");
}

bool Finish(TWriteHTML& html, std::error_code& error) {
    const bool written = html.Finish();
    error = written ? std::error_code() : html.Error;
    return written;
}

void WriteAllArtists(TWriteHTML& html, const FOLIODB& catalogue) {
    if (html.Failed) return;
    WriteHead(html, catalogue.CodePage());
    for (const TArtist& artist : catalogue.Artists) {
        html.Write("<B>");
        WriteA(html, Link, artist.Name, artist.Name);
        html.Write("</B>");
        for (const TCD& disc : artist.CDs) {
            html.Write(", ");
            WriteDiscLink(html, disc);
        }
        html.Write("<P>\r\n");
    }
    for (const TArtist& artist : catalogue.Artists) {
        if (html.Failed) return; // a full disk: no point in walking on
        html.Write("<H4><B>");
        WriteA(html, Anchor, artist.Name, artist.Name);
        html.Write("</B></H4><P>\r\n");
        WriteDiscBlocks(html, artist);
    }
    WriteFoot(html);
}

void WriteOneArtist(TWriteHTML& html, const FOLIODB& catalogue, std::string_view artist) {
    if (html.Failed) return;
    WriteHead(html, catalogue.CodePage());
    if (const TArtist* found = catalogue.FindArtist(artist)) {
        html.Write("<H4><B>");
        html.WriteText(found->Name);
        html.Write("</B></H4>");
        for (std::size_t i = 0; i < found->CDs.size(); ++i) {
            if (i > 0) html.Write(", ");
            WriteDiscLink(html, found->CDs[i]);
        }
        html.Write("<P>\r\n");
        WriteDiscBlocks(html, *found);
    }
    WriteFoot(html);
}

void WriteFound(TWriteHTML& html, const FOLIODB& catalogue, std::string_view expression,
                const TSlotWalk& tracks) {
    if (html.Failed) return;
    WriteHead(html, catalogue.CodePage());
    html.Write("<H4><B>Search: ");
    html.WriteText(expression);
    html.Write("</B></H4><P>\r\n");
    const TArtist* lastArtist = nullptr;
    const TCD* lastDisc = nullptr;
    tracks([&](const TArtist& artist, const TCD& disc, std::size_t slot) {
        if (html.Failed) return;
        if (&disc != lastDisc && lastDisc != nullptr) html.Write("<BR>\r\n");
        if (&artist != lastArtist) {
            html.Write("\r\n<H4><B>");
            html.WriteText(artist.Name);
            html.Write("</B></H4>");
            lastArtist = &artist;
            lastDisc = nullptr;
        }
        if (&disc != lastDisc) {
            html.Write("\r\n<P><B>");
            html.WriteText(disc.Title());
            html.Write("</B><BR>\r\n");
            lastDisc = &disc;
        }
        html.WriteNumber(slot + 1);
        html.Write(". ");
        html.WriteText(disc.Tracks[slot]);
        html.Write("<BR>\r\n");
    });
    if (lastDisc != nullptr) html.Write("<BR>\r\n");
    WriteFoot(html);
}

} // namespace

bool WriteReport(const FOLIODB& catalogue, const std::string& fileName, std::error_code& error) {
    TWriteHTML html(fileName, catalogue.Source);
    WriteAllArtists(html, catalogue);
    return Finish(html, error);
}

bool WriteArtistReport(const FOLIODB& catalogue, std::string_view artist, const std::string& fileName,
                       std::error_code& error) {
    TWriteHTML html(fileName, catalogue.Source);
    WriteOneArtist(html, catalogue, artist);
    return Finish(html, error);
}

bool WriteFoundReport(const FOLIODB& catalogue, std::string_view expression, const TSlotWalk& tracks,
                      const std::string& fileName, std::error_code& error) {
    TWriteHTML html(fileName, catalogue.Source);
    WriteFound(html, catalogue, expression, tracks);
    return Finish(html, error);
}

bool WriteReport(const FOLIODB& catalogue, std::ostream& stream) {
    TWriteHTML html(stream);
    WriteAllArtists(html, catalogue);
    return html.Finish();
}

bool WriteArtistReport(const FOLIODB& catalogue, std::string_view artist, std::ostream& stream) {
    TWriteHTML html(stream);
    WriteOneArtist(html, catalogue, artist);
    return html.Finish();
}
