#!/usr/bin/env bash
# Builds the whole suite with clang++ into build-clang/, so that the code keeps building
# with both compilers, and runs the tests without windows (labels ending in "gui" left
# out), so that the logic behaves the same with both; the windows' tests run in the g++
# build. Without debug information and optimised lightly: this build is for clang's
# checks.
set -euo pipefail
ZER_BUILD=${ZER_BUILD:-$(cd "$(dirname "$0")/.." && pwd)/build-clang}
ZER_CMAKE_OPTIONS="${ZER_CMAKE_OPTIONS:-} -DZER_OPTIMIZE=-O1 -DZER_DEBUG_INFO=-g0"
export CXX=clang++
source "$(dirname "$0")/setup.sh"

zer_build
zer_test -LE 'gui$'
