# bash completion for kestro-v. The tool answers itself, from its table of commands
# (`kestro-v --complete WORD...`, the last word being the one typed), so this file does not
# change when a command is added.
_kestro_v() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local IFS=$'\n'
    local reply
    reply=($("${COMP_WORDS[0]}" --complete "${COMP_WORDS[@]:1:COMP_CWORD}" 2>/dev/null)) || return
    if [[ ${reply[0]} == :files ]]; then
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -f -- "$cur"))
    else
        COMPREPLY=("${reply[@]}")
    fi
}
complete -F _kestro_v kestro-v
