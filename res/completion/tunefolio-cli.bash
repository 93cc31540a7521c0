# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
# Bash completion for tunefolio-cli and tunefolio: commands, options, the
# values of --format and --codepage, and file names where a file is asked for.
# Plain bash: it needs nothing of the bash-completion package but its loader.

_tunefolio_codepages="auto 874 1250 1251 1252 1253 1254 1255 1256 1257 1258 932 936 949 950 65001"

# _tunefolio_files: file names beginning with the word being completed.
_tunefolio_files() {
    local IFS=$'\n'
    compopt -o filenames 2>/dev/null
    COMPREPLY=($(compgen -f -- "$1"))
}

# _tunefolio_words: COMP_WORDS and COMP_CWORD as the program reads them, in
# words and cword. Bash splits a word at "=" (COMP_WORDBREAKS), so that
# "--db=FILE" comes as "--db" "=" "FILE": the three are one word again.
_tunefolio_words() {
    words=()
    cword=0
    local i
    for ((i = 0; i < ${#COMP_WORDS[@]}; i++)); do
        if [[ ${COMP_WORDS[i]} == = && ${#words[@]} -gt 1 && ${words[-1]} == --* && ${words[-1]} != *=* ]]; then
            words[-1]+="="
            ((i == COMP_CWORD)) && cword=$((${#words[@]} - 1))
            if ((i + 1 < ${#COMP_WORDS[@]})); then
                ((i++))
                words[-1]+=${COMP_WORDS[i]}
                ((i == COMP_CWORD)) && cword=$((${#words[@]} - 1))
            fi
            continue
        fi
        words+=("${COMP_WORDS[i]}")
        ((i == COMP_CWORD)) && cword=$((${#words[@]} - 1))
    done
}

_tunefolio_cli() {
    local words cword
    _tunefolio_words
    local cur=${words[cword]} prev=${words[cword - 1]}
    local global="--db --raw --codepage --help --version"
    # The command: the first word that is neither an option nor an option's
    # value; global options may also follow it, and "--" ends every option.
    local i word command="" ended=""
    for ((i = 1; i < cword; i++)); do
        word=${words[i]}
        if [[ -n $ended || $word != -* || $word == - ]]; then
            [[ -z $command ]] && command=$word
            continue
        fi
        case $word in
        --) ended=1 ;;
        --db | --codepage | --format | --artist | --search | --top) ((i++)) ;;
        esac
    done
    if [[ -z $ended ]]; then
        case $prev in
        --db)
            _tunefolio_files "$cur"
            return
            ;;
        --codepage)
            COMPREPLY=($(compgen -W "$_tunefolio_codepages" -- "$cur"))
            return
            ;;
        --format)
            COMPREPLY=($(compgen -W "csv tsv json jsonl discs-json discs-jsonl" -- "$cur"))
            return
            ;;
        --artist | --search | --top) return ;;
        esac
        case $cur in
        --db=*)
            _tunefolio_files "${cur#--db=}"
            return
            ;;
        --codepage=* | --format=*)
            local values=$_tunefolio_codepages
            [[ $cur == --format=* ]] && values="csv tsv json jsonl discs-json discs-jsonl"
            COMPREPLY=($(compgen -W "$values" -- "${cur#*=}"))
            return
            ;;
        -*)
            local own=""
            case $command in
            report) own="--artist" ;;
            export) own="--format --artist --search" ;;
            stats) own="--top --json" ;;
            esac
            COMPREPLY=($(compgen -W "$global $own" -- "$cur"))
            return
            ;;
        esac
    fi
    case $command in
    "") COMPREPLY=($(compgen -W "summary tree search report export check stats" -- "$cur")) ;;
    report | export) _tunefolio_files "$cur" ;;
    esac
}

_tunefolio() {
    local words cword
    _tunefolio_words
    local cur=${words[cword]} prev=${words[cword - 1]}
    case $prev in
    --codepage)
        COMPREPLY=($(compgen -W "$_tunefolio_codepages" -- "$cur"))
        return
        ;;
    esac
    case $cur in
    --codepage=*) COMPREPLY=($(compgen -W "$_tunefolio_codepages" -- "${cur#--codepage=}")) ;;
    -*) COMPREPLY=($(compgen -W "--codepage --help --version" -- "$cur")) ;;
    *) _tunefolio_files "$cur" ;;
    esac
}

complete -F _tunefolio_cli tunefolio-cli
complete -F _tunefolio tunefolio
