// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The models behind the tree and the list boxes, checked by Qt's model tester
// while they fill, and the texts they show.
#include "core/TestSupport.h"

#include "app/models/PackedTexts.h"
#include "app/models/TCatalogueTreeModel.h"
#include "app/models/TListBoxModel.h"
#include "app/system/AnsiQString.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace {

using testing_support::CatalogueOf;

QStringList Rows(const QAbstractItemModel& model, const QModelIndex& parent = {}) {
    QStringList rows;
    for (int i = 0; i < model.rowCount(parent); ++i)
        rows << model.index(i, 0, parent).data().toString();
    return rows;
}

TEST(TreeModel, ShowsArtistsDiscsAndNumberedTracks) {
    const auto db = CatalogueOf("[1]\nartist=b\ntitle=Empty\nnumtracks=2\n"
                                "[2]\nartist=b\ntitle=Gaps\nnumtracks=3\n1=Intro\n"
                                "[3]\nartist=A\ntitle=\xC9t\xE9\nnumtracks=12\n0=x\n11=\x80 y\n");
    TCatalogueTreeModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.Show(*db);

    ASSERT_EQ(Rows(model), QStringList({"A", "b"}));
    const QModelIndex a = model.index(0, 0), b = model.index(1, 0);
    EXPECT_EQ(Rows(model, a), QStringList{QString::fromUtf8("\u00C9t\u00E9")});
    EXPECT_EQ(Rows(model, model.index(0, 0, a)), QStringList({"1. x", QString::fromUtf8("12. \u20AC y")}));
    EXPECT_EQ(Rows(model, b), QStringList({"Empty", "Gaps"}));
    EXPECT_FALSE(model.hasChildren(model.index(0, 0, b))); // all names empty: no track nodes
    const QModelIndex intro = model.index(0, 0, model.index(1, 0, b));
    EXPECT_EQ(intro.data().toString(), "2. Intro");

    // Levels, names and parents lead back up the tree.
    EXPECT_EQ(TCatalogueTreeModel::Level(intro), 2);
    EXPECT_EQ(intro.parent(), model.index(1, 0, b));
    EXPECT_EQ(model.NodeName(intro.parent()), "Gaps");
    EXPECT_EQ(model.NodeName(intro.parent().parent()), "b");
    EXPECT_FALSE(model.flags(intro) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(a) & Qt::ItemIsEditable);
}

// The catalogue's tree as FillTree lists it, a line a node, indented by level.
class TTreeLines final : public TTreeTarget {
  public:
    QStringList Lines;
    void BeginUpdate() override {}
    void AddArtistNode(const TArtist& artist) override { Lines << ToQString(artist.Name); }
    void AddDiscNode(const TCD& disc) override { Lines << "  " + ToQString(disc.Title()); }
    void AddTrackNode(const TCD& disc, std::size_t index) override {
        Lines << "    " + ToQString(TrackNodeText(index, disc.Tracks[index]));
    }
    void EndUpdate() override {}
};

void AddModelLines(const QAbstractItemModel& model, const QModelIndex& parent, int depth,
                   QStringList& lines) {
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex node = model.index(row, 0, parent);
        EXPECT_EQ(node.parent(), parent);
        lines << QString(2 * depth, ' ') + node.data().toString();
        AddModelLines(model, node, depth + 1, lines);
    }
}

TEST(TreeModel, AnswersTheNodesFillTreeLists) {
    // Repeated sections (one record shown twice), damaged track counts
    // (slots without keys, far apart), empty names, a disc without artist,
    // artists differing in letter case; then the model shown again on
    // another catalogue, and cleared.
    const std::string files[] = {
        "[1]\nartist=Zed\ntitle=One\nnumtracks=3\n0=a\n1=\n2=c\n"
        "[2]\nartist=zed\ntitle=Two\nnumtracks=999\n5=five\n900=far\n"
        "[1]\nartist=Other\n"
        "[3]\ntitle=Nobody\nnumtracks=1\n0=alone\n"
        "[4]\nartist=Zed\ntitle=One\nnumtracks=2\n0=again\n1=b\n",
        "[9]\nartist=M\ntitle=T\nnumtracks=1\n0=x\n",
    };
    TCatalogueTreeModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    for (const std::string& file : files) {
        const auto db = CatalogueOf(file);
        TTreeLines listed;
        db->FillTree(listed);
        model.Show(*db);
        QStringList answered;
        AddModelLines(model, {}, 0, answered);
        EXPECT_EQ(answered, listed.Lines);
        model.Clear();
        EXPECT_EQ(model.rowCount(), 0);
    }
}

TEST(ListBoxModel, SortedListsCollateIgnoringCaseThenByBytes) {
    const std::string_view added[] = {"b", "A", "a", "B", "\xC9", "e", "c"};
    QStringList expected;
    for (const char* item : {"A", "a", "B", "b", "c", "e", "\xC9"})
        expected << ToQString(item);

    TListBoxModel oneByOne(true);
    TListBoxModel inBulk(true);
    TListBoxModel unsorted(false);
    QAbstractItemModelTester testOne(&oneByOne, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester testBulk(&inBulk, QAbstractItemModelTester::FailureReportingMode::Fatal);
    inBulk.BeginUpdate();
    for (const std::string_view item : added) {
        oneByOne.Add(item);
        inBulk.Add(item);
        unsorted.Add(item);
    }
    inBulk.EndUpdate();
    EXPECT_EQ(Rows(oneByOne), expected);
    EXPECT_EQ(Rows(inBulk), expected);
    EXPECT_EQ(unsorted.Item(0), "b");
    EXPECT_EQ(unsorted.Item(6), "c");

    inBulk.Clear();
    EXPECT_EQ(inBulk.rowCount(), 0);

    // Texts shown where they are kept are the rows as given; a text added
    // afterwards goes to its sorted place among them (the shown ones copied
    // first), and clearing empties the list.
    const std::string buffer = "c b A";
    auto packed = std::make_shared<TPackedTexts>(buffer);
    for (const std::size_t at : {4, 2, 0})
        ASSERT_TRUE(packed->Add(std::string_view(buffer).substr(at, 1)));
    inBulk.Show(packed);
    ASSERT_EQ(Rows(inBulk), QStringList({"A", "b", "c"}));
    EXPECT_EQ(inBulk.Item(0).data(), buffer.data() + 4);
    inBulk.Add("B");
    EXPECT_EQ(Rows(inBulk), QStringList({"A", "B", "b", "c"}));
    inBulk.Show(packed);
    inBulk.Clear();
    EXPECT_EQ(inBulk.rowCount(), 0);
}

TEST(PackedTexts, KeepOnlyTextsOfTheirBuffer) {
    const std::string buffer = "abcdef";
    const std::string elsewhere = "abc";
    const std::string longer(300, 'x');
    TPackedTexts texts(buffer);
    const std::string_view whole(buffer);
    EXPECT_TRUE(texts.Add(whole.substr(5, 1)));
    EXPECT_TRUE(texts.Add(whole));
    EXPECT_FALSE(texts.Add(elsewhere));
    EXPECT_FALSE(texts.Add(std::string_view(buffer.data() + 4, 3))); // runs past its end
    EXPECT_FALSE(TPackedTexts(longer).Add(longer));                  // longer than a packed length
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "f");
    EXPECT_EQ(texts[0].data(), buffer.data() + 5);
    EXPECT_EQ(texts[1], "abcdef");
}

TEST(AnsiQString, ConvertsTheStoredCodePageBothWays) {
    const struct {
        std::string Ansi;
        QString Text;
    } cases[] = {
        {"Caf\xE9 \x80 \x9F", QString::fromUtf8("Caf\u00E9 \u20AC \u0178")},
        {std::string("a\0b", 3), QString::fromUtf8("a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToQString(c.Ansi), c.Text);
        EXPECT_EQ(ToAnsi(c.Text), c.Ansi);
    }
    EXPECT_EQ(ToAnsi(QString::fromUtf8("\u2603 \u0100")), "? ?"); // not in the code page
}

} // namespace
