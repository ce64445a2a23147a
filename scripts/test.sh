#!/usr/bin/env bash
# Builds everything (installing what is missing) and runs every test, once in the
# environment's locale and once under a decimal-comma locale: numbers must read
# and show with a point whatever the locale says.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)"
echo "Again under the decimal-comma locale de_DE.UTF-8:"
LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 ctest --test-dir build --output-on-failure -j "$(nproc)"
