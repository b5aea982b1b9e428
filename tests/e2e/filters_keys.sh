#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The filter keys in a real terminal: tmux at 80x25. cat940 against ts940sim switched to CW: F4,
# 50, the passband picture and the notice on row 25 without the screen scrolling, the VFO box
# back, Ctrl-C sending "LO;" and blanking row 25. cat940demo in LSB: F2, L, 25, the slope picture.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: filters_keys.sh BUILD_DIR}
build_dir="$(cd "$build_dir" && pwd)"
program="$build_dir/cat940"
demo="$build_dir/cat940demo"
for p in "$program" "$demo"; do [[ -x "$p" ]] || { echo "no program at $p"; exit 1; }; done
source "$(dirname "$0")/lib/ts940sim.sh"

shade="▒"
line="│"
bars() { local s="" i; for ((i = 0; i < $1; i++)); do s+=$shade; done; printf '%s' "$s"; }

echo "the virtual rig, in CW"
start_ts940sim

open_panel
wait_for_at 5 53 "V-A 14.200.00 US"
echo "MD3;" >&3
wait_for_at 9 23 "CW"
wait_for_at 5 53 "V-A 14.200.00 CW"

echo "F4: the warning and the full passband"
tm send-keys -t e2e F4
wait_for_at 14 1 "If the VBT control has been operated manually, the display may not be correct."
wait_for_at 4 53 "VBT     $line"
wait_for_at 5 53 "$(bars 8)$line$(bars 8)"
wait_for_at 16 10 "What percentage of bandpass do you wish (1-100%) ?"

echo "50: four blocks each side, VB15;, the notice"
tm send-keys -t e2e 5 0 Enter
wait_for_at 5 53 "    $(bars 4)$line$(bars 4)    "
wait_for_at 25 3 "The VBT TUNE CONTROL is locked. Use ^C to return to normal operation."
wait_for_at 1 22 "Kenwood TS940S Controller"  # row 25 scrolled nothing
# The log has a line per read of the simulator, which may cut a command: read it joined.
wait_until "VB15; on the line" bash -c "sed -n 's/^ *[0-9.]* computer> //p' '$work/traffic.log' | tr -d '\n' | grep -q 'VB15;'"
wait_for_at 5 53 "V-A 14.200.00 CW"
wait_for_at 4 53 "V-B  7.050.00 LS"
wait_for_at 25 3 "The VBT TUNE CONTROL is locked."

echo "Ctrl-C gives the control back"
tm send-keys -t e2e C-c
wait_for_gone "The VBT TUNE CONTROL is locked."
wait_until "LO; after VB15;" bash -c "sed -n 's/^ *[0-9.]* computer> //p' '$work/traffic.log' | tr -d '\n' | grep -q 'VB15;.*LO;'"
wait_for_at 1 22 "Kenwood TS940S Controller"

tm send-keys -t e2e Q
wait_for_end 0

echo "cat940demo: F2, L, 25"
run_in_shell "$demo"
wait_for_at 25 70 "Vers. 1.3"
tm send-keys -t e2e Space
wait_for_at 5 53 "V-A  3.762.50 LS"
tm send-keys -t e2e F2
wait_for_at 4 53 "SLOPE   $line"
wait_for_at 16 20 "Adjust the LOW or HIGH SLOPE (H/L)?"
tm send-keys -t e2e L
wait_for_at 16 10 "What percentage of LOW SLOPE tuning do you wish (1-100%) ?"
tm send-keys -t e2e 2 5 Enter
wait_for_at 5 53 "      $(bars 2)$line$(bars 8)"
wait_for_at 25 3 "The SLOPE TUNE CONTROL is locked. Use ^C to return to normal operation."
wait_for_at 1 6 "** DEMO **"
wait_for_at 5 53 "V-A  3.762.50 LS"
tm send-keys -t e2e Q
wait_for_end 0
expect_line_modes

echo "ok"
