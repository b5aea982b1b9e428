// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel as clients are answered after a client's set: as the set left it, until the rig has
// reported on it. The keys' effects write what they send into the panel at once, but a status
// reply to a query that went out before the set may still arrive and be decoded over it, and a
// VFO switch leaves the frequency shown until the rig reports the new VFO's. So the set's
// picture stands, for gets and for planning the next sets, until cat940 has taken a reply to a
// query sent after the set, or anything else has changed the rig since; in cat940demo, whose
// simulated transceiver has the set at once, until the next pass has decoded its state.
// Into or out of the memory function the panel cannot picture the result (the channel's
// frequency and mode come with the rig's reply): the setting client's next gets wait for it.

#include <array>
#include <optional>

#include "panel/panel.h"
#include "sharing/rigctl_command.h"

namespace cat940 {

class OwnSetView {
 public:
  // What the panel knew before the set: the fields clients are answered from, as the set found
  // them in the panel, and both VFOs as clients were answered.
  struct Before {
    PanelState live;
    bool picture_stood = false;  // the last set's picture stood until this set
    int function = 0;
    bool memory = false;
    std::array<std::optional<long long>, 2> hz;
    std::array<std::optional<int>, 2> mode;
  };
  Before Take(const Panel& p, long long pass);

  // The set has gone out (its steps too, for an offset) at pass number pass: the picture is the
  // last one (while it stands) with what the set changed in the panel. False when the set's
  // result cannot be pictured and its client's gets have to wait for the rig's reply.
  bool Record(const Panel& p, const CommandLine& line, const Before& before, long long pass);
  // The panel to answer from: the set's picture while it stands, otherwise p as the rig's last
  // whole reply reports it (sharing/reported_panel.h).
  const Panel& Known(const Panel& p, long long pass);
  // A set is still being reported on (its picture stands, or it could not be pictured).
  bool Standing(const Panel& p, long long pass) const;
  void Forget() { picture_.reset(); }

 private:
  std::optional<Panel> picture_;
  std::optional<Panel> reported_;  // p with its last reply's values, when they differ
  bool pictured_ = false;  // picture_ is what clients are answered from
  long long changes_ = 0;  // cat940: the changes sent when the set was over
  long long pass_ = 0;
};

}  // namespace cat940
