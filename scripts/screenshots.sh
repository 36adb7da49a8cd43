#!/usr/bin/env bash
# Makes the pictures of the three programs from the built programs, on Qt's offscreen
# platform, in a fresh home folder: those of the README (docs/images, English) and
# those of the user's guide of each language (resources/help/ENU, resources/help/NOR).
# Each program runs a test script (ZER_TEST_SCRIPT, platform/win/TestScript.h) that
# records and scores three responses, saves the protocol, and grabs its window.
# Uses the build in build/ (ZER_BUILD for another) configured by ./run.sh or ./test.sh.
set -euo pipefail
ZER_ROOT=$(cd "$(dirname "$0")/.." && pwd)
ZER_BUILD=${ZER_BUILD:-$ZER_ROOT/build}
cmake --build "$ZER_BUILD" --target ZERProg Recaster Viewer
programs=$ZER_BUILD/programs
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run <language folder> <script lines> -- <program> [arguments ...]
run() {
    local home=$work/$1 script=$work/$1.script
    printf '%s\n' "$2" > "$script"
    shift 3
    HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
    XDG_RUNTIME_DIR=$home/runtime QT_QPA_PLATFORM=offscreen ZER_TEST_SCRIPT=$script \
        "$@" 2> "$script.errors" > "$script.output"
    if grep -q -e 'cannot' -e 'unanswered' "$script.errors"; then
        cat "$script.errors" >&2
        exit 1
    fi
}

shoot() {
    local folder=$1 language=$2 pictures=$3
    local home=$work/$folder protocol=$work/$folder/Kari.zer
    mkdir -p "$home/config/Morvik" "$home/data" "$home/cache" "$home/runtime"
    chmod 700 "$home/runtime"
    cat > "$home/config/Morvik/Registry.ini" <<EOF
[Software/Morvik/Lumero/ZER-Program/2]
FirstRun=False
Language=$language

[Software/Morvik/Lumero/Recaster]
Language=$language

[Software/Morvik/Lumero/Viewer]
Language=$language
EOF
    run "$folder" "type RefNoEdit Kari-17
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
    run "$folder" "type TargetFilesEdit $home/SPSS.txt
grab $pictures/recaster.png
close" -- "$programs/Recaster/Recaster" -c:2 "-s:$protocol"
    run "$folder" "grab $pictures/viewer.png
close" -- "$programs/Viewer/Viewer" "$protocol"
}

shoot ENU "English (US)" "$ZER_ROOT/resources/help/ENU"
shoot NOR "Norsk (Bokmål)" "$ZER_ROOT/resources/help/NOR"
# The README shows the English pictures; the guides use all but the Viewer's.
mkdir -p "$ZER_ROOT/docs/images"
for picture in scoring recaster viewer; do
    cp "$ZER_ROOT/resources/help/ENU/$picture.png" "$ZER_ROOT/docs/images/$picture.png"
done
rm "$ZER_ROOT/resources/help/ENU/viewer.png" "$ZER_ROOT/resources/help/NOR/viewer.png"
