// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The whole command line over generated files. Input: one byte of flags,
// then the arguments separated by NUL and ended by two NULs, then the
// database's bytes. In the arguments "@db" stands for the database's path,
// "@out" for an output file beside it and "@link" for a link to the database;
// any other argument that holds a "/" or "\\" is dropped, and the run
// happens in a scratch folder of its own, so that no output lands elsewhere.
// Flags: 1 standard output fails (a full device), 2 standard output is a
// terminal, 4 the database comes from standard input.
//
// Checked besides "no sanitizer report": the status is one of the command
// line's; a usage error is one line and the hint with nothing on standard
// output; a failed standard output that was written to is exit 1 (check: 2)
// with its message; the database is never changed and nothing is left beside it; on a
// terminal no control character of a name reaches standard output.
#include "FuzzCheck.h"
#include "cli/Cli.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Standard output on a full device: every byte refused, the attempt noted.
class TFullDevice final : public std::streambuf {
  public:
    bool Tried = false;

  protected:
    int_type overflow(int_type) override {
        Tried = true;
        return traits_type::eof();
    }
    std::streamsize xsputn(const char*, std::streamsize count) override {
        Tried = Tried || count > 0;
        return 0;
    }
};

// The database's folder, and a folder to run in for relative output names.
struct TScratch {
    fs::path Root, Folder, Work;
    TScratch() {
        std::string pattern = (fs::temp_directory_path() / "tunefolio-fuzz-cli-XXXXXX").string();
        FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
        Root = pattern;
        Folder = Root / "db";
        Work = Root / "work";
        fs::create_directory(Folder);
        fs::create_directory(Work);
        FUZZ_CHECK(chdir(Work.c_str()) == 0);
    }
    ~TScratch() {
        std::error_code ignored;
        fs::remove_all(Root, ignored);
    }
};

std::string ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// No C0 control but tab, CR and LF; no C1 control (as UTF-8, or as bytes when raw).
bool SafeForTerminal(std::string_view text, bool raw) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') return false;
        if (raw && byte >= 0x80 && byte < 0xA0) return false;
        if (!raw && byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) < 0xA0)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const unsigned flags = static_cast<unsigned char>(input[0]);
    std::string_view rest = input.substr(1);
    const std::size_t end = rest.find(std::string_view("\0\0", 2));
    if (end == std::string_view::npos) return 0;
    const std::string_view argumentBytes = rest.substr(0, end);
    const std::string database(rest.substr(end + 2));

    static const TScratch scratch;
    const fs::path db = scratch.Folder / "cdplayer.ini";
    const fs::path out = scratch.Folder / "out";
    const fs::path link = scratch.Folder / "link";
    std::error_code ignored;
    fs::remove(out, ignored);
    fs::remove(link, ignored);
    for (const auto& entry : fs::directory_iterator(scratch.Work))
        fs::remove_all(entry.path(), ignored);
    {
        std::ofstream file(db, std::ios::binary | std::ios::trunc);
        file.write(database.data(), static_cast<std::streamsize>(database.size()));
    }
    fs::create_symlink(db, link);

    const bool fromInput = (flags & 4U) != 0;
    std::vector<std::string> args = {"--db", fromInput ? "-" : db.string()};
    bool raw = false;
    for (std::size_t start = 0; start <= argumentBytes.size();) {
        std::size_t stop = argumentBytes.find('\0', start);
        if (stop == std::string_view::npos) stop = argumentBytes.size();
        std::string arg(argumentBytes.substr(start, stop - start));
        if (arg == "@db") arg = db.string();
        if (arg == "@out") arg = out.string();
        if (arg == "@link") arg = link.string();
        if (arg.find_first_of("/\\") != std::string::npos && arg.rfind(scratch.Folder.string(), 0) != 0)
            arg = "x";
        raw = raw || arg == "--raw";
        args.push_back(std::move(arg));
        start = stop + 1;
    }

    TCliEnvironment environment;
    // Standard input through the stream reader, served in pieces of a few
    // bytes, as a pipe hands them over.
    environment.ReadInput = [&database](platform::TFileBytes& bytes) {
        std::size_t at = 0;
        platform::TReadPlan plan;
        plan.Read = [&](int, char* buffer, std::size_t size) -> long {
            const std::size_t piece = std::min({size, database.size() - at, std::size_t{7}});
            std::memcpy(buffer, database.data() + at, piece);
            at += piece;
            return static_cast<long>(piece);
        };
        return platform::ReadWholeStream(0, bytes, plan).value();
    };
    if (fromInput) environment.InputFile = platform::RegularFileIdentity(db.string());
    environment.OutputIsTerminal = (flags & 2U) != 0;
    environment.OutputError = [] { return std::make_error_code(std::errc::no_space_on_device); };
    TFullDevice full;
    std::ostringstream captured, err;
    std::ostream failing(&full);
    const bool fails = (flags & 1U) != 0;
    const int status = RunCli(args, fails ? failing : static_cast<std::ostream&>(captured), err, environment);

    FUZZ_CHECK(status == 0 || status == 1 || status == 2);
    const std::string message = err.str();
    constexpr std::string_view Hint = "\nTry 'tunefolio-cli --help'.\n";
    const bool usage = message.size() > Hint.size() && message.substr(message.size() - Hint.size()) == Hint;
    // check's 1 means findings, so each of its errors is a 2 (the word may
    // stand anywhere once options follow the command).
    const bool check = std::find(args.begin(), args.end(), "check") != args.end();
    if (status == 2) {
        FUZZ_CHECK(message.rfind("tunefolio-cli: ", 0) == 0);
        FUZZ_CHECK(usage || check);
        if (usage) FUZZ_CHECK(captured.str().empty() && !full.Tried);
    }
    if (fails && full.Tried) {
        FUZZ_CHECK(status == 1 || (check && status == 2));
        FUZZ_CHECK(
            message.find("tunefolio-cli: cannot write to standard output: No space left on device\n") !=
            std::string::npos);
    }
    if (environment.OutputIsTerminal) FUZZ_CHECK(SafeForTerminal(captured.str(), raw));

    // The database is never a target, by any name.
    FUZZ_CHECK(ReadAll(db) == database);
    FUZZ_CHECK(fs::is_symlink(link));
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(scratch.Folder)) {
        const std::string name = entry.path().filename().string();
        FUZZ_CHECK(name == "cdplayer.ini" || name == "out" || name == "link");
        ++files;
    }
    FUZZ_CHECK(files >= 2);
    return 0;
}
