#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The station's systemd user unit, cat940@.service, as cmake --install puts it. systemd-analyze
# verify passes on it where systemd-analyze is installed. No systemd runs here, so its ExecStart
# and ExecStop lines are then run by hand as the user's service manager would run them
# (unit_command.py), for an instance naming ts940sim's device and an environment file giving
# the port and an option: the panel comes up in the detached tmux session cat940-INSTANCE and
# polls the rig with no key pressed; another terminal attaches to it and detaches again while
# it runs; stopping quits it with Q ("LO;" the last thing sent, the unit's process ending with
# status 0 and saying so on its standard error) and leaves the operator's own session in the
# same tmux server alone; at a prompt the break key ends it, which the stop counts as a clean
# end (status 0); a device that is not there ends the unit at once with the panel's status 1
# and its message. user_manager.sh runs the unit under a real systemd user manager where it
# can. Skipped (status 77) where tmux is not installed.
set -euo pipefail

build_dir=${1:?usage: user_unit.sh BUILD_DIR}
command -v tmux >/dev/null || { echo "tmux is not installed (tools/install-build-deps --tests installs it): not run"; exit 77; }
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
simulator="$build_dir/ts940sim"
[[ -x $simulator ]] || { echo "FAIL: no program $simulator"; exit 1; }

# A tmux server, configuration folder and runtime folder of this test's own.
unset TMUX
export TMUX_TMPDIR="$work/tmux" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$TMUX_TMPDIR" "$XDG_CONFIG_HOME/cat940" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
sim_pid= start_pid=
stop_all() {
  tmux kill-server >/dev/null 2>&1 || true
  tmux -L "viewer-$$" kill-server >/dev/null 2>&1 || true
  for pid in $sim_pid $start_pid; do kill "$pid" >/dev/null 2>&1 || true; done
  rm -rf "$work"
}
trap stop_all EXIT

# Ends the test at once: what follows needs what failed.
abort() { fail "$*"; finish; }

# Waits up to 10 seconds for the command to succeed.
wait_until() {
  local deadline=$((SECONDS + 10))
  until "$@" 2>/dev/null; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}
# Whether the characters at (row, column), 1-based, of a pane read text; the tmux command to
# ask (tmux unless given) follows.
reads() {
  local target=$1 row=$2 column=$3 text=$4 line
  shift 4
  line=$("${@:-tmux}" capture-pane -p -t "$target" | sed -n "${row}p")
  [[ "${line:column-1:${#text}}" == "$text" ]]
}
expect_screen() {  # TARGET ROW COLUMN TEXT [TMUX COMMAND...]
  local ask=("${@:5}")
  ((${#ask[@]})) || ask=(tmux)
  wait_until reads "$@" ||
    abort "$1: ($2, $3) does not read '$4'; the screen:"$'\n'"$("${ask[@]}" capture-pane -p -t "$1" 2>&1)"
}
session_format() { tmux display-message -p -t "=$session:" "$1"; }
computer_sent() { sed -n 's/^ *[0-9.]* computer> //p' "$work/traffic.log" | tr -d '\n'; }

echo "the unit as installed"
cmake --install "$build_dir" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; abort "cmake --install"; }
unit="$work/prefix/lib/systemd/user/cat940@.service"
[[ -f $unit ]] || abort "no $unit"
grep -qxF "ExecStart=$work/prefix/libexec/cat940/station run cat940-%i $work/prefix/bin/cat940 --unattended --share \${CAT940_SHARE} \$CAT940_OPTIONS \${CAT940_DEVICE}" "$unit" ||
  fail "ExecStart does not name the installed programs: $(grep ExecStart "$unit")"
[[ -x $work/prefix/libexec/cat940/station ]] || fail "the station script is not installed"

if command -v systemd-analyze >/dev/null; then
  echo "systemd-analyze verify"
  mkdir "$work/units"
  cp "$unit" "$work/units/"
  ln -s 'cat940@.service' "$work/units/cat940@ttyUSB0.service"
  status=0
  systemd-analyze verify --user --man=no "$work/units/cat940@ttyUSB0.service" >"$work/verify" 2>&1 ||
    status=$?
  ((status == 0)) || fail "systemd-analyze verify: status $status"
  [[ ! -s $work/verify ]] || fail "systemd-analyze verify: $(cat "$work/verify")"
else
  echo "systemd-analyze is not installed (tools/install-build-deps --tests installs systemd): the unit is not verified"
fi

echo "the virtual rig, and the environment file of its instance"
mkfifo "$work/front_panel"
exec 3<>"$work/front_panel"
"$simulator" --link "$work/rig" --log "$work/traffic.log" <"$work/front_panel" >"$work/sim.out" 2>&1 &
sim_pid=$!
wait_until test -e "$work/rig" || abort "ts940sim made no device"
device=$(readlink "$work/rig")
instance=${device#/dev/}
instance=${instance//\//-}  # systemd's escape of pts/N
session=cat940-$instance
# Below the ephemeral ports, which the clients of the tests running beside this one take.
source "$here/../../tools/lib/free-port.sh"
port=$(free_port) || abort "no free port on the loopback"
printf 'CAT940_SHARE=%s\nCAT940_OPTIONS="--log %s"\n' "$port" "$work/cat940.log" \
  >"$XDG_CONFIG_HOME/cat940/$instance.env"

start_unit() {
  python3 "$here/unit_command.py" "$unit" "$1" ExecStart >"$work/start.out" 2>&1 &
  start_pid=$!
}
stop_unit() {
  status=0
  python3 "$here/unit_command.py" "$unit" "$instance" ExecStop >"$work/stop.out" 2>&1 || status=$?
  ((status == 0)) || fail "ExecStop: status $status: $(cat "$work/stop.out")"
}
# Waits for the unit's process to end; fails unless with the status given.
expect_unit_end() {
  local deadline=$((SECONDS + 10)) status=0
  while kill -0 "$start_pid" 2>/dev/null; do
    ((SECONDS < deadline)) || abort "the unit's process did not end"
    sleep 0.1
  done
  wait "$start_pid" || status=$?
  start_pid=
  ((status == $1)) || fail "the unit's process ended with status $status, not $1: $(cat "$work/start.out")"
  ! tmux has-session -t "=$session" 2>/dev/null || fail "the session $session stays"
}
open_panel() {  # the frequency the rig shows; no key: the title passes by itself
  start_unit "$instance"
  wait_until tmux has-session -t "=$session" || abort "no tmux session $session"
  expect_screen "=$session:" 5 27 "$1"
  expect_screen "=$session:" 24 1 "Sharing on 127.0.0.1:$port"
}

echo "started: the panel in a detached session of its own"
open_panel " 14.200.00"
[[ $(session_format '#{window_width}x#{window_height}') == 80x25 ]] ||
  fail "the session is $(session_format '#{window_width}x#{window_height}'), not 80x25"
[[ $(session_format '#{session_attached}') == 0 ]] || fail "the session is attached"
[[ -s $work/cat940.log ]] || fail "the environment file's --log was not taken"

echo "attached from another terminal, and detached again"
tmux -L "viewer-$$" -f /dev/null new-session -d -s viewer -x 80 -y 25 \
  "env -u TMUX TMUX_TMPDIR='$TMUX_TMPDIR' tmux attach -t '=$session'"
expect_screen viewer 5 27 " 14.200.00" tmux -L "viewer-$$"
[[ $(session_format '#{session_attached}') == 1 ]] || fail "the other terminal is not attached"
tmux -L "viewer-$$" send-keys -t viewer C-b d
wait_until test "$(session_format '#{session_attached}')" = 0 || fail "the other terminal did not detach"
echo "FA00014210000;" >&3
expect_screen "=$session:" 5 27 " 14.210.00"

echo "stopped: Q, and the operator's own session stays"
tmux new-session -d -s mine -x 80 -y 25 "sleep 600"
stop_unit
expect_unit_end 0
[[ "$(computer_sent)" == *'LO;\r' ]] || fail "the last thing sent is not LO;: $(computer_sent | tail -c 60)"
grep -qxF "$session: cat940 ended with status 0" "$work/start.out" ||
  fail "the unit's process did not tell the status: $(cat "$work/start.out")"
tmux has-session -t =mine 2>/dev/null || fail "stopping the unit ended the operator's own session"
tmux kill-session -t =mine

echo "stopped at a prompt: the break key"
open_panel " 14.210.00"
tmux send-keys -t "=$session:" M
expect_screen "=$session:" 16 34 "Which(1-6)?"
stop_unit
expect_unit_end 0
grep -qxF "$session: cat940 ended with status 130, the break key of the stop" "$work/start.out" ||
  fail "the unit's process did not tell the break: $(cat "$work/start.out")"

echo "a device that is not there: the unit ends at once with the panel's status"
start_unit ttyCAT940-NOSUCH
session=cat940-ttyCAT940-NOSUCH
expect_unit_end 1
grep -qF "cat940: the serial device /dev/ttyCAT940/NOSUCH is not there" "$work/start.out" ||
  fail "the panel's message did not reach the unit's standard error: $(cat "$work/start.out")"
grep -qxF "$session: cat940 ended with status 1" "$work/start.out" ||
  fail "the unit's process did not tell the status: $(cat "$work/start.out")"

finish
