#!/usr/bin/env bash
# Installs the suite into a temporary prefix and checks, with
# the desktop's own tools and only that prefix's data folder: every desktop entry is
# valid and starts its installed program with the file, its path quoted only where the
# desktop's rules ask for it; a ".zer" file, and a file that starts with the container's
# signature, is a protocol; ZERProg opens protocols. Then, on an X server of its own
# without a desktop: a protocol opened through xdg-open (whose generic way takes the
# Exec line's first word as the program) starts ZERProg with the file, and one opened
# through gio goes to that running copy.
set -euo pipefail
build=$1
tree=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$tree/tests/support/ShellChecks.sh"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" > /dev/null

cat > "$work/exec.cmake" << SCRIPT
include("$tree/resources/desktop/DesktopExec.cmake")
zer_desktop_exec_program(program "\${path}")
message("\${program}")
SCRIPT
exec_program() { # <path>: the path as an entry's Exec line names it
    cmake -D "path=$1" -P "$work/exec.cmake" 2>&1
}
while IFS='|' read -r path program; do
    expect "the Exec program of $path" "$program" "$(exec_program "$path")"
done <<'CASES'
/opt/zer/lib/zer/ZERProg/ZERProg|/opt/zer/lib/zer/ZERProg/ZERProg
/home/kari/My Programs/ZERProg|"/home/kari/My Programs/ZERProg"
/srv/100%/ZERProg|/srv/100%%/ZERProg
/srv/a$b"c/ZERProg|"/srv/a\\$b\\"c/ZERProg"
CASES

applications="$prefix/share/applications"
for program in ZERProg Recaster Viewer; do
    entry="$applications/$program.desktop"
    if ! desktop-file-validate "$entry"; then
        fail "$entry is not a valid desktop entry"
        continue
    fi
    exec_line=$(grep '^Exec=' "$entry")
    read -r path arguments <<< "${exec_line#Exec=}"
    case "$path" in
        "$prefix"/*/zer/"$program/$program") ;;
        *) fail "$program's entry does not start the installed program: $exec_line" ;;
    esac
    [ -x "$path" ] || fail "$path is not an installed program"
    grep -q '%f$' <<< "$arguments" || fail "$program's entry does not hand on the file: $exec_line"
    grep -q '^Icon=[a-z-]*$' "$entry" || fail "$program's icon is not a name from the icon theme"
done

home="$work/home"
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config"
export XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/runtime"
export XDG_DATA_DIRS="$prefix/share" XDG_CONFIG_DIRS="$work/etc" XDG_CURRENT_DESKTOP=
# No session bus: nothing may start one on the test's X server.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME/Morvik" "$XDG_CACHE_HOME" "$XDG_CONFIG_DIRS"
mkdir -m 700 "$XDG_RUNTIME_DIR"
printf 'ITEMSTREAM\0\0\2\0\0\0\0\0\0\0' > "$work/signature.zer"
cp "$work/signature.zer" "$work/protocol-without-extension"
expect "a .zer file is a protocol" application/x-zer-protocol "$(xdg-mime query filetype "$work/signature.zer")"
expect "the container's signature makes a protocol" application/x-zer-protocol \
    "$(xdg-mime query filetype "$work/protocol-without-extension")"
expect "ZERProg opens protocols" ZERProg.desktop "$(xdg-mime query default application/x-zer-protocol)"

# A user who has run ZERProg before, and two protocols that it made.
printf '[Software/Morvik/Lumero/ZER-Program/2]\nFirstRun=False\nLanguage=English (US)\n' \
    > "$XDG_CONFIG_HOME/Morvik/Registry.ini"
kari="$work/Kari Nordmann.zer"
ola="$work/Ola Nordmann.zer"
printf 'trigger FileNewAction\ntype RefNoEdit KN-1\nfile %s\ntrigger FileSaveAsAction\nclose\n' "$kari" \
    > "$work/new.txt"
ZER_TEST_SCRIPT="$work/new.txt" QT_QPA_PLATFORM=offscreen \
    "$prefix/lib/zer/ZERProg/ZERProg" > "$work/new.log" 2>&1 || true
[ -f "$kari" ] || { cat "$work/new.log"; fail "ZERProg made no protocol"; finish "desktop entries"; }
cp "$kari" "$ola"

# Waits up to 30 s until the file holds the text.
wait_for() { # <file> <text>
    for _ in $(seq 300); do
        grep -qF -- "$2" "$1" 2> /dev/null && return 0
        sleep 0.1
    done
    return 1
}
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$work/display" 2> /dev/null &
xserver=$!
trap 'kill "$xserver" 2> /dev/null; rm -rf "$work"' EXIT
wait_for "$work/display" "" || fail "Xvfb gave no display"
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb

printf 'wait-title Kari Nordmann.zer\nwait-title Ola Nordmann.zer\nclose\n' > "$work/open.txt"
ZER_TEST_SCRIPT="$work/open.txt" setsid xdg-open "$kari" > "$work/first.log" 2>&1 &
opener=$!
trap 'kill -- -"$opener" "$xserver" 2> /dev/null; rm -rf "$work"' EXIT
if wait_for "$work/first.log" "ran wait-title Kari Nordmann.zer"; then
    gio open "$ola" > "$work/second.log" 2>&1 || fail "gio open ended with $?: $(cat "$work/second.log")"
    wait_for "$work/first.log" "ran wait-title Ola Nordmann.zer" ||
        fail "ZERProg opened through gio did not hand the protocol to the running copy"
else
    fail "xdg-open did not start ZERProg with the protocol"
fi
status=0
wait_for "$work/first.log" "ran close" && wait "$opener" || status=$?
expect "xdg-open ends with ZERProg" 0 "$status"
[ "$failures" -eq 0 ] || cat "$work/first.log"

finish "desktop entries and protocol file type"
