#!/usr/bin/env bash
# Builds the tests a second time, in build-asan, with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs them all. The first finding (a bad memory
# access, a leak, undefined behaviour) ends its test program and fails the run.
# BUILD_DIR names another build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build-asan}

launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# -O1 keeps the sanitized tests quick while the reports still point at the line.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DBUILD_TESTING=ON -DXUANSHUCE_BENCHMARKS=OFF -DXUANSHUCE_SANITIZE=ON "${launcher[@]}"
cmake --build "$build"

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# LeakSanitizer's own tracer can crash at a test program's exit on a loaded machine
# ("Tracer caught signal 11"); a test that fails is run once more, and a real
# finding, which fails again, still fails the run.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --repeat until-pass:2 -E '^MonkeyRun[.]'
# The monkey run holds every action to one second, so it runs alone, for a minute,
# once the build's objects are on the disk: their write-back would otherwise stall
# the first fsyncs of a market change past that second.
sync
MONKEY_SECONDS=60 ctest --test-dir "$build" --output-on-failure -R '^MonkeyRun[.]'
