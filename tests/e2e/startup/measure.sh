#!/usr/bin/env bash
# Times from process start to the first window on screen, median of 5, for the
# practice program (started in a copy of the program folder) and for a bare Qt
# WebEngine window. Usage: tests/e2e/startup/measure.sh [build-folder]
set -euo pipefail
build=$(realpath "${1:-build}")
cmake --build "$build" --target startup_bare_webengine >/dev/null
work=$(mktemp -d)
cp -r "$build/dist" "$work/dist"
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
display=":$(( 300 + RANDOM % 100 ))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# Prints milliseconds until a window whose title starts with $2 is mapped.
time_to_window() {
  local folder=$1 title=$2; shift 2
  local start end
  start=$(date +%s%N)
  (cd "$folder" && exec "$@" >/dev/null 2>&1) &
  local pid=$!
  # Not a pipe into grep -q: with pipefail its early exit would fail the test.
  until [[ "$(xwininfo -root -tree 2>/dev/null)" == *"\"$title"* ]]; do sleep 0.01; done
  end=$(date +%s%N)
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  echo $(( (end - start) / 1000000 ))
}

median() { sort -n | sed -n 3p; }

tesvora=$(for _ in 1 2 3 4 5; do time_to_window "$work/dist" "泰思沃 -" ./Tesvora; done | tee /dev/stderr | median)
bare=$(for _ in 1 2 3 4 5; do time_to_window "$work" "bare-webengine" "$build/tests/e2e/startup/startup_bare_webengine"; done | tee /dev/stderr | median)
echo "Tesvora, process start to main window shown: median ${tesvora} ms"
echo "bare Qt WebEngine window:                     median ${bare} ms"
