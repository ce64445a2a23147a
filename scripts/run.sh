#!/usr/bin/env bash
# Builds the workbench (installing what is missing) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target xuanshuce
exec ./build/xuanshuce "$@"
