#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
# A file manager's view of the installed files: a file named cdplayer.ini (in
# any letter case) is of our type, and the desktop entry opens that type.
#   CheckFileType.sh PREFIX APP_ID
set -eu
prefix=$1
app_id=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The installed share folder copied, so that the databases built here stay out
# of the prefix; the system's own types behind it, as a desktop has them.
mkdir -p "$work/share" "$work/home" "$work/config"
cp -R "$prefix/share/mime" "$prefix/share/applications" "$work/share/"
export XDG_DATA_DIRS="$work/share:/usr/share" XDG_DATA_HOME="$work/home" XDG_CONFIG_HOME="$work/config"
export XDG_CONFIG_DIRS="$work/config" HOME="$work/home"
update-mime-database "$work/share/mime"
update-desktop-database "$work/share/applications"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID 2>/dev/null || true
status=0
for name in cdplayer.ini CDPLAYER.INI CdPlayer.Ini; do
    printf '[1]\r\nartist=A\r\ntitle=T\r\nnumtracks=0\r\n' > "$work/$name"
    type=$(xdg-mime query filetype "$work/$name")
    if [ "$type" != application/x-cdplayer-ini ]; then
        echo "xdg-mime query filetype $name: $type, not application/x-cdplayer-ini" >&2
        status=1
    fi
    rm "$work/$name"
done
printf '[1]\r\n' > "$work/other.ini"
type=$(xdg-mime query filetype "$work/other.ini")
if [ "$type" = application/x-cdplayer-ini ]; then
    echo "another INI file is of our type" >&2
    status=1
fi
default=$(xdg-mime query default application/x-cdplayer-ini)
if [ "$default" != "$app_id.desktop" ]; then
    echo "xdg-mime query default application/x-cdplayer-ini: $default, not $app_id.desktop" >&2
    status=1
fi
exit $status
