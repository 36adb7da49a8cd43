#!/usr/bin/env bash
# Installs the suite into a temporary prefix and checks, with
# the desktop's own tools and only that prefix's data folder: every desktop entry is
# valid and starts its installed program with the file; a ".zer" file, and a file that
# starts with the container's signature, is a protocol; ZERProg opens protocols.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" > /dev/null

failures=0
expect() { # <what> <expected> <actual>
    if [ "$2" != "$3" ]; then
        echo "FAILED: $1"
        echo "  expected: $2"
        echo "  actual:   $3"
        failures=$((failures + 1))
    fi
}

applications="$prefix/share/applications"
for program in ZERProg Recaster Viewer; do
    entry="$applications/$program.desktop"
    if ! desktop-file-validate "$entry"; then
        echo "FAILED: $entry is not a valid desktop entry"
        failures=$((failures + 1))
        continue
    fi
    exec_line=$(grep '^Exec=' "$entry")
    path=$(sed -e 's/^Exec="\([^"]*\)".*/\1/' <<< "$exec_line")
    case "$path" in
        "$prefix"/*/zer/"$program/$program") ;;
        *) echo "FAILED: $program's entry does not start the installed program: $exec_line"; failures=$((failures + 1)) ;;
    esac
    [ -x "$path" ] || { echo "FAILED: $path is not an installed program"; failures=$((failures + 1)); }
    grep -q '%f$' <<< "$exec_line" || { echo "FAILED: $program's entry does not hand on the file: $exec_line"; failures=$((failures + 1)); }
    grep -q '^Icon=[a-z-]*$' "$entry" || { echo "FAILED: $program's icon is not a name from the icon theme"; failures=$((failures + 1)); }
done

export XDG_DATA_HOME="$work/home/.local/share" XDG_CONFIG_HOME="$work/home/.config"
export XDG_DATA_DIRS="$prefix/share" XDG_CONFIG_DIRS="$work/etc" XDG_CURRENT_DESKTOP=
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CONFIG_DIRS"
printf 'ITEMSTREAM\0\0\2\0\0\0\0\0\0\0' > "$work/Kari Nordmann.zer"
cp "$work/Kari Nordmann.zer" "$work/protocol-without-extension"
expect "a .zer file is a protocol" application/x-zer-protocol "$(xdg-mime query filetype "$work/Kari Nordmann.zer")"
expect "the container's signature makes a protocol" application/x-zer-protocol \
    "$(xdg-mime query filetype "$work/protocol-without-extension")"
expect "ZERProg opens protocols" ZERProg.desktop "$(xdg-mime query default application/x-zer-protocol)"

[ "$failures" -eq 0 ] && echo "desktop entries and protocol file type: all checks passed"
exit "$failures"
