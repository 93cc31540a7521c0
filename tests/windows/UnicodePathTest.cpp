// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// tunefolio-cli.exe as a Windows user's shell starts it: the command line in
// UTF-16, the current folder set by the system. Every path of the table is
// read as given, and every file written carries the name asked for, UTF-16
// unit for unit.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::wstring Wide(std::string_view utf8) {
    const int units =
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), units);
    return wide;
}

std::string Utf8(std::wstring_view wide) {
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                            0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), narrow.data(), bytes,
                          nullptr, nullptr);
    return narrow;
}

std::wstring FullPath(const std::wstring& path) {
    wchar_t buffer[4096];
    const DWORD length = ::GetFullPathNameW(path.c_str(), 4096, buffer, nullptr);
    return std::wstring(buffer, length);
}

// The form the test's own calls need for a path of any length.
std::wstring Long(const std::wstring& path) {
    return L"\\\\?\\" + FullPath(path);
}

std::string ReadAll(const std::wstring& path) {
    const HANDLE file =
        ::CreateFileW(Long(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string bytes;
    char chunk[65536];
    DWORD got = 0;
    while (::ReadFile(file, chunk, sizeof chunk, &got, nullptr) != 0 && got > 0)
        bytes.append(chunk, got);
    ::CloseHandle(file);
    return bytes;
}

// The names a folder holds, as the system lists them.
std::vector<std::wstring> Names(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(Long(folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (::FindNextFileW(search, &found) != 0);
    ::FindClose(search);
    return names;
}

bool Holds(const std::wstring& folder, const std::wstring& name) {
    for (const std::wstring& held : Names(folder))
        if (held == name) return true;
    return false;
}

struct TRun {
    DWORD Status = 0;
    std::string Out;
    std::string Err;
};

// Runs the program with its arguments quoted as a shell would, from
// `folder`, its output and errors into files.
TRun RunCli(const std::vector<std::wstring>& arguments, const std::wstring& folder,
            const std::wstring& scratch) {
    static const std::wstring program = FullPath(Wide(TUNEFOLIO_CLI_EXE));
    std::wstring line = L"\"" + program + L"\"";
    for (const std::wstring& argument : arguments)
        line += L" \"" + argument + L"\"";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const std::wstring outName = scratch + L"\\out.txt", errName = scratch + L"\\err.txt";
    const HANDLE out =
        ::CreateFileW(outName.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    const HANDLE err =
        ::CreateFileW(errName.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = INVALID_HANDLE_VALUE;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    TRun run;
    if (::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                         folder.c_str(), &startup, &process) == 0) {
        run.Status = 9999;
    } else {
        ::WaitForSingleObject(process.hProcess, INFINITE);
        ::GetExitCodeProcess(process.hProcess, &run.Status);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
    ::CloseHandle(out);
    ::CloseHandle(err);
    run.Out = ReadAll(outName);
    run.Err = ReadAll(errName);
    return run;
}

class UnicodePaths : public ::testing::Test {
  protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, temp);
        Root = FullPath(std::wstring(temp) + L"tunefolio-paths-" + std::to_wstring(::GetCurrentProcessId()));
        ::CreateDirectoryW(Root.c_str(), nullptr);
        Sample = ReadAll(Wide(TUNEFOLIO_EXAMPLES "/cdplayer.ini"));
        ASSERT_FALSE(Sample.empty());
    }
    void TearDown() override {
        // Only what the test made: each case's folder, deepest first.
        for (auto made = Made.rbegin(); made != Made.rend(); ++made) {
            for (const std::wstring& name : Names(*made))
                ::DeleteFileW(Long(*made + L"\\" + name).c_str());
            ::RemoveDirectoryW(Long(*made).c_str());
        }
        ::DeleteFileW((Root + L"\\out.txt").c_str());
        ::DeleteFileW((Root + L"\\err.txt").c_str());
        ::RemoveDirectoryW(Root.c_str());
    }
    // A folder under the root, made step by step, holding the sample database.
    std::wstring MakeFolder(const std::vector<std::wstring>& steps) {
        std::wstring folder = Root;
        for (const std::wstring& step : steps) {
            folder += L"\\" + step;
            EXPECT_NE(::CreateDirectoryW(Long(folder).c_str(), nullptr), 0) << Utf8(folder);
            Made.push_back(folder);
        }
        const HANDLE file = ::CreateFileW(Long(folder + L"\\cdplayer.ini").c_str(), GENERIC_WRITE, 0, nullptr,
                                          CREATE_ALWAYS, 0, nullptr);
        DWORD wrote = 0;
        ::WriteFile(file, Sample.data(), static_cast<DWORD>(Sample.size()), &wrote, nullptr);
        ::CloseHandle(file);
        return folder;
    }

    std::wstring Root;
    std::string Sample;
    std::vector<std::wstring> Made;
};

struct TPathCase {
    const char* What;
    std::vector<std::wstring> Steps; // folders from the root
    std::wstring Report;             // the report's and the export's file name, without extension
};

std::vector<TPathCase> PathCases() {
    const std::wstring hundred(100, L'd');
    return {
        {"Cyrillic with a blank", {L"Зоя Ёлкина"}, L"Отчёт"},
        {"Japanese", {L"東京の音楽"}, L"報告書"},
        {"accented Latin", {L"Zoë Café"}, L"Zoë"},
        {"longer than 260 characters", {hundred, hundred, L"Длинный " + hundred}, L"Отчёт"},
    };
}

TEST_F(UnicodePaths, DatabaseReportAndExportTargetsAreTheNamesGiven) {
    for (const TPathCase& path : PathCases()) {
        SCOPED_TRACE(path.What);
        const std::wstring folder = MakeFolder(path.Steps);
        const std::wstring database = folder + L"\\cdplayer.ini";

        const TRun summary = RunCli({L"--db", database, L"summary"}, Root, Root);
        EXPECT_EQ(summary.Status, 0u) << summary.Err;
        EXPECT_EQ(summary.Out.rfind("CDs: 40", 0), 0u) << summary.Out;

        const std::wstring report = path.Report + L".html";
        const TRun reported = RunCli({L"--db", database, L"report", folder + L"\\" + report}, Root, Root);
        EXPECT_EQ(reported.Status, 0u) << reported.Err;
        EXPECT_TRUE(Holds(folder, report)) << Utf8(report);
        EXPECT_NE(ReadAll(folder + L"\\" + report).find("</HTML>"), std::string::npos);

        const std::wstring exported = path.Report + L".csv";
        const TRun exporting = RunCli({L"--db", database, L"export", folder + L"\\" + exported}, Root, Root);
        EXPECT_EQ(exporting.Status, 0u) << exporting.Err;
        EXPECT_TRUE(Holds(folder, exported)) << Utf8(exported);

        // Nothing else beside them: no file under a mangled name.
        EXPECT_EQ(Names(folder).size(), 3u);
    }
}

TEST_F(UnicodePaths, AMissingFileIsNamedAsTyped) {
    const std::wstring folder = MakeFolder({L"Зоя"});
    const std::wstring missing = folder + L"\\нет.ini";
    const TRun run = RunCli({L"--db", missing, L"summary"}, Root, Root);
    EXPECT_EQ(run.Status, 1u);
    EXPECT_EQ(run.Err, "tunefolio-cli: cannot read " + Utf8(missing) + ": No such file or directory\n");
}

// The database is looked for in the current folder first: one whose name the
// ANSI code page cannot hold is found, and named in UTF-8 when it is not.
TEST_F(UnicodePaths, TheCurrentFolderOutsideTheAnsiCodePageIsSearched) {
    const std::wstring folder = MakeFolder({L"Ёлка 東京"});
    const TRun found = RunCli({L"summary"}, folder, Root);
    EXPECT_EQ(found.Status, 0u) << found.Err;
    EXPECT_EQ(found.Out.rfind("CDs: 40", 0), 0u) << found.Out << found.Err;

    ::DeleteFileW((folder + L"\\cdplayer.ini").c_str());
    const TRun missing = RunCli({L"summary"}, folder, Root);
    EXPECT_NE(missing.Err.find("no cdplayer.ini found in " + Utf8(folder) + "\\cdplayer.ini"),
              std::string::npos)
        << missing.Err;
}

} // namespace
