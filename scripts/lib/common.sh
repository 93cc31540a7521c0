# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
# Shared by the scripts: the project root, the packages a build needs, and
# an install of whatever of them is missing.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

# Everything the viewer, the command line and their tests build with.
BUILD_PACKAGES=(g++ cmake ninja-build pkgconf qt6-base-dev libgtest-dev libgmock-dev nlohmann-json3-dev libicu-dev
    zlib1g-dev)
# What the tests need besides: the fuzzers and sanitizers (clang), a real
# browser for the reports, the desktop-file and man page checks, Python for
# the generators the tests rerun and their sources (Wine's code-page tables,
# Unicode's character data), the exports they read back (with a JSON schema
# validator) and the licence check, git for the list of files it checks, a
# virtual display, and for the viewer's end-to-end test a pointer and
# keyboard (xdotool), a private session bus and the accessibility bus with
# its Python bindings; Orca, the screen reader, for what a user of one hears;
# for the Debian source package's check dpkg-source (dpkg-dev) and lintian,
# and hardening-check (devscripts) for the programs; xdg-utils,
# shared-mime-info and File::MimeInfo for the file type's check; the
# workbook export is read back by openpyxl and by LibreOffice Calc (without
# its GUI: about 80 MB to fetch, 270 MB installed).
# The dictionaries tools/gen-letter-statistics counts letters in (its check
# is a test) and the manual pages' languages tools/gen-codepage-corpus reads.
LETTER_STATISTICS_PACKAGES=(hunspell-de-de hunspell-fr hunspell-es hunspell-it hunspell-pt-pt hunspell-nl
    hunspell-sv hunspell-da hunspell-no hunspell-is hunspell-ca hunspell-en-us hunspell-pl hunspell-cs
    hunspell-sk hunspell-hu hunspell-sl hunspell-hr hunspell-ro hunspell-ru hunspell-uk hunspell-bg
    hunspell-be hunspell-sr hunspell-el hunspell-tr hunspell-he hunspell-ar hunspell-lt hunspell-lv
    hunspell-vi hunspell-th hunspell-ko myspell-et myspell-fa mecab-ipadic unicode-data)
TEST_PACKAGES=(clang libclang-rt-14-dev chromium desktop-file-utils appstream groff-base python3 python3-jsonschema
    git xvfb xauth xdotool dbus-daemon at-spi2-core python3-pyatspi orca libwine unicode-data dpkg-dev lintian
    devscripts xdg-utils shared-mime-info libfile-mimeinfo-perl python3-openpyxl libreoffice-calc-nogui
    "${LETTER_STATISTICS_PACKAGES[@]}")
# The Windows build: the mingw-w64 cross compiler (POSIX threads), GoogleTest's
# sources to build it for Windows, zlib for Windows (the workbook export's
# deflate), and Wine to run the tests.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest
    libz-mingw-w64-dev wine wine64)
WINDOWS_TOOLCHAIN="$ROOT/cmake/windows/mingw-w64-x86_64.cmake"

# Starts the Wine server of a prefix for good, so that the many test
# programs share one instead of each starting (and, between two of them,
# losing) its own: keep_wine PREFIX. Ended by stop_wine or wineserver -k.
# A server already running (of an earlier run) is ended first: a second one
# would not start.
keep_wine() {
    WINEPREFIX="$1" wineserver -k 2>/dev/null || true
    WINEPREFIX="$1" wineserver -w 2>/dev/null || true
    WINEPREFIX="$1" wineserver -p
}

# Ends the Wine server of a build tree's private prefix: stop_wine BUILD_DIR
stop_wine() {
    [ -d "$1/wine-prefix" ] || return 0
    WINEPREFIX="$1/wine-prefix" wineserver -k 2>/dev/null || true
}

# Installs the Debian packages among "$@" that are not installed yet.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
}

# A Debian source package's upstream tarball, through apt itself from the
# machine's own Debian mirrors, with an apt configuration of our own (the
# system's is not touched), kept in CACHE/downloads and checked against its
# SHA-256: fetch_debian_source CACHE PACKAGE=VERSION TARBALL SHA256
fetch_debian_source() {
    local cache="$1" package="$2" tarball="$3" sha256="$4"
    local downloads="$cache/downloads"
    mkdir -p "$downloads"
    if [ -f "$downloads/$tarball" ] && echo "$sha256  $downloads/$tarball" | sha256sum --check --status; then
        return 0
    fi
    local apt_dir="$cache/apt"
    rm -rf "$apt_dir"
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
    : >"$apt_dir/sources.list"
    # Every Debian stanza or line of the system's lists, as source lists.
    local list
    for list in /etc/apt/sources.list.d/*.sources; do
        [ -f "$list" ] && grep -q 'debian' "$list" || continue
        sed -E 's/^Types:.*/Types: deb-src/' "$list" >"$apt_dir/sources.list.d/$(basename "$list")"
    done
    if [ -f /etc/apt/sources.list ]; then
        sed -nE 's/^deb (.*debian.*)/deb-src \1/p' /etc/apt/sources.list >"$apt_dir/sources.list"
    fi
    local apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
        -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=$(id -un)")
    apt-get "${apt_options[@]}" update -qq
    (cd "$downloads" && apt-get "${apt_options[@]}" source --download-only -qq "$package")
    if ! echo "$sha256  $downloads/$tarball" | sha256sum --check --status; then
        echo "$tarball does not have the expected SHA-256 $sha256" >&2
        exit 1
    fi
}

# Configures (once) and builds the build tree of one of CMakePresets.json's
# presets, build/PRESET: configure_preset_and_build PRESET
configure_preset_and_build() {
    local dir="$ROOT/build/$1"
    if [ ! -f "$dir/build.ninja" ]; then
        (cd "$ROOT" && cmake --preset "$1")
    fi
    cmake --build "$dir" --parallel "$JOBS"
}

# Configures (once) and builds one build tree: configure_and_build DIR [CMAKE ARGS...]
configure_and_build() {
    local dir="$1"
    shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$ROOT" -B "$dir" -G Ninja "$@"
    fi
    cmake --build "$dir" --parallel "$JOBS"
}
