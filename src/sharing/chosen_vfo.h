// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A VFO a client chose by "V" in rigctld's default mode, before the panel switches the rig to
// it. Hamlib's front end reads (and sets) the VFO not in use of a rig whose VFOs it cannot name
// on a command by switching there, asking, and switching back: every client's open reads both
// VFOs with "V VFOB", "f", "V VFOA". Carried out, that moves the rig to the other VFO and back
// for a client that only reads. So the choice is answered at once and held: the client's gets
// are answered as on the VFO chosen, from what the panel knows of it; a "V" back to the VFO it
// came from ends the choice without the rig having moved; before a set that follows it, once it
// has stood for kStandingMs, or when the client goes, it is carried out as V would be.

#include <cstdint>
#include <optional>

#include "panel/panel.h"
#include "sharing/rigctl_command.h"

namespace cat940 {

struct ChosenVfo {
  int vfo = 0;   // 0 VFO A, 1 VFO B
  int from = 0;  // the function in use when it was chosen (0, 1 or 2 for the memory function)
  std::int64_t since_ms = 0;
  // A choice not undone this long after it (Hamlib undoes it after one get, two round trips of
  // the network) is meant: carried out.
  static constexpr std::int64_t kStandingMs = 500;
};

// A "V" naming VFO A, B, MEM or the VFO in use (not "V ?", nor an incomplete one).
bool ChoosesVfo(const CommandLine& line);

// The panel as the client on the VFO chosen is answered: that VFO in use with the frequency and
// mode the panel knows of it, and the VFO the rig is on as its box line.
Panel PanelOnChosenVfo(const Panel& known, int vfo);

// The "V" that carries the choice out.
CommandLine ChosenVfoSet(int vfo);

}  // namespace cat940
