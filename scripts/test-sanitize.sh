#!/usr/bin/env bash
# AddressSanitizer + UndefinedBehaviorSanitizer: builds everything in its own
# directory (debug, so assertions are on) and runs the test suite there.
# Test folders labelled asan_unfit are left out.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ORQ_SANITIZE_BUILD_DIR:-$top/build-sanitize}
jobs=$(nproc)
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DORQ_SANITIZE=ON -DORQ_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"
# Qt and its plugins keep allocations until exit by design; the run looks
# for memory errors and undefined behaviour, not leaks.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "$jobs" -LE asan_unfit
