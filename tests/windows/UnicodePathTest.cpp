// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// tunefolio-cli.exe as a Windows user's shell starts it: the command line in
// UTF-16, the current folder set by the system. Every path of the table is
// read as given, and every file written carries the name asked for, UTF-16
// unit for unit.
#include "WindowsTestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

using namespace windows_testing;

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
    std::wstring line = CommandLine(program, arguments);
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
    if (::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(),
                         &startup, &process) == 0) {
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
        Sample = ReadAll(Wide(TUNEFOLIO_EXAMPLES "/cdplayer.ini"));
        ASSERT_FALSE(Sample.empty());
    }
    // A folder under the root, made step by step, holding the sample database.
    std::wstring MakeFolder(const std::vector<std::wstring>& steps) {
        std::wstring folder;
        EXPECT_TRUE(Scratch.Make(steps, folder)) << Utf8(folder);
        EXPECT_TRUE(WriteAll(folder + L"\\cdplayer.ini", Sample));
        return folder;
    }

    TScratchFolder Scratch{L"tunefolio-paths"};
    const std::wstring& Root = Scratch.Path();
    std::string Sample;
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
