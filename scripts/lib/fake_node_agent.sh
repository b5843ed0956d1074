# Shell functions for starting the tests' fake node agent the way the app finds a real one.
# Source this file; it defines functions only.

# Installs a built fake-node-agent where the app looks for its node agent below the BRIVANTA_HOME
# given (<home>/data/components/node_agent/runtime/node_agent), starts it through its own
# background-service command as the supervisor would, and waits until it has written its port
# file. The app asks the installed agent for the connection credentials, so a fake started by
# hand elsewhere would not connect.
install_fake_node_agent() {
  local fake="$1" home="$2"
  local agent="$home/data/components/node_agent/runtime/node_agent"
  mkdir -p "$(dirname "$agent")"
  cp "$fake" "$agent"
  BRIVANTA_HOME="$home" "$agent" service install --executable "$agent" >/dev/null
  local port_file="$home/runtime/net.mirovex.tolvane.full/node_agent/port"
  for _ in $(seq 100); do
    [ -s "$port_file" ] && return 0
    sleep 0.1
  done
  echo "the fake node agent did not start" >&2
  return 1
}

# The fake's background service outlives the app; its own stop command ends it.
stop_fake_node_agent() {
  local home="$1"
  BRIVANTA_HOME="$home" "$home/data/components/node_agent/runtime/node_agent" service stop >/dev/null 2>&1 || true
}
