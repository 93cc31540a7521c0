#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
# Runs the command line of the installed desktop entry as a launcher would, from
# some other folder, with a stand-in viewer on PATH that notes where it started:
# that must be the home folder, where the viewer then looks for cdplayer.ini.
#   CheckDesktopStartsInHome.sh ENTRY.desktop
set -eu
entry="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/home" "$work/bin" "$work/elsewhere"
cat >"$work/bin/tunefolio" <<'VIEWER'
#!/bin/sh
pwd -P >"$HOME/started-in"
VIEWER
chmod +x "$work/bin/tunefolio"

command_line="$(sed -n 's/^Exec=//p' "$entry")"
cd "$work/elsewhere"
export HOME="$work/home" PATH="$work/bin:$PATH"
# The entry's quoting ("..." around an argument) is the shell's.
eval "set -- $command_line"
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
