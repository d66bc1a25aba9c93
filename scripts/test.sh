#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite.
#
#   scripts/test.sh [debug|asan] [ctest arguments...]
#
# asan runs the suite in the sanitizer build (build-asan/), stopping at the
# first report. Extra arguments go to ctest, e.g. -R test_engine_base.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

config=debug
if (($# > 0)) && [[ "$1" == debug || "$1" == asan ]]; then
    config="$1"
    shift
fi
bubble_select_config "$config"

"$BUBBLE_ROOT/scripts/setup.sh"
"$BUBBLE_ROOT/scripts/build.sh" "$BUBBLE_CONFIG"
if [[ "$BUBBLE_CONFIG" == asan ]]; then
    bubble_sanitizer_env
fi
cd "$BUBBLE_BUILD_DIR"
ctest --output-on-failure -j "$BUBBLE_JOBS" "$@"
