// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// tunefolio-cli [--db FILE] [--raw] [--codepage CP] COMMAND [ARG...]
//
//   summary                    the three count lines of the viewer's General group
//   tree                       the Tree page's nodes, indented by level
//   search EXPR                result lines on stdout, "Found: N" on stderr
//   report [--artist NAME] FILE
//                              the all-artists or one-artist HTML report
//
// Exit codes: 0 done, 1 failed (unreadable --db, bad expression, unknown
// artist, report not written), 2 usage error.
#include <iosfwd>
#include <string>
#include <vector>

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
