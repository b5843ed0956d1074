# Shell functions for the benchmarks that drive the real app (bench/app_driver). Source it; it
# defines functions only.

. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/fake_node_agent.sh"

# Runs a driver program of the app ($2...) from the build folder $1 in a fresh home against the
# tests' fake node agent (BENCH_NODE_AGENT, else the build folder's own fake-node-agent), on a
# private Xvfb screen of 1440x900 with a D-Bus session, once with accessibility off and once with
# it on (an AT-SPI bus running, as a screen reader has it); BENCH_ACCESSIBILITY=off (or on) runs one.
run_app_bench() {
  local build="$1"; shift
  local program="$build/bin/$1"; shift
  local agent="${BENCH_NODE_AGENT:-$build/bin/fake-node-agent}"
  for file in "$program" "$agent"; do
    [ -x "$file" ] || { echo "missing $file (configure with -DTOLVANE_BUILD_BENCH=ON; the fake node agent needs the tests)" >&2; return 1; }
  done
  local mode
  for mode in ${BENCH_ACCESSIBILITY:-off on}; do
    echo "-- accessibility $mode"
    dbus-run-session -- xvfb-run -a -s "-screen 0 1440x900x24 -noreset" \
      bash -c '. "$1"; shift; run_one_app_bench "$@"' _ "${BASH_SOURCE[0]}" "$mode" "$agent" "$program" "$@"
  done
}

run_one_app_bench() {
  local mode="$1" agent="$2" program="$3"; shift 3
  local home; home="$(mktemp -d)"
  mkdir -m 700 "$home/runtime"
  local env=(HOME="$home" BRIVANTA_HOME="$home/brivanta" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data"
    XDG_CACHE_HOME="$home/cache" XDG_STATE_HOME="$home/state" XDG_RUNTIME_DIR="$home/runtime")
  local bus=""
  if [ "$mode" = on ]; then
    env+=(QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    bus=$!
    sleep 1
  fi
  install_fake_node_agent "$agent" "$home/brivanta" || return 1
  local status=0
  env "${env[@]}" "$program" "$@" 2> "$home/stderr" || status=$?
  [ "$status" -eq 0 ] || { echo "the driver failed ($status):" >&2; grep -v "^\x1b" "$home/stderr" | tail -40 >&2; }
  stop_fake_node_agent "$home/brivanta"
  [ -z "$bus" ] || { kill "$bus" 2>/dev/null; wait "$bus" 2>/dev/null; }
  rm -rf "$home"
  return "$status"
}
