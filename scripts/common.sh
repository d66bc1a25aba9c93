# Shared by the build scripts; sourced, not run.
#
#   bubble_select_config [debug|asan|asan-clang|release]   sets BUBBLE_CONFIG and BUBBLE_BUILD_DIR
#
# BUBBLE_JOBS overrides the parallelism (default: all cores); BUBBLE_BUILD_PREFIX
# the build folders (default: build, and build-asan, build-asan-clang and
# build-release beside it).

BUBBLE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUBBLE_JOBS="${BUBBLE_JOBS:-$(nproc)}"
BUBBLE_BUILD_PREFIX="${BUBBLE_BUILD_PREFIX:-$BUBBLE_ROOT/build}"

bubble_select_config() {
    BUBBLE_CONFIG="${1:-debug}"
    case "$BUBBLE_CONFIG" in
        debug) BUBBLE_BUILD_DIR="$BUBBLE_BUILD_PREFIX" ;;
        asan) BUBBLE_BUILD_DIR="$BUBBLE_BUILD_PREFIX-asan" ;;
        asan-clang) BUBBLE_BUILD_DIR="$BUBBLE_BUILD_PREFIX-asan-clang" ;;
        release) BUBBLE_BUILD_DIR="$BUBBLE_BUILD_PREFIX-release" ;;
        *)
            echo "unknown configuration '$BUBBLE_CONFIG' (expected debug, asan, asan-clang or release)" >&2
            return 2
            ;;
    esac
}

# Sanitizer reports stop the program at the first error, with a stack.
bubble_sanitizer_env() {
    export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=1:detect_leaks=1:print_stacktrace=1:check_initialization_order=1}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:abort_on_error=1:print_stacktrace=1:print_summary=1}"
}
