#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Names from outside the program reach the terminal as visible escapes, never as what they
# would do there: in tmux, a process that holds a pseudo-terminal and names itself with escape
# sequences (prctl PR_SET_NAME: clear the screen, set the window title, unterminated) is named
# so by cat940's refusal, by the panel's and by a memory save's; a device path with an escape
# in it is shown so too. And what is no serial device (/dev/null, which the shell holds, and
# /dev/ptmx) is said to be that, before anyone holding it is looked for.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940_hostile_names.sh BUILD_DIR}
build_dir="$(cd "$build_dir" && pwd)"
program="$build_dir/cat940"
[[ -x "$program" ]] || { echo "no program at $program"; exit 1; }
command -v python3 >/dev/null || { echo "python3 is missing"; exit 77; }

holder_pid=
e2e_on_exit() { if [[ -n "$holder_pid" ]]; then kill "$holder_pid" >/dev/null 2>&1 || true; fi; }

says() { screen_text | tr -d '\n' | grep -qF -- "$1"; }
expect_said() { says "$1" || fail "no word: $1"; }

# The holder: the device end of a fresh pseudo-terminal held by a process named $1 (its master
# held by its parent, which is not the holder); the device's path goes to $work/holder.dev.
start_holder() {
  python3 - "$1" "$work/holder.dev" <<'PY' &
import ctypes, os, signal, sys, time
name, out = sys.argv[1].encode(), sys.argv[2]
master, device = os.openpty()
path = os.ttyname(device)
child = os.fork()
if child == 0:
    os.close(master)
    ctypes.CDLL(None, use_errno=True).prctl(15, ctypes.c_char_p(name), 0, 0, 0)  # PR_SET_NAME
    with open(out + ".tmp", "w") as f:
        f.write(path)
    os.rename(out + ".tmp", out)
    while True:
        time.sleep(60)
os.close(device)
signal.signal(signal.SIGTERM, lambda *_: (os.kill(child, signal.SIGTERM), sys.exit(0)))
os.waitpid(child, 0)
PY
  holder_pid=$!
  wait_until "the holder made no device" test -e "$work/holder.dev"
}

# Clears the screen, sets the window title, and leaves a title sequence open.
hostile=$'\e[2J\e]2;PW\a\e]0;'
shown='\e[2J\e]2;PW\x07\e]0;'
start_holder "$hostile"
device=$(cat "$work/holder.dev")
holder_child=$(pgrep -P "$holder_pid")

echo "the panel's refusal"
start_shell
tm send-keys -t e2e "printf '\\033]2;untouched\\007'" Enter
run_in_shell "$program" "$device"
wait_for_end 1
expect_said "cat940: the serial device $device is in use by $shown (pid $holder_child)."
expect_said "End that program first."
[[ "$(tm display-message -p -t e2e '#{pane_title}')" == untouched ]] ||
  fail "the window title became '$(tm display-message -p -t e2e '#{pane_title}')'"

echo "a memory save's refusal"
run_in_shell "$program" --save-memories "$work/saved.txt" "$device"
wait_for_end 1
expect_said "cat940: the serial device $device is in use by $shown (pid $holder_child)."
[[ -e "$work/saved.txt" ]] && fail "the save wrote a file"

echo "a device path with an escape in it"
run_in_shell "$program" "$work/rig"$'\e[2J'
wait_for_end 1
expect_said "cat940: the serial device $work/rig\\e[2J is not there"
kill "$holder_pid"
holder_pid=

echo "what is no serial device"
for not_serial in /dev/null /dev/ptmx; do
  run_in_shell "$program" "$not_serial"
  wait_for_end 1
  expect_said "cat940: $not_serial is not a serial device."
  says "in use by" && fail "$not_serial was said to be in use"
done

echo "ok"
