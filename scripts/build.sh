#!/usr/bin/env bash
# Configures and builds one configuration with Ninja.
#
#   scripts/build.sh [debug|asan|asan-clang|release] [target...]
#
#   debug       build/              Debug build (the default)
#   asan        build-asan/         Debug build with AddressSanitizer and UndefinedBehaviorSanitizer
#   asan-clang  build-asan-clang/   the same sanitizer build with clang
#   release     build-release/      Release build: the one the benches in bench/ are measured with
#
# Without targets everything is built. BUBBLE_JOBS sets the parallelism.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

config=debug
if (($# > 0)) && [[ "$1" == debug || "$1" == asan || "$1" == asan-clang || "$1" == release ]]; then
    config="$1"
    shift
fi
bubble_select_config "$config"

options=(-DCMAKE_BUILD_TYPE=Debug)
if [[ "$BUBBLE_CONFIG" == release ]]; then
    options=(-DCMAKE_BUILD_TYPE=Release -DBUBBLE_BENCH=ON)
fi
if [[ "$BUBBLE_CONFIG" == asan || "$BUBBLE_CONFIG" == asan-clang ]]; then
    options+=(-DBUBBLE_SANITIZE=ON)
else
    options+=(-DBUBBLE_SANITIZE=OFF)
fi

# A folder configured earlier keeps its generator and compiler; a new one gets
# Ninja, and clang for asan-clang.
if [[ ! -f "$BUBBLE_BUILD_DIR/CMakeCache.txt" ]]; then
    options+=(-G Ninja)
    if [[ "$BUBBLE_CONFIG" == asan-clang ]]; then
        options+=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
    fi
fi
cmake -S "$BUBBLE_ROOT" -B "$BUBBLE_BUILD_DIR" "${options[@]}"

targets=()
for target in "$@"; do
    targets+=(--target "$target")
done
cmake --build "$BUBBLE_BUILD_DIR" --parallel "$BUBBLE_JOBS" "${targets[@]}"
