# SPDX-License-Identifier: GPL-3.0-or-later
"""Hamlib's Python bindings (Debian's python3-hamlib) as a station program uses them: a NET rigctl
rig (model 2) on the panel's port, opened, both VFOs read and set, split on with a transmit
frequency, and split off again. Prints one "name=value" line per step for the calling script;
a step that fails prints its Hamlib error and the script ends with status 1. Hamlib's debug
output, at trace level, goes to standard error.

    hamlib_station.py PORT VFO_B_HZ SPLIT_HZ
"""
import sys

import Hamlib


def main():
    port, vfo_b_hz, split_hz = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    # Hamlib's own account of the open, on standard error, for the calling script to read.
    Hamlib.rig_set_debug(Hamlib.RIG_DEBUG_TRACE)
    rig = Hamlib.Rig(Hamlib.RIG_MODEL_NETRIGCTL)
    rig.set_conf("rig_pathname", "127.0.0.1:" + port)

    def step(name, value=None):
        if rig.error_status != Hamlib.RIG_OK:
            print(f"{name}=error {Hamlib.rigerror(rig.error_status).strip()}")
            sys.exit(1)
        print(f"{name}={'' if value is None else value}", flush=True)

    def hz(value):
        return int(round(value))

    rig.open()
    step("open")
    a_before = hz(rig.get_freq(Hamlib.RIG_VFO_A))
    step("vfo_a", a_before)
    step("vfo_b", hz(rig.get_freq(Hamlib.RIG_VFO_B)))
    mode, _ = rig.get_mode(Hamlib.RIG_VFO_B)
    step("mode_b", Hamlib.rig_strrmode(mode))
    rig.set_freq(Hamlib.RIG_VFO_B, vfo_b_hz)
    step("set_vfo_b")
    step("vfo_b_now", hz(rig.get_freq(Hamlib.RIG_VFO_B)))
    step("vfo_a_now", hz(rig.get_freq(Hamlib.RIG_VFO_A)))
    rig.set_split_vfo(Hamlib.RIG_SPLIT_ON, Hamlib.RIG_VFO_B)
    step("split_on")
    rig.set_split_freq(Hamlib.RIG_VFO_B, split_hz)
    step("set_split_freq")
    step("split_freq", hz(rig.get_split_freq()))
    rig.set_split_vfo(Hamlib.RIG_SPLIT_OFF, Hamlib.RIG_VFO_A)
    step("split_off")
    rig.close()
    step("closed")


main()
