#!/usr/bin/env bash
# scripts/setup.sh, sourced as run.sh and test.sh source it, with stand-ins that record
# how cmake is called: a build folder is configured once (again only when the options
# change), and the build's job count is CMAKE_BUILD_PARALLEL_LEVEL when set, else the
# cores that nproc reports.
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

finish "setup.sh"
