#!/usr/bin/env bash
# Builds everything (installing what is missing) and runs every test, once in the
# environment's locale and once under a decimal-comma locale: numbers must read
# and show with a point whatever the locale says.
# In CI (CI=true) a compiler warning or a source file that is not formatted as
# .clang-format says fails the run; FORMAT_CHECK=1 asks for the format check too.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
if [ "${CI:-}" = true ] || [ "${FORMAT_CHECK:-0}" = 1 ]; then
  bash scripts/check-format.sh
fi
werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_TESTING=ON -DXUANSHUCE_BENCHMARKS=ON -DXUANSHUCE_WERROR="$werror"
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)"
echo "Again under the decimal-comma locale de_DE.UTF-8:"
LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 ctest --test-dir build --output-on-failure -j "$(nproc)"
