// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// tunefolio-cli's entry point on Windows. Windows hands the arguments over as
// UTF-16: they go on as UTF-8, paths included (the file calls take them back
// to UTF-16), which the commands convert to the database's code page, or
// with --raw to the system's ANSI code page, the bytes a database of this
// system holds. Output: see ConsoleWriter.h; the rest of the process's
// surroundings as on other systems (cli/main.cpp).
#include "cli/Cli.h"
#include "cli/ConsoleWriter.h"
#include "cli/StandardOutput.h"
#include "platform/StandardStreams.h"
#include "platform/WidePath.h"

#include <windows.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string Narrow(std::wstring_view text, UINT codePage) {
    if (text.empty()) return {};
    const int units = static_cast<int>(text.size());
    const int size = ::WideCharToMultiByte(codePage, 0, text.data(), units, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string narrow(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(codePage, 0, text.data(), units, narrow.data(), size, nullptr, nullptr);
    return narrow;
}

// A console gets a wide-character writer; anything else the bytes unchanged,
// through `plain`.
class TStandardStream {
  public:
    TStandardStream(DWORD handle, std::FILE* file, std::ostream& plain) {
        _setmode(_fileno(file), _O_BINARY);
        TConsoleBuffer::TSink sink;
        if (ConsoleSink(handle, sink)) {
            Console = std::make_unique<TConsoleBuffer>(CP_UTF8, std::move(sink));
            Own = std::make_unique<std::ostream>(Console.get());
        }
        Stream = Own ? Own.get() : &plain;
    }
    std::ostream& Get() { return *Stream; }
    bool IsConsole() const { return Console != nullptr; }
    // --raw: the console shows the stored bytes in the ANSI code page.
    void ShowAnsi() {
        if (Console) Console->SetCodePage(CP_ACP);
    }

  private:
    std::unique_ptr<TConsoleBuffer> Console;
    std::unique_ptr<std::ostream> Own;
    std::ostream* Stream;
};

} // namespace

int wmain(int argc, wchar_t** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(Narrow(argv[i], CP_UTF8));
    static TStandardOutput standardOutput;
    std::ostream plainOut(&standardOutput);
    TStandardStream out(STD_OUTPUT_HANDLE, stdout, plainOut);
    TStandardStream err(STD_ERROR_HANDLE, stderr, std::cerr);
    TCliEnvironment environment;
    environment.ReadInput = &platform::ReadStandardInput;
    environment.InputFile = platform::StandardStreamIdentity(0);
    environment.OutputFile = platform::StandardStreamIdentity(1);
    // A console shows every character through its wide call; control
    // characters are escaped for it as for a terminal.
    environment.OutputIsTerminal = out.IsConsole();
    environment.OutputError = [] { return standardOutput.Error; };
    environment.RawArgument = [](std::string_view argument) { return Narrow(platform::WideFromUtf8(argument), CP_ACP); };
    environment.RawChosen = [&out, &err] {
        out.ShowAnsi();
        err.ShowAnsi();
    };
    // The database is read from standard input and never written through
    // a standard stream, as on other systems.
    environment.ErrorFile = platform::StandardStreamIdentity(2);
    const int status = RunCli(args, out.Get(), err.Get(), environment);
    out.Get().flush();
    err.Get().flush();
    return status;
}
