// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/key_dispatch.h"

#include <cstdint>
#include <string_view>

#include "control/quit.h"
#include "entry/key_codes.h"
#include "filters/filter_keys.h"
#include "memory/memory_keys.h"
#include "memory/scan_keys.h"
#include "panel/operations.h"
#include "screen/status_display.h"
#include "tuning/key_effects.h"
#include "tuning/tuning_keys.h"

namespace cat940 {
namespace {

using namespace key_code;

// StepFrequency takes no arguments beyond the panel, so the key and the signed size are left in it
// first. The lambdas in the tables call this without captures, which lets them convert to the
// plain function pointers that KeyBinding holds.
void FrequencyStep(Panel& p, int key, int size) {
  p.StepKey = key;
  p.StepSize = size;
  StepFrequency(p);
}

// cat940 steps the transceiver's offset with "RU;"/"RD;"; the demo steps its simulated offset.
void OffsetStep(Panel& p, bool up) {
  // The preparation carries the direction and has to come before StepOffset, which is not told it.
  PrepareOffsetStep(p, up);
  StepOffset(p);
}

bool InMemoryFunction(const Panel& p) { return p.MemoryModeOn; }

// One row of kCharacterKeys. A row whose only_when fails is passed over, and the search goes on to
// later rows with the same character.
struct CharacterBinding {
  std::string_view keys;  // every character that selects the handler
  KeyBinding binding;
  bool (*only_when)(const Panel&) = nullptr;  // a condition on the state, if any
};

// The first row that matches wins, so the order counts for V: with the memory function on it is
// MemoryToVfo, otherwise ToggleVfo. With the two rows swapped, the one without a condition would
// always be taken.
constexpr CharacterBinding kCharacterKeys[] = {
    {"Rr", {ToggleRit, "ToggleRit", ToggleRitRefused}},
    {"Xx", {ToggleXit, "ToggleXit", ToggleXitRefused}},
    {"Ll", {ToggleLock, "ToggleLock", ToggleLockRefused}},
    {"Ss", {ToggleSplit, "ToggleSplit", ToggleSplitRefused}},
    {"Vv", {MemoryToVfo, "MemoryToVfo", MemoryToVfoRefused}, InMemoryFunction},
    {"Vv", {ToggleVfo, "ToggleVfo", ToggleVfoRefused}},
    {"Ff", {EnterFrequency, "EnterFrequency", EnterFrequencyRefused}},
    {"Mm", {SelectMode, "SelectMode", SelectModeRefused}},
    {"Cc", {ClearOffset, "ClearOffset", ClearOffsetRefused, "the offset is already zero"}},
    {"Aa", {TuneAntenna, "TuneAntenna", TuneAntennaRefused}},
    {"Qq", {Quit, "Quit", QuitRefused}},
    {"\x03", {ReleaseControls, "ReleaseControls", ReleaseControlsRefused}},  // Ctrl-C
    {"+", {[](Panel& p) { FrequencyStep(p, '+', +1000); }, "StepFrequency", StepFrequencyRefused}},
    {"-", {[](Panel& p) { FrequencyStep(p, '-', -1000); }, "StepFrequency", StepFrequencyRefused}},
    {"4", {[](Panel& p) { FrequencyStep(p, '4', -10); }, "StepFrequency", StepFrequencyRefused}},
    {"6", {[](Panel& p) { FrequencyStep(p, '6', +10); }, "StepFrequency", StepFrequencyRefused}},
};

struct ExtendedBinding {
  int code;
  KeyBinding binding;
};

// F8 and F10 are not here because BindingFor answers them before it searches this table.
constexpr ExtendedBinding kExtendedKeys[] = {
    {kF1, {ToggleMemory, "ToggleMemory", ToggleMemoryRefused}},
    {kF2, {SetSlope, "SetSlope", SetSlopeRefused}},
    {kF3, {StepChannel, "StepChannel", StepChannelRefused}},
    {kF4, {SetVbt, "SetVbt", SetVbtRefused}},
    {kF5, {StepBank, "StepBank", StepBankRefused}},
    {kF6, {ToggleProgramScan, "ToggleProgramScan", ToggleProgramScanRefused}},
    {kF7, {ToggleMemoryScan, "ToggleMemoryScan", ToggleMemoryScanRefused}},
    {kF9, {WriteMemory, "WriteMemory", WriteMemoryRefused}},
    {kUp, {[](Panel& p) { OffsetStep(p, true); }, "StepOffset", StepOffsetRefused}},
    {kDown, {[](Panel& p) { OffsetStep(p, false); }, "StepOffset", StepOffsetRefused}},
    {kLeft, {[](Panel& p) { FrequencyStep(p, kLeft, -1); }, "StepFrequency", StepFrequencyRefused}},
    {kRight, {[](Panel& p) { FrequencyStep(p, kRight, +1); }, "StepFrequency", StepFrequencyRefused}},
    {kCtrlLeft, {[](Panel& p) { FrequencyStep(p, kCtrlLeft, -100); }, "StepFrequency", StepFrequencyRefused}},
    {kCtrlRight, {[](Panel& p) { FrequencyStep(p, kCtrlRight, +100); }, "StepFrequency", StepFrequencyRefused}},
};

// Rules 3 and 4: scan hold and send/receive come before the tables.
constexpr KeyBinding kHold{ToggleHold, "ToggleHold", ToggleHoldRefused, "no scan is running"};
constexpr KeyBinding kSendReceive{ToggleTransmit, "ToggleTransmit", ToggleTransmitRefused};

}  // namespace

// The rules are tried in a fixed order: keys held back by a scan, hold, send/receive, then the
// table for the kind of key. An empty binding means that the key is ignored.
KeyBinding BindingFor(const Panel& p) {
  const std::string& key = p.KeyText;
  const int code = ExtendedCode(key);
  // Has to come first, since the rules below would hand out a binding without asking whether a
  // scan is running.
  if (ScanHoldsBackExtendedKey(p, code)) return {};  // cat940: a running scan's own keys only
  if (code == kF8) return kHold;
  if (key == "*" || code == kF10) return kSendReceive;
  // A code of zero or more is an extended key and is settled in this branch; it never falls
  // through to the character table.
  if (code >= 0) {
    for (const ExtendedBinding& b : kExtendedKeys) {
      if (b.code == code) return b.binding;
    }
    return {};
  }
  if (key.size() != 1) return {};
  for (const CharacterBinding& b : kCharacterKeys) {
    if (b.keys.find(key[0]) == std::string_view::npos) continue;
    if (!b.only_when || b.only_when(p)) return b.binding;
  }
  return {};
}

namespace {

// The states that make handlers refuse their keys, in the order a reason is told.
struct RefusingState {
  // A pointer to member, so that RefusalReason can both read the flag and switch it off for a
  // trial.
  bool PanelState::*flag;
  std::string_view reason;
};

constexpr RefusingState kRefusingStates[] = {
    {&PanelState::TransmitOn, "transmitting"},
    {&PanelState::LockOn, "lock is on"},
    {&PanelState::MemScanOn, "memory scan is running"},
    {&PanelState::ProgScanOn, "program scan is running"},
    {&PanelState::MemoryModeOn, "memory function is on"},
};

}  // namespace

// The handler's own lock-out tells which state refuses it: the first state without which the
// key would be taken, else the first that holds (two refuse it together).
std::string_view RefusalReason(Panel& p) {
  // Such a key gets an empty binding from BindingFor and would look merely ignored further down,
  // so its reason is told here.
  if (ScanHoldsBackExtendedKey(p, ExtendedCode(p.KeyText))) {
    return p.MemScanOn ? "memory scan is running" : "program scan is running";
  }
  const KeyBinding binding = BindingFor(p);
  // Empty stands for a key that is taken as well as for one that is ignored; DispatchKey tells
  // them apart by the handler.
  if (!binding.handler || !binding.refused || !binding.refused(p)) return {};
  for (const RefusingState& state : kRefusingStates) {
    bool& flag = p.*state.flag;
    if (!flag) continue;
    // A trial: with this one state off, would the handler take the key? If transmit and lock are
    // both on and only the lock refuses it, clearing transmit changes nothing, clearing the lock
    // does, and the answer is "lock is on". The binding was fetched before the loop, so clearing
    // MemoryModeOn cannot swap V's handler halfway.
    flag = false;
    const bool still = binding.refused(p);
    // Put back before any return, since the panel's real state must come out unchanged.
    flag = true;
    if (!still) return state.reason;
  }
  // Reached when no single state is to blame. If transmit and lock each refuse the key, neither
  // trial frees it, and the first in the table is told: "transmitting".
  for (const RefusingState& state : kRefusingStates) {
    if (p.*state.flag) return state.reason;
  }
  // None of the listed states is on, so the handler refuses for a reason of its own, such as "no
  // scan is running" for F8.
  return binding.own_reason.empty() ? std::string_view("not now") : binding.own_reason;
}

void DispatchKey(Panel& p) {
  // A refused key stops here: its handler is not called and the cursor is not moved.
  if (const std::string_view reason = RefusalReason(p); !reason.empty()) {
    p.presenter.Refused(reason);
    return;
  }
  const KeyBinding binding = BindingFor(p);
  if (!binding.handler) return;
  // Taken before the handler runs, so that comparing it afterwards shows whether the screen was
  // changed.
  const std::uint64_t version = p.screen.Version();
  binding.handler(p);
  // Whatever prompt the key asked is over; a key that changed nothing leaves all as it was.
  if (p.screen.Version() != version) RestCursorOnFrequencyField(p);
}

}  // namespace cat940
