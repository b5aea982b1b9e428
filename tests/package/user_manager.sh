#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The station's systemd user unit, cat940@.service as cmake --install puts it, under a real
# systemd user manager (systemd --user) with a journal (systemd-journald) of its own, against
# ts940sim: started with no key, the panel polls the rig and serves its port; a panel ended by
# SIGTERM is started again by the unit 5 seconds later and polls again; a stop while the panel
# keyed the rig switches it back to receive, quits with Q and leaves the unit inactive, not
# failed; a stop at a prompt ends it with the break key, also a clean end; the panel's last
# words and exit status reach the journal; enabled, it starts with the manager; an environment
# file with a comment after a value makes a wrong command line (status 2), which is not started
# again.
#
# No systemd runs this machine, so the manager runs as root for a throwaway user (a home,
# configuration and runtime folder of this test's own) under dbus-run-session, in a private
# mount namespace (unshare -m) where /run/systemd/system is present and the journal's folders
# are empty memory file systems; nothing outside the namespace and the test's folder changes.
# Skipped (status 77), saying why, where that cannot be done: not root, no systemd, no
# unshare or dbus-run-session, no tmux, or a manager or journal that does not start.
#
# The script runs in three stages, each starting the next: the checks; in the namespace, the
# folders and the journal; on the session bus, the manager and the test.
set -euo pipefail

build_dir=$(cd "${1:?usage: user_manager.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)

skip() {
  echo "not run under a real systemd user manager: $*; user_unit.sh runs the unit's command lines by hand"
  exit 77
}

case ${CAT940_STAGE-checks} in
checks)
  ((EUID == 0)) || skip "its private mount namespace needs root"
  for tool in unshare dbus-run-session systemctl journalctl tmux rigctl; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
  done
  for program in /lib/systemd/systemd /lib/systemd/systemd-journald; do
    [[ -x $program ]] || skip "there is no $program"
  done
  [[ ! -d /run/systemd/system ]] || skip "systemd runs this machine: a real user's manager is the place"
  unshare -m --propagation private true 2>/dev/null || skip "unshare -m is not allowed here"
  CAT940_STAGE=namespace exec unshare -m --propagation private bash "$0" "$build_dir"
  ;;
namespace)
  # The namespace's own /run/systemd, with system/ (which tells systemd --user that it may
  # run), and journal folders.
  mount -t tmpfs tmpfs /run/systemd
  mkdir /run/systemd/system
  for folder in /run/log /var/log/journal; do
    if [[ -d $folder ]]; then mount -t tmpfs tmpfs "$folder"; fi
  done
  /lib/systemd/systemd-journald >/dev/null 2>&1 &
  journal_pid=$!
  for _ in $(seq 100); do
    [[ -S /run/systemd/journal/stdout ]] && break
    sleep 0.1
  done
  status=0
  CAT940_STAGE=bus dbus-run-session -- bash "$0" "$build_dir" 2> >(grep -v '^dbus-daemon' >&2) ||
    status=$?
  kill "$journal_pid" >/dev/null 2>&1 || true
  exit "$status"
  ;;
bus) ;;
*) echo "user_manager.sh: unknown stage $CAT940_STAGE"; exit 1 ;;
esac

source "$here/lib.sh"
simulator="$build_dir/ts940sim"
[[ -x $simulator ]] || { echo "FAIL: no program $simulator"; exit 1; }
[[ -S /run/systemd/journal/stdout ]] || skip "systemd-journald does not start here"

export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
export TMUX_TMPDIR="$work/tmux"
unset TMUX
mkdir -p "$HOME" "$XDG_CONFIG_HOME/systemd/user" "$XDG_CONFIG_HOME/cat940" "$TMUX_TMPDIR"
mkdir -m 700 "$XDG_RUNTIME_DIR"
manager_pid= sim_pid=
stop_all() {
  systemctl --user stop 'cat940@*' >/dev/null 2>&1 || true
  tmux kill-server >/dev/null 2>&1 || true
  for pid in $manager_pid $sim_pid; do kill "$pid" >/dev/null 2>&1 || true; done
  wait >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap stop_all EXIT
abort() { fail "$*"; finish; }
wait_until() {  # SECONDS COMMAND...: waits that long for the command to succeed
  local deadline=$((SECONDS + $1))
  shift
  until "$@" 2>/dev/null; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

echo "the unit as installed, and the user manager"
cmake --install "$build_dir" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; abort "cmake --install"; }
cp "$work/prefix/lib/systemd/user/cat940@.service" "$XDG_CONFIG_HOME/systemd/user/"
start_manager() {
  /lib/systemd/systemd --user >>"$work/manager.log" 2>&1 &
  manager_pid=$!
  wait_until 10 test -S "$XDG_RUNTIME_DIR/systemd/private"
}
start_manager || skip "systemd --user does not start here: $(tail -3 "$work/manager.log")"
# The station's tmux server is this test's own, not root's.
systemctl --user set-environment TMUX_TMPDIR="$TMUX_TMPDIR"

echo "the virtual rig, and the environment file of its instance, in the README's form"
mkfifo "$work/front_panel"
exec 3<>"$work/front_panel"
"$simulator" --link "$work/rig" --log "$work/traffic.log" <"$work/front_panel" >"$work/sim.out" 2>&1 &
sim_pid=$!
wait_until 10 test -e "$work/rig" || abort "ts940sim made no device"
device=$(readlink "$work/rig")
instance=$(systemd-escape "${device#/dev/}")
unit=cat940@$instance.service
session=cat940-$instance
# Below the ephemeral ports, which the clients of the tests running beside this one take.
source "$here/../../tools/lib/free-port.sh"
port=$(free_port) || abort "no free port on the loopback"
env_file="$XDG_CONFIG_HOME/cat940/$instance.env"
printf '# --share: PORT or ADDRESS:PORT\nCAT940_SHARE=%s\n' "$port" >"$env_file"

computer_sent() { sed -n 's/^ *[0-9.]* computer> //p' "$work/traffic.log" | tr -d '\n'; }
# Status queries sent so far, counted in the joined traffic (a command may come in pieces).
queries() { computer_sent | grep -o 'LK;HD;MS;IF;' | wc -l; }
polled_after() { (($(queries) > $1)); }
property() { systemctl --user show -P "$1" "$unit"; }
property_is() { [[ $(property "$1") == "$2" ]]; }
port_answers() { [[ $(rigctl -m 2 -r "127.0.0.1:$port" f) == 14200000 ]]; }
journal() { journalctl --no-pager -o cat 2>/dev/null; }
in_journal() { journal | grep -qxF -- "$1"; }
reads() {  # ROW COLUMN TEXT: the station's panel shows the text there
  local line
  line=$(tmux capture-pane -p -t "=$session:" | sed -n "$1p")
  [[ "${line:$2-1:${#3}}" == "$3" ]]
}
expect_screen() {
  wait_until 10 reads "$@" ||
    abort "($1, $2) does not read '$3': $(tmux capture-pane -p -t "=$session:" 2>&1)"
}
expect_state() {  # ACTIVE_STATE RESULT
  wait_until 15 property_is ActiveState "$1" ||
    abort "$unit is $(property ActiveState), not $1: $(journal | tail -5)"
  [[ $(property Result) == "$2" ]] || fail "$unit ended with result $(property Result), not $2"
}
start_polled() {  # waits for the panel of a fresh start to poll and serve its port
  local before=$1
  wait_until 10 polled_after "$before" || abort "the rig was not polled: $(journal | tail -5)"
  expect_screen 5 27 " 14.200.00"
  wait_until 10 port_answers || fail "the sharing port does not answer"
}

echo "started: the rig polled with no key"
systemctl --user start "$unit" || abort "systemctl --user start: status $?"
start_polled 0
[[ $(property ActiveState) == active ]] || fail "$unit is $(property ActiveState)"

echo "the panel ended by SIGTERM: started again 5 seconds later"
panel_pid=$(pgrep -P "$(tmux display-message -p -t "=$session:" '#{pane_pid}')")
before=$(queries)
ended=$SECONDS
kill -TERM "$panel_pid"
wait_until 10 in_journal "$session: cat940 ended with status 130" ||
  fail "the status did not reach the journal: $(journal | tail -5)"
wait_until 15 property_is NRestarts 1 || abort "$unit was not started again: $(journal | tail -5)"
start_polled "$before"
echo "  polling again $((SECONDS - ended)) s after the end"
((SECONDS - ended >= 4)) || fail "started again without the pause"

echo "stopped while the panel keys the rig: back to receive, Q, inactive"
tmux send-keys -t "=$session:" '*'
expect_screen 7 7 "SEND"
systemctl --user stop "$unit" || fail "systemctl --user stop: status $?"
expect_state inactive success
[[ "$(computer_sent)" == *'TX;\r'*'RX;\r'*'LO;\r' ]] ||
  fail "not RX; then LO; after the TX;: $(computer_sent | tail -c 60)"
in_journal "The rig was keyed from the panel: RX; went out to switch it back to receive." ||
  fail "the panel's closing message did not reach the journal: $(journal | tail -5)"
in_journal "$session: cat940 ended with status 0" || fail "the status 0 did not reach the journal"

echo "stopped at a prompt: the break key, a clean end too"
systemctl --user start "$unit"
start_polled "$(queries)"
tmux send-keys -t "=$session:" M
expect_screen 16 34 "Which(1-6)?"
systemctl --user stop "$unit" || fail "systemctl --user stop: status $?"
expect_state inactive success
in_journal "$session: cat940 ended with status 130, the break key of the stop" ||
  fail "the stop's break did not reach the journal: $(journal | tail -5)"

echo "enabled: started with the manager, as at a login or, lingering, at boot"
systemctl --user enable "$unit" 2>/dev/null || fail "systemctl --user enable: status $?"
systemctl --user exit
wait_until 20 eval '! kill -0 "$manager_pid"' || abort "the user manager did not exit"
rm -f "$XDG_RUNTIME_DIR/systemd/private"
start_manager || abort "systemd --user did not start again: $(tail -3 "$work/manager.log")"
systemctl --user set-environment TMUX_TMPDIR="$TMUX_TMPDIR"
start_polled "$(queries)"
systemctl --user disable "$unit" 2>/dev/null || true
systemctl --user stop "$unit" || fail "systemctl --user stop: status $?"
expect_state inactive success

echo "a comment after a value in the environment file: status 2, not started again"
printf 'CAT940_SHARE=%s # --share: PORT or ADDRESS:PORT\n' "$port" >"$env_file"
systemctl --user reset-failed "$unit" 2>/dev/null || true
systemctl --user start "$unit" || true
expect_state failed exit-code
sleep 6  # longer than the pause before a start again
[[ $(property ActiveState) == failed ]] || fail "$unit was started again after a wrong command line"
in_journal "$session: cat940 ended with status 2" || fail "the status 2 did not reach the journal"
journal | grep -qF "cat940: --share $port # --share: PORT or ADDRESS:PORT:" ||
  fail "the panel's message did not reach the journal: $(journal | tail -5)"

finish
