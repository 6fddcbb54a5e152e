#!/usr/bin/env bash
# Two builds of transport-test, which may be of different editions (a Windows one under wine), in
# their fixed exchange on the loopback: the first listens on a port the system chooses, the second
# connects to it. Both must end with status 0. Prints what each side said.
# Usage: transport_across.sh LISTENER CONNECTOR (programs that take transport-test's options)
set -uo pipefail
listener=$1 connector=$2
work=$(mktemp -d)
listener_pid=""
cleanup() {
  if [ -n "$listener_pid" ]; then kill "$listener_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
said() { sed "s/^/  /" "$work/$1" 2>/dev/null; }

timeout 60 "$listener" --listen 0 >"$work/listener" 2>&1 &
listener_pid=$!
port=""
for _ in $(seq 600); do
  port=$(sed -n 's/^listening on port \([0-9]*\).*/\1/p' "$work/listener")
  [ -n "$port" ] && break
  kill -0 "$listener_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "FAIL: the listener gave no port"
  said listener
  exit 1
fi
timeout 60 "$connector" --connect "$port" >"$work/connector" 2>&1
connector_status=$?
wait "$listener_pid"
listener_status=$?
listener_pid=""
said listener
said connector
if [ "$listener_status" != 0 ] || [ "$connector_status" != 0 ]; then
  echo "FAIL: the listener ended with status $listener_status, the connector with $connector_status"
  exit 1
fi
