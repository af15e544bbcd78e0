#!/usr/bin/env bash
# The whole check: install, build, run every test, build the benchmarks,
# the sanitizer run and the bounded fuzz runs.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$top/scripts/install-deps.sh"

echo "== build"
ORQ_BUILD_DIR="$top/build" "$top/scripts/build.sh" -DORQ_BUILD_BENCH=ON
echo "== tests"
ctest --test-dir "$top/build" --output-on-failure -j "$jobs"

if [ -x "$top/scripts/test-sanitize.sh" ]; then
  echo "== sanitizers"
  "$top/scripts/test-sanitize.sh"
fi
if [ -x "$top/scripts/test-fuzz.sh" ]; then
  echo "== fuzz"
  "$top/scripts/test-fuzz.sh"
fi
echo "== all checks passed"
