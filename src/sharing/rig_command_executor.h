#pragma once
// Carries out one command of a client against the panel: gets are answered from the status the
// panel has decoded; sets are carried out by the effects of the panel's own keys
// (tuning/key_effects.h, ToggleMemory), so that they send the keys' command texts in cat940 and
// prepare the simulated transceiver as the keys do in cat940demo. cat940 follows each set with
// the status query, so that its status display shows the change at once.

#include <string>

#include "panel/panel.h"
#include "sharing/rigctl_command.h"

namespace cat940 {

// Whether the line is a set, which may send to the transceiver.
bool IsSet(const CommandLine& line);

struct Execution {
  std::string answer;
  bool sent_to_rig = false;  // the set was carried out (cat940: its commands went to the rig)
  bool close_client = false;  // the client said goodbye
};

// A link failure while sending unwinds as LinkFailure, as it does from any handler.
Execution Execute(Panel& p, const CommandLine& line);

}  // namespace cat940
