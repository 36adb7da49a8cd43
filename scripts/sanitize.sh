#!/usr/bin/env bash
# Builds the tests of the core, the converter and the RTF engine and reader (label
# "sanitized") with the address and undefined-behaviour sanitizers into build-sanitize/
# and runs them; any finding fails its test.
set -euo pipefail
ZER_BUILD=${ZER_BUILD:-$(cd "$(dirname "$0")/.." && pwd)/build-sanitize}
ZER_CMAKE_OPTIONS="${ZER_CMAKE_OPTIONS:-} -DZER_SANITIZE=ON"
source "$(dirname "$0")/setup.sh"

zer_build sanitized_tests
cd "$ZER_BUILD"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest -L '^sanitized$' --output-on-failure --parallel "$(nproc)"
