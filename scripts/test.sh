#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite.
#
#   scripts/test.sh [debug|asan|asan-clang] [ctest arguments...]
#
# asan runs the suite in the sanitizer build (build-asan/), stopping at the
# first report; asan-clang the same with clang (build-asan-clang/). Extra
# arguments go to ctest, e.g. -R test_engine_base.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

config=debug
if (($# > 0)) && [[ "$1" == debug || "$1" == asan || "$1" == asan-clang ]]; then
    config="$1"
    shift
fi
bubble_select_config "$config"

"$BUBBLE_ROOT/scripts/setup.sh"
"$BUBBLE_ROOT/scripts/build.sh" "$BUBBLE_CONFIG"
if [[ "$BUBBLE_CONFIG" == asan || "$BUBBLE_CONFIG" == asan-clang ]]; then
    bubble_sanitizer_env
fi
cd "$BUBBLE_BUILD_DIR"
ctest --output-on-failure -j "$BUBBLE_JOBS" "$@"
