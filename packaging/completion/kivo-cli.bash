# SPDX-License-Identifier: GPL-3.0-or-later
# Bash completion for kivo-cli: its options and actions, each action's words, the serial ports
# of this machine after --port, and the presentations of the ini file in use after play and
# export.

# The lines of $1 that begin with $2. compgen -W is not used: it expands its word list, and a
# presentation named "$(...)" in an ini file would run as a command.
_kivo_cli_words()
{
    local word
    COMPREPLY=()
    while IFS= read -r word; do
        [[ -n "$word" && "$word" == "$2"* ]] && COMPREPLY+=("$word")
    done <<<"$1"
    return 0 # the callers' "a && words || other words" must not fall through
}

# The presentations of the ini file the command line names (or the default one), a line each.
_kivo_cli_presentations()
{
    local program=$1
    shift
    "$program" "$@" presentations 2>/dev/null |
        sed -n 's/^Presentation [0-9]* "\(.*\)", .*/\1/p'
}

_kivo_cli()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local program=${COMP_WORDS[0]}
    local actions="send status ports arrange place windows presentations export play output
                   input chromakey source level baud factory-reset frontpanel find-rate serve"

    case $prev in
        --wait) # a number of seconds: nothing to offer
            COMPREPLY=()
            return ;;
        --port)
            _kivo_cli_words "sim"$'\n'"$("$program" ports 2>/dev/null)" "$cur"
            return ;;
        --ini | --trace | --file | --output)
            mapfile -t COMPREPLY < <(compgen -f -- "$cur")
            return ;;
    esac

    # The action is the first word that is neither an option nor an option's value.
    local i action="" position=0 ini=()
    for ((i = 1; i < COMP_CWORD; i++)); do
        local word=${COMP_WORDS[i]}
        if [ -n "$action" ]; then
            position=$((position + 1))
            continue
        fi
        case $word in
            --ini) ini=(--ini "${COMP_WORDS[i + 1]}"); i=$((i + 1)) ;;
            --port | --trace | --wait) i=$((i + 1)) ;;
            -*) ;;
            *) action=$word ;;
        esac
    done

    if [ -z "$action" ]; then
        _kivo_cli_words "--port"$'\n'"--ini"$'\n'"--trace"$'\n'"--wait"$'\n'"--reconnect"$'\n'"--help"$'\n'"--version"$'\n'"$(
            printf '%s\n' $actions)" "$cur"
        return
    fi

    case $action in
        send) _kivo_cli_words $'--raw\n--file\n-' "$cur" ;;
        status | presentations) _kivo_cli_words "--json" "$cur" ;;
        arrange)
            [ "$position" -eq 0 ] &&
                _kivo_cli_words $'grid\ncentre\ntop-left\ntop-right\nbottom-right\nbottom-left\nuser' "$cur" ||
                _kivo_cli_words "--json" "$cur" ;;
        windows)
            [ "$position" -eq 0 ] && _kivo_cli_words $'on\noff' "$cur" || _kivo_cli_words "--json" "$cur" ;;
        output)
            if [ "$position" -eq 0 ]; then
                _kivo_cli_words $'recall\nsave\ndelete\nmode' "$cur"
            elif [ "$prev" = mode ]; then
                _kivo_cli_words $'free\nauto' "$cur"
            else
                _kivo_cli_words "--json" "$cur"
            fi ;;
        input)
            [ "$position" -eq 0 ] && _kivo_cli_words "recall" "$cur" ||
                _kivo_cli_words $'--with-levels\n--json' "$cur" ;;
        chromakey)
            [ "$position" -eq 0 ] &&
                _kivo_cli_words $'on\noff\nwhite\ncyan\nmagenta\nyellow\nred\ngreen\nblue\nblack' "$cur" ||
                _kivo_cli_words "--json" "$cur" ;;
        level)
            if [ "$position" -eq 1 ]; then
                _kivo_cli_words $'brightness\ncontrast\nsaturation\nhue\ngamma' "$cur"
            elif [ "$position" -ge 3 ]; then
                _kivo_cli_words "--json" "$cur"
            fi ;;
        play | export)
            if [ "$position" -eq 0 ]; then
                _kivo_cli_words "$(_kivo_cli_presentations "$program" "${ini[@]}")" "$cur"
            elif [ "$action" = play ]; then
                _kivo_cli_words $'--loop\n--from\n--json' "$cur"
            else
                _kivo_cli_words $'--output\n--json' "$cur"
            fi ;;
        baud) [ "$position" -eq 0 ] &&
                  _kivo_cli_words $'1200\n2400\n4800\n9600\n19200\n38400\n57600\n115200' "$cur" ||
                  _kivo_cli_words "--json" "$cur" ;;
        factory-reset) _kivo_cli_words $'--yes\n--json' "$cur" ;;
        frontpanel) [ "$position" -eq 0 ] && _kivo_cli_words $'lock\nunlock' "$cur" ||
                        _kivo_cli_words "--json" "$cur" ;;
        find-rate | place | source) _kivo_cli_words "--json" "$cur" ;;
    esac
}

complete -F _kivo_cli kivo-cli
