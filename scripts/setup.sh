#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: installs the missing Debian packages (as root)
# and configures the build in build/; the script then builds what it needs with
# zer_build (run.sh: the program it starts; test.sh: everything).
set -euo pipefail

ZER_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ZER_BUILD=${ZER_BUILD:-$ZER_ROOT/build}

zer_missing_packages() {
    local pkg
    grep -v -e '^#' -e '^[[:space:]]*$' "$ZER_ROOT/scripts/packages.txt" | while read -r pkg; do
        dpkg-query -W -f='${Status}\n' "$pkg" 2>/dev/null | grep -q '^install ok installed$' || echo "$pkg"
    done
}

zer_install_packages() {
    local missing
    missing=$(zer_missing_packages | tr '\n' ' ')
    [ -z "${missing// /}" ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing Debian packages: $missing" >&2
        echo "Install them as root (apt-get install $missing) and run again." >&2
        exit 1
    fi
    echo "Installing: $missing"
    apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

# ZER_CMAKE_OPTIONS: further options of the configuration, such as
# -DZER_WARNINGS_AS_ERRORS=ON (CI) or -DZER_SANITIZE=ON (scripts/sanitize.sh). A build
# folder that is configured already, with the same options, is left as it is: the build
# itself reconfigures when a CMakeLists.txt changes.
zer_configure() {
    local options="-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${ZER_CMAKE_OPTIONS:-}"
    local stamp="$ZER_BUILD/zer-configure-options.txt"
    if [ -f "$ZER_BUILD/build.ninja" ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$options" ]; then
        return 0
    fi
    # shellcheck disable=SC2086
    cmake -S "$ZER_ROOT" -B "$ZER_BUILD" $options
    echo "$options" > "$stamp"
}

# The job count of the build and of the tests: CMAKE_BUILD_PARALLEL_LEVEL and
# CTEST_PARALLEL_LEVEL when set, else the cores this process may use (nproc honours
# taskset and the container's CPU set).
zer_jobs() {
    local level=$1
    echo "${level:-$(nproc)}"
}

# zer_build [target ...]: the targets given and what they need, or everything.
zer_build() {
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake --build "$ZER_BUILD" --parallel "$(zer_jobs "${CMAKE_BUILD_PARALLEL_LEVEL:-}")" "${targets[@]}"
}

# zer_test [ctest option ...]: runs the tests of the build (those the options select),
# each with a timeout that only stops a hung test, showing the output of every failed
# one, and lists the tests that skipped themselves and why.
zer_test() {
    local status=0
    (cd "$ZER_BUILD" && ctest --output-on-failure --timeout 900 \
        --parallel "$(zer_jobs "${CTEST_PARALLEL_LEVEL:-}")" "$@") | zer_without_ctest_skipped || status=$?
    zer_list_skipped
    return $status
}

# CTest's output without the skipped tests in its closing list of the tests that did not
# run (zer_list_skipped lists them, with their reasons); what did not run for another
# reason stays.
zer_without_ctest_skipped() {
    awk '/^The following tests did not run:$/ { list = 1; shown = 0; next }
         list && /^\t/ {
             if ($0 ~ / \(Skipped\)$/) next
             if (!shown) print "The following tests did not run:"
             shown = 1
         }
         !/^\t/ { list = 0 }
         { print; fflush() }'
}

# The GoogleTest tests of the last test run that skipped themselves, each with the reason
# it gave (from the run's log).
zer_list_skipped() {
    local log="$ZER_BUILD/Testing/Temporary/LastTest.log" skipped
    [ -f "$log" ] || return 0
    skipped=$(awk '/^\[ RUN      \] / { test = $4 } /: Skipped$/ { getline reason; print "  " test ": " reason }' "$log" | sort -u)
    if [ -n "$skipped" ]; then
        echo "Skipped tests:"
        echo "$skipped"
    else
        echo "No test was skipped."
    fi
}

zer_install_packages
zer_configure
