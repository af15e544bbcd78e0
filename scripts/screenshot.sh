#!/usr/bin/env bash
# Usage: scripts/screenshot.sh <png> <command...>
# Runs the command on a fresh X screen (xvfb-run, 1920 x 1080, 24 bit), waits
# until it shows a window plus a settle time, saves the whole screen as <png>
# and ends the command.
# ORQ_BUILD_DIR: where the grabber was built (default build/);
# ORQ_SCREENSHOT_SETTLE: seconds to wait once a window is up (default 2);
# ORQ_SCREENSHOT_TIMEOUT: seconds to wait for a window at all (default 30).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" != "--on-screen" ]; then
  if [ $# -lt 2 ]; then
    echo "usage: $0 <png> <command...>" >&2
    exit 2
  fi
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" --on-screen "$@"
fi
shift
png=$1
shift
build=${ORQ_BUILD_DIR:-$top/build}
grabber=$build/testing/orq_screengrab
settle=${ORQ_SCREENSHOT_SETTLE:-2}
timeout=${ORQ_SCREENSHOT_TIMEOUT:-30}
if [ ! -x "$grabber" ]; then
  echo "screenshot: $grabber not built (cmake --build $build --target orq_screengrab)" >&2
  exit 1
fi
export QT_QPA_PLATFORM=xcb

# The command in a process group of its own, so that ending it ends its children.
setsid "$@" &
pid=$!
stop() {
  kill -TERM -- "-$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
trap stop EXIT

# A window is up when a child of the root window is mapped and larger than a dot.
window_up() {
  local id
  for id in $(xwininfo -root -children 2>/dev/null | awk '/^ +0x/ {print $1}'); do
    if xwininfo -id "$id" 2>/dev/null | awk '
        /Map State: IsViewable/ {viewable = 1}
        /Width:/ {w = $2} /Height:/ {h = $2}
        END {exit !(viewable && w > 1 && h > 1)}'; then
      return 0
    fi
  done
  return 1
}

waited=0
until window_up; do
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "screenshot: the command ended before it showed a window" >&2
    exit 1
  fi
  if [ "$waited" -ge $((timeout * 10)) ]; then
    echo "screenshot: no window after ${timeout} s" >&2
    exit 1
  fi
  sleep 0.1
  waited=$((waited + 1))
done
sleep "$settle"
"$grabber" "$png"
echo "screenshot: $png"
