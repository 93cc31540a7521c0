// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The core tests' entry point.
#include "BinaryStandardStreams.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing_support::UseBinaryStandardStreams();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
