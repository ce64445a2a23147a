#!/usr/bin/env bash
# Fails when a C++ file under src/, tests/, bench/, tools/ or fuzz/ is not formatted as
# the root .clang-format says; prints the places that differ. Changes nothing:
# `clang-format -i FILE` formats a file.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null 2>&1; then
  echo "clang-format is missing: bash scripts/setup.sh test installs it." >&2
  exit 1
fi
mapfile -d '' files < <(find src tests bench tools fuzz -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
clang-format --style=file --dry-run --Werror "${files[@]}"
echo "Formatting checked: ${#files[@]} files."
