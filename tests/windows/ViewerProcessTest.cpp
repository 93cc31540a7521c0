// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// tunefolio.exe as a Windows user's shell starts it: the file in the UTF-16
// command line, the current folder one whose name the ANSI code page cannot
// hold. The viewer runs on the offscreen platform; what it read shows where
// it keeps it, in its registry key: the file it opened at the head of the
// files opened last, UTF-16 unit for unit, and its start count, which a
// second start reads back and counts on.
#include "WindowsTestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace windows_testing;

const wchar_t* const SettingsKey = L"Software\\Quillspar\\TUNEFOLIO";

// The user's own settings moved aside for the life of the object and put
// back afterwards, so that each start here begins with none.
class TSettingsAside {
  public:
    TSettingsAside() : Aside(L"Software\\TUNEFOLIO-tests-aside-" + std::to_wstring(::GetCurrentProcessId())) {
        HKEY key = nullptr;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, SettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
        HKEY aside = nullptr;
        Held = ::RegCreateKeyExW(HKEY_CURRENT_USER, Aside.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                 &aside, nullptr) == ERROR_SUCCESS &&
               ::RegCopyTreeW(key, nullptr, aside) == ERROR_SUCCESS;
        if (aside) ::RegCloseKey(aside);
        ::RegCloseKey(key);
    }
    ~TSettingsAside() {
        Clear();
        if (!Held) return;
        HKEY aside = nullptr, key = nullptr;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, Aside.c_str(), 0, KEY_READ, &aside) == ERROR_SUCCESS &&
            ::RegCreateKeyExW(HKEY_CURRENT_USER, SettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr) == ERROR_SUCCESS &&
            ::RegCopyTreeW(aside, nullptr, key) == ERROR_SUCCESS)
            ::RegDeleteTreeW(HKEY_CURRENT_USER, Aside.c_str());
        if (key) ::RegCloseKey(key);
        if (aside) ::RegCloseKey(aside);
    }
    TSettingsAside(const TSettingsAside&) = delete;
    TSettingsAside& operator=(const TSettingsAside&) = delete;

    // Whether the user's settings could be moved aside (or there were none).
    bool Ready() const { return Held || !Exists(); }
    static bool Exists() {
        HKEY key = nullptr;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, SettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
        ::RegCloseKey(key);
        return true;
    }
    static void Clear() { ::RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKey); }

  private:
    std::wstring Aside;
    bool Held = false;
};

std::optional<std::wstring> StoredText(const wchar_t* name) {
    wchar_t text[4096];
    DWORD size = sizeof text;
    if (::RegGetValueW(HKEY_CURRENT_USER, SettingsKey, name, RRF_RT_REG_SZ, nullptr, text, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(text);
}

std::optional<DWORD> StoredNumber(const wchar_t* name) {
    DWORD number = 0;
    DWORD size = sizeof number;
    if (::RegGetValueW(HKEY_CURRENT_USER, SettingsKey, name, RRF_RT_REG_DWORD, nullptr, &number, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return number;
}

// The viewer started with `arguments` from `folder`, ended when the object goes.
class TViewerProcess {
  public:
    TViewerProcess(const std::vector<std::wstring>& arguments, const std::wstring& folder) {
        static const std::wstring program = FullPath(Wide(TUNEFOLIO_VIEWER_EXE));
        std::wstring line = CommandLine(program, arguments);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        Started = ::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   folder.c_str(), &startup, &Process) != 0;
    }
    ~TViewerProcess() {
        if (!Started) return;
        ::TerminateProcess(Process.hProcess, 0);
        ::WaitForSingleObject(Process.hProcess, 30'000);
        ::CloseHandle(Process.hThread);
        ::CloseHandle(Process.hProcess);
    }
    TViewerProcess(const TViewerProcess&) = delete;
    TViewerProcess& operator=(const TViewerProcess&) = delete;

    bool Running() const { return Started && ::WaitForSingleObject(Process.hProcess, 0) == WAIT_TIMEOUT; }
    // Waits up to a minute (a cold start under Wine is slow) for `done`, while the viewer runs.
    template <typename TDone> bool WaitFor(TDone done) const {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (Running() && std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return done();
    }

    bool Started = false;

  private:
    PROCESS_INFORMATION Process{};
};

// The file as the viewer keeps it: its full path, in the toolkit's separators.
std::wstring AsKept(std::wstring path) {
    std::replace(path.begin(), path.end(), L'\\', L'/');
    return path;
}

TEST(ViewerProcess, AUtf16FileFromAFolderOutsideTheAnsiCodePageIsReadAndItsSettingsKept) {
    ASSERT_NE(::SetEnvironmentVariableW(L"QT_QPA_PLATFORM", L"offscreen"), 0);
    TSettingsAside aside;
    ASSERT_TRUE(aside.Ready()) << "the user's own settings could not be moved aside";
    const std::string sample = ReadAll(Wide(TUNEFOLIO_EXAMPLES "/cdplayer.ini"));
    ASSERT_FALSE(sample.empty());
    TScratchFolder scratch(L"tunefolio-viewer");
    std::wstring current;
    ASSERT_TRUE(scratch.Make({L"Ёлка 東京"}, current));

    const std::wstring hundred(100, L'd');
    const struct {
        const char* What;
        std::vector<std::wstring> Steps; // folders below the scratch folder
    } cases[] = {
        {"Cyrillic with a blank", {L"Зоя Ёлкина"}},
        {"Japanese", {L"東京の音楽"}},
        {"accented Latin", {L"Zoë Café"}},
        {"longer than 260 characters", {hundred, hundred, L"Длинный " + hundred}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        std::wstring folder;
        ASSERT_TRUE(scratch.Make(c.Steps, folder));
        const std::wstring file = folder + L"\\cdplayer.ini";
        ASSERT_TRUE(WriteAll(file, sample));
        TSettingsAside::Clear();
        for (const DWORD start : {1u, 2u}) {
            SCOPED_TRACE(start == 1 ? "the first start" : "the second start, on the settings of the first");
            const TViewerProcess viewer({file}, current);
            ASSERT_TRUE(viewer.Started) << ::GetLastError();
            EXPECT_TRUE(viewer.WaitFor([&] {
                return StoredNumber(L"usage") == start && StoredText(L"recent1") == AsKept(file);
            })) << "usage "
                << StoredNumber(L"usage").value_or(0) << ", recent1 "
                << Utf8(StoredText(L"recent1").value_or(L"(none)"));
            EXPECT_TRUE(viewer.Running()) << "the viewer ended";
            // The same file once, not twice.
            EXPECT_EQ(StoredText(L"recent2"), std::nullopt);
        }
    }
}

} // namespace
