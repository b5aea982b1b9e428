#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A logger's poll through cat940 --share against ts940sim: "fmv" once a second on one
# connection, as CQRLOG 2.5.2 sends it (tests/e2e/lib/logger_poll.py), in the default mode, the
# one loggers want. The rig is turned and switched to VFO B on its front panel meanwhile; every
# poll is answered in full, within the second, and follows the rig.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940_share_logger_poll.sh BUILD_DIR}
build_dir="$(cd "$build_dir" && pwd)"
[[ -x "$build_dir/cat940" ]] || { echo "no program at $build_dir/cat940"; exit 1; }
source "$(dirname "$0")/lib/ts940sim.sh"
source "$(dirname "$0")/lib/rigctl.sh"

poller_pid=
e2e_more_on_exit() {
  if [[ -n "$poller_pid" ]]; then kill "$poller_pid" >/dev/null 2>&1 || true; fi
}
e2e_more_on_failure() {
  echo "---- the logger's polls ----"
  cat "$work/polls.out" 2>/dev/null || true
}

polls=12
polled() { wc -l <"$work/polls.out"; }
polled_at_least() { (($(polled) >= $1)); }
poller_running() { kill -0 "$poller_pid" 2>/dev/null; }
wait_for_polls() { wait_until "the logger was not answered $1 times" polled_at_least "$1"; }

echo "the virtual rig"
start_ts940sim
share_rig

echo "the logger polls"
: >"$work/polls.out"
python3 "$(dirname "$0")/lib/logger_poll.py" "$port" "$polls" >"$work/polls.out" 2>&1 &
poller_pid=$!
wait_for_polls 3
echo "FA00021074000;" >&3  # the operator turns VFO A
wait_for_at 5 27 " 21.074.00"
wait_for_polls 7
echo "FN1;" >&3  # and switches to VFO B
wait_for_at 4 25 " VFO-B"
wait_until "the logger's polls did not end" eval '! poller_running'
wait "$poller_pid" || fail "a poll was not answered in full within the second"
poller_pid=

echo "every poll answered in full within the second, following the rig"
(($(polled) == polls)) || fail "$(polled) polls answered, not $polls"
awk '$1 >= 1000 { exit 1 }' "$work/polls.out" || fail "a poll took a second or more"
# The answers in the order they came, each run of equal ones once.
seen=$(cut -d' ' -f2- "$work/polls.out" | uniq | tr '\n' '|')
[[ "$seen" == "14200000 USB 0 VFOA|21074000 USB 0 VFOA|7050000 LSB 0 VFOB|" ]] ||
  fail "the logger saw '$seen'"
echo "slowest answer of $polls: $(cut -d' ' -f1 "$work/polls.out" | sort -n | tail -1) ms"

echo "ok"
