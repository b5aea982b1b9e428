#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's contest logger tlf, unmodified, on the shared rig as its users set it up (Hamlib's
# NET rigctl, RIGMODEL=2, the panel's port as RIGPORT in its logcfg.dat): against cat940 --share
# on ts940sim and against cat940demo --share, each in tmux at 80x25 beside tlf in a session of
# its own. A frequency typed in tlf's call field tunes the rig and shows on the panel; a change
# at the rig (ts940sim's front panel, the demo's own frequency entry) shows on tlf's TRX line.
# Skipped, with a word, where tlf is not installed (tools/install-build-deps --clients).
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: share_tlf.sh BUILD_DIR}
build_dir="$(cd "$build_dir" && pwd)"
command -v tlf >/dev/null || { echo "SKIPPED: tlf is not installed (tools/install-build-deps --clients)"; exit 77; }
source "$(dirname "$0")/lib/ts940sim.sh"
source "$(dirname "$0")/lib/rigctl.sh"

e2e_more_on_failure() {
  echo "---- tlf ----"
  tm capture-pane -p -t tlf 2>/dev/null || true
}

tlf_text() { tm capture-pane -p -t tlf; }

# Waits until tlf's screen shows the text somewhere.
wait_for_tlf() {
  local deadline=$((SECONDS + 15))
  until tlf_text | grep -qF -- "$1"; do
    ((SECONDS < deadline)) || fail "tlf never showed '$1'"
    sleep 0.1
  done
}

# tlf in a session of its own, in a fresh folder with its logcfg.dat, past its start screen.
start_tlf() {
  local folder="$work/tlf-$1"
  mkdir -p "$folder"
  cat >"$folder/logcfg.dat" <<EOF
CALL=N0CALL
CONTEST=qso
LOGFILE=qso.log
RADIO_CONTROL
RIGMODEL=2
RIGPORT=127.0.0.1:$port
EOF
  tm kill-session -t tlf >/dev/null 2>&1 || true
  tm new-session -d -s tlf -x 80 -y 25 "cd '$folder' && TERM=xterm exec tlf -n"
  wait_for_tlf "Press any key to continue!"
  tm send-keys -t tlf Space
}

# tlf's TRX line: the rig's frequency in kHz, as tlf read it (right-aligned).
expect_trx() {
  local deadline=$((SECONDS + 15))
  until tlf_text | grep -qE -- "TRX: +${1//./\\.}( |$)"; do
    ((SECONDS < deadline)) || fail "tlf's TRX line never read $1"
    sleep 0.1
  done
}

# A frequency in kHz typed into tlf's call field, as an operator changes band from the logger.
tlf_tunes() { tm send-keys -t tlf "$1" Enter; }

echo "cat940 on ts940sim"
start_ts940sim
share_rig
start_tlf rig
expect_trx "14200.0"
tlf_tunes 7030
wait_for_at 5 27 "  7.030.00"
[[ "$(computer_sent)" == *"FA00007030000;"* ]] || fail "FA00007030000; never went to the rig"
echo "FA00014025000;" >&3  # the rig's own dial
expect_trx "14025.0"
wait_for_at 5 27 " 14.025.00"
tm send-keys -t e2e Q
wait_for_end 0
tm kill-session -t tlf

echo "cat940demo"
share_demo "$build_dir/cat940demo"
start_tlf demo
expect_trx "3762.5"
tlf_tunes 14074
wait_for_at 5 27 " 14.074.00"
# The operator's own frequency entry on the panel (F, VFO A, 21.074, the mode menu left to time
# out), while tlf goes on polling through the dialogue.
tm send-keys -t e2e f
sleep 0.5
tm send-keys -t e2e a
wait_until "no frequency question" bash -c "tmux -L '$_e2e_socket' capture-pane -p -t e2e | grep -qF 'Freq. in Mhz.?'"
tm send-keys -t e2e "21.074" Enter
expect_trx "21074.0"
wait_for_at 5 27 " 21.074.00"
tm send-keys -t e2e Q
wait_for_end 0

echo "ok"
