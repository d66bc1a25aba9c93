#!/usr/bin/env bash
# Sets up, builds and runs the headless runner; arguments go to the runner.
# Without arguments it plays the road for three levels, from the title by
# touches only, and prints its summary with the board of the last level.
#
#   scripts/run.sh [runner arguments...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
bubble_select_config debug

"$BUBBLE_ROOT/scripts/setup.sh"
if ! "$BUBBLE_ROOT/scripts/build.sh" debug bubble-run resources; then
    echo "run: the runner (target bubble-run, app/) could not be built" >&2
    exit 1
fi
runner="$BUBBLE_BUILD_DIR/app/bubble-run"
if [[ ! -x "$runner" ]]; then
    echo "run: $runner is missing after the build" >&2
    exit 1
fi
if (($# == 0)); then
    set -- --road 3 --board
fi
exec "$runner" "$@"
