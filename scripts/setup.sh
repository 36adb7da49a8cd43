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
# -DZER_WARNINGS_AS_ERRORS=ON (CI) or -DZER_SANITIZE=ON (scripts/sanitize.sh).
zer_configure() {
    # shellcheck disable=SC2086
    cmake -S "$ZER_ROOT" -B "$ZER_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${ZER_CMAKE_OPTIONS:-}
}

# zer_build [target ...]: the targets given and what they need, or everything.
zer_build() {
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake --build "$ZER_BUILD" --parallel "$(nproc)" "${targets[@]}"
}

zer_install_packages
zer_configure
