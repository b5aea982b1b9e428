// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command language of the virtual TS-940S as a table: each entry is a command's two letters,
// the shape of its parameters and the handler that carries it out.

#include <span>
#include <string>
#include <string_view>

#include "virtual_ts940/rig_state.h"

namespace cat940 {

// A handler changes the state and may leave an answer; it returns false to refuse the command
// (a parameter out of range), which is then answered "?;" with nothing changed.
using CommandHandler = bool (*)(RigState& state, std::string_view params, std::string& answer);

struct CommandShape {
  std::string_view name;    // two upper-case letters
  std::string_view params;  // '#' stands for one decimal digit, any other character for itself
  CommandHandler handle;
};

std::span<const CommandShape> CommandTable();

// The entry whose name and parameter shape a command (without its ";") fits, or null.
const CommandShape* ShapeOf(std::string_view command);
// One or more commands the transceiver knows, each ending with ";", as one transmission holds
// them ("LK;HD;MS;IF;", "FA00014250000;MD2;").
bool IsKnownTransmission(std::string_view text);

inline constexpr std::string_view kRefusal = "?;";

// Carries out one command given without its ";" and returns the answer: empty for a set
// command, the reply for a query, "?;" for a malformed, unknown or refused command.
std::string RunCommand(RigState& state, std::string_view command);

}  // namespace cat940
