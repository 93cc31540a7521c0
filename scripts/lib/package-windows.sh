# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
# ./scripts/package --windows: Qt for Windows (tools/build-qt-windows, cached),
# the viewer and the command line built for Windows, every test under Wine,
# then tunefolio-VERSION-win64.zip and the installer, each checked in a fresh
# Wine prefix of its own.

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
    local seconds="$1"
    shift
    local waited=0
    until "$@" >/dev/null 2>&1; do
        [ "$waited" -ge "$seconds" ] && return 1
        sleep 1
        waited=$((waited + 1))
    done
}

# Checks an installed tree in a Wine prefix: tunefolio-cli --version, and
# the viewer started offscreen on the sample database, running until it is
# stopped, its start counted in the user's settings:
#   check_installed PREFIX BIN_FOLDER VERSION QT_PREFIX
check_installed() {
    local prefix="$1" bin="$2" version="$3" qt="$4"
    local run=("$ROOT/cmake/windows/wine-run" "$prefix")
    local said
    said="$("${run[@]}" "$bin/tunefolio-cli.exe" --version | head -1)" || said="(failed to run)"
    if [ "$said" != "tunefolio-cli $version" ]; then
        echo "The installed tunefolio-cli.exe --version says \"$said\", not \"tunefolio-cli $version\"" >&2
        return 1
    fi
    # The offscreen platform is a test's, not shipped: it comes from the Qt build.
    local sample
    sample="$(mktemp -d)"
    cp "$ROOT/examples/cdplayer.ini" "$sample/"
    (cd "$sample" && QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH="Z:$qt/plugins" \
        exec "${run[@]}" "$bin/tunefolio.exe" >"$sample/viewer.log" 2>&1) &
    local viewer=$!
    local key='HKCU\Software\Quillspar\TUNEFOLIO'
    local started=0
    if wait_for 120 "${run[@]}" reg query "$key" /v usage; then
        sleep 5 # the sample loaded and the window shown: still running?
        kill -0 "$viewer" 2>/dev/null && started=1
    fi
    "${run[@]}" taskkill /F /IM tunefolio.exe >/dev/null 2>&1 || true
    wait "$viewer" 2>/dev/null || true
    rm -rf "$sample"
    if [ "$started" -ne 1 ]; then
        echo "The installed viewer did not start and keep running on the sample database" >&2
        return 1
    fi
}

# The Wine servers of the build's prefix and of the install checks' prefixes.
stop_package_wines() {
    stop_wine "$dir"
    local prefix
    for prefix in "$checks"/*-prefix; do
        [ -d "$prefix" ] && WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
    done
}

# The viewer a GUI program with the program icon, both with a version
# resource, the Qt DLLs and the platform plugin beside them.
check_executables() {
    local bin="$1"
    # (Whole outputs in variables: grep -q would end a pipe early, which pipefail counts as failure.)
    local headers icons versions
    headers="$(x86_64-w64-mingw32-objdump -p "$bin/tunefolio.exe")"
    [[ "$headers" =~ Subsystem[[:space:]]+00000002 ]] || {
        echo "tunefolio.exe is not a GUI program" >&2
        return 1
    }
    icons="$(wrestool -l --type=14 "$bin/tunefolio.exe")"
    [[ "$icons" == *group_icon* ]] || {
        echo "tunefolio.exe carries no program icon" >&2
        return 1
    }
    local program
    for program in tunefolio tunefolio-cli; do
        versions="$(wrestool -l --type=16 "$bin/$program.exe")"
        [[ "$versions" == *version* ]] || {
            echo "$program.exe carries no version resource" >&2
            return 1
        }
    done
    local file
    for file in Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll; do
        [ -f "$bin/$file" ] || {
            echo "$file is not installed beside the viewer" >&2
            return 1
        }
    done
}

package_windows() {
    local install_check="$1"
    ensure_packages "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" nsis icoutils
    local qt
    qt="$("$ROOT/tools/build-qt-windows" | tail -1)"
    dir="$ROOT/build/package-windows"
    checks="$dir/install-checks"
    trap stop_package_wines EXIT
    "$ROOT/cmake/windows/wine-run" "$dir/wine-prefix" --init
    keep_wine "$dir/wine-prefix"
    configure_and_build "$dir" -DCMAKE_TOOLCHAIN_FILE="$WINDOWS_TOOLCHAIN" -DTUNEFOLIO_QT_PREFIX="$qt" \
        -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DTUNEFOLIO_BUILD_BENCH=OFF
    ctest --test-dir "$dir" --output-on-failure --parallel "$JOBS"
    local version
    version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$dir/CMakeCache.txt")"

    local name="tunefolio-$version-win64"
    local stage="$dir/stage"
    rm -rf "$stage" "$dir/$name.zip" "$dir/$name-setup.exe"
    cmake --install "$dir" --prefix "$stage/$name" >/dev/null
    cp "$ROOT/LICENSE" "$stage/$name/LICENSE.txt"
    cp "$ROOT/README.md" "$stage/$name/README.txt"
    cp "$ROOT/examples/cdplayer.ini" "$stage/$name/cdplayer-sample.ini"
    check_executables "$stage/$name/bin"
    (cd "$stage" && cmake -E tar cf "$dir/$name.zip" --format=zip "$name")
    makensis -V2 -DVERSION="$version" -DSOURCE="$stage/$name" -DOUTFILE="$dir/$name-setup.exe" \
        "$ROOT/res/windows/tunefolio.nsi" >/dev/null

    if [ "$install_check" -eq 1 ]; then
        rm -rf "$checks"
        mkdir -p "$checks"
        local run=("$ROOT/cmake/windows/wine-run")

        # The installer, silently, as a user without administrator rights would.
        local prefix="$checks/installer-prefix"
        "${run[@]}" "$prefix" "$dir/$name-setup.exe" /S
        local installed
        installed="$(find "$prefix/drive_c/users" -path '*/AppData/Local/Programs/TUNEFOLIO' -type d | head -1)"
        [ -n "$installed" ] && [ -f "$installed/bin/tunefolio.exe" ] || {
            echo "The installer put no TUNEFOLIO in the user's programs folder" >&2
            return 1
        }
        [ -n "$(find "$prefix/drive_c/users" -path '*/Start Menu/Programs/TUNEFOLIO/TUNEFOLIO.lnk')" ] || {
            echo "The installer made no Start-menu entry" >&2
            return 1
        }
        local uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\TUNEFOLIO'
        "${run[@]}" "$prefix" reg query "$uninstall_key" /v UninstallString >/dev/null || {
            echo "The installer registered no uninstaller" >&2
            return 1
        }
        check_installed "$prefix" "$installed/bin" "$version" "$qt"
        # The uninstaller in place (_?=), so that it is done when it returns.
        local windows_folder
        windows_folder="$(WINEPREFIX="$prefix" winepath -w "$installed" 2>/dev/null)"
        "${run[@]}" "$prefix" "$installed/Uninstall.exe" /S "_?=$windows_folder"
        if [ -e "$installed/bin" ] || "${run[@]}" "$prefix" reg query "$uninstall_key" >/dev/null 2>&1 ||
            [ -n "$(find "$prefix/drive_c/users" -path '*/Start Menu/Programs/TUNEFOLIO')" ]; then
            echo "The uninstaller left the programs, the Start-menu entry or its registry key" >&2
            return 1
        fi

        # The zip, unpacked anywhere.
        prefix="$checks/zip-prefix"
        "${run[@]}" "$prefix" --init
        mkdir -p "$prefix/drive_c/unpacked"
        (cd "$prefix/drive_c/unpacked" && cmake -E tar xf "$dir/$name.zip")
        check_installed "$prefix" "$prefix/drive_c/unpacked/$name/bin" "$version" "$qt"
        echo "The installer and the zip install into fresh Wine prefixes; tunefolio-cli.exe is $version and the viewer starts."
    fi
    echo "$dir/$name.zip"
    echo "$dir/$name-setup.exe"
}
