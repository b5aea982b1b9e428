#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The station as its systemd unit runs it, with nobody at the keyboard: the station script
# starts cat940 --unattended --share in a detached session of a tmux server of this test's own,
# against ts940sim. The rig is polled within a few seconds of the start without a key; the
# device pulled out shows error #24, and once it is plugged back in the panel polls again by
# itself within 15 seconds and serves its clients again; a rig that falls silent for a while is
# polled on and shown again when it answers. The script's stop then ends it
# cleanly, with what the panel said and its status on the script's standard error.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940_station_unattended.sh BUILD_DIR}
build_dir="$(cd "$build_dir" && pwd)"
station="$(cd "$(dirname "$0")/../.." && pwd)/cmake/systemd/station.sh"
command -v rigctl >/dev/null || { echo "rigctl is not installed (tools/install-build-deps --tests installs it): not run"; exit 77; }
source "$(dirname "$0")/lib/ts940sim.sh"

# The station's tmux server: the default one of a folder of its own.
unset TMUX
export TMUX_TMPDIR="$work/station-tmux"
mkdir -p "$TMUX_TMPDIR"
session=cat940-station
run_pid=
screen_text() { tmux capture-pane -p -t "=$session:" 2>/dev/null; }
e2e_more_on_exit() {
  tmux kill-server >/dev/null 2>&1 || true
  if [[ -n $run_pid ]]; then kill "$run_pid" >/dev/null 2>&1 || true; fi
}
e2e_more_on_failure() { echo "---- station's standard error ----"; cat "$work/run.err" 2>/dev/null || true; }

# Status queries sent so far, counted in the joined traffic (a command may come in pieces).
queries() { computer_sent | grep -o 'LK;HD;MS;IF;' | wc -l; }
# Waits up to SECONDS for a status query after the count given.
expect_polled_after() {
  local before=$1 limit=$2 deadline=$((SECONDS + $2))
  until (($(queries) > before)); do
    ((SECONDS < deadline)) || fail "no status query within $limit s"
    sleep 0.1
  done
}
# Below the ephemeral ports, which the clients of the tests running beside this one take.
source "$(dirname "$0")/../../tools/lib/free-port.sh"
port=$(free_port) || fail "no free port on the loopback"
frequency() { rigctl -m 2 -r "127.0.0.1:$port" f 2>&1 || true; }
port_answers() { [[ $(frequency) == 14200000 ]]; }
notice_shown() { [[ -n $(screen_text | sed -n '14,16p' | tr -d ' \n') ]]; }

echo "the virtual rig"
start_ts940sim

echo "started as the unit starts it: polled within 5 s, no key"
start=$SECONDS
"$station" run "$session" "$build_dir/cat940" --unattended --share "$port" "$work/rig" \
  >"$work/run.out" 2>"$work/run.err" &
run_pid=$!
expect_polled_after 0 5
echo "  polled after $((SECONDS - start)) s"
wait_for_at 5 27 " 14.200.00"
wait_until "the sharing port does not answer" port_answers
[[ $(tmux display-message -p -t "=$session:" '#{session_attached}') == 0 ]] ||
  fail "the session is attached"

echo "the adapter pulled out: error #24, clients refused"
echo "unplug" >&3
wait_for_at 15 16 "An error #24 (DIVICE TIMEOUT) has been encountered."
wait_for_at 25 20 "HIT ANY KEY TO RESUME  (ESC TO ABORT)"
[[ $(frequency) == *"-5"* ]] || fail "a client was not refused with -5 meanwhile: $(frequency)"
sleep 6  # at least one try by itself while the device is still missing
wait_for_at 15 16 "An error #24 (DIVICE TIMEOUT) has been encountered."

echo "plugged back in: polled again within 15 s, by itself"
before=$(queries)
echo "plug" >&3
wait_until "ts940sim made no new device" grep -q '^plugged in: ' "$work/sim.out"
plugged=$SECONDS
expect_polled_after "$before" 15
echo "  polled again after $((SECONDS - plugged)) s"
wait_for_gone "DIVICE TIMEOUT"
wait_for_at 5 27 " 14.200.00"
wait_until "the sharing port does not answer again" port_answers

echo "the rig's interface silent for 8 s: the panel says so and polls on; then it answers again"
echo "off" >&3
echo "FA00014230000;" >&3
wait_until "the silence is not told" notice_shown
sleep 8
echo "on" >&3
wait_for_at 5 27 " 14.230.00"
wait_until "the notice of the silence stays" eval '! notice_shown'

echo "stopped at a prompt: the break key, counted as a clean end"
tmux send-keys -t "=$session:" M
wait_for_at 16 34 "Which(1-6)?"
"$station" stop "$session" "$run_pid"
! kill -0 "$run_pid" 2>/dev/null || fail "the station's run did not end with the stop"
status=0
wait "$run_pid" || status=$?
run_pid=
((status == 0)) || fail "the station's run ended with status $status"
grep -qxF "$session: cat940 ended with status 130, the break key of the stop" "$work/run.err" ||
  fail "the status is not on the standard error"
[[ "$(computer_sent)" != *'TX;'* ]] || fail "the panel keyed the rig"

echo "ok"
