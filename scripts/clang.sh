#!/usr/bin/env bash
# Builds the whole suite with clang++ into build-clang/ and runs every test, so that the
# code keeps building, and behaving the same, with both compilers.
set -euo pipefail
ZER_BUILD=${ZER_BUILD:-$(cd "$(dirname "$0")/.." && pwd)/build-clang}
export CXX=clang++
source "$(dirname "$0")/setup.sh"

zer_build
cd "$ZER_BUILD"
ctest --output-on-failure --parallel "$(nproc)"
