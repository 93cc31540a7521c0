// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The viewer's command line around the toolkit's own options: those are
// handed on with their values, nothing after "--" is, and every other word
// that looks like an option is a usage error.
#include "app/ViewerCommandLine.h"

#include <gtest/gtest.h>

namespace {

using TArgs = std::vector<std::string>;

TEST(ViewerCommandLine, ToolkitOptionsAreHandedOnAndNothingElse) {
    const struct {
        TArgs Args;
        TArgs Toolkit;
        const char* File;
    } cases[] = {
        {{"-platform", "offscreen", "a.ini"}, {"-platform", "offscreen"}, "a.ini"},
        {{"-style=fusion", "-reverse", "--codepage", "1252"}, {"-style=fusion", "-reverse"}, nullptr},
        {{"-style", "fusion", "-display", ":1", "a.ini"}, {"-style", "fusion", "-display", ":1"}, "a.ini"},
        // A value is taken as it is, even one that looks like an option.
        {{"-title", "-v"}, {"-title", "-v"}, nullptr},
        // After "--" every word is the file, and none goes to the toolkit.
        {{"--", "-style"}, {}, "-style"},
        {{"-reverse", "--", "-platform"}, {"-reverse"}, "-platform"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Args));
        const TViewerCommandLine line = ParseViewerCommandLine(c.Args);
        ASSERT_EQ(line.Action, TViewerCommandLine::kRun) << line.Error;
        EXPECT_EQ(line.ToolkitArgs, c.Toolkit);
        ASSERT_EQ(line.File.has_value(), c.File != nullptr);
        if (c.File != nullptr) {
            EXPECT_EQ(*line.File, c.File);
        }
    }
}

TEST(ViewerCommandLine, OtherOptionLikeWordsAreUsageErrors) {
    const struct {
        TArgs Args;
        const char* Error;
    } cases[] = {
        {{"-v"}, "unknown option -v (the version: --version)"},
        {{"-x", "a.ini"}, "unknown option -x"},
        {{"a.ini", "-platformx"}, "unknown option -platformx"},
        {{"--style", "fusion"}, "unknown option --style"},
        {{"--verbose"}, "unknown option --verbose"},
        {{"-platform=xcb"}, "unknown option -platform=xcb"},
        {{"-style"}, "-style needs a value"},
        {{"a.ini", "-platform"}, "-platform needs a value"},
        {{"-style="}, "unknown option -style="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Args));
        const TViewerCommandLine line = ParseViewerCommandLine(c.Args);
        EXPECT_EQ(line.Action, TViewerCommandLine::kUsageError);
        EXPECT_EQ(line.Error, c.Error);
        EXPECT_TRUE(line.ToolkitArgs.empty());
    }
}

} // namespace
