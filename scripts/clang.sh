#!/usr/bin/env bash
# Builds every library and program of the suite and the tests without windows with
# clang++ into build-clang/ (target suite_without_gui_tests), so that the code keeps
# building with both compilers, and runs those tests (labels ending in "gui" left out),
# so that the logic behaves the same with both; the g++ build builds and runs the
# windows' tests and builds the benchmarks. Without debug information and optimised
# lightly: this build is for clang's checks.
set -euo pipefail
ZER_BUILD=${ZER_BUILD:-$(cd "$(dirname "$0")/.." && pwd)/build-clang}
ZER_CMAKE_OPTIONS="${ZER_CMAKE_OPTIONS:-} -DZER_OPTIMIZE=-O1 -DZER_DEBUG_INFO=-g0"
export CXX=clang++
source "$(dirname "$0")/setup.sh"

zer_build suite_without_gui_tests
# A windows' test executable that runs each test alone is not built here, and CTest
# stands in a "<target>_NOT_BUILT" test without labels for it: left out with them.
zer_test -LE 'gui$' -E '_NOT_BUILT$'
