// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// tunefolio-cli's entry point on Windows. Windows hands the arguments over as
// UTF-16: they go on as UTF-8, which the commands convert to the database's
// code page, or with --raw in the system's ANSI code page, the bytes a
// database of this system holds. Output: see ConsoleWriter.h.
#include "cli/Cli.h"
#include "cli/ConsoleWriter.h"
#include "platform/StandardStreams.h"

#include <windows.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string Narrow(const wchar_t* argument, UINT codePage) {
    const int size = ::WideCharToMultiByte(codePage, 0, argument, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string narrow(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(codePage, 0, argument, -1, narrow.data(), size, nullptr, nullptr);
    narrow.pop_back(); // the terminator
    return narrow;
}

// Whether --raw is among the options before the command (--db takes the
// next argument as its file).
bool AsksForRaw(int argc, wchar_t** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::wstring argument = argv[i];
        if (argument == L"--raw") return true;
        if (argument == L"--db")
            ++i;
        else if (argument.empty() || argument[0] != L'-')
            break;
    }
    return false;
}

// A console gets a wide-character writer; anything else the bytes unchanged.
class TStandardStream {
  public:
    TStandardStream(DWORD handle, std::FILE* file, std::ostream& plain, UINT codePage) {
        _setmode(_fileno(file), _O_BINARY);
        TConsoleBuffer::TSink sink;
        if (ConsoleSink(handle, sink)) {
            Console = std::make_unique<TConsoleBuffer>(codePage, std::move(sink));
            Own = std::make_unique<std::ostream>(Console.get());
        }
        Stream = Own ? Own.get() : &plain;
    }
    std::ostream& Get() { return *Stream; }

  private:
    std::unique_ptr<TConsoleBuffer> Console;
    std::unique_ptr<std::ostream> Own;
    std::ostream* Stream;
};

} // namespace

int wmain(int argc, wchar_t** argv) {
    std::ios::sync_with_stdio(false);
    const UINT codePage = AsksForRaw(argc, argv) ? CP_ACP : CP_UTF8;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(Narrow(argv[i], codePage));
    TStandardStream out(STD_OUTPUT_HANDLE, stdout, std::cout, codePage);
    TStandardStream err(STD_ERROR_HANDLE, stderr, std::cerr, codePage);
    // The database is read from standard input and never written through
    // a standard stream, as on other systems.
    TCliEnvironment environment;
    environment.ReadInput = &platform::ReadStandardInput;
    environment.InputFile = platform::StandardStreamIdentity(0);
    environment.OutputFile = platform::StandardStreamIdentity(1);
    environment.ErrorFile = platform::StandardStreamIdentity(2);
    const int status = RunCli(args, out.Get(), err.Get(), environment);
    out.Get().flush();
    err.Get().flush();
    return status;
}
