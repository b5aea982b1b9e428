#pragma once
// Carries out one command of a client against the panel: gets are answered from the status the
// panel has decoded, sets become the command texts the panel's keys send, followed by the status
// query, so that the panel's own status display shows the change at once.

#include <string>

#include "panel/panel.h"
#include "sharing/rigctl_command.h"

namespace cat940 {

// Whether the line is a set, which may send to the transceiver.
bool IsSet(const CommandLine& line);

struct Execution {
  std::string answer;
  bool sent_to_rig = false;  // commands went to the transceiver
  bool close_client = false;  // the client said goodbye
};

// A link failure while sending unwinds as LinkFailure, as it does from any handler.
Execution Execute(Panel& p, const CommandLine& line);

}  // namespace cat940
