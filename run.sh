#!/usr/bin/env bash
# Builds the suite and starts ZERProg; "./run.sh Recaster ..." and "./run.sh Viewer ..."
# start the companion programs. Further arguments are passed on.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"

program=ZERProg
case "${1:-}" in
    ZERProg|Recaster|Viewer) program=$1; shift ;;
esac
binary=$(find "$ZER_BUILD" -type f -name "$program" -perm -u+x 2>/dev/null | head -n 1)
if [ -z "$binary" ]; then
    echo "$program is not built yet."
    exit 0
fi
exec "$binary" "$@"
