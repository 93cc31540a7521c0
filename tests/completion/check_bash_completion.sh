#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
# Sources the bash completion and completes a table of command lines the
# way bash does: COMP_WORDS and COMP_CWORD set, the function called,
# COMPREPLY compared with what it must offer.
#
#   check_bash_completion.sh COMPLETION-FILE
set -u
source "$1" || exit 1
# compopt works only while bash itself completes.
compopt() { :; }

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
touch cdplayer.ini 'my discs.ini' report.html

failures=0
# expect FUNCTION "EXPECTED WORDS, sorted, | between them" WORD...: the last
# word is the one being completed.
expect() {
    local function=$1 expected=$2
    shift 2
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    "$function"
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd '|')
    if [[ $got != "$expected" ]]; then
        echo "FAIL: ${COMP_WORDS[*]}: got '$got', want '$expected'" >&2
        failures=$((failures + 1))
    fi
}

expect _tunefolio_cli "search|stats|summary" tunefolio-cli s
expect _tunefolio_cli "export" tunefolio-cli --db x.ini --raw e
expect _tunefolio_cli "--codepage" tunefolio-cli --co
expect _tunefolio_cli "1250|1251|1252|1253|1254|1255|1256|1257|1258" tunefolio-cli --codepage 12
expect _tunefolio_cli "65001" tunefolio-cli --codepage=6
expect _tunefolio_cli "cdplayer.ini" tunefolio-cli --db cd
expect _tunefolio_cli "my discs.ini" tunefolio-cli --db=my
expect _tunefolio_cli "discs-json|discs-jsonl" tunefolio-cli export --format discs
expect _tunefolio_cli "json|jsonl" tunefolio-cli export --format=js
# Bash itself splits "--opt=value" at "=" (COMP_WORDBREAKS): three words.
expect _tunefolio_cli "json|jsonl" tunefolio-cli export --format = js
expect _tunefolio_cli "csv|discs-json|discs-jsonl|json|jsonl|tsv" tunefolio-cli export --format =
expect _tunefolio_cli "cdplayer.ini" tunefolio-cli --db = cd
expect _tunefolio_cli "summary" tunefolio-cli --db = cdplayer.ini su
expect _tunefolio_cli "summary" tunefolio-cli --codepage = 1252 su
expect _tunefolio "932|936" tunefolio --codepage = 93
# The command's own options, and the global ones after it.
expect _tunefolio_cli "--artist" tunefolio-cli report --ar
expect _tunefolio_cli "--search" tunefolio-cli export --format csv --s
expect _tunefolio_cli "--db" tunefolio-cli export --format csv --d
expect _tunefolio_cli "--db" tunefolio-cli summary --d
expect _tunefolio_cli "--top" tunefolio-cli stats --t
expect _tunefolio_cli "report.html" tunefolio-cli --db cdplayer.ini report --artist A re
# An option's value is not the command, nor is a value after "--".
expect _tunefolio_cli "summary" tunefolio-cli --codepage 1252 su
expect _tunefolio_cli "" tunefolio-cli search -- --d
expect _tunefolio_cli "" tunefolio-cli export --artist ""
expect _tunefolio "--codepage" tunefolio --c
expect _tunefolio "932|936" tunefolio --codepage 93
expect _tunefolio "cdplayer.ini" tunefolio c

exit $((failures > 0))
