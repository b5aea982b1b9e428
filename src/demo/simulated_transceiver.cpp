// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated transceiver's command interpretation: CommandText is tested against the rows
// below in their order and the first row that matches is carried out. "The digit" of a row is
// the third character of the command.

#include "demo/simulated_transceiver.h"

#include <string>
#include <string_view>

#include "demo/load_demo_state.h"
#include "link/formats.h"
#include "panel/panel.h"

namespace cat940 {
namespace {

enum class Match { kExactly, kBegins, kAnything };

struct CommandRow {
  Match match;
  std::string_view text;
  void (*effect)(SimulatedTransceiver& sim, Panel& p);
};

bool Matches(const CommandRow& row, std::string_view command) {
  switch (row.match) {
    case Match::kExactly:
      return command == row.text;
    case Match::kBegins:
      return command.starts_with(row.text);
    case Match::kAnything:
      return true;
  }
  return false;
}

// Puts the command's digit at a position of the text. A command without a third character
// rewrites nothing (the panel never sends one).
void PutDigit(std::string& text, int position, const Panel& p) {
  if (p.CommandText.size() >= 3) SetCharAt(text, position, p.CommandText[2]);
}

void AnswerStatusQuery(SimulatedTransceiver& sim, Panel& p) {
  switch (p.FunctionCode) {
    case SimulatedState::kVfoA:
    case SimulatedState::kVfoB:
      p.ReplyBuffer = sim.state().VfoState[p.FunctionCode];
      break;
    case SimulatedState::kMemory:
      p.ReplyBuffer = sim.MemorySlotReply(p);
      break;
    default:
      break;
  }
}

void SelectVfoA(SimulatedTransceiver& sim, Panel& p) {
  p.ReplyBuffer = sim.state().VfoState[SimulatedState::kVfoA];
}

void SelectVfoB(SimulatedTransceiver& sim, Panel& p) {
  p.ReplyBuffer = sim.state().VfoState[SimulatedState::kVfoB];
}

void SelectMemory(SimulatedTransceiver& sim, Panel& p) {
  p.FunctionCode = SimulatedState::kMemory;
  p.ReplyBuffer = sim.MemorySlotReply(p);
  SetCharAt(p.ReplyBuffer, reply::kFunction, '2');
}

void Receive(SimulatedTransceiver& sim, Panel& p) {
  SetCharAt(p.ReplyBuffer, reply::kTransmit, '0');
  sim.StoreReply(p);
}

void Transmit(SimulatedTransceiver& sim, Panel& p) {
  SetCharAt(p.ReplyBuffer, reply::kTransmit, '1');
  sim.StoreReply(p);
}

void SetRit(SimulatedTransceiver& sim, Panel& p) {
  PutDigit(p.ReplyBuffer, reply::kRit, p);
  sim.StoreReply(p);
}

void SetXit(SimulatedTransceiver& sim, Panel& p) {
  PutDigit(p.ReplyBuffer, reply::kXit, p);
  sim.StoreReply(p);
}

void SetLock(SimulatedTransceiver& sim, Panel& p) {
  PutDigit(p.ReplyBuffer, reply::kLock, p);
  sim.StoreReply(p);
}

void ProgramScan(SimulatedTransceiver& sim, Panel& p) { sim.ProgramScanCommand(p); }

// The hold digit lives in ReplyBuffer only; releasing a held program scan steps it at once.
void SetHold(SimulatedTransceiver& sim, Panel& p) {
  PutDigit(p.ReplyBuffer, reply::kHold, p);
  if (!p.HoldOn && p.ProgScanOn) sim.ProgramScanStep(p);
}

void ClearOffset(SimulatedTransceiver& sim, Panel& p) {
  SetSlice(p.ReplyBuffer, kReplyOffsetSlice, "+0000");
  sim.StoreReply(p);
}

// Split is kept in both VFO replies; the answer is the stored reply of the function in use.
void SetSplit(SimulatedTransceiver& sim, Panel& p) {
  for (int vfo : {SimulatedState::kVfoA, SimulatedState::kVfoB}) {
    PutDigit(sim.state().VfoState[vfo], reply::kSplit, p);
  }
  p.ReplyBuffer = sim.StoredReply(p, p.FunctionCode);
}

// The mode selection has already put the mode code into ReplyBuffer.
void StoreMode(SimulatedTransceiver& sim, Panel& p) { sim.StoreReply(p); }

void MemoryScan(SimulatedTransceiver& sim, Panel& p) { sim.MemoryScanCommand(p); }

void StoreVfoA(SimulatedTransceiver& sim, Panel& p) {
  sim.StoreInto(SimulatedState::kVfoA, p.ReplyBuffer);
}

void StoreVfoB(SimulatedTransceiver& sim, Panel& p) {
  sim.StoreInto(SimulatedState::kVfoB, p.ReplyBuffer);
}

// The offset steps: in the memory function they live in ReplyBuffer only.
void StoreOffset(SimulatedTransceiver& sim, Panel& p) {
  if (!p.MemoryModeOn) sim.StoreReply(p);
}

void Ignore(SimulatedTransceiver&, Panel&) {}

constexpr CommandRow kCommandRows[] = {
    {Match::kExactly, kStatusQuery, AnswerStatusQuery},  // 1
    {Match::kExactly, "FN0;", SelectVfoA},               // 2
    {Match::kExactly, "FN1;", SelectVfoB},               // 3
    {Match::kExactly, "FN2;", SelectMemory},             // 4
    {Match::kBegins, "RX", Receive},                     // 5
    {Match::kBegins, "TX", Transmit},                    // 6
    {Match::kBegins, "RT", SetRit},                      // 7
    {Match::kBegins, "XT", SetXit},                      // 8
    {Match::kBegins, "LK", SetLock},                     // 9
    {Match::kBegins, "SC", ProgramScan},                 // 10
    {Match::kBegins, "HD", SetHold},                     // 11
    {Match::kBegins, "RC", ClearOffset},                 // 12
    {Match::kBegins, "SP", SetSplit},                    // 13
    {Match::kBegins, "MD", StoreMode},                   // 14
    {Match::kBegins, "MS", MemoryScan},                  // 15
    {Match::kBegins, "FA", StoreVfoA},                   // 16
    {Match::kBegins, "FB", StoreVfoB},                   // 17
    {Match::kBegins, "RD", StoreOffset},                 // 18
    {Match::kBegins, "RU", StoreOffset},                 // 18
    {Match::kAnything, "", Ignore},                      // 19: MC, LO, AT, VB, SL, SH, ...
};

}  // namespace

void SimulatedTransceiver::Connect(Panel& p) { LoadDemoState(p, state_); }

void SimulatedTransceiver::SendCommand(Panel& p) {
  for (const CommandRow& row : kCommandRows) {
    if (Matches(row, p.CommandText)) {
      row.effect(*this, p);
      return;
    }
  }
}

}  // namespace cat940
