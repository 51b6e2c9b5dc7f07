# bash completion for stepresponse-cli. The options, the values they take and
# the names of the formats come from the tool's own --help, so they follow it.
_stepresponse_cli()
{
    local cur prev words cword
    _init_completion || return

    local help
    help=$("$1" --help 2>/dev/null) || return

    if [[ $prev == --format ]]; then
        # The "Formats:" block: a line of two blanks, a name and its help each.
        COMPREPLY=($(compgen -W "$(sed -n '/^Formats:$/,/^$/s/^  \([^ ]\+\) .*/\1/p' <<<"$help")" -- "$cur"))
        return
    fi
    if [[ $prev =~ ^--[A-Za-z0-9-]+$ ]]; then
        # "  --png <FILE>  ..." names what the option takes.
        local value
        value=$(sed -n "s/^ *\(-[^ ,]*, \)\?$prev <\([^>]*\)>.*/\2/p" <<<"$help")
        if [[ $value == FILE ]]; then
            _filedir
            return
        fi
        [[ -n $value ]] && return
    fi
    COMPREPLY=($(compgen -W "$(_parse_help - <<<"$help")" -- "$cur"))
} &&
    complete -F _stepresponse_cli stepresponse-cli
