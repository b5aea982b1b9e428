#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cat940 in a real terminal against ts940sim: the stepping keys tune the rig. Right three times,
# Ctrl-Left and "-" step VFO A and the rig follows (its `state`); a held "+" at the keyboard's
# repeat rate steps continuously and stops when released; Up steps the offset; a second key in
# a step's window is handled next (+ then -, Up then Down, + then x); the lock refuses the
# frequency keys.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940_stepping.sh BUILD_DIR}
build_dir="$(cd "$build_dir" && pwd)"
program="$build_dir/cat940"
[[ -x "$program" ]] || { echo "no program at $program"; exit 1; }
source "$(dirname "$0")/lib/ts940sim.sh"

# The frequency commands cat940 has sent so far (the computer's side joined: the log has it in
# pieces as they were read).
frequency_commands() { computer_sent | { grep -o 'F[AB][0-9]\{11\};' || true; } | wc -l; }

# The rig's operating frequency as its front panel reports it, in hertz.
rig_frequency_hz() { rig_state 'frequency ' | awk '{printf "%.0f\n", $2 * 1000000}'; }

# The main frequency field for a frequency in hertz from 10 MHz up: " 14.200.03".
shown() { printf ' %d.%03d.%02d' $(($1 / 1000000)) $((($1 / 1000) % 1000)) $((($1 / 10) % 100)); }

press() { tm send-keys -t e2e "$1"; sleep "${2:-0.6}"; }

echo "the virtual rig"
start_ts940sim

open_panel

echo "Right three times"
press Right
press Right
press Right
wait_for_at 5 27 " 14.200.03"
wait_for_at 5 53 "V-A 14.200.03 US"
[[ $(rig_frequency_hz) == 14200030 ]] || fail "the rig is not at 14 200.03 kHz"

echo "Ctrl-Left and -"
press C-Left
press -
wait_for_at 5 27 " 14.189.03"
[[ $(rig_frequency_hz) == 14189030 ]] || fail "the rig is not at 14 189.03 kHz"

echo "a held + steps at the repeat rate and stops when released"
before=$(frequency_commands)
for _ in $(seq 1 40); do
  tm send-keys -t e2e +
  sleep 0.03
done
sleep 0.5  # the last window closes
after=$(frequency_commands)
steps=$((after - before))
((steps >= 5)) || fail "a held + made only $steps steps"
sleep 1
(($(frequency_commands) == after)) || fail "stepping went on after the key was released"
hz=$(rig_frequency_hz)
((hz == 14189030 + steps * 10000)) || fail "the rig is at $hz Hz after $steps steps"
wait_for_at 5 27 "$(shown "$hz")"
wait_for_at 5 53 "V-A$(shown "$hz") US"
wait_for_at 12 50 "       "
echo "  $steps steps, the rig at $hz Hz"

echo "Up steps the offset"
press Up
press Up
wait_for_at 5 45 " 0.020"

echo "a second key in a step's window is not lost"
before=$(frequency_commands)
press + 0.2
press -
(($(frequency_commands) == before + 2)) || fail "+ then - made $(($(frequency_commands) - before)) steps"
[[ $(rig_frequency_hz) == "$hz" ]] || fail "+ then - did not bring the rig back to $hz Hz"
press Up 0.2
press Down
wait_for_at 5 45 " 0.020"
[[ "$(computer_sent)" == *'RU;\rRD;\r'* ]] || fail "Up then Down did not send RU; then RD;"
press + 0.2
press x
[[ "$(rig_state 'RIT ')" == *"XIT on"* ]] || fail "+ then x left XIT off"
hz=$((hz + 10000))
press x

echo "the lock refuses the frequency keys"
press L
wait_for_at 4 17 "F.LOCK"
before=$(frequency_commands)
press Right
press +
(($(frequency_commands) == before)) || fail "a frequency key went out with the lock on"
wait_for_at 5 27 "$(shown "$hz")"
press Up
wait_for_at 5 45 " 0.030"

tm send-keys -t e2e Q
wait_for_end 0
echo "ok"
