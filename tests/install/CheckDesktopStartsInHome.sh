#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
# Runs the command line of the installed desktop entry as a launcher would, from
# some other folder, with a stand-in viewer on PATH that notes where it started
# and what it was given: that must be the home folder (where the viewer then
# looks for cdplayer.ini) and nothing, or the one file the launcher passes.
#   CheckDesktopStartsInHome.sh ENTRY.desktop
set -eu
entry="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/home" "$work/bin" "$work/elsewhere"
cat >"$work/bin/tunefolio" <<'VIEWER'
#!/bin/sh
pwd -P >"$HOME/started-in"
printf '%s\n' "$#" "$@" >"$HOME/arguments"
VIEWER
chmod +x "$work/bin/tunefolio"

# The value's own escapes (a backslash doubled) undone; the quoting that is
# left ("..." around an argument, \" and \$ inside) is the shell's.
command_line="$(sed -n 's/^Exec=//p' "$entry" | sed 's/\\\\/\\/g')"
cd "$work/elsewhere"
export HOME="$work/home" PATH="$work/bin:$PATH"

# launch EXPECTED-ARGUMENTS [FILE]: %f becomes FILE, or goes when there is none.
launch() {
    expected="$1"
    shift
    rm -f "$HOME/started-in" "$HOME/arguments"
    eval "set -- $command_line" '"$@"'
    for argument; do
        shift
        if [ "$argument" = "%f" ]; then
            [ -n "${file:-}" ] && set -- "$@" "$file"
        else
            set -- "$@" "$argument"
        fi
    done
    "$@"
    if [ ! -f "$HOME/started-in" ]; then
        echo "Exec=$command_line did not start tunefolio" >&2
        exit 1
    fi
    started="$(cat "$HOME/started-in")"
    if [ "$started" != "$(cd "$HOME" && pwd -P)" ]; then
        echo "Exec=$command_line started tunefolio in $started, not in the home folder" >&2
        exit 1
    fi
    if [ "$(cat "$HOME/arguments")" != "$expected" ]; then
        echo "Exec=$command_line gave tunefolio: $(cat "$HOME/arguments")" >&2
        exit 1
    fi
}

file=
launch 0
file="$work/my discs/cdplayer \$1 \"x\".ini"
launch "$(printf '1\n%s' "$file")"
