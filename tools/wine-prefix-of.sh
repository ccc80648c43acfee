# Sourced by the prefix scripts (tools/wine-stop, tools/wine-prefix-init).
# wine_prefix_of <pid> leaves in found_prefix the Wine prefix a process runs
# in, from the WINEPREFIX in its environment (Wine hands it on to every
# program it starts); empty for a process that has none or is gone. Read by
# the shell itself, into a variable rather than printed: these scripts look
# at every Wine process, often, and a process per look (sed, tr, a $(...))
# cost more than the look.
wine_prefix_of() { # wine_prefix_of <pid>
    local entry
    found_prefix=""
    while IFS= read -r -d '' entry; do
        if [[ $entry == WINEPREFIX=* ]]; then
            found_prefix=${entry#WINEPREFIX=}
            break
        fi
    done 2>/dev/null <"/proc/$1/environ" || true
    return 0
}
