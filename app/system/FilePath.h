// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// A file's path between the toolkit's text and the core's bytes. The core
// takes paths in UTF-8 on Windows (platform/Path.h), where the toolkit's
// local 8-bit form would be the ANSI code page, which cannot hold most
// names; elsewhere the bytes the system names the file by.
#include <QString>

#include <string>
#include <string_view>
#include <vector>

std::string FilePathBytes(const QString& path);
QString FilePathText(std::string_view path);

// The program's arguments after its name, paths among them in the form
// above: on Windows from the UTF-16 command line, elsewhere argv's bytes.
// (A program can be started with no arguments at all, not even its name.)
std::vector<std::string> ProgramArguments(int argc, char** argv);
