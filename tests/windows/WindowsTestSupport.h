// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The Windows tests' own calls on paths and programs, all in UTF-16 as a
// Windows user's shell makes them: conversions, whole files, a folder's
// names, a program started by CreateProcessW.
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace windows_testing {

inline std::wstring Wide(std::string_view utf8) {
    const int units =
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), units);
    return wide;
}

inline std::string Utf8(std::wstring_view wide) {
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                            0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), narrow.data(), bytes,
                          nullptr, nullptr);
    return narrow;
}

inline std::wstring FullPath(const std::wstring& path) {
    wchar_t buffer[4096];
    const DWORD length = ::GetFullPathNameW(path.c_str(), 4096, buffer, nullptr);
    return std::wstring(buffer, length);
}

// The form the test's own calls need for a path of any length.
inline std::wstring Long(const std::wstring& path) {
    return L"\\\\?\\" + FullPath(path);
}

inline std::string ReadAll(const std::wstring& path) {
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

inline bool WriteAll(const std::wstring& path, const std::string& bytes) {
    const HANDLE file =
        ::CreateFileW(Long(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD wrote = 0;
    const bool written =
        ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, nullptr) != 0 &&
        wrote == bytes.size();
    ::CloseHandle(file);
    return written;
}

// The names a folder holds, as the system lists them.
inline std::vector<std::wstring> Names(const std::wstring& folder) {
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

// A folder made under the system's temporary folder for the life of the
// object, with folders below it made step by step; all of it removed at the
// end, deepest first, and only what was made.
class TScratchFolder {
  public:
    explicit TScratchFolder(const std::wstring& name) {
        wchar_t temp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, temp);
        Root = FullPath(std::wstring(temp) + name + L"-" + std::to_wstring(::GetCurrentProcessId()));
        ::CreateDirectoryW(Root.c_str(), nullptr);
    }
    ~TScratchFolder() {
        Made.insert(Made.begin(), Root);
        for (auto made = Made.rbegin(); made != Made.rend(); ++made) {
            for (const std::wstring& name : Names(*made))
                ::DeleteFileW(Long(*made + L"\\" + name).c_str());
            ::RemoveDirectoryW(Long(*made).c_str());
        }
    }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    const std::wstring& Path() const { return Root; }
    // The folders of `steps` under the root; false when one could not be made.
    bool Make(const std::vector<std::wstring>& steps, std::wstring& folder) {
        folder = Root;
        for (const std::wstring& step : steps) {
            folder += L"\\" + step;
            if (::CreateDirectoryW(Long(folder).c_str(), nullptr) == 0) return false;
            Made.push_back(folder);
        }
        return true;
    }

  private:
    std::wstring Root;
    std::vector<std::wstring> Made;
};

// A command line as a shell quotes it: the program, then each argument in quotes.
inline std::wstring CommandLine(const std::wstring& program, const std::vector<std::wstring>& arguments) {
    std::wstring line = L"\"" + program + L"\"";
    for (const std::wstring& argument : arguments)
        line += L" \"" + argument + L"\"";
    return line;
}

} // namespace windows_testing
