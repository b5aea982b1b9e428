#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cat940 given its own terminal as the serial device (/dev/tty, or the name `tty` prints) in a
# real terminal in tmux: refused before the title with a plain message and status 1, and the
# terminal's settings are exactly as before.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940_own_terminal.sh BUILD_DIR}
build_dir="$(cd "$build_dir" && pwd)"
program="$build_dir/cat940"
[[ -x "$program" ]] || { echo "no program at $program"; exit 1; }

start_shell
tm send-keys -t e2e "stty -g > '$work/before'" Enter

for device in /dev/tty '$(tty)'; do
  echo "cat940 $device"
  tm send-keys -t e2e "clear; '$program' $device 2> '$work/message'; echo \"ENDED-\$?\"" Enter
  wait_for_end 1
  grep -q "is the terminal cat940 runs in, not the serial line" "$work/message" ||
    fail "no refusal: $(cat "$work/message")"
  grep -q "Kenwood\|KENWOOD" <(screen_text) && fail "the title screen came up"
  tm send-keys -t e2e "clear; [ \"\$(stty -g)\" = \"\$(cat '$work/before')\" ] && echo SAME-\"SETTINGS\"" Enter
  wait_for_line "SAME-SETTINGS"
done

echo "ok"
