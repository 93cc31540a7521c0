// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The index of section and artist names: exact bytes, first number kept,
// through the growth of its table. Checked against std::map.
#include "db/TNameIndex.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

TEST(NameIndex, KeepsTheFirstNumberOfEachExactNameThroughGrowth) {
    std::vector<std::string> names = {"", "a", "A", "a ", std::string("a\0b", 3), std::string("a\0c", 3)};
    for (int i = 0; i < 5000; ++i)
        names.push_back("name" + std::to_string(i % 3000));
    TNameIndex index;
    std::map<std::string, std::uint32_t> expected;
    EXPECT_FALSE(index.Find("a"));
    EXPECT_TRUE(index.TryEmplace(std::string_view{}, 99).second); // the empty name without bytes
    expected[""] = 99;
    for (std::uint32_t i = 0; i < names.size(); ++i) {
        const bool isNew = expected.try_emplace(names[i], i).second;
        const auto [stored, added] = index.TryEmplace(names[i], i);
        EXPECT_EQ(added, isNew) << names[i];
        EXPECT_EQ(stored, expected[names[i]]) << names[i];
    }
    EXPECT_EQ(index.Size(), expected.size());
    for (const auto& [name, number] : expected)
        EXPECT_EQ(index.Find(name), number) << name;
    EXPECT_FALSE(index.Find("name3000"));
    EXPECT_FALSE(index.Find(std::string("a\0", 2)));

    index.Assign("A", 7);
    index.Assign("new", 8);
    EXPECT_EQ(index.Find("A"), 7u);
    EXPECT_EQ(index.Find("new"), 8u);
    EXPECT_EQ(index.Find("a"), 1u);
}

} // namespace
