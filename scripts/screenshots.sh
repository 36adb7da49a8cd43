#!/usr/bin/env bash
# Makes the pictures of the three programs from the built programs, as a user sees them:
# on an X server of its own (Xvfb), where the programs show the icons they show on a
# desktop, and with the protocol in /home/kari/Documents rather than in a temporary
# folder. The pictures are those of the README (docs/images, English) and those of the
# user's guide of each language (resources/help/ENU, resources/help/NOR). Each program
# runs a test script (ZER_TEST_SCRIPT, platform/win/TestScript.h) that records and
# scores three responses, saves the protocol, and grabs its window.
# Uses the build in build/ (ZER_BUILD for another) configured by ./run.sh or ./test.sh.
# The script runs itself again in a mount namespace of its own (unshare; as a user
# without root through a user namespace), where an empty /home holds the user's folder,
# so nothing outside is touched but the pictures.
set -euo pipefail
ZER_ROOT=$(cd "$(dirname "$0")/.." && pwd)
ZER_BUILD=$(cd "${ZER_BUILD:-$ZER_ROOT/build}" && pwd)

case "${1:-}" in
"")
    cmake --build "$ZER_BUILD" --target ZERProg Recaster Viewer
    user_namespace=()
    [ "$(id -u)" -eq 0 ] || user_namespace=(--map-root-user)
    exec env ZER_BUILD="$ZER_BUILD" unshare "${user_namespace[@]}" --mount --fork "$0" --namespace
    ;;
--namespace)
    # The tree and the build stay reachable under /mnt when /home is covered.
    mount --make-rprivate /
    mount -t tmpfs zer-pictures /mnt
    mkdir /mnt/root /mnt/build
    mount --rbind "$ZER_ROOT" /mnt/root
    mount --rbind "$ZER_BUILD" /mnt/build
    mount -t tmpfs zer-pictures /home
    exec env ZER_BUILD=/mnt/build xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
        /mnt/root/scripts/screenshots.sh --shoot
    ;;
--shoot) ;;
esac

programs=$ZER_BUILD/programs
home=/home/kari
documents=$home/Documents

# run <script lines> -- <program> [arguments ...]
run() {
    local script=$home/.cache/picture.script
    printf '%s\n' "$1" > "$script"
    shift 2
    (cd "$home" && HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
        XDG_CACHE_HOME=$home/.cache XDG_RUNTIME_DIR=$home/.runtime QT_QPA_PLATFORM=xcb ZER_TEST_SCRIPT=$script \
        "$@" 2> "$script.errors" > "$script.output")
    if grep -q -e 'cannot' -e 'unanswered' "$script.errors"; then
        cat "$script.errors" >&2
        exit 1
    fi
}

# shoot <language> <pictures folder>: the pictures in a fresh home folder.
shoot() {
    local language=$1 pictures=$2
    local protocol=$documents/Kari.zer
    rm -rf "$home"
    mkdir -p "$home/.config/Morvik" "$home/.local/share" "$home/.cache" "$home/.runtime" "$documents"
    chmod 700 "$home/.runtime"
    cat > "$home/.config/Morvik/Registry.ini" <<EOF
[Software/Morvik/Lumero/ZER-Program/2]
FirstRun=False
Language=$language

[Software/Morvik/Lumero/Recaster]
Language=$language

[Software/Morvik/Lumero/Viewer]
Language=$language
EOF
    run "type RefNoEdit Kari-17
trigger DataShowScoringAction
trigger ScoringResponsesAction
trigger ScoringNewResponseAction
type FreeMemo A bat, with its wings spread.
click W
click Gd
click A
click P
trigger ScoringNewResponseAction
type FreeMemo Or a mask, the eyes here.
click W
click S
click Md
click (Hd)
click ForwardButton
trigger ScoringNewResponseAction
type FreeMemo Two people dancing, in red caps.
click D
click M
click FC
click Gd
click H
click Cop
file $protocol
trigger FileSaveAsAction
grab $pictures/scoring.png
trigger DataShowResultsAction
trigger ResultsScoringAction
grab $pictures/results.png
close" -- "$programs/ZERProg/ZERProg"
    run "type TargetFilesEdit $documents/SPSS.txt
grab $pictures/recaster.png
close" -- "$programs/Recaster/Recaster" -c:2 "-s:$protocol"
    run "grab $pictures/viewer.png
close" -- "$programs/Viewer/Viewer" "$protocol"
}

shoot "English (US)" "$ZER_ROOT/resources/help/ENU"
shoot "Norsk (Bokmål)" "$ZER_ROOT/resources/help/NOR"
# The README shows the English pictures; the guides use all but the Viewer's.
mkdir -p "$ZER_ROOT/docs/images"
for picture in scoring recaster viewer; do
    cp "$ZER_ROOT/resources/help/ENU/$picture.png" "$ZER_ROOT/docs/images/$picture.png"
done
rm "$ZER_ROOT/resources/help/ENU/viewer.png" "$ZER_ROOT/resources/help/NOR/viewer.png"
