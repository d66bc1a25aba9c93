#!/usr/bin/env bash
# Fails when a tracked C++ file deviates from .clang-format; lists the files.
#
#   scripts/format-check.sh        check
#   scripts/format-check.sh --fix  rewrite them in place
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
if [[ "${1:-}" == --fix ]]; then
    clang-format -i "${files[@]}"
    exit 0
fi
mapfile -t bad < <(clang-format --dry-run --Werror "${files[@]}" 2>&1 |
    grep -oE '^[^:]+:[0-9]+:[0-9]+: error' | cut -d: -f1 | sort -u || true)
if ((${#bad[@]} > 0)); then
    echo "format-check: ${#bad[@]} file(s) differ from .clang-format (scripts/format-check.sh --fix):"
    printf '  %s\n' "${bad[@]}"
    exit 1
fi
echo "format-check: ${#files[@]} files follow .clang-format"
