#!/usr/bin/env bash
# Rewrites the golden snapshots (tests/fixtures/golden/*.png) from the current
# build: run it when a change to the drawing or the placeholder art is wanted,
# then look at the pictures before committing them.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh" debug test_app_render
BUBBLE_REFRESH_GOLDEN=1 "$root/build/tests/test_app_render" --gtest_filter='Runner/GoldenPictureTest.*'
