#include "sharing/dump_state.h"

#include <string_view>

namespace cat940 {
namespace {

// Hamlib's numbering, as rigctl -m 2 reads it: modes AM 0x1, CW 0x2, USB 0x4, LSB 0x8, RTTY 0x10,
// FM 0x20; VFOs A 0x1, B 0x2, MEM 0x10000000; functions LOCK 1<<16, RIT 1<<24, XIT 1<<31.
// Targetable frequency and mode (0x3) keep a client from switching the rig's VFO back and forth
// to read the other VFO when it connects; it is asked the VFO in use instead.
constexpr std::string_view kLines[] = {
    "1",      // protocol version
    "2011",   // Hamlib's model number of the TS-940S
    "0",      // ITU region
    // Receive and transmit ranges: from to modes low-power high-power VFOs antennas; a line of
    // zeros ends each list. The panel tunes 0.15 to 29.99999 MHz; the rig transmits on the
    // amateur bands from 1.8 MHz up.
    "150000.000000 30000000.000000 0x3f -1 -1 0x10000003 0x1",
    "0 0 0 0 0 0 0",
    "1800000.000000 30000000.000000 0x3f -1 -1 0x10000003 0x1",
    "0 0 0 0 0 0 0",
    "0x3f 10",  // tuning steps: 10 Hz in every mode
    "0 0",
    "0 0",      // no filters the protocol can choose
    "9990",     // largest RIT offset
    "9990",     // largest XIT offset
    "0",        // no IF shift
    "0",        // announcements
    "",         // preamplifiers
    "",         // attenuators
    "0x81010000",  // functions read: LOCK RIT XIT
    "0x81010000",  // functions set
    "0x0",         // levels read
    "0x0",         // levels set
    "0x0",         // parameters read
    "0x0",         // parameters set
    "vfo_ops=0x0",
    "ptt_type=0x1",
    "targetable_vfo=0x3",
    "has_set_vfo=1",
    "has_get_vfo=1",
    "has_set_freq=1",
    "has_get_freq=1",
    "has_set_conf=0",
    "has_get_conf=0",
    "timeout=0",
    "done",
};

}  // namespace

std::string DumpStateText() {
  std::string text;
  for (std::string_view line : kLines) {
    text += line;
    text += '\n';
  }
  return text;
}

}  // namespace cat940
