#!/usr/bin/env bash
# Builds ZERProg (and only what it needs) and starts it; "./run.sh Recaster ..." and
# "./run.sh Viewer ..." build and start the companion programs. Further arguments are
# passed on.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"

program=ZERProg
case "${1:-}" in
    ZERProg|Recaster|Viewer) program=$1; shift ;;
esac
zer_build "$program"
exec "$ZER_BUILD/programs/$program/$program" "$@"
