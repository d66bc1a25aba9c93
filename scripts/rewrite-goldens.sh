#!/usr/bin/env bash
# Rewrites the committed golden traces (tests/app/runner/golden/) from the
# bot's play in the Debug build: run it after a change that moves them on
# purpose (a fix, new level files), check the diff and say why in the commit.
#
#   scripts/rewrite-goldens.sh [ctest regex]   (default: every golden test)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
bubble_select_config debug

"$BUBBLE_ROOT/scripts/setup.sh"
"$BUBBLE_ROOT/scripts/build.sh" debug bubble-run resources
cd "$BUBBLE_BUILD_DIR"
BUBBLE_REWRITE_GOLDENS=1 ctest -j "${BUBBLE_JOBS:-$(nproc)}" -R "${1:-^test_(level_won|road)_}"
git -C "$BUBBLE_ROOT" status --short -- tests/app/runner/golden
