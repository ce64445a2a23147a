#!/usr/bin/env bash
# Builds the workbench (installing what is missing) and starts it. Tests and
# benchmarks are left out, so none of their packages are needed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DXUANSHUCE_BENCHMARKS=OFF
cmake --build build --target xuanshuce
# It works in build/run, which git ignores, so the settings, lists, table files
# and pictures of a session never show up as changes of the clone.
mkdir -p build/run
cd build/run
exec ../xuanshuce "$@"
