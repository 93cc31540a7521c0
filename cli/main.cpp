// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "cli/Cli.h"
#include "platform/StandardStreams.h"

#include <iostream>
#include <streambuf>

namespace {

// Standard output through a buffer of our own, so that a failed write is
// seen (and its reason kept) instead of lost in the C library's.
class TStandardOutput final : public std::streambuf {
  public:
    TStandardOutput() { setp(Buffer, Buffer + sizeof Buffer); }
    std::error_code Error;

  protected:
    int_type overflow(int_type c) override {
        if (!Drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return Drain() ? 0 : -1; }

  private:
    bool Drain() {
        if (Error) return false;
        const int failed = platform::WriteStandardOutput(pbase(), static_cast<std::size_t>(pptr() - pbase()));
        setp(Buffer, Buffer + sizeof Buffer);
        if (failed != 0) Error = std::error_code(failed, std::generic_category());
        return !Error;
    }
    char Buffer[1 << 16];
};

} // namespace

int main(int argc, char** argv) {
    platform::DefaultBrokenPipe();
    std::ios::sync_with_stdio(false);
    static TStandardOutput standardOutput;
    std::ostream out(&standardOutput);
    TCliEnvironment environment;
    environment.ReadInput = &platform::ReadStandardInput;
    environment.InputFile = platform::StandardStreamIdentity(0);
    environment.OutputFile = platform::StandardStreamIdentity(1);
    environment.ErrorFile = platform::StandardStreamIdentity(2);
    environment.OutputIsTerminal = platform::IsTerminal(1);
    environment.OutputError = [] { return standardOutput.Error; };
    const std::vector<std::string> args(argv + 1, argv + argc);
    return RunCli(args, out, std::cerr, environment);
}
