// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/dump_state.h"

namespace cat940 {
namespace {

// Hamlib's levels and parameters are the bits of a 64-bit mask; its rigctld writes the
// granularity of each, by bit number, as "n=min,max,step;".
constexpr int kSettingCount = 64;

std::string ZeroGranularities() {
  std::string text;
  for (int bit = 0; bit < kSettingCount; ++bit) text += std::to_string(bit) + "=0,0,0;";
  return text;
}

// Hamlib's numbering, as rigctl -m 2 reads it: modes AM 0x1, CW 0x2, USB 0x4, LSB 0x8, RTTY 0x10,
// FM 0x20; VFOs A 0x1, B 0x2, MEM 0x10000000; functions LOCK 1<<16, RIT 1<<24, XIT 1<<31.
std::string StateLines(ShareMode mode) {
  return std::string() +
         "1\n"     // protocol version
         "2011\n"  // Hamlib's model number of the TS-940S
         "0\n"     // ITU region
         // Receive and transmit ranges: from to modes low-power high-power (mW) VFOs antennas;
         // a line of zeros ends each list. The panel tunes 0.15 to 29.99999 MHz; the rig
         // transmits from 1.8 MHz up, 250 W PEP and 40 W in AM at most.
         "150000.000000 30000000.000000 0x3f -1 -1 0x10000003 0x1\n"
         "0 0 0 0 0 0 0\n"
         "1800000.000000 30000000.000000 0x3e 5000 250000 0x10000003 0x1\n"
         "1800000.000000 30000000.000000 0x1 5000 40000 0x10000003 0x1\n"
         "0 0 0 0 0 0 0\n"
         "0x3f 10\n"  // tuning steps: 10 Hz in every mode
         "0 0\n"
         "0 0\n"     // no filters the protocol can choose
         "9990\n"    // largest RIT offset
         "9990\n"    // largest XIT offset
         "0\n"       // no IF shift
         "0\n"       // announcements
         "\n"        // preamplifiers
         "\n"        // attenuators
         "0x81010000\n"  // functions read: LOCK RIT XIT
         "0x81010000\n"  // functions set
         "0x0\n"         // levels read
         "0x0\n"         // levels set
         "0x0\n"         // parameters read
         "0x0\n"         // parameters set
         "vfo_ops=0x0\n"
         "ptt_type=0x1\n"
         // VFO mode: the frequency and mode of either VFO, named on the command (\chk_vfo
         // answers 1): the other VFO's frequency by the rig's FA/FB, its mode by switching to
         // it. The default mode names no VFO, so none is targetable.
         "targetable_vfo=" + std::string(mode == ShareMode::kVfo ? "0x3" : "0x0") + "\n"
         "has_set_vfo=1\n"
         "has_get_vfo=1\n"
         "has_set_freq=1\n"
         "has_get_freq=1\n"
         "has_set_conf=0\n"
         "has_get_conf=0\n"
         "has_power2mW=0\n"
         "has_mW2power=0\n"
         "has_get_ant=0\n"  // no antenna command is served (Hamlib 4.6 reads these two)
         "has_set_ant=0\n"
         "timeout=" + std::to_string(kLongestAnswerMs) + "\n"
         "rig_model=2011\n"
         "rigctld_version=" + std::string(kServerVersion) + "\n"
         // No AGC level, CTCSS tone or DCS code is served. Hamlib's reader calls a bare "key="
         // an invalid line (its own rigctld 4.5 writes "agc_levels=" so), and for a tone list
         // with no number in it reads numbers it never set: the empty AGC list is a blank, each
         // tone list the 0 that ends Hamlib's lists, alone.
         "agc_levels= \n"
         "ctcss_list= 0\n"
         "dcs_list= 0\n"
         // No level or parameter is served: each one's minimum, maximum and step are 0.
         "level_gran=" + ZeroGranularities() + "\n"
         "parm_gran=" + ZeroGranularities() + "\n"
         "hamlib_version=" + std::string(kServerVersion) + "\n"
         "done\n";
}

}  // namespace

std::string DumpStateText(ShareMode mode) { return StateLines(mode); }

std::string DumpCapsText(ShareMode mode) {
  return std::string() +
         "Caps dump for model: 2011\n"
         "Model name:\tTS-940S\n"
         "Mfg name:\tKenwood\n"
         "Backend version:\t" + std::string(kServerVersion) + "\n"
         "Backend status:\tStable\n"
         "Rig type:\tTransceiver\n"
         "PTT type:\tRig capable\n"
         "Port type:\tNetwork link\n"
         "Write delay: 0mS, timeout " + std::to_string(kLongestAnswerMs) + "mS, 0 retry\n"
         "Has targetable VFO: " + std::string(mode == ShareMode::kVfo ? "Y" : "N") + "\n"
         "Max RIT: -9.990kHz/+9.990kHz\n"
         "Max XIT: -9.990kHz/+9.990kHz\n"
         "Max IF-SHIFT: -0Hz/+0Hz\n"
         "Mode list: AM CW USB LSB RTTY FM\n"
         "VFO list: VFOA VFOB MEM\n"
         "Get functions: LOCK RIT XIT\n"
         "Set functions: LOCK RIT XIT\n"
         "Get level: \n"
         "Set level: \n"
         "Can set Frequency:\tY\n"
         "Can get Frequency:\tY\n"
         "Can set Mode:\tY\n"
         "Can get Mode:\tY\n"
         "Can set VFO:\tY\n"
         "Can get VFO:\tY\n"
         "Can set PTT:\tY\n"
         "Can get PTT:\tY\n"
         "Can set Split Freq:\tY\n"
         "Can get Split Freq:\tY\n"
         "Can set Split Mode:\tY\n"
         "Can get Split Mode:\tY\n"
         "Can set Split VFO:\tY\n"
         "Can get Split VFO:\tY\n"
         "Can set RIT:\tY\n"
         "Can get RIT:\tY\n"
         "Can set XIT:\tY\n"
         "Can get XIT:\tY\n"
         "Can set Func:\tY\n"
         "Can get Func:\tY\n"
         "Can set Power Stat:\tN\n"
         "Can get Power Stat:\tY\n"
         "Can convert Power to mW:\tN\n"
         "Can convert mW to Power:\tN\n";
}

}  // namespace cat940
