// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// Hostile databases: what each gets, and a memory bound for the loads that
// once took gigabytes. The loads run in a child process under an address-
// space limit, so that a regression fails here instead of swapping the
// machine; running out of memory must be the error it is, never an abort.
#include "db/FOLIODB.h"

#include "CliRun.h"
#include "TestSupport.h"
#include "platform/RemoveOnSignal.h"
#include "platform/ThreadCount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

testing_support::TRun RunWith(const std::vector<std::string>& args, const TCliEnvironment& environment) {
    std::ostringstream out, err;
    const int status = RunCli(args, out, err, environment);
    return {status, out.str(), err.str()};
}

} // namespace

#ifdef __linux__
#include <fcntl.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TUNEFOLIO_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TUNEFOLIO_ASAN 1
#endif

namespace {

using testing_support::RunTool;

// AddressSanitizer and ThreadSanitizer reserve terabytes of address space
// for their shadow: no limit on it means anything there.
#ifdef TUNEFOLIO_ASAN
#define SKIP_UNDER_ASAN() GTEST_SKIP() << "address-space limits do not apply under a sanitizer"
#else
#define SKIP_UNDER_ASAN() (void)0
#endif
using testing_support::TTempDir;

// The process's address space now, in bytes (VmSize).
std::size_t AddressSpace() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return 0;
    char line[256];
    std::size_t kilobytes = 0;
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::strncmp(line, "VmSize:", 7) == 0) kilobytes = std::strtoull(line + 7, nullptr, 10);
    std::fclose(status);
    return kilobytes * 1024;
}

// Runs `check` in a child whose address space may grow by `budget` bytes
// beyond what it holds at the start; the child's exit status: 0 when the
// check held, 1 when not, anything else when it crashed.
int UnderLimit(std::size_t budget, const std::function<bool()>& check) {
    const pid_t child = ::fork();
    if (child == 0) {
        const rlim_t limit = AddressSpace() + budget;
        const rlimit bound{limit, limit};
        if (::setrlimit(RLIMIT_AS, &bound) != 0) ::_exit(3);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string Repeated(const std::string& text, std::size_t times) {
    std::string out;
    out.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

// Within four times the file, and eight for sections without lines, where
// every ten bytes or so are a disc of their own.
TEST(HostileInput, LoadsStayWithinAFewTimesTheFile) {
    SKIP_UNDER_ASAN();
    std::string bigSection = "[big]\r\nartist=A\r\nnumtracks=999\r\n";
    for (int i = 0; i < 2'000'000; ++i)
        bigSection += std::to_string(i % 5000) + "=Track\r\n";
    struct {
        const char* What;
        std::string Bytes;
        int Discs, Tracks;
        std::size_t Times = 4;
    } const cases[] = {
        {"1 MB of [a] after numtracks=999", "[a]\r\nnumtracks=999\r\n" + Repeated("[a]\r\n", 200'000),
         200'001, 0},
        {"a million [a] headers", "[a]\r\nnumtracks=999\r\n" + Repeated("[a]\r\n", 1'000'000), 1'000'001, 0},
        {"numtracks=999 in a million distinct sections",
         Repeated("numtracks=999\r\n", 1) +
             [] {
                 std::string file;
                 for (int i = 0; i < 100'000; ++i)
                     file += "[" + std::to_string(i) + "]\r\nnumtracks=999\r\n998=x\r\n";
                 return file;
             }(),
         100'000, 100'000},
        {"one section of two million lines", bigSection, 1, 999},
        // A key in other letter case sends the section through its sorted
        // lines; only the lines of such keys are worth sorting.
        {"four million short lines in a section with Title and title",
         "[s]\r\nTitle=x\r\ntitle=y\r\nnumtracks=1\r\n0=t\r\n" + Repeated("a\n", 4'000'000), 1, 1},
        // Large enough that the run time's allowance below is small beside it.
        {"three million distinct headers and nothing else",
         [] {
             std::string file;
             for (int i = 0; i < 3'000'000; ++i)
                 file += "[" + std::to_string(i) + "]\r\n";
             return file;
         }(),
         3'000'000, 0, 8},
    };
    for (const auto& c : cases) {
        // The file itself is held twice in the child (the test's copy and the
        // reader's), and the run time needs its few megabytes.
        const std::size_t budget = c.Times * c.Bytes.size() + 48 * 1024 * 1024;
        const int status = UnderLimit(budget, [&] {
            TSilentProgress silent;
            const FOLIODB db(silent, [&c] { return TIni::FromBytes(c.Bytes); }, {1, 0});
            return db.DiscCount == c.Discs && db.TrackCount == c.Tracks;
        });
        EXPECT_EQ(status, 0) << c.What << ": more than " << c.Times << " times " << c.Bytes.size()
                             << " bytes";
    }
}

TEST(HostileInput, RunningOutOfMemoryIsAnErrorWithTheReason) {
    SKIP_UNDER_ASAN();
    TTempDir folder;
    std::string file;
    for (int i = 0; i < 300'000; ++i)
        file += "[" + std::to_string(i) + "]\r\nartist=" + std::to_string(i) +
                "\r\nnumtracks=3\r\n0=a\r\n1=b\r\n2=c\r\n";
    const auto path = folder.Write("cdplayer.ini", file).string();
    // Room for the file, not for its catalogue.
    const std::size_t budget = file.size() + 8 * 1024 * 1024;
    const int viewer = UnderLimit(budget, [&] {
        try {
            TSilentProgress silent;
            const FOLIODB db(silent, [&path] { return TIni::FromPath(path); }, {1, 0});
        } catch (const TLoadError& error) {
            return std::string(error.what()) == "cannot read " + path + ": Cannot allocate memory";
        }
        return false;
    });
    EXPECT_EQ(viewer, 0);
    // On one thread, as the viewer's load above: threads take their memory
    // from arenas that earlier tests' threads may have left mapped already,
    // which a limit on the address space does not see.
    const testing_support::TSetEnv oneThread("TUNEFOLIO_THREADS", "1");
    const int cli = UnderLimit(budget, [&] {
        const auto run = RunTool({"--db", path, "summary"});
        return run.Status == 1 &&
               run.Err == "tunefolio-cli: cannot read " + path + ": Cannot allocate memory\n";
    });
    EXPECT_EQ(cli, 0);
}

TEST(HostileInput, RunningOutOfMemoryOnManyThreadsIsNeverAnAbort) {
    SKIP_UNDER_ASAN();
    TTempDir folder;
    std::string file;
    for (int i = 0; i < 100'000; ++i)
        file += "[" + std::to_string(i) + "]\r\nartist=a" + std::to_string(i % 300) +
                "\r\nnumtracks=2\r\n0=x\r\n1=y\r\n";
    const auto path = folder.Write("cdplayer.ini", file).string();
    // Limits at which some of the threads start and others do not: wherever
    // the memory runs out (a thread's stack, its first allocation, its state
    // at exit), the load ends in its error or its catalogue, never in an abort.
    for (std::size_t budget = 7 * file.size(); budget < 12 * file.size(); budget += 128 * 1024) {
        const int status = UnderLimit(budget, [&] {
            try {
                TSilentProgress silent;
                const FOLIODB db(silent, [&path] { return TIni::FromPath(path); }, {64, 16 * 1024});
                return db.DiscCount == 100'000;
            } catch (const TLoadError& error) {
                return std::string(error.what()) == "cannot read " + path + ": Cannot allocate memory";
            } catch (...) {
                return false;
            }
        });
        EXPECT_EQ(status, 0) << "a budget of " << budget << " bytes";
    }
}

// Standard input as the command line reads it, from a descriptor.
TCliEnvironment ReadingFrom(int fd) {
    TCliEnvironment environment;
    environment.ReadInput = [fd](platform::TFileBytes& bytes) {
        return platform::ReadWholeStream(fd, bytes).value();
    };
    return environment;
}

// A read that fails, at the first byte or after some, is "cannot read" and
// exit 1, and nothing is written after it: an earlier report stays. The
// process's own memory file fails with EIO at an address with nothing mapped.
TEST(HostileInput, AFailedReadIsAnErrorNeverTheEndOfTheFile) {
    TTempDir folder;
    const std::string earlier = folder.Write("report.html", "earlier").string();
    const std::string reason = ": Input/output error\n";
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"--db", "/proc/self/mem", "summary"},
                                               {"--db", "/proc/self/mem", "check"},
                                               {"--db", "/proc/self/mem", "report", earlier}}) {
        const auto run = RunTool(args);
        EXPECT_EQ(run.Status, args[2] == "check" ? 2 : 1) << args[2]; // check's status of an error
        EXPECT_EQ(run.Out, "") << args[2];
        EXPECT_EQ(run.Err, "tunefolio-cli: cannot read /proc/self/mem" + reason) << args[2];
    }
    EXPECT_EQ(testing_support::ReadFile(earlier), "earlier");

    // Found in the current folder: that error, not the Windows folder's file.
    TTempDir prefix;
    prefix.Write("drive_c/windows/cdplayer.ini", "[w]\r\n");
    std::filesystem::create_symlink("/proc/self/mem", folder.Path() / "cdplayer.ini");
    {
        testing_support::TSetEnv wine("WINEPREFIX", prefix.Path().c_str());
        testing_support::TChangeDir into(folder.Path());
        const std::string place = (folder.Path() / "cdplayer.ini").string();
        const auto run = RunTool({"summary"});
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Err, "tunefolio-cli: cannot read " + place + reason);
        TSilentProgress silent;
        EXPECT_THROW(FOLIODB db(silent), TLoadError);
    }

    // A file whose read fails after 100 bytes.
    const std::string file = folder.Write("c.ini", std::string(4096, '[')).string();
    platform::TReadPlan plan;
    std::size_t served = 0;
    plan.Read = [&served](int fd, char* buffer, std::size_t size) -> long {
        if (served >= 100) {
            errno = EIO;
            return -1;
        }
        const auto got = ::read(fd, buffer, std::min<std::size_t>(size, 100 - served));
        served += static_cast<std::size_t>(got);
        return got;
    };
    platform::TFileBytes bytes;
    const std::error_code error = platform::ReadWholeFile(file, bytes, plan);
    EXPECT_TRUE(platform::IsReadFailure(error));
    EXPECT_EQ(error, std::errc::io_error);
    EXPECT_EQ(bytes.View(), "");

    // Standard input that fails after a page: the memory file read from a
    // mapped page up to the unmapped one after it.
    const long page = ::sysconf(_SC_PAGESIZE);
    auto* mapped = static_cast<char*>(
        ::mmap(nullptr, static_cast<std::size_t>(2 * page), PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(mapped, MAP_FAILED);
    ASSERT_EQ(::munmap(mapped + page, static_cast<std::size_t>(page)), 0);
    const int memory = ::open("/proc/self/mem", O_RDONLY);
    ASSERT_GE(memory, 0);
    ASSERT_EQ(::lseek(memory, reinterpret_cast<off_t>(mapped), SEEK_SET), reinterpret_cast<off_t>(mapped));
    const auto run = RunWith({"--db", "-", "report", earlier}, ReadingFrom(memory));
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "tunefolio-cli: cannot read standard input" + reason);
    EXPECT_EQ(testing_support::ReadFile(earlier), "earlier");
    ::close(memory);
    ::munmap(mapped, static_cast<std::size_t>(page));
}

// Standard input that never ends (</dev/zero, yes |) is read in pieces into
// one buffer until the memory runs out: that error, exit 1, never an abort.
TEST(HostileInput, EndlessStandardInputRunsOutOfMemoryAsAnError) {
    SKIP_UNDER_ASAN();
    const int zero = ::open("/dev/zero", O_RDONLY);
    ASSERT_GE(zero, 0);
    const int status = UnderLimit(256 * 1024 * 1024, [&] {
        const auto run = RunWith({"--db", "-", "summary"}, ReadingFrom(zero));
        return run.Status == 1 && run.Out.empty() &&
               run.Err == "tunefolio-cli: cannot read standard input: Cannot allocate memory\n";
    });
    EXPECT_EQ(status, 0);
    ::close(zero);
}

// A link planted in a shared sticky folder (/tmp) by another user is not
// followed, whatever the system's protected_symlinks says: the file it names
// stays. A replaced file keeps its mode and group.
TEST(HostileInput, LinksAreResolvedByTheSystemAndPlantedOnesRefused) {
    TTempDir folder;
    const std::string db = folder.Write("c.ini", "[1]\r\nartist=A\r\nnumtracks=1\r\n0=x\r\n").string();
    const std::string victim = folder.Write("victim.html", "precious").string();
    const auto shared = folder.Path() / "shared";
    std::filesystem::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const auto planted = shared / "report.html";
    std::filesystem::create_symlink(victim, planted);
    if (::geteuid() != 0 || ::lchown(planted.c_str(), 65534, 65534) != 0)
        GTEST_SKIP() << "needs root to plant another user's link";
    for (const char* command : {"report", "export"}) {
        const auto run = RunTool({"--db", db, command, planted.string()});
        EXPECT_EQ(run.Status, 1) << command;
        EXPECT_NE(run.Err.find(planted.string() + ": Permission denied\n"), std::string::npos) << run.Err;
    }
    EXPECT_EQ(testing_support::ReadFile(victim), "precious");
    // The folder's owner's own link is followed, as the kernel follows it.
    ASSERT_EQ(::lchown(planted.c_str(), 0, 0), 0);
    EXPECT_EQ(RunTool({"--db", db, "report", planted.string()}).Status, 0);
    EXPECT_NE(testing_support::ReadFile(victim), "precious");
    EXPECT_TRUE(std::filesystem::is_symlink(planted));

    ASSERT_EQ(::chmod(victim.c_str(), 0640), 0);
    ASSERT_EQ(::chown(victim.c_str(), 0, 65534), 0);
    ASSERT_EQ(RunTool({"--db", db, "export", victim}).Status, 0);
    struct stat status {};
    ASSERT_EQ(::stat(victim.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(status.st_gid, 65534u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 3); // no file left over
}

// SIGINT, SIGTERM and SIGHUP while a temporary file is guarded remove it and
// still end the process by the signal; an ignored one stays ignored.
TEST(HostileInput, ASignalRemovesTheTemporaryFileAndEndsTheProcess) {
    TTempDir folder;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const std::string path = folder.Write(".tunefolio-test.tmp", "partial").string();
        const pid_t child = ::fork();
        if (child == 0) {
            const platform::TRemoveOnSignal guard(path);
            ::raise(signal);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal;
        EXPECT_FALSE(std::filesystem::exists(path)) << signal;
    }
    const std::string path = folder.Write(".tunefolio-test.tmp", "partial").string();
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGHUP, SIG_IGN); // as nohup leaves it
        {
            const platform::TRemoveOnSignal guard(path);
            ::raise(SIGHUP);
        }
        ::_exit(std::filesystem::exists(path) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Under taskset or a container's cpuset the threads are the CPUs the
// process may use, not the machine's cores; TUNEFOLIO_THREADS still rules.
TEST(HostileInput, ThreadsAreTheCpusTheProcessMayUse) {
    cpu_set_t before;
    ASSERT_EQ(::sched_getaffinity(0, sizeof before, &before), 0);
    if (CPU_COUNT(&before) < 2) GTEST_SKIP() << "one CPU only: nothing to narrow";
    const testing_support::TSetEnv unset("TUNEFOLIO_THREADS", nullptr);
    for (const int allowed : {1, 2}) {
        cpu_set_t narrowed;
        CPU_ZERO(&narrowed);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < allowed; ++cpu)
            if (CPU_ISSET(cpu, &before)) {
                CPU_SET(cpu, &narrowed);
                ++taken;
            }
        ASSERT_EQ(::sched_setaffinity(0, sizeof narrowed, &narrowed), 0);
        EXPECT_EQ(platform::UsableCores(), static_cast<unsigned>(allowed));
        EXPECT_EQ(platform::DefaultThreads(), static_cast<unsigned>(allowed));
        {
            const testing_support::TSetEnv asked("TUNEFOLIO_THREADS", "3");
            EXPECT_EQ(platform::DefaultThreads(), 3u);
        }
        ASSERT_EQ(::sched_setaffinity(0, sizeof before, &before), 0);
    }
    EXPECT_EQ(platform::UsableCores(), static_cast<unsigned>(CPU_COUNT(&before)));
}

// A name of standard output is standard output, as "-" is: on a terminal
// the names' control characters are escaped there too.
TEST(HostileInput, ANameOfStandardOutputIsStandardOutput) {
    TTempDir folder;
    const std::string db = folder.Write("c.ini", "[1]\r\nartist=A\x1B[2J\r\nnumtracks=1\r\n0=x\r\n").string();
    TCliEnvironment terminal;
    terminal.OutputIsTerminal = true;
    for (const char* command : {"report", "export"}) {
        const auto dash = RunWith({"--db", db, command, "-"}, terminal);
        ASSERT_EQ(dash.Status, 0) << dash.Err;
        EXPECT_NE(dash.Out.find("A\\x1b[2J"), std::string::npos) << command;
        for (const char* name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
            const auto run = RunWith({"--db", db, command, name}, terminal);
            EXPECT_EQ(run.Status, 0) << name << run.Err;
            EXPECT_EQ(run.Out, dash.Out) << command << " " << name;
        }
    }
}

TEST(HostileInput, OnlyRegularFilesAreRead) {
    TTempDir folder;
    const auto fifo = folder.Path() / "fifo.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto zero = folder.Path() / "zero.ini";
    std::filesystem::create_symlink("/dev/zero", zero);
    const auto socketPath = folder.Path() / "socket.ini";
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const auto directory = folder.Path() / "folder.ini";
    std::filesystem::create_directory(directory);

    struct {
        std::filesystem::path Path;
        const char* Reason;
    } const cases[] = {
        {fifo, "Is a FIFO, not a regular file"},
        {zero, "Is a device, not a regular file"},
        {socketPath, "Is a socket, not a regular file"},
        {directory, "Is a directory"},
    };
    for (const auto& c : cases) {
        // A FIFO without a writer would block the reader for good.
        const TIni ini = TIni::FromPath(c.Path.string());
        EXPECT_FALSE(ini.Opened()) << c.Path;
        EXPECT_EQ(ini.OpenError().message(), c.Reason);
        const auto run = RunTool({"--db", c.Path.string(), "summary"});
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Err, "tunefolio-cli: cannot read " + c.Path.string() + ": " + c.Reason + "\n");
        EXPECT_EQ(run.Out, "");
    }
    ::close(listening);

    // Found in the current folder, a FIFO is passed over for the Windows
    // folder's file, and the command line says why.
    TTempDir prefix;
    prefix.Write("drive_c/windows/cdplayer.ini", "[w]\r\n");
    std::filesystem::rename(fifo, folder.Path() / "cdplayer.ini");
    testing_support::TSetEnv wine("WINEPREFIX", prefix.Path().c_str());
    testing_support::TChangeDir into(folder.Path());
    TSilentProgress silent;
    const FOLIODB db(silent);
    EXPECT_EQ(db.DiscCount, 1);
    const auto run = RunTool({"summary"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_NE(run.Err.find("skipped " + (folder.Path() / "cdplayer.ini").string() + ": Is a FIFO"),
              std::string::npos)
        << run.Err;
}

} // namespace
#endif

// What follows holds on every system, Windows under Wine included.
namespace {

using testing_support::TTempDir;

// Standard error appended to the database (`2>> cdplayer.ini`): the run
// writes nothing at all, not even its reason, whichever way the database is
// named and whatever would have gone to standard error.
TEST(HostileInput, StandardErrorOntoTheDatabaseWritesNothing) {
    TTempDir folder;
    const auto path = folder.Write("cdplayer.ini", "[1]\r\nartist=A\r\nnumtracks=1\r\n0=x\r\n");
    const auto db = path.string();
    TCliEnvironment environment;
    environment.ErrorFile = platform::RegularFileIdentity(db);
    ASSERT_TRUE(environment.ErrorFile);
    TCliEnvironment fromInput = environment;
    fromInput.InputFile = environment.ErrorFile;
    fromInput.ReadInput = [&db](platform::TFileBytes& bytes) {
        bytes = platform::TFileBytes(testing_support::ReadFile(db));
        return 0;
    };
    const struct {
        std::vector<std::string> Args;
        const TCliEnvironment& Environment;
        int Status;
    } cases[] = {
        {{"--db", db, "search", "x"}, environment, 1}, // "Found: 1" goes to standard error
        {{"--db=" + db, "check"}, environment, 2},     // check's status of an error
        {{"--db", db, "bogus"}, environment, 1},       // a usage error
        {{"--db", "-", "search", "x"}, fromInput, 1},
        {{"search", "x"}, environment, 1}, // found in the current folder
    };
    const testing_support::TChangeDir into(folder.Path());
    for (const auto& c : cases) {
        const auto run = RunWith(c.Args, c.Environment);
        EXPECT_EQ(run.Status, c.Status) << c.Args[1];
        EXPECT_EQ(run.Out, "") << c.Args[1];
        EXPECT_EQ(run.Err, "") << c.Args[1];
    }
    // The database found under another letter case is the database too.
    TTempDir upper;
    environment.ErrorFile =
        platform::RegularFileIdentity(upper.Write("CDPLAYER.INI", "[1]\r\nartist=A\r\n").string());
    {
        const testing_support::TChangeDir intoUpper(upper.Path());
        const auto run = RunWith({"search", "x"}, environment);
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Out + run.Err, "");
    }
    // Standard error in another file: the search says what it found.
    environment.ErrorFile = platform::RegularFileIdentity(folder.Write("log.txt", "").string());
    const auto run = RunWith({"--db", db, "search", "x"}, environment);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "Found: 1\n");
}

// A double-byte page's second byte may be 0x5C, the backslash: "ソt" is
// 83 5C 74 in 932. TSV's escapes go by characters, so that the export reads
// back as the names it was made of, with --raw and without.
TEST(HostileInput, TsvEscapesCharactersNotTheBytesOfOne) {
    TTempDir folder;
    const struct {
        std::string Stored; // the artist, in code page 932
        std::string Raw;    // its TSV field with --raw
        std::string Utf8;   // and without
    } cases[] = {
        {"\x83\x5Ct", "\x83\x5Ct", "\xE3\x82\xBDt"},
        {"\x83\x5C\\", "\x83\x5C\\\\", "\xE3\x82\xBD\\\\"},
        {"a\\b\tc", "a\\\\b\\tc", "a\\\\b\\tc"},
        // A tab after a lead byte is no second byte: it is escaped, the line
        // kept (the conversion to UTF-8 takes the two bytes for one character).
        {"\x83\tx", "\x83\\tx", "\xEF\xBF\xBDx"},
    };
    for (const auto& c : cases) {
        const std::string db =
            folder.Write("c.ini", "[1]\r\nartist=" + c.Stored + "\r\nnumtracks=1\r\n0=x\r\n").string();
        for (const bool raw : {true, false}) {
            std::vector<std::string> args = {"--db", db, "--codepage", "932", "export", "--format", "tsv"};
            if (raw) args.insert(args.begin(), "--raw");
            const auto run = testing_support::RunTool(args);
            ASSERT_EQ(run.Status, 0) << run.Err;
            const std::string record = run.Out.substr(run.Out.find('\n') + 1);
            EXPECT_EQ(record.substr(0, record.find('\t')), raw ? c.Raw : c.Utf8) << c.Stored << raw;
            EXPECT_EQ(std::count(run.Out.begin(), run.Out.end(), '\n'), 2) << c.Stored << raw;
        }
    }
}

// `check` tells what was lost, only that: a line loses characters when the
// reader's pieces of 255 leave more than blanks over (or cut a header's
// break off), and a UTF-16 file's lone surrogates and odd last byte, read as
// U+FFFD, are each found where they stand.
TEST(HostileInput, CheckTellsWhatIsLostOnly) {
    const auto utf16 = [](std::string_view ascii) {
        std::string bytes = "\xFF\xFE";
        for (const char c : ascii)
            bytes += std::string{c, '\0'};
        return bytes;
    };
    const std::string disc = "[1]\r\nartist=A\r\ntitle=T\r\nnumtracks=1\r\n0=x";
    const std::string cut = ": the reader cuts it every 255 bytes and reads each piece as a line\n";
    const struct {
        const char* What;
        std::string File;
        std::string Findings;
    } cases[] = {
        {"255 characters and the break", disc + std::string(252, 'y') + "\r\n", ""},
        {"blanks beyond 255", disc + std::string(252, 'y') + std::string(40, ' ') + "\r\n", ""},
        {"a character beyond 255", disc + std::string(252, 'y') + std::string(40, ' ') + "z\r\n",
         "line 5, [1]: the line is 296 bytes long" + cut},
        {"a header of 255", disc + "\r\n[" + std::string(253, 'h') + "]\r\n",
         "line 6, [" + std::string(252, 'h') +
             "]: no artist: the disc is listed under the artist without a name\n"
             "line 6, [" +
             std::string(252, 'h') + "]: no title: the disc is shown without one\n" + "line 6, [" +
             std::string(252, 'h') + "]: no numtracks: the disc shows no tracks\n" + "line 6, [" +
             std::string(252, 'h') + "]: the line is 255 bytes long" + cut},
        {"a lone high surrogate and an odd last byte",
         utf16(disc) + std::string("\x00\xD8", 2) + utf16("y\r\n").substr(2) + "z",
         "line 5, [1]: surrogate 0xD800 without its partner at byte 82 of the UTF-16 file: it reads as "
         "U+FFFD\n"
         "line 6, [1]: odd last byte at byte 90 of the UTF-16 file, half a character: it reads as U+FFFD\n"},
        {"a lone low surrogate; a pair is a character",
         utf16(disc) + std::string("\x3D\xD8\x00\xDE\x00\xDE", 6),
         "line 5, [1]: surrogate 0xDE00 without its partner at byte 86 of the UTF-16 file: it reads as "
         "U+FFFD\n"},
    };
    TTempDir folder;
    for (const auto& c : cases) {
        const auto run = testing_support::RunTool({"--db", folder.Write("c.ini", c.File).string(), "check"});
        EXPECT_EQ(run.Out, c.Findings) << c.What;
        EXPECT_EQ(run.Status, c.Findings.empty() ? 0 : 1) << c.What;
    }
}

} // namespace
