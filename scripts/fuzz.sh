#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang in build-fuzz (AddressSanitizer
# and UndefinedBehaviorSanitizer on) and runs each for a bounded time from its
# seed corpus in fuzz/corpus/<target>/. A crash, a sanitizer finding or a broken
# property (a failed round trip) fails the run; the input that found it is left
# in build-fuzz/artifacts/<target>/ and printed. Without clang nothing is built.
# FUZZ_SECONDS sets the time per target (30), BUILD_DIR the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$(realpath -m "${BUILD_DIR:-build-fuzz}")
seconds=${FUZZ_SECONDS:-30}
# In CI setup.sh has installed clang, so a missing one is a fault of the run.
skip=0
[ "${CI:-}" = true ] && skip=1

if ! command -v clang++ >/dev/null 2>&1 || ! command -v clang >/dev/null 2>&1; then
  echo "clang is missing: the fuzz targets are not built (bash scripts/setup.sh test installs it)."
  exit $skip
fi

# libFuzzer comes with clang's runtime libraries (Debian: libclang-rt-dev).
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, long) { return 0; }' |
  clang++ -x c++ -fsanitize=fuzzer -o /dev/null - >/dev/null 2>&1; then
  echo "clang cannot link libFuzzer: the fuzz targets are not built (bash scripts/setup.sh test installs it)."
  exit $skip
fi

targets=()
for source in fuzz/fuzz_*.cpp; do
  targets+=("$(basename "$source" .cpp)")
done

launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DBUILD_TESTING=OFF -DXUANSHUCE_BENCHMARKS=OFF -DXUANSHUCE_FUZZ=ON "${launcher[@]}"
cmake --build "$build" --target "${targets[@]}"

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
failed=()
for target in "${targets[@]}"; do
  # New inputs go to a scratch corpus; the seeds in the repository stay as they
  # are. Paths are absolute: a target may change its working directory.
  scratch=$build/corpus/$target
  artifacts=$build/artifacts/$target/
  mkdir -p "$scratch" "$artifacts" "fuzz/corpus/$target"
  log=$build/$target.log
  echo "== $target: ${seconds}s"
  if "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$artifacts" "$scratch" "$root/fuzz/corpus/$target" \
    >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "   ${runs:-?} executions, no finding"
  else
    tail -n 40 "$log"
    echo "   FAILED: the input is in $artifacts (copy it to fuzz/corpus/$target/ once the fault is mended)"
    failed+=("$target")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
