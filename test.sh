#!/usr/bin/env bash
# Builds the suite and runs every test.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"

cd "$ZER_BUILD"
ctest --output-on-failure --parallel "$(nproc)"
