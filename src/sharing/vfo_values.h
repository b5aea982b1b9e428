// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the panel knows of each VFO, for the commands that name one: the VFO in use as decoded
// from the rig's status, the other as the panel last had it (start-up synchronisation, its own
// sets, the F key, and what the rig reported for it while it was in use: the VFO box).

#include <optional>

#include "panel/panel.h"
#include "sharing/rigctl_command.h"

namespace cat940 {

// The function code (0 VFO A, 1 VFO B, 2 memory) a command's VFO names; the one in use when it
// names none. Nothing for a word that is no VFO name.
std::optional<int> TargetFunction(const Panel& p, const CommandLine& line);
// The function code of a VFO name given as an argument (set_split_vfo's transmit VFO).
std::optional<int> FunctionNamed(const Panel& p, const std::string& name);
// The VFO that is not in use (B in the memory function, whose VFO A/B keys the rig keeps).
int OtherVfo(const Panel& p);
// The VFO the rig transmits on: in split the other one.
int TransmittingFunction(const Panel& p);

// The frequency in hertz of the function given, or nothing before the panel has one.
std::optional<long long> FunctionHertz(const Panel& p, int function_code);
// The mode code of the function given, or nothing before the panel knows it.
std::optional<int> FunctionModeCode(const Panel& p, int function_code);

}  // namespace cat940
