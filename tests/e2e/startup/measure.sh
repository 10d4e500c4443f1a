#!/usr/bin/env bash
# Times from process start to the first window on screen for the practice
# program (started in a copy of the program folder) and for a bare Qt WebEngine
# window, run alternately so that both see the same machine load, and prints
# the medians and their ratio. Usage: tests/e2e/startup/measure.sh [build-folder]
#   RUNS=n    runs of each program (default 5)
#   CPUS=list pins both programs to these cores (taskset -c list), e.g. CPUS=6,7
#   DIST=dir  times the program folder dir instead of the build's dist (to
#             compare a kept earlier build against the same bare window)
set -euo pipefail
build=$(realpath "${1:-build}")
runs=${RUNS:-5}
cmake --build "$build" --target startup_bare_webengine >/dev/null
work=$(mktemp -d)
cp -r "${DIST:-$build/dist}" "$work/dist"
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
pin=()
[ -n "${CPUS:-}" ] && pin=(taskset -c "$CPUS")
# A display number no other X server on this machine holds.
number=$(( 300 + RANDOM % 100 ))
while [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; do number=$(( number + 1 )); done
display=":$number"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY="$display"
for _ in $(seq 300); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start on $display" >&2; exit 1; }

# Prints milliseconds until a window whose title starts with $2 is mapped.
time_to_window() {
  local folder=$1 title=$2; shift 2
  local start end
  start=$(date +%s%N)
  (cd "$folder" && exec "${pin[@]}" "$@" >"$work/program.log" 2>&1) &
  local pid=$!
  # Not a pipe into grep -q: with pipefail its early exit would fail the test.
  local waited=0
  until [[ "$(xwininfo -root -tree 2>/dev/null)" == *"\"$title"* ]]; do
    sleep 0.01
    # A program that ends or never shows its window must not hang the benchmark.
    if ! kill -0 "$pid" 2>/dev/null || (( ++waited > 1500 )); then
      kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
      echo "no window \"$title\" from $*; its last output:" >&2
      tail -n 5 "$work/program.log" >&2
      return 1
    fi
  done
  end=$(date +%s%N)
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  echo $(( (end - start) / 1000000 ))
}

# A run that fails (a rare crash of the web engine on a busy machine) is
# repeated, at most twice; the failure stays on the screen.
timed_run() {
  local attempt
  for attempt in 1 2 3; do
    time_to_window "$@" && return 0
  done
  return 1
}

median() { tr ' ' '\n' | sort -n | sed -n "$(( (runs + 1) / 2 ))p"; }

tesvora_times=() bare_times=()
for _ in $(seq "$runs"); do
  tesvora_times+=("$(timed_run "$work/dist" "泰思沃 -" ./Tesvora)")
  bare_times+=("$(timed_run "$work" "bare-webengine" "$build/tests/e2e/startup/startup_bare_webengine")")
done
tesvora=$(echo "${tesvora_times[*]}" | median)
bare=$(echo "${bare_times[*]}" | median)
echo "Tesvora runs (ms):                ${tesvora_times[*]}"
echo "bare Qt WebEngine window runs (ms): ${bare_times[*]}"
echo "Tesvora, process start to main window shown: median ${tesvora} ms"
echo "bare Qt WebEngine window:                     median ${bare} ms"
awk -v t="$tesvora" -v b="$bare" 'BEGIN { printf "ratio Tesvora / bare window: %.2f\n", t / b }'
