#!/usr/bin/env bash
# Builds the tests labelled "sanitized" (the core, the converter, the RTF engine and
# reader, and the windows of the three programs) with the address and undefined-behaviour
# sanitizers into build-sanitize/ and runs them; any finding fails its test. Optimised as
# the sanitizers' makers advise (-O1), with line tables only for their reports.
set -euo pipefail
ZER_BUILD=${ZER_BUILD:-$(cd "$(dirname "$0")/.." && pwd)/build-sanitize}
ZER_CMAKE_OPTIONS="${ZER_CMAKE_OPTIONS:-} -DZER_SANITIZE=ON -DZER_OPTIMIZE=-O1 -DZER_DEBUG_INFO=-g1"
source "$(dirname "$0")/setup.sh"

zer_build sanitized_tests
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
zer_test -L '^sanitized'
