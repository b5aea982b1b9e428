# SPDX-License-Identifier: GPL-3.0-or-later
# The rig far away, on one machine: a serial device (ts940sim's) served by ser2net 4 on a TCP
# port, a delayed link in front of it adding the network's round trip and jitter, and socat
# making a local device of it, as an operator's machine does with a distant rig's. Sourced by
# tools/bench-remote and the end-to-end test; needs ser2net, socat and python3.
#
# The link is real where network namespaces can be made (root, iproute2, and vde_switch and
# wirefilter from vde2; this kernel has no netem): two namespaces, the rig's and the operator's,
# joined by a tap in each, through vde_switch and wirefilter, which delays each direction by
# half the round trip. ser2net runs in the rig's namespace with the README's own YAML, socat in
# the operator's with the README's own line (the addresses those name replaced by the link's:
# the README reaches the rig's loopback over ssh). Elsewhere tools/delay-relay on the loopback
# stands in for the link, and ser2net and socat run with the chain's own settings.
#
#   remote_chain_missing          names the programs missing (nothing when all are there)
#   remote_chain_start DIR DEVICE ROUND_TRIP_MS [JITTER_MS]
#                                 starts the chain in the folder DIR for DEVICE: each direction
#                                 delayed by half the round trip, give or take half the jitter
#                                 (so 60 and 30 make 60 +- 30 ms of round trip); the panel's
#                                 device is then $chain_device (DIR/ttyRig), and $chain_kind is
#                                 "namespaces" or "relay" ($chain_why says why not namespaces);
#                                 with namespaces $chain_cc is TCP's congestion control there.
#                                 REMOTE_CHAIN=relay or REMOTE_CHAIN=namespaces chooses; the
#                                 default takes namespaces where they can be made. Status 1, with
#                                 what went wrong on standard error, if it does not come up.
#   remote_chain_stop             ends what remote_chain_start started, and removes the
#                                 namespaces it made
#
# ser2net's configuration is DIR/ser2net.yaml, its output DIR/ser2net.out; socat's goes to
# DIR/socat.err, the relay's to DIR/relay.err, the link's to DIR/vde.log and DIR/wirefilter.log.

chain_pids=()
chain_device=
chain_kind=
chain_why=
chain_cc=
_chain_namespaces=()
_chain_link_pgids=()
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

# Why namespaces cannot be made here; nothing when they can.
_chain_no_namespaces() {
  ((EUID == 0)) || { echo "not root"; return; }
  local program
  for program in ip vde_switch wirefilter setsid; do
    command -v "$program" >/dev/null || { echo "$program missing"; return; }
  done
  local probe="c940-probe-$$"
  ip netns add "$probe" 2>/dev/null || { echo "ip netns add is refused"; return; }
  ip netns del "$probe"
}

remote_chain_start() {
  local choice=${REMOTE_CHAIN:-auto}
  chain_why=
  if [[ $choice != relay ]]; then
    chain_why=$(_chain_no_namespaces)
    if [[ -z $chain_why ]]; then
      chain_kind=namespaces
      _chain_start_namespaces "$@"
      return
    fi
    [[ $choice == namespaces ]] && { echo "remote chain: no namespaces: $chain_why" >&2; return 1; }
  else
    chain_why="REMOTE_CHAIN=relay"
  fi
  chain_kind=relay
  _chain_start_relay "$@"
}

# The README's ser2net YAML and socat line, for DEVICE at ADDRESS, socat's device at LINK.
# REMOTE_CHAIN_README: another file to take them from (the README changed, to compare).
_chain_readme=${REMOTE_CHAIN_README:-$_chain_tools/../README.md}
_chain_readme_yaml() {
  sed -n '/^## The rig far away/,/^## /p' "$_chain_readme" | sed -n '/^```yaml$/,/^```$/p' |
    sed '1d;$d' | sed "s|/dev/ttyUSB0|$1|; s|127\.0\.0\.1,|$2,|"
}
_chain_readme_socat() {
  sed -n '/^## The rig far away/,/^## /p' "$_chain_readme" | sed -n 's/^    \(socat pty,.*\) &$/\1/p' |
    sed "s|\$HOME/ttyRig|$1|; s|tcp:127\.0\.0\.1:|tcp:$2:|"
}

_chain_in() { local ns=$1; shift; ip netns exec "$ns" "$@"; }

_chain_start_namespaces() {
  local dir=$1 device=$2 round_trip=$3 jitter=${4:-0}
  local rig_ns="c940-$$-$RANDOM-rig" operator_ns rig_address=10.240.94.1 operator_address=10.240.94.2
  operator_ns=${rig_ns%-rig}-op
  ip netns add "$rig_ns" || { echo "remote chain: no namespace $rig_ns" >&2; return 1; }
  _chain_namespaces+=("$rig_ns")
  ip netns add "$operator_ns" || { echo "remote chain: no namespace $operator_ns" >&2; return 1; }
  _chain_namespaces+=("$operator_ns")
  ip -n "$rig_ns" link set lo up && ip -n "$operator_ns" link set lo up || return 1
  # TCP's congestion control as most machines have it, cubic (Linux's default), or reno where
  # only the machine itself may choose cubic; REMOTE_CHAIN_CC chooses another (bbr). A new
  # namespace would take the machine's own, which may be anything.
  local ns wanted
  chain_cc=
  for wanted in ${REMOTE_CHAIN_CC:-cubic reno}; do
    for ns in "$rig_ns" "$operator_ns"; do
      ip netns exec "$ns" sysctl -qw "net.ipv4.tcp_congestion_control=$wanted" 2>/dev/null || continue 2
    done
    chain_cc=$wanted
    break
  done
  [[ -n $chain_cc ]] ||
    { echo "remote chain: TCP congestion control ${REMOTE_CHAIN_CC:-cubic or reno} refused in the namespaces" >&2; return 1; }

  # The link: a tap in each namespace, the rig's on a hub, wirefilter between the hub and the
  # operator's tap, delaying each direction by half the round trip.
  local half delay
  half=$(awk -v v="$round_trip" 'BEGIN {print v / 2}')
  delay=$half
  [[ $jitter != 0 ]] && delay="$half+$(awk -v v="$jitter" 'BEGIN {print v / 2}')"
  _chain_in "$rig_ns" vde_switch --daemon --hub --tap tap-rig --sock "$dir/vde" \
    --pidfile "$dir/vde.pid" </dev/null >"$dir/vde.log" 2>&1 ||
    { echo "remote chain: vde_switch did not start: $(cat "$dir/vde.log")" >&2; return 1; }
  _chain_wait test -s "$dir/vde.pid" || { echo "remote chain: vde_switch wrote no pid" >&2; return 1; }
  chain_pids+=("$(cat "$dir/vde.pid")")
  # wirefilter reads commands on its standard input: one that never ends keeps it running.
  _chain_in "$operator_ns" setsid -f sh -c 'echo $$ >"$1/wirefilter.pgid"; sleep infinity | wirefilter -v "$1/vde:tap://tap-op" -d "$2"' \
    sh "$dir" "$delay" </dev/null >"$dir/wirefilter.log" 2>&1
  _chain_wait test -s "$dir/wirefilter.pgid" || { echo "remote chain: wirefilter did not start" >&2; return 1; }
  _chain_link_pgids+=("$(cat "$dir/wirefilter.pgid")")
  _chain_wait ip -n "$operator_ns" link show tap-op >/dev/null 2>&1 ||
    { echo "remote chain: wirefilter made no tap: $(cat "$dir/wirefilter.log")" >&2; return 1; }
  ip -n "$rig_ns" addr add "$rig_address/24" dev tap-rig && ip -n "$rig_ns" link set tap-rig up &&
    ip -n "$operator_ns" addr add "$operator_address/24" dev tap-op && ip -n "$operator_ns" link set tap-op up ||
    { echo "remote chain: the link's addresses could not be set" >&2; return 1; }

  # ser2net with the README's YAML at the rig; its port from the same YAML.
  _chain_readme_yaml "$device" "$rig_address" >"$dir/ser2net.yaml"
  local port
  port=$(sed -n "s/^ *accepter: .*,$rig_address,\([0-9]*\)$/\1/p" "$dir/ser2net.yaml")
  [[ -n $port ]] || { echo "remote chain: no accepter in the README's YAML: $(cat "$dir/ser2net.yaml")" >&2; return 1; }
  # (ip netns exec becomes the program: its pid is the one to end)
  ip netns exec "$rig_ns" ser2net -n -u -c "$dir/ser2net.yaml" -P "$dir/ser2net.pid" >"$dir/ser2net.out" 2>&1 &
  chain_pids+=($!)
  _chain_wait _chain_in "$rig_ns" bash -c "exec 3<>/dev/tcp/$rig_address/$port" 2>/dev/null ||
    { echo "remote chain: ser2net does not listen on $rig_address:$port: $(cat "$dir/ser2net.out")" >&2; return 1; }

  # socat with the README's line at the operator's, across the link.
  chain_device=$dir/ttyRig
  local socat_line
  socat_line=$(_chain_readme_socat "$chain_device" "$rig_address")
  [[ $socat_line == socat\ * ]] || { echo "remote chain: no socat line in the README" >&2; return 1; }
  local -a socat_words
  read -ra socat_words <<<"$socat_line"
  echo "$socat_line" >"$dir/socat.line"
  ip netns exec "$operator_ns" "${socat_words[@]}" 2>"$dir/socat.err" &
  chain_pids+=($!)
  _chain_wait test -e "$chain_device" ||
    { echo "remote chain: socat made no device: $(cat "$dir/socat.err")" >&2; return 1; }
}

_chain_start_relay() {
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
  local pid ns
  for pid in "${chain_pids[@]}"; do kill "$pid" >/dev/null 2>&1 || true; done
  for pid in "${_chain_link_pgids[@]}"; do kill -- "-$pid" >/dev/null 2>&1 || true; done
  for pid in "${chain_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  # The link's processes are not this shell's children: they are waited for until gone.
  local deadline=$((SECONDS + 3))
  for pid in "${chain_pids[@]}" "${_chain_link_pgids[@]/#/-}"; do
    while kill -0 -- "$pid" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.05; done
    kill -KILL -- "$pid" >/dev/null 2>&1 || true
  done
  for ns in "${_chain_namespaces[@]}"; do ip netns del "$ns" >/dev/null 2>&1 || true; done
  chain_pids=()
  _chain_link_pgids=()
  _chain_namespaces=()
  chain_device=
}
