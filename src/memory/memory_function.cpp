// SPDX-License-Identifier: GPL-3.0-or-later
// F1 switches the transceiver between VFO and memory operation and the panel into or out of the
// memory function; V, while the memory function is on, copies the memory channel into a VFO.

#include <optional>
#include <string>
#include <string_view>

#include "entry/key_prompt.h"
#include "link/formats.h"
#include "memory/memory_function.h"
#include "memory/memory_keys.h"
#include "memory/one_reply.h"
#include "memory/split_off.h"
#include "memory/vfo_label.h"
#include "panel/demo_simulation.h"
#include "panel/operations.h"
#include "screen/layout.h"
#include "screen/screen_routines.h"
#include "screen/status_polling.h"

namespace cat940 {
namespace {

constexpr int kMemoryFunction = 2;
constexpr int kMemoryTextColour = 13;

// Entering: the hint, the notice of the locked-out keys and the memory label.
constexpr int kHintRow = 14, kHintColumn = 12;
constexpr std::string_view kHint = "You may write the memory data to a VFO by using \"V\"";
constexpr std::string_view kHintEnd = "!";  // cat940 only
constexpr int kNoticeRow = 17, kNoticeColumn = 10;
constexpr std::string_view kNotice = "Some keys have been locked out during the Memory function.";
constexpr int kLabelRow = 4, kLabelColumn = 25;
// The demo lets its simulated transceiver take its time before it answers "FN2;".
constexpr int kDemoEnteringPauseCounts = 200;

// The transfer's prompt and its pauses between the commands.
constexpr int kPromptRow = 15, kPromptColumn = 30, kPromptColour = 15;
constexpr std::string_view kWhichVfo = "Which VFO (A or B)? ";
constexpr std::string_view kPromptBlanks = "                     ";  // the prompt and its echo
static_assert(kPromptBlanks.size() == kWhichVfo.size() + 1);
constexpr int kTransferPauseCounts = 10;

// Returns the function digit to send.
int EnterMemoryFunction(Panel& p) {
  // cat940demo: entering the memory function ends split, in the simulated VFOs too.
  if (p.demo() && p.SplitOn) EndSplitWithoutCommand(p);
  p.SavedFunctionCode = p.FunctionCode;
  p.MemoryModeOn = true;
  // In memory operation already (the transceiver got there on its own): cat940 keeps the
  // letter of the last VFO; the demo names VFO B.
  if (p.SavedFunctionCode == 0) {
    p.SavedVfoLetter = "A";
  } else if (p.SavedFunctionCode == 1 || p.demo()) {
    p.SavedVfoLetter = "B";
  }
  const std::string hint = std::string(kHint) + (p.demo() ? "" : std::string(kHintEnd));
  PrintIn(p, kMemoryTextColour, kHintRow, kHintColumn, hint);
  HighlightLegendWord(p, LegendWord::kMemory);
  PrintIn(p, kMemoryTextColour, kNoticeRow, kNoticeColumn, kNotice);
  PrintIn(p, kMemoryTextColour, kLabelRow, kLabelColumn,
          "MEMORY BANK " + p.MemBank + " CH " + p.MemChannel);
  if (p.demo()) BusyWait(p, kDemoEnteringPauseCounts);
  return kMemoryFunction;
}

// Returns the function digit to send: the one F1 saved on entering.
int LeaveMemoryFunction(Panel& p) {
  const int function_digit = p.SavedFunctionCode;
  p.MemoryModeOn = false;
  RestoreLegendWord(p, LegendWord::kMemory);
  ClearRows14To17(p);
  p.SkipVfoBoxUpdate = true;
  ShowSavedVfoLabel(p, p.demo() ? 7 : kMemoryTextColour, kMemoryTextColour);
  if (p.demo()) {
    p.FunctionCode = p.SavedFunctionCode;
    p.ReplyBuffer = p.simulation->StoredReply(p, p.FunctionCode);
  }
  return function_digit;
}

// The VFO chosen at the prompt (0 for A, 1 for B), or none after Esc or the time-out.
std::optional<int> AskWhichVfo(Panel& p) {
  for (;;) {
    SetColour(p, kPromptColour);
    AskForKey(p, kPromptRow, kPromptColumn, kWhichVfo);
    if (LeavesPrompt(p.KeyText)) return std::nullopt;
    if (IsKey(p.KeyText, 'A')) return 0;
    if (IsKey(p.KeyText, 'B')) return 1;
    Beep(p);
  }
}

// A status reply of the memory function whose channel holds something to copy.
bool CopiesAChannel(const std::string& reply) {
  return DigitAt(reply, reply::kFunction) == kMemoryFunction && HoldsFrequencyAndMode(reply);
}

// cat940demo: the chosen VFO takes over the memory reply whole but for its function digit.
void TakeOverMemoryReply(Panel& p, std::string reply, int vfo) {
  SetCharAt(reply, reply::kFunction, static_cast<char>('0' + vfo));
  p.simulation->state().VfoState[vfo] = reply;
}

}  // namespace

bool ToggleMemoryRefused(const Panel& p) {
  return p.TransmitOn || (p.demo() && (p.MemScanOn || p.ProgScanOn));
}

bool MemoryToVfoRefused(const Panel& p) { return !p.MemoryModeOn || (p.demo() && p.MemScanOn); }

void ToggleMemory(Panel& p) {
  if (ToggleMemoryRefused(p)) return;
  const int function_digit = p.MemoryModeOn ? LeaveMemoryFunction(p) : EnterMemoryFunction(p);
  Send(p, SelectFunctionCommand(function_digit));
}

void LeaveMemoryFunctionTo(Panel& p, int vfo) {
  if (!p.MemoryModeOn) return;
  p.SavedFunctionCode = vfo;
  p.SavedVfoLetter = vfo == 0 ? "A" : "B";
  p.BoxVfo = vfo;
  Send(p, SelectFunctionCommand(LeaveMemoryFunction(p)));
}

void MemoryToVfo(Panel& p) {
  if (MemoryToVfoRefused(p)) return;
  // The memory channel's frequency and mode, from one status reply of the memory function that
  // came after the panel's last change (a channel step, say), waited for if need be. An empty
  // channel has nothing to copy.
  if (!CopiesAChannel(CurrentReply(p))) return Beep(p);
  const std::optional<int> vfo = AskWhichVfo(p);
  // What is copied is what the rig holds once the VFO is chosen: a reply asked for after that
  // key (its front panel may have tuned the channel meanwhile).
  const std::string channel = vfo ? ReplyAskedForNow(p) : std::string();
  if (!vfo || !CopiesAChannel(channel)) {
    SetColour(p, 7);
    Print(p, kPromptRow, kPromptColumn, kPromptBlanks);
    if (vfo) Beep(p);
    return;  // the memory function stays on
  }
  SetColour(p, 7);
  p.BoxVfo = *vfo;
  const std::string frequency_and_mode =
      VfoFrequencyCommand(*vfo == 0 ? 'A' : 'B',
                          FrequencyFromDigits(SliceOf(channel, kFreqDigitsSlice))) +
      ModeCommand(DigitAt(channel, reply::kMode));
  if (p.demo()) TakeOverMemoryReply(p, channel, *vfo);
  Send(p, SelectFunctionCommand(*vfo));
  BusyWait(p, kTransferPauseCounts);

  p.MemoryModeOn = false;
  ClearRows14To17(p);
  RestoreLegendWord(p, LegendWord::kMemory);
  if (p.demo()) {
    // The stored VFO already holds the channel: the label is put back as F1 leaving does.
    p.SkipVfoBoxUpdate = true;
    ShowSavedVfoLabel(p, 7, 7);
  } else {
    Send(p, frequency_and_mode);
  }
  BusyWait(p, kTransferPauseCounts);

  if (p.demo()) {
    p.FunctionCode = *vfo;
    p.ReplyBuffer = p.simulation->state().VfoState[*vfo];
    Send(p, SelectFunctionCommand(*vfo));
  } else {
    AskForStatus(p);
  }
}

}  // namespace cat940
