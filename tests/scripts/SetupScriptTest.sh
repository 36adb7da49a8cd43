#!/usr/bin/env bash
# scripts/setup.sh, sourced as run.sh and test.sh source it, with stand-ins that record
# how cmake is called: a build folder is configured once (again only when the options
# change), and the build's job count is CMAKE_BUILD_PARALLEL_LEVEL when set, else the
# cores that nproc reports. With a stand-in for ctest: the skipped tests are listed
# once, with their reasons.
set -euo pipefail
root=$1
source "$(dirname "${BASH_SOURCE[0]}")/../support/ShellChecks.sh"
mkdir "$work/bin"
export CALLS="$work/calls.txt"
cat > "$work/bin/cmake" <<'STUB'
#!/usr/bin/env bash
echo "cmake $*" >> "$CALLS"
if [ "$1" = -S ]; then mkdir -p "$4" && touch "$4/build.ninja"; fi
STUB
printf '#!/bin/sh\necho 5\n' > "$work/bin/nproc"
printf '#!/bin/sh\necho "install ok installed"\n' > "$work/bin/dpkg-query"
chmod +x "$work/bin/"*
export PATH="$work/bin:$PATH"
export ZER_BUILD="$work/build"
unset CMAKE_BUILD_PARALLEL_LEVEL ZER_CMAKE_OPTIONS

# The cmake calls of sourcing the set-up and then running the given command.
calls() {
    : > "$CALLS"
    (source "$root/scripts/setup.sh" && "$@") > /dev/null
    cat "$CALLS"
}
configure="cmake -S $root -B $ZER_BUILD -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo"

expect "the first start configures" "$configure" "$(calls true)"
expect "a configured build folder is left as it is" "" "$(calls true)"
expect "other options configure again" "$configure -DZER_WARNINGS_AS_ERRORS=ON" \
    "$(ZER_CMAKE_OPTIONS=-DZER_WARNINGS_AS_ERRORS=ON calls true)"
expect "the build uses the cores nproc reports" "cmake --build $ZER_BUILD --parallel 5 --target ZERProg" \
    "$(ZER_CMAKE_OPTIONS=-DZER_WARNINGS_AS_ERRORS=ON calls zer_build ZERProg)"
expect "the build honours CMAKE_BUILD_PARALLEL_LEVEL" "cmake --build $ZER_BUILD --parallel 3" \
    "$(CMAKE_BUILD_PARALLEL_LEVEL=3 ZER_CMAKE_OPTIONS=-DZER_WARNINGS_AS_ERRORS=ON calls zer_build)"

# ctest as it ends a run in which a test skipped itself (its own list of the tests that did
# not run names it again), with NOT_RUN's lines added to that list and EXIT_CODE as its
# exit code.
cat > "$work/bin/ctest" <<'STUB'
#!/usr/bin/env bash
mkdir -p Testing/Temporary
printf '%s\n' '[ RUN      ] Printing.ToAPrinter' '/src/PrintTest.cpp:12: Skipped' 'no printer here' \
    '[  SKIPPED ] Printing.ToAPrinter (0 ms)' > Testing/Temporary/LastTest.log
printf '%s\n' '1/1 Test #1: Printing.ToAPrinter ...***Skipped   0.00 sec' '' 'The following tests did not run:' \
    "$(printf '\t  1 - Printing.ToAPrinter (Skipped)')" ${NOT_RUN:+"$NOT_RUN"}
exit "${EXIT_CODE:-0}"
STUB
chmod +x "$work/bin/ctest"

# The output of zer_test, and its exit code on the last line.
tested() {
    (source "$root/scripts/setup.sh" && { zer_test || echo "exit $?"; })
}
progress='1/1 Test #1: Printing.ToAPrinter ...***Skipped   0.00 sec'
listed=$'Skipped tests:\n  Printing.ToAPrinter: no printer here'
expect "a skipped test is listed once, with its reason" "$progress"$'\n\n'"$listed" "$(tested)"
not_run=$'\t  2 - Gone (Not Run)'
expect "what did not run for another reason is still listed, and a failure is kept" \
    "$progress"$'\n\nThe following tests did not run:\n'"$not_run"$'\n'"$listed"$'\nexit 8' \
    "$(NOT_RUN=$not_run EXIT_CODE=8 tested)"

finish "setup.sh"
