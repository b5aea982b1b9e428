# SPDX-License-Identifier: GPL-3.0-or-later
# The station's programs against the panel's shared port, for the end-to-end scripts; sourced
# after rigctl.sh, with $port the panel's port:
#
#   raw_client PORT LINES   what PORT answers to LINES (written at once, "\n" between them), read
#                           until it has been quiet for a moment: CQRLOG and Log4OM write the
#                           protocol themselves
#   expect_raw ANSWER LINES fails unless the panel's port answers LINES with ANSWER
#   hamlib_station VFO_B_HZ SPLIT_HZ
#                           lib/hamlib_station.py with Debian's python3-hamlib (Hamlib's debug
#                           output, at trace level, on its standard error)
#   start_chained_rigctld   Hamlib's rigctld -m 2 --vfo in front of the panel's port, as stations
#                           with several programs run it; its port is $chained_port
#   station_sequence A_HZ A_MODE B_HZ B_MODE A_BOX
#                           every program above in turn against a panel whose VFO A and B start
#                           as given (A in use), A_BOX being VFO A's line of the VFO box
#                           ("V-A 14.200.00 US"); the panel's screen follows the sets
#
# Needs Debian's python3-hamlib and libhamlib-utils (tools/install-build-deps).

station_python=
for candidate in python3 /usr/bin/python3; do
  if "$candidate" -c 'import Hamlib' 2>/dev/null; then station_python=$candidate; break; fi
done
[[ -n "$station_python" ]] || { echo "Hamlib's Python bindings are missing: tools/install-build-deps installs python3-hamlib"; exit 1; }
command -v rigctld >/dev/null || { echo "rigctld is missing: tools/install-build-deps installs libhamlib-utils"; exit 1; }
chained_pid=

raw_client() {
  "$station_python" - "$1" "$2" <<'PY'
import socket, sys, time
port, text = int(sys.argv[1]), sys.argv[2].encode().decode("unicode_escape")
with socket.create_connection(("127.0.0.1", port), timeout=10) as s:
    s.sendall(text.encode("latin-1"))
    s.settimeout(1.5)
    got = b""
    try:
        while True:
            chunk = s.recv(65536)
            if not chunk:
                break
            got += chunk
    except socket.timeout:
        pass
sys.stdout.write(got.decode("latin-1"))
PY
}

expect_raw() {
  local expected got
  expected=$(printf '%b' "$1")
  got=$(raw_client "$port" "$2")
  [[ "$got" == "$expected" ]] || fail "the port answered '$2' with '$got', not '$expected'"
}

hamlib_station() { "$station_python" "$(dirname "${BASH_SOURCE[0]}")/hamlib_station.py" "$port" "$@"; }

start_chained_rigctld() {
  chained_port=$(free_port) || fail "no free port for rigctld"
  rigctld -m 2 -r "127.0.0.1:$port" -t "$chained_port" --vfo >>"$work/rigctld.out" 2>&1 &
  chained_pid=$!
  wait_until "rigctld never listened on $chained_port" \
    bash -c "exec 2>/dev/null; exec 3<>/dev/tcp/127.0.0.1/$chained_port"
}

stop_chained_rigctld() {
  if [[ -n "$chained_pid" ]]; then kill "$chained_pid" >/dev/null 2>&1 || true; fi
  chained_pid=
}

station_sequence() {
  local a_hz=$1 a_mode=$2 b_hz=$3 b_mode=$4 a_box=$5 expected got
  local b_tag=" ${b_mode:0:2}"
  local a_shown=${a_box:3:10}  # the frequency field shows VFO A's frequency as the box does

  echo "CQRLOG's poll: several commands on one line"
  expect_raw "get_freq:\nFrequency: $a_hz\nRPRT 0\nget_mode:\nMode: $a_mode\nPassband: 0\nRPRT 0\nget_vfo:\nVFO: VFOA\nRPRT 0\n" '+f +m +v\n'
  expect_raw "$a_hz\n$a_mode\n0\n" 'f m\n'

  echo "Log4OM's start and poll"
  expect_raw 'set_vfo: ?;VFOA VFOB Main Sub MEM currVFO \nRPRT 0\n' ';V ?\n'
  expect_raw "$a_hz\n$a_mode\n0\n0\n0\n$b_hz\n$b_mode\n0\n0\n0\n" '\\get_vfo_info VFOA\n\\get_vfo_info VFOB\n'

  echo "Hamlib's Python bindings: VFO B and split, VFO A untouched"
  hamlib_station 7060000 7074000 >"$work/station.out" 2>"$work/station.err" ||
    fail "the Python client failed: $(cat "$work/station.out")"
  expect_state_read "$work/station.err"
  expected=$(printf '%s\n' open= "vfo_a=$a_hz" "vfo_b=$b_hz" "mode_b=$b_mode" set_vfo_b= vfo_b_now=7060000 \
    "vfo_a_now=$a_hz" split_on= set_split_freq= split_freq=7074000 split_off= closed=)
  [[ "$(cat "$work/station.out")" == "$expected" ]] || fail "the Python client saw: $(cat "$work/station.out")"
  wait_for_at 4 53 "V-B  7.074.00$b_tag"
  wait_for_at 5 53 "$a_box"
  wait_for_at 5 27 "$a_shown"
  wait_for_at 4 25 " VFO-A"

  echo "a chained rigctld -m 2 --vfo in front of the panel"
  start_chained_rigctld
  got=$(raw_client "$chained_port" 'f VFOA\nF VFOB 7060000.000000\nf VFOB\nt VFOA\n')
  [[ "$got" == "$a_hz"$'\nRPRT 0\n7060000\n0' ]] || fail "through rigctld: '$got'"
  wait_for_at 4 53 "V-B  7.060.00$b_tag"
  stop_chained_rigctld

  echo "a data mode is its voice mode; other unknown modes are refused"
  expect_raw 'RPRT 0\nUSB\n0\n' 'M PKTUSB 0\nm\n'
  expect_raw 'RPRT -1\n' 'M CWR 0\n'
}
