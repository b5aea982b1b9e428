# SPDX-License-Identifier: GPL-3.0-or-later
# The real client of the rig-sharing port, Debian's rigctl (Hamlib model 2, NET rigctl), for the
# end-to-end scripts; sourced after tmux_session.sh.
#
#   free_port               a TCP port on the loopback address that nothing listens on
#   client ARGS...          rigctl's answer to the commands on $port, its lines joined by blanks
#                           (in the default mode, as against rigctld, no command takes a VFO)
#   expect_client ANSWER ARGS...   fails unless the answer is ANSWER
#   show_rigctl_errors      what rigctl said on its standard error (for a failure hook)
#   expect_state_read FILE  fails unless Hamlib's debug output in FILE (a client's open, at trace
#                           level) shows the \dump_state read to its end with nothing Hamlib calls
#                           invalid or unknown, but the keys Hamlib 4.6 added (below) in a 4.5
#   expect_clean_open       rigctl -vvvvv opens the port: expect_state_read on what it says
#   share_demo DEMO [ARGS...]  runs cat940demo (the program DEMO) --share on a free $port (and
#                           ARGS, such as --share-vfo) in the shell of start_shell, past its
#                           title, until it shows its start and shares
#   share_rig [ARGS...]     the same for cat940 on ts940sim (open_panel, lib/ts940sim.sh)
#   open_kept_client        a client that stays connected to $port, on file descriptor 5 (a
#                           one-off rigctl's T 1 ends with its connection, and so its keying)
#   kept_client_says COMMAND ANSWER
#                           sends the command line on it; fails unless its answer is ANSWER

command -v rigctl >/dev/null || { echo "rigctl is missing: tools/install-build-deps --tests installs libhamlib-utils"; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/../../../tools/lib/free-port.sh"

client() { rigctl -m 2 -r "127.0.0.1:$port" "$@" 2>>"$work/rigctl.err" | tr '\n' ' ' | sed 's/ $//'; }

expect_client() {
  local expected=$1 got
  shift
  got=$(client "$@") || fail "rigctl $* failed"
  [[ "$got" == "$expected" ]] || fail "rigctl $* answered '$got', not '$expected'"
}

# The keys Hamlib 4.6's NET rigctl reads and 4.5's does not; a 4.5 client names each "unknown
# setting", as it does reading Hamlib 4.6's own rigctld.
keys_after_4_5="has_get_ant has_set_ant hamlib_version level_gran parm_gran"
words() { tr ' ' '\n' | { grep . || true; } | LC_ALL=C sort | tr '\n' ' '; }

expect_state_read() {
  local version unknown expected=
  grep -qF "timeout value = '10000'" "$1" || fail "the client read no time-out: $(grep netrigctl_open "$1")"
  grep -q "netrigctl_open returning(0)" "$1" || fail "the client's open failed: $(grep netrigctl_open "$1")"
  ! grep -E "invalid dumpcaps line|did not parse" "$1" || fail "the client took a line of \\dump_state as invalid"
  version=$(rigctl --version | grep -oE '[0-9]+\.[0-9]+' | head -1)
  if [[ "$(printf '%s\n4.6\n' "$version" | sort -V | head -1)" != 4.6 ]]; then
    expected=$(words <<<"$keys_after_4_5")
  fi
  unknown=$(sed -n "s/.*netrigctl_open: unknown setting='\([^=]*\)=.*/\1/p" "$1" | tr '\n' ' ' | words)
  [[ "$unknown" == "$expected" ]] ||
    fail "Hamlib $version did not know '$unknown' of \\dump_state (expected '$expected')"
}

expect_clean_open() {
  rigctl -m 2 -r "127.0.0.1:$port" -vvvvv f >/dev/null 2>"$work/open.err" || fail "rigctl -vvvvv failed"
  expect_state_read "$work/open.err"
}

show_rigctl_errors() {
  echo "---- rigctl ----"
  cat "$work/rigctl.err" 2>/dev/null || true
}

share_demo() {
  port=$(free_port) || fail "no free port found"
  echo "cat940demo --share $port"
  start_shell
  run_in_shell "$1" --share "$port" "${@:2}"
  wait_for_at 25 70 "Vers. 1.3"
  tm send-keys -t e2e Space
  wait_for_at 5 27 "  3.762.50"
  wait_for_at 24 1 "Sharing on 127.0.0.1:$port"
}

share_rig() {
  port=$(free_port) || fail "no free port found"
  echo "cat940 --share $port"
  open_panel --share "$port" "$@"
  wait_for_at 24 1 "Sharing on 127.0.0.1:$port"
}

open_kept_client() { exec 5<>"/dev/tcp/127.0.0.1/$port" || fail "cannot connect to the sharing port"; }

kept_client_says() {
  local answer
  printf '%s\n' "$1" >&5
  read -r -t 5 answer <&5 || fail "no answer to $1"
  [[ "$answer" == "$2" ]] || fail "$1 answered '$answer', not '$2'"
}
