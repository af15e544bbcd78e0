#!/usr/bin/env bash
# The demo: ORQ_Quorvista on an emulated ORQ7318 sensor (COM3, 12 moving
# targets within 10 m, 20 frames/s). With a display the program opens for
# you; without one a driver runs it on a virtual screen for about 10 s and
# saves a screenshot. Installs what is missing and builds first.
# ORQ_BUILD_DIR: the build directory (default build/).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$top" && realpath -m "${ORQ_BUILD_DIR:-build}")

bash "$top/scripts/install-deps.sh"
ORQ_BUILD_DIR=$build bash "$top/scripts/build.sh"

dir=$(mktemp -d)
emulator_pid=""
program_pid=""
cleanup() {
  if [ -n "$program_pid" ]; then
    kill -TERM "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  if [ -n "$emulator_pid" ]; then
    kill -TERM "$emulator_pid" 2>/dev/null || true
    wait "$emulator_pid" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

mkdir -p "$dir/ports"
"$build/emulators/programs/orq-sensor-emu" --dir "$dir/ports" --port 3 --rate 1250000 --product 7318 \
  --targets 12 --max-range 10 --bin-width 0.04998752 --pace >"$dir/emulator.out" 2>"$dir/emulator.err" &
emulator_pid=$!
# Its link line ("<dir>/COM3 -> /dev/pts/N") says it is ready.
for _ in $(seq 50); do
  if grep -q ' -> ' "$dir/emulator.out" 2>/dev/null; then
    break
  fi
  if ! kill -0 "$emulator_pid" 2>/dev/null; then
    break
  fi
  sleep 0.1
done
if ! grep -q ' -> ' "$dir/emulator.out" 2>/dev/null; then
  echo "demo: the sensor emulator did not start:" >&2
  cat "$dir/emulator.err" >&2
  exit 1
fi

export ORQ_COMPORT_DIR=$dir/ports
if [ -n "${DISPLAY:-}" ]; then
  echo "An emulated ORQ7318 sensor is on COM3: click \"Search & Connect\" to see it live."
  echo "Close the window to end the demo."
  # Waited for in the background, so that an INT or TERM ends it and the
  # emulator at once.
  "$build/quorvista/mainwindow/ORQ_Quorvista" &
  program_pid=$!
  status=0
  wait "$program_pid" || status=$?
  program_pid=""
  exit "$status"
fi

echo "No display: running the demo on a virtual screen (Xvfb) for about 10 s"
screenshot=$build/demo-screenshot.png
rm -f "$screenshot"
mkdir -m 700 "$dir/config" "$dir/runtime"
status=0
XDG_CONFIG_HOME=$dir/config XDG_RUNTIME_DIR=$dir/runtime QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1920x1080x24" "$build/testing/orq_demodriver" "$screenshot" >/dev/null || status=$?
if [ "$status" -ne 0 ] || [ ! -s "$screenshot" ]; then
  exit 1 # the driver has said why
fi
echo "Screenshot: $screenshot"
