#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
# Builds the Debian source package (dpkg-source, no compiling) from the files
# git knows and has lintian look at it, pedantic tags included: any error,
# warning or pedantic tag fails. The binary package, and lintian on the two
# together, are ./scripts/package's.
#   CheckDebianSourcePackage.sh SOURCE-DIR
set -eu
root="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
version="$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)"
tree="$work/tunefolio-$version"
mkdir "$tree"
git -C "$root" ls-files -z --cached --others --exclude-standard |
    (cd "$root" && xargs -0 sh -c 'for f; do [ -e "$f" ] && cp -a --parents "$f" "$0"; done' "$tree")
(cd "$work" && dpkg-source -b "tunefolio-$version" >"$work/dpkg-source.log" 2>&1) || {
    cat "$work/dpkg-source.log" >&2
    echo "dpkg-source cannot build the source package" >&2
    exit 1
}
# As root lintian says it would rather not be; nothing else goes to stderr.
report="$(lintian --pedantic --display-info --tag-display-limit 0 "$work/tunefolio_$version.dsc" 2>"$work/lintian.err")" || {
    cat "$work/lintian.err" >&2
    exit 1
}
grep -v 'running with root privileges' "$work/lintian.err" >&2 || true
[ -n "$report" ] && printf '%s\n' "$report"
if printf '%s\n' "$report" | grep -q '^[EWP]: '; then
    echo "lintian finds errors, warnings or pedantic tags in the source package" >&2
    exit 1
fi
echo "lintian --pedantic: nothing on tunefolio_$version.dsc"
