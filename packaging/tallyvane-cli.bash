# bash completion for tallyvane-cli. The commands and their options are read from the
# program's own usage lines (it prints them when run without a command), so they follow
# the program.

_tallyvane_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    case $prev in
    --home)
        compopt -o filenames
        mapfile -t COMPREPLY < <(compgen -d -- "$cur")
        return
        ;;
    --body-file | --attach | --ca-file | --pdf | --csv)
        compopt -o filenames
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        return
        ;;
    esac

    local prefix='  tallyvane-cli [--home DIR] ' usage command='' at=0 i
    usage=$("${COMP_WORDS[0]}" 2>&1 >/dev/null)
    for ((i = 1; i < COMP_CWORD; i++)); do
        if [[ ${COMP_WORDS[i]} == --home ]]; then
            ((i++))
            continue
        fi
        command=${COMP_WORDS[i]}
        at=$i
        break
    done

    local lines
    if [[ -z $command ]]; then
        lines=$(grep -F -- "$prefix" <<<"$usage" | cut -c $((${#prefix} + 1))- | cut -d' ' -f1 | sort -u)
        mapfile -t COMPREPLY < <(compgen -W "--home $lines" -- "$cur")
        return
    fi
    lines=$(grep -F -- "$prefix$command " <<<"$usage" | cut -c $((${#prefix} + ${#command} + 2))-)
    local first
    first=$(cut -d' ' -f1 <<<"$lines" | tr '|' '\n')

    # The word after some commands picks what they do: "account add-pop3", "report fraud".
    local actions
    actions=$(grep -E '^[a-z][a-z0-9-]*$' <<<"$first")
    if ((COMP_CWORD == at + 1)) && [[ -n $actions && $cur != -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$actions" -- "$cur")
        return
    fi
    # After the action, only its own options: those of "account add-smtp", not of add-pop3.
    if ((COMP_CWORD > at + 1)) && grep -qxF -- "${COMP_WORDS[at + 1]}" <<<"$actions"; then
        lines=$(awk -v action="${COMP_WORDS[at + 1]}" \
            '{ n = split($1, w, "|"); for (i = 1; i <= n; i++) if (w[i] == action) print }' <<<"$lines")
    fi
    # Others take a file: "restore FILE.zip".
    if [[ $cur != -* ]] && grep -q '^FILE' <<<"$first"; then
        compopt -o filenames
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        return
    fi
    mapfile -t COMPREPLY < <(compgen -W "$(grep -oE -- '--[a-z0-9-]+' <<<"$lines" | sort -u)" -- "$cur")
}

complete -F _tallyvane_cli tallyvane-cli
