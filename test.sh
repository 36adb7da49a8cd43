#!/usr/bin/env bash
# Builds the whole suite and runs every test.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"

zer_build
zer_test
