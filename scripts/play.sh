#!/usr/bin/env bash
# Sets up, builds and opens the desktop player: the game in a window with
# sound, the mouse as a finger, Escape or Backspace as the back key.
# Arguments go to the player (e.g. --data DIR; progress is kept there).
#
#   scripts/play.sh [player arguments...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
bubble_select_config debug

"$BUBBLE_ROOT/scripts/setup.sh"
if ! "$BUBBLE_ROOT/scripts/build.sh" debug bubble-desktop resources; then
    echo "play: the desktop player (target bubble-desktop, app/desktop/) could not be built" >&2
    exit 1
fi
player="$BUBBLE_BUILD_DIR/app/bubble-desktop"
if [[ ! -x "$player" ]]; then
    echo "play: $player is missing after the build" >&2
    exit 1
fi
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "play: no display (DISPLAY is not set); scripts/run.sh runs the game headless" >&2
    exit 1
fi
exec "$player" "$@"
