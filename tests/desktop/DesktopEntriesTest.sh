#!/usr/bin/env bash
# Installs the suite into a temporary prefix and checks, with
# the desktop's own tools and only that prefix's data folder: every desktop entry is
# valid and starts its installed program with the file; a ".zer" file, and a file that
# starts with the container's signature, is a protocol; ZERProg opens protocols.
set -euo pipefail
build=$1
source "$(dirname "${BASH_SOURCE[0]}")/../support/ShellChecks.sh"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" > /dev/null

applications="$prefix/share/applications"
for program in ZERProg Recaster Viewer; do
    entry="$applications/$program.desktop"
    if ! desktop-file-validate "$entry"; then
        fail "$entry is not a valid desktop entry"
        continue
    fi
    exec_line=$(grep '^Exec=' "$entry")
    path=$(sed -e 's/^Exec="\([^"]*\)".*/\1/' <<< "$exec_line")
    case "$path" in
        "$prefix"/*/zer/"$program/$program") ;;
        *) fail "$program's entry does not start the installed program: $exec_line" ;;
    esac
    [ -x "$path" ] || fail "$path is not an installed program"
    grep -q '%f$' <<< "$exec_line" || fail "$program's entry does not hand on the file: $exec_line"
    grep -q '^Icon=[a-z-]*$' "$entry" || fail "$program's icon is not a name from the icon theme"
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

finish "desktop entries and protocol file type"
