# SPDX-License-Identifier: GPL-3.0-or-later
# The rig far away, on one machine: a serial device (ts940sim's) served by ser2net 4 on a TCP
# port, tools/delay-relay in front of it adding the network's round trip and jitter, and socat
# making a local device of the relay's port, as an operator's machine does with a distant
# rig's. Sourced by tools/bench-remote and the end-to-end test; needs ser2net, socat and
# python3.
#
#   remote_chain_missing          names the programs missing (nothing when all are there)
#   remote_chain_start DIR DEVICE ROUND_TRIP_MS [JITTER_MS]
#                                 starts the chain in the folder DIR for DEVICE: the relay
#                                 delays each direction by half the round trip, give or take
#                                 half the jitter (so 60 and 30 make 60 +- 30 ms of round
#                                 trip); the panel's device is then $chain_device (DIR/ttyRig).
#                                 Status 1, with what went wrong on standard error, if it
#                                 does not come up.
#   remote_chain_stop             ends what remote_chain_start started
#
# ser2net's configuration is DIR/ser2net.yaml, its output DIR/ser2net.out; the relay's and
# socat's go to DIR/relay.err and DIR/socat.err.

chain_pids=()
chain_device=
_chain_tools=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$_chain_tools/lib/free-port.sh"

remote_chain_missing() {
  local program missing=()
  for program in ser2net socat python3; do
    command -v "$program" >/dev/null || missing+=("$program")
  done
  echo "${missing[*]}"
}


# Waits up to 10 seconds for the command to succeed.
_chain_wait() {
  local deadline=$((SECONDS + 10))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

_chain_listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

remote_chain_start() {
  local dir=$1 device=$2 round_trip=$3 jitter=${4:-0} ser2net_port relay_port
  ser2net_port=$(free_port) || { echo "remote chain: no free port for ser2net" >&2; return 1; }
  # ser2net 4's YAML, as Debian 12's ser2net 4.3 reads it: the device at the rig's speed, its
  # modem lines ignored ("local": a pseudo-terminal has none), a new client taking the port
  # from an old one.
  cat >"$dir/ser2net.yaml" <<YAML
%YAML 1.1
---
connection: &rig
  accepter: tcp,127.0.0.1,$ser2net_port
  connector: serialdev,$device,4800n82,local
  options:
    kickolduser: true
YAML
  # -n: in the foreground; -u: no UUCP lock file (none may be writable); -P: a pid file of
  # its own instead of the system's.
  ser2net -n -u -c "$dir/ser2net.yaml" -P "$dir/ser2net.pid" >"$dir/ser2net.out" 2>&1 &
  chain_pids+=($!)
  _chain_wait _chain_listening "$ser2net_port" ||
    { echo "remote chain: ser2net does not listen on $ser2net_port: $(cat "$dir/ser2net.out")" >&2; return 1; }

  local half_trip half_jitter
  half_trip=$(awk -v v="$round_trip" 'BEGIN {print v / 2}')
  half_jitter=$(awk -v v="$jitter" 'BEGIN {print v / 2}')
  python3 "$_chain_tools/delay-relay" --listen 0 --to "127.0.0.1:$ser2net_port" \
    --delay "$half_trip" --jitter "$half_jitter" >"$dir/relay.out" 2>"$dir/relay.err" &
  chain_pids+=($!)
  _chain_wait grep -q '^listening on ' "$dir/relay.out" ||
    { echo "remote chain: the relay did not start: $(cat "$dir/relay.err")" >&2; return 1; }
  relay_port=$(sed -n 's/^listening on .*:\([0-9]*\)$/\1/p' "$dir/relay.out")

  chain_device=$dir/ttyRig
  socat "pty,link=$chain_device,raw,echo=0" "tcp:127.0.0.1:$relay_port" 2>"$dir/socat.err" &
  chain_pids+=($!)
  _chain_wait test -e "$chain_device" ||
    { echo "remote chain: socat made no device: $(cat "$dir/socat.err")" >&2; return 1; }
  _chain_wait grep -q ' connected$' "$dir/relay.err" ||
    { echo "remote chain: socat did not reach the relay: $(cat "$dir/socat.err")" >&2; return 1; }
}

remote_chain_stop() {
  local pid
  for pid in "${chain_pids[@]}"; do kill "$pid" >/dev/null 2>&1 || true; done
  for pid in "${chain_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  chain_pids=()
  chain_device=
}
