#!/usr/bin/env bash
# Builds every fuzz harness with clang (libFuzzer) in its own directory and
# runs each for a bounded number of inputs.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ORQ_FUZZ_BUILD_DIR:-$top/build-fuzz}
runs=${ORQ_FUZZ_RUNS:-20000}
max_time=${ORQ_FUZZ_MAX_SECONDS:-60}
jobs=$(nproc)
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORQ_BUILD_FUZZ=ON -DORQ_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target fuzzers

mapfile -t fuzzers < <(find "$build" -path "$build/fuzz-artifacts" -prune -o -type f -executable -name 'fuzz_*' -print | sort)
if [ ${#fuzzers[@]} -eq 0 ]; then
  echo "no fuzz harness built" >&2
  exit 1
fi
work=$(mktemp -d)
# Inputs that crash a harness are kept here.
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
trap 'rm -rf "$work"' EXIT
for fuzzer in "${fuzzers[@]}"; do
  name=$(basename "$fuzzer")
  corpus="$work/$name"
  mkdir -p "$corpus"
  # Seeds kept in the tree, when a harness has some.
  if [ -d "$top/fuzz/corpus/$name" ]; then
    cp -r "$top/fuzz/corpus/$name/." "$corpus/"
  fi
  echo "-- $name"
  (cd "$work" && "$fuzzer" -runs="$runs" -max_total_time="$max_time" -artifact_prefix="$artifacts/$name-" "$corpus" \
    >"$work/$name.log" 2>&1) || { tail -n 60 "$work/$name.log" >&2; echo "$name failed" >&2; exit 1; }
done
echo "fuzzed ${#fuzzers[@]} harness(es), $runs runs each"
