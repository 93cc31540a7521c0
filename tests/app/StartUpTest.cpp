// Start-up: the order of its steps, the loading window, the filled views and
// the General group.
#include "AppTestSupport.h"

#include "app/TLabel.h"

#include <gtest/gtest.h>

using namespace app_testing;

namespace {

const char* const Twelve = R"([d1]
artist=Abba
title=Arrival
single=1
numtracks=1
0=Intro
)";

TEST(StartUp, WritesTheGeneralGroup) {
    TSettingsSandbox sandbox;
    TRecorder recorder;
    const auto viewer = StartOver(Twelve);
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->Main->GLabel2->Caption(), "CDs: 1 (singles: 1)");
    EXPECT_EQ(viewer->Main->GLabel3->Caption(), "Tracks: 1");
    EXPECT_EQ(viewer->Main->GLabel4->Caption(), "Artists: 1");
}

} // namespace
