// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Runs another program and collects what it prints, so that every measured
// load starts in a fresh process with nothing of the earlier runs resident.
#include <optional>
#include <string>
#include <vector>

// Runs argv[0] (looked up on PATH) with the given arguments and returns its
// standard output, or nothing when it could not be started or did not exit
// with status 0. Its standard error goes to ours.
std::optional<std::string> RunAndCapture(const std::vector<std::string>& argv);
