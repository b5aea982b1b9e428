// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Carries out one command of a client against the panel: gets are answered from the status the
// panel has decoded (sharing/rigctl_gets.h); sets are carried out by the effects of the panel's
// own keys (tuning/key_effects.h, ToggleMemory), so that they send the keys' command texts in
// cat940 and prepare the simulated transceiver as the keys do in cat940demo. The status query
// that shows a set is the main loop's next poll, which follows the pass at once.

#include <optional>
#include <string>

#include "panel/panel.h"
#include "sharing/offset_steps.h"
#include "sharing/rigctl_command.h"
#include "sharing/share_mode.h"

namespace cat940 {

struct Execution {
  std::string answer;
  bool sent_to_rig = false;   // the set was carried out (cat940: its commands went to the rig)
  bool close_client = false;  // the client said goodbye
  // An offset set whose steps are still to be made (ContinueOffsetSet); its answer comes when
  // they are done.
  std::optional<OffsetSteps> steps;
};

// cat940 cannot reach the rig: it is silent (the "No answer" notice is up) or a failure of the
// line is being handled. Every command about the rig is answered "RPRT -5" meanwhile, but for
// one that waits for a silent rig (below).
bool RigOutOfReach(const Panel& p);

// The command would go on to cat940's rig (or be answered from it) but that the rig is silent
// while the line stands: it may answer again any moment (switched off and on, its cable moved),
// so the command may wait for it rather than be answered "RPRT -5" at once.
bool WaitsForSilentRig(const Panel& p, const CommandLine& line);

// A command that changes nothing (a get, the connection's own commands, "V ?"), answered from
// the panel as known.
Execution AnswerFromPanel(const Panel& known, const CommandLine& line, ShareMode mode);

// Starts the command: a get or a set other than an offset's is done when this returns; an
// offset set has made its clear, if any, and leaves its steps in steps. A set is planned from
// known, the panel as clients are answered (after a client's own set, as that set left it until
// the rig has reported), and carried out on p.
// A link failure while sending unwinds as LinkFailure, as it does from any handler.
Execution Begin(Panel& p, const Panel& known, const CommandLine& line, ShareMode mode);
Execution Begin(Panel& p, const CommandLine& line, ShareMode mode = ShareMode::kDefault);

// A set that would send nothing (refused, with a bad argument, finding the rig there already,
// or while the rig cannot be reached): its answer, given at once wherever the network is
// looked at. Nothing for a set that has to go out to the rig.
std::optional<std::string> AnswerWithoutTheRig(const Panel& known, const CommandLine& line);

// Makes the next piece of an offset set's steps; true once the set is over, with its answer
// in answer (a set refused half-way, by a scan or transmission begun meanwhile, is answered
// "RPRT -9").
bool ContinueOffsetSet(Panel& p, const CommandLine& line, OffsetSteps& steps,
                       std::string& answer);

// The whole command at once, its steps included.
Execution Execute(Panel& p, const CommandLine& line, ShareMode mode = ShareMode::kDefault);

}  // namespace cat940
