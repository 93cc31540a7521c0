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

# Windows' line breaks: crlf <IN >OUT
crlf() {
    sed 's/\r$//; s/$/\r/'
}

# Runs the uninstaller as the Start menu does and waits for it: it copies
# itself away and runs from there, so that it can remove itself too.
#   uninstall PREFIX INSTALLED_FOLDER
uninstall() {
    "$ROOT/cmake/windows/wine-run" "$1" "$2/Uninstall.exe" /S
    WINEPREFIX="$1" wineserver -w
}

# The folder as the installer's /D= takes it: wine_folder PREFIX UNIX_PATH
wine_folder() {
    WINEPREFIX="$1" winepath -w "$2" 2>/dev/null
}

# Installing over a running viewer gives up (a silent run cannot ask the user
# to close it) and leaves the installed program as it was:
#   check_running_viewer_kept PREFIX INSTALLED SETUP QT_PREFIX
check_running_viewer_kept() {
    local prefix="$1" installed="$2" setup="$3" qt="$4"
    local run=("$ROOT/cmake/windows/wine-run" "$prefix")
    local sample
    sample="$(mktemp -d)"
    cp "$ROOT/examples/cdplayer.ini" "$sample/"
    (cd "$sample" && QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH="Z:$qt/plugins" \
        exec "${run[@]}" "$installed/bin/tunefolio.exe" >/dev/null 2>&1) &
    local viewer=$!
    local before status=0
    before="$(stat -c %Y "$installed/bin/tunefolio.exe")"
    sleep 8 # started and holding its program open
    kill -0 "$viewer" 2>/dev/null || {
        echo "The viewer did not keep running for the check of an installation over it" >&2
        return 1
    }
    "${run[@]}" "$setup" /S "/D=$(wine_folder "$prefix" "$installed")" || status=$?
    "${run[@]}" taskkill /F /IM tunefolio.exe >/dev/null 2>&1 || true
    wait "$viewer" 2>/dev/null || true
    rm -rf "$sample"
    if [ "$status" -eq 0 ] || [ "$(stat -c %Y "$installed/bin/tunefolio.exe")" != "$before" ]; then
        echo "The installer went on over a running viewer (status $status)" >&2
        return 1
    fi
}

# Installed into a folder that holds a user's files, the installer keeps the
# user's README.txt and the uninstaller removes only what the installer
# wrote: the user's files and the folders holding them stay.
#   check_beside_users_files PREFIX SETUP STAGED_TREE
check_beside_users_files() {
    local prefix="$1" setup="$2" staged="$3"
    local tools="$prefix/drive_c/Tools"
    rm -rf "$tools"
    mkdir -p "$tools/bin"
    echo "the user's own tool" >"$tools/bin/mytool.exe"
    echo "the user's own notes" >"$tools/README.txt"
    "$ROOT/cmake/windows/wine-run" "$prefix" "$setup" /S "/D=C:\Tools"
    if [ ! -f "$tools/bin/tunefolio.exe" ] || ! cmp -s "$tools/bin/tunefolio.exe" "$staged/bin/tunefolio.exe" ||
        [ "$(cat "$tools/README.txt")" != "the user's own notes" ]; then
        echo "Installed into C:\Tools, the installer did not install or overwrote the user's README.txt" >&2
        return 1
    fi
    uninstall "$prefix" "$tools"
    local left
    left="$(cd "$tools" && find . -mindepth 1 | sort | tr '\n' ' ')"
    if [ "$left" != "./README.txt ./bin ./bin/mytool.exe " ]; then
        echo "After the uninstaller C:\Tools holds \"$left\", not just the user's README.txt and bin\\mytool.exe" >&2
        return 1
    fi
    rm -rf "$tools"
}

# A folder named outside ASCII: the programs and the Start-menu entry work
# there, the shortcut names the folder as given (UTF-16 in the .lnk), and
# the uninstaller removes the folder it made. (The installer takes the rest
# of its command line after /D= as the folder, unquoted: no blank in it.)
#   check_folder_outside_ascii PREFIX SETUP VERSION QT_PREFIX
check_folder_outside_ascii() {
    local prefix="$1" setup="$2" version="$3" qt="$4"
    local folder="$prefix/drive_c/Программы/Zoë-東京"
    rm -rf "$prefix/drive_c/Программы"
    "$ROOT/cmake/windows/wine-run" "$prefix" "$setup" /S "/D=C:\Программы\Zoë-東京"
    [ -f "$folder/bin/tunefolio.exe" ] || {
        echo "The installer put nothing into $folder" >&2
        return 1
    }
    local link
    link="$(find "$prefix/drive_c/users" -path '*/Start Menu/Programs/TUNEFOLIO/TUNEFOLIO.lnk' | head -1)"
    local wanted
    wanted="$(printf '%s' 'C:\Программы\Zoë-東京\bin\tunefolio.exe' | iconv -f UTF-8 -t UTF-16LE | xxd -p | tr -d '\n')"
    if [ -z "$link" ] || [[ "$(xxd -p "$link" | tr -d '\n')" != *"$wanted"* ]]; then
        echo "The Start-menu entry does not name the program in $folder" >&2
        return 1
    fi
    check_installed "$prefix" "$folder/bin" "$version" "$qt"
    uninstall "$prefix" "$folder"
    if [ -e "$folder" ]; then
        echo "The uninstaller left $folder: $(cd "$folder" && find . | tr '\n' ' ')" >&2
        return 1
    fi
    rm -rf "$prefix/drive_c/Программы"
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
    ensure_packages "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" nsis icoutils xxd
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
    # Plain text with Windows' line breaks, for Notepad.
    crlf <"$ROOT/LICENSE" >"$stage/$name/LICENSE.txt"
    crlf <"$ROOT/README.md" >"$stage/$name/README.txt"
    cp "$ROOT/examples/cdplayer.ini" "$stage/$name/cdplayer-sample.ini"
    check_executables "$stage/$name/bin"
    (cd "$stage" && cmake -E tar cf "$dir/$name.zip" --format=zip "$name")
    "$ROOT/tools/nsis-file-list" "$stage/$name" "$dir/installed-files.nsh"
    makensis -V2 -DVERSION="$version" -DSOURCE="$stage/$name" -DOUTFILE="$dir/$name-setup.exe" \
        -DFILES="$dir/installed-files.nsh" -DICON="$dir/res/pictures/tunefolio.ico" \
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
        check_running_viewer_kept "$prefix" "$installed" "$dir/$name-setup.exe" "$qt"
        uninstall "$prefix" "$installed"
        if [ -e "$installed" ] || "${run[@]}" "$prefix" reg query "$uninstall_key" >/dev/null 2>&1 ||
            [ -n "$(find "$prefix/drive_c/users" -path '*/Start Menu/Programs/TUNEFOLIO')" ]; then
            echo "The uninstaller left the programs, their folder, the Start-menu entry or its registry key" >&2
            return 1
        fi
        check_beside_users_files "$prefix" "$dir/$name-setup.exe" "$stage/$name"
        check_folder_outside_ascii "$prefix" "$dir/$name-setup.exe" "$version" "$qt"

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
