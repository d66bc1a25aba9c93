#!/usr/bin/env bash
# Every level played by the bot, one bubble-run process per level, with the
# runner's --frame-times: the wall time of each frame of the level (the start
# of the process, the way to the title and the level's entry left out).
# Prints one line per level: frames, frames per wall second, the median
# frame, the slowest frame (index, wall and CPU time) and the slowest frame of
# play (from frame 2: frames 0 and 1 switch to the level's scene and build
# its board), then the lowest rate and the slowest frames over all levels.
#
#   bench/level_frame_times.sh [build folder (default build-release)] [levels...]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build-release}"
shift || true
runner="$build/app/bubble-run"
if [[ ! -x "$runner" ]]; then
    echo "no $runner: build the Release tree first (docs/performance.md)" >&2
    exit 2
fi
levels=("$@")
if ((${#levels[@]} == 0)); then
    mapfile -t levels < <(seq 1 55)
fi

printf '%-6s %7s %9s %9s %28s %28s\n' level frames "frames/s" "median" \
    "slowest frame: wall (CPU) us" "slowest of play: wall (CPU)"
lowest=""
worst=0
worstPlay=0
for level in "${levels[@]}"; do
    output="$("$runner" --level "$level" --autoplay --frames 20000 --frame-times)"
    line="$(grep '^  frame times:' <<<"$output")"
    # "  frame times: N frames in T ms (F frames per second), median X us, slowest Y us"
    [[ "$line" =~ ([0-9]+)\ frames\ in\ [0-9.]+\ ms\ \(([0-9]+)\ frames\ per\ second\),\ median\ ([0-9.]+)\ us ]]
    frames="${BASH_REMATCH[1]}" rate="${BASH_REMATCH[2]}" median="${BASH_REMATCH[3]}"
    # "    frame I: W us (CPU C us)", slowest first
    slow="$(grep -E '^    frame [0-9]+: ' <<<"$output" | sed -E 's/^    frame ([0-9]+): ([0-9.]+) us \(CPU ([0-9.]+) us\)/\1 \2 \3/')"
    read -r index wall cpu <<<"$(head -n 1 <<<"$slow")"
    read -r playIndex playWall playCpu <<<"$(awk '$1 >= 2' <<<"$slow" | head -n 1)"
    printf '%-6s %7s %9s %9s %28s %28s\n' "$level" "$frames" "$rate" "$median" \
        "#$index: $wall ($cpu)" "#$playIndex: $playWall ($playCpu)"
    if [[ -z "$lowest" ]] || ((rate < lowest)); then lowest="$rate"; fi
    if (($(printf '%.0f' "$wall") > worst)); then worst="$(printf '%.0f' "$wall")"; fi
    if (($(printf '%.0f' "$playWall") > worstPlay)); then worstPlay="$(printf '%.0f' "$playWall")"; fi
done
echo "lowest rate: ${lowest} frames per second; slowest frame: ${worst} us;" \
    "slowest frame of play: ${worstPlay} us"
