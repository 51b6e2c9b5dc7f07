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
        # "  --plot, --png <FILE>  ..." names what the option, by any of its
        # names, takes.
        local value
        value=$(sed -n "s/^ *\(-[^ ,]*, \)*$prev\(, -[^ ,]*\)* <\([^>]*\)>.*/\3/p" <<<"$help")
        if [[ $value == FILE ]]; then
            _filedir
            return
        fi
        if [[ $prev == --tf && -z $cur ]]; then
            # The example of its help line, "...: 1/(s+1)^3.", quoted for the shell.
            local example
            example=$(sed -n 's/^ *--tf <TEXT> .*: \(.*\)\.$/\1/p' <<<"$help")
            [[ -n $example ]] && COMPREPLY=("'$example'")
            return
        fi
        [[ -n $value ]] && return
    fi
    # Every name of every option: _parse_help would take only the first long
    # one of "  --plot, --png <FILE>  ...".
    local names
    names=$(sed -n 's/^  \(-[^ ].*\)/\1/p' <<<"$help" | sed 's/  .*//; s/ <[^>]*>//; s/, /\n/g')
    COMPREPLY=($(compgen -W "$names" -- "$cur"))
} &&
    complete -F _stepresponse_cli stepresponse-cli
