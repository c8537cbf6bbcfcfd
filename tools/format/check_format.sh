#!/usr/bin/env bash
# Fails when a tracked C++ source differs from what clang-format (the repo's
# .clang-format) makes of it, naming each file. `--fix` formats them instead.
set -euo pipefail
cd "$(dirname "$0")/../.."
fmt=${CLANG_FORMAT:-clang-format}
if ! command -v "$fmt" >/dev/null; then
  echo "check_format: $fmt is not installed (./dev deps installs it)" >&2
  exit 2
fi
# The include-check fixtures are data, not code of ours.
mapfile -t files < <(git ls-files '*.h' '*.cpp' | grep -v '^tests/tools/layers/')
if [ "${1:-}" = "--fix" ]; then
  "$fmt" -i "${files[@]}"
  exit 0
fi
# clang-format names each file it would change in its "file:line:col: error" lines.
mapfile -t bad < <(printf '%s\0' "${files[@]}" |
  xargs -0 -P "$(nproc 2>/dev/null || echo 4)" -n 40 "$fmt" --dry-run --Werror 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/\1/p' | sort -u)
if [ ${#bad[@]} -gt 0 ]; then
  printf '%s: not formatted (tools/format/check_format.sh --fix)\n' "${bad[@]}"
  exit 1
fi
