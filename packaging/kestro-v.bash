# bash completion for kestro-v
_kestro_v() {
    local cur words cword
    _init_completion 2>/dev/null || {
        cur=${COMP_WORDS[COMP_CWORD]}
        words=("${COMP_WORDS[@]}")
        cword=$COMP_CWORD
    }

    # The command and its arguments, options left out.
    local args=() i
    for ((i = 1; i < cword; i++)); do
        [[ ${words[i]} == --* ]] || args+=("${words[i]}")
    done

    if [[ $cur == --* ]]; then
        COMPREPLY=($(compgen -W "--emulate --emulate= --nearest --json --help" -- "$cur"))
        return
    fi

    local functions="Left-Click Right-Click Scroll-Wheel-Click Browser-Forward Browser-Backward
        Scroll-Up Scroll-Down DPI-Up DPI-Down DPI-Level-Switch Profile-Select Double-Click
        Triple-Click Sniper-Switch Disable default key macro"
    case ${#args[@]} in
    0)
        COMPREPLY=($(compgen -W "info dump led activate set reset export import" -- "$cur"))
        ;;
    1)
        case ${args[0]} in
        dump | activate | set | reset | export | import)
            COMPREPLY=($(compgen -W "1 2 3 4 5" -- "$cur")) ;;
        led) COMPREPLY=($(compgen -W "on off" -- "$cur")) ;;
        esac
        ;;
    2)
        case ${args[0]} in
        set)
            COMPREPLY=($(compgen -W "dpi rate button colour liftoff power-save ambient-light
                angle-snapping angle-tuning acceleration enabled" -- "$cur")) ;;
        export | import)
            compopt -o filenames 2>/dev/null
            COMPREPLY=($(compgen -f -- "$cur")) ;;
        esac
        ;;
    *)
        [[ ${args[0]} == set ]] || return
        case ${args[2]}:${#args[@]} in
        dpi:3) COMPREPLY=($(compgen -W "1 2 3 4" -- "$cur")) ;;
        rate:3) COMPREPLY=($(compgen -W "125 250 500 1000" -- "$cur")) ;;
        power-save:3) COMPREPLY=($(compgen -W "0 60 120" -- "$cur")) ;;
        ambient-light:3) COMPREPLY=($(compgen -W "0 20 60" -- "$cur")) ;;
        enabled:3) COMPREPLY=($(compgen -W "on off" -- "$cur")) ;;
        button:3) COMPREPLY=($(compgen -W "1 2 3 4 5 6 7" -- "$cur")) ;;
        button:4) COMPREPLY=($(compgen -W "$functions" -- "$cur")) ;;
        button:6)
            [[ ${args[4]} == macro ]] &&
                COMPREPLY=($(compgen -W "once times held toggle" -- "$cur")) ;;
        esac
        ;;
    esac
}
complete -F _kestro_v kestro-v
