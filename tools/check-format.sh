#!/usr/bin/env bash
# Fails, naming the files, when a C++ file of the tree is not as .clang-format writes it
# (Debian's clang-format 14). Mend with: clang-format-14 -i FILE
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=${CLANG_FORMAT:-clang-format-14}
if ! command -v "$formatter" >/dev/null; then
  echo "check-format: $formatter is not installed (tools/install-deps.sh installs it)" >&2
  exit 1
fi
# The tracked files in a checkout; every C++ file outside the build folders otherwise.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list() { git ls-files -z -- '*.cpp' '*.h'; }
else
  list() { find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0; }
fi
unformatted=$(list | xargs -0 -r -P "$(nproc)" -n 16 sh -c '
  for f; do "$0" --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"; done' "$formatter" | sort)
if [[ -n "$unformatted" ]]; then
  echo "check-format: these files are not as .clang-format writes them ($formatter -i FILE):"
  printf '  %s\n' $unformatted
  exit 1
fi
echo "check-format: every C++ file is formatted"
