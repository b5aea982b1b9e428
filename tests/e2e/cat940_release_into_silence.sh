#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A release that goes into a silent line is no release: cat940 in tmux against ts940sim, whose
# interface is switched off (`off`: no answers, no command taken) while the panel holds the
# transmission. The `*` that releases it, or a sharing client's `T 0` (answered RPRT -5), sends
# RX; into the silence; once the rig answers (`on`) still transmitting, RX; goes again and row 16
# says so, and Q then finds the rig receiving. Q while the rig is still silent says that the rig
# may still be transmitting.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940_release_into_silence.sh BUILD_DIR}
build_dir="$(cd "$build_dir" && pwd)"
source "$(dirname "$0")/lib/ts940sim.sh"
source "$(dirname "$0")/lib/rigctl.sh"

silent_notice="No answer from the transceiver on"
released_again="The rig answers again and is transmitting: RX; went out again to release it."
not_confirmed="The rig was keyed from the panel: RX; went out, but the rig did not confirm it:"

says() { screen_text | tr -d '\n' | grep -qF -- "$1"; }
rig_is() {
  local state
  state=$(rig_state function)
  [[ "$state" == *", $1" ]] || fail "the rig is not $1: $state"
}
releases() { { grep -o 'RX;' <<<"$(computer_sent)" || true; } | wc -l; }
more_releases_than() { (($(releases) > $1)); }
# The main loop has polled since the last release: the handler that sent it is over, and so is
# the flush after it that drops the keys typed meanwhile.
polled_after_release() {
  local sent
  sent=$(computer_sent)
  [[ "${sent##*RX;}" == *"LK;HD;MS;IF;"* ]]
}
key_and_silence() {
  tm send-keys -t e2e '*'
  wait_for_at 7 7 "SEND"
  rig_is transmitting
  echo "off" >&3
  wait_until "the panel does not say that the rig is silent" says "$silent_notice"
}

start_ts940sim

echo "* into the silence, the rig back, then Q"
open_panel
key_and_silence
before=$(releases)
tm send-keys -t e2e '*'
wait_until "no RX; went out for *" more_releases_than "$before"
rig_is transmitting
echo "on" >&3
wait_until "row 16 does not say the release went again" says "$released_again"
rig_is receiving
(($(releases) == before + 2)) || fail "RX; went out $(($(releases) - before)) times, not twice"
tm send-keys -t e2e Q
wait_for_end 0
says "keyed from the panel" && fail "Q spoke of a release the rig had confirmed"

echo "a client's T 0 into the silence, the rig back, then Q"
share_rig
open_kept_client
kept_client_says 'T 1' 'RPRT 0'
wait_for_at 7 7 "SEND"
echo "off" >&3
wait_until "the panel does not say that the rig is silent" says "$silent_notice"
before=$(releases)
kept_client_says 'T 0' 'RPRT -5'
says "Is it switched on, and its computer interface too? Is the cable plugged in," ||
  fail "row 15 of the silent rig's notice is not whole"
exec 5<&-
echo "on" >&3
wait_until "row 16 does not say the release went again" says "$released_again"
rig_is receiving
tm send-keys -t e2e Q
wait_for_end 0
says "keyed from the panel" && fail "Q spoke of a release the rig had confirmed"

echo "Q while the rig is silent"
open_panel
key_and_silence
before=$(releases)
tm send-keys -t e2e '*'
wait_until "no RX; went out for *" more_releases_than "$before"
wait_until "no poll after the release" polled_after_release
tm send-keys -t e2e Q
wait_for_end 0
says "$not_confirmed" || fail "the panel did not say that the rig may still transmit"
echo "on" >&3
rig_is transmitting
echo "RX;" >&3

echo "ok"
