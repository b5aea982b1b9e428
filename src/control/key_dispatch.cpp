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

void FrequencyStep(Panel& p, int key, int size) {
  p.StepKey = key;
  p.StepSize = size;
  StepFrequency(p);
}

// cat940 steps the transceiver's offset with "RU;"/"RD;"; the demo steps its simulated offset.
void OffsetStep(Panel& p, bool up) {
  PrepareOffsetStep(p, up);
  StepOffset(p);
}

bool InMemoryFunction(const Panel& p) { return p.MemoryModeOn; }

struct CharacterBinding {
  std::string_view keys;  // every character that selects the handler
  KeyBinding binding;
  bool (*only_when)(const Panel&) = nullptr;  // a condition on the state, if any
};

constexpr CharacterBinding kCharacterKeys[] = {
    {"Rr", {ToggleRit, "ToggleRit"}},
    {"Xx", {ToggleXit, "ToggleXit"}},
    {"Ll", {ToggleLock, "ToggleLock"}},
    {"Ss", {ToggleSplit, "ToggleSplit"}},
    {"Vv", {MemoryToVfo, "MemoryToVfo"}, InMemoryFunction},
    {"Vv", {ToggleVfo, "ToggleVfo"}},
    {"Ff", {EnterFrequency, "EnterFrequency"}},
    {"Mm", {SelectMode, "SelectMode"}},
    {"Cc", {ClearOffset, "ClearOffset"}},
    {"Aa", {TuneAntenna, "TuneAntenna"}},
    {"Qq", {Quit, "Quit"}},
    {"\x03", {ReleaseControls, "ReleaseControls"}},  // Ctrl-C
    {"+", {[](Panel& p) { FrequencyStep(p, '+', +1000); }, "StepFrequency"}},
    {"-", {[](Panel& p) { FrequencyStep(p, '-', -1000); }, "StepFrequency"}},
    {"4", {[](Panel& p) { FrequencyStep(p, '4', -10); }, "StepFrequency"}},
    {"6", {[](Panel& p) { FrequencyStep(p, '6', +10); }, "StepFrequency"}},
};

struct ExtendedBinding {
  int code;
  KeyBinding binding;
};

constexpr ExtendedBinding kExtendedKeys[] = {
    {kF1, {ToggleMemory, "ToggleMemory"}},
    {kF2, {SetSlope, "SetSlope"}},
    {kF3, {StepChannel, "StepChannel"}},
    {kF4, {SetVbt, "SetVbt"}},
    {kF5, {StepBank, "StepBank"}},
    {kF6, {ToggleProgramScan, "ToggleProgramScan"}},
    {kF7, {ToggleMemoryScan, "ToggleMemoryScan"}},
    {kF9, {WriteMemory, "WriteMemory"}},
    {kUp, {[](Panel& p) { OffsetStep(p, true); }, "StepOffset"}},
    {kDown, {[](Panel& p) { OffsetStep(p, false); }, "StepOffset"}},
    {kLeft, {[](Panel& p) { FrequencyStep(p, kLeft, -1); }, "StepFrequency"}},
    {kRight, {[](Panel& p) { FrequencyStep(p, kRight, +1); }, "StepFrequency"}},
    {kCtrlLeft, {[](Panel& p) { FrequencyStep(p, kCtrlLeft, -100); }, "StepFrequency"}},
    {kCtrlRight, {[](Panel& p) { FrequencyStep(p, kCtrlRight, +100); }, "StepFrequency"}},
};

// Rules 3 and 4: scan hold and send/receive come before the tables.
constexpr KeyBinding kHold{ToggleHold, "ToggleHold"};
constexpr KeyBinding kSendReceive{ToggleTransmit, "ToggleTransmit"};

}  // namespace

KeyBinding BindingFor(const Panel& p) {
  const std::string& key = p.KeyText;
  const int code = ExtendedCode(key);
  if (ScanHoldsBackExtendedKey(p, code)) return {};  // cat940: a running scan's own keys only
  if (code == kF8) return kHold;
  if (key == "*" || code == kF10) return kSendReceive;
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

void DispatchKey(Panel& p) {
  const KeyBinding binding = BindingFor(p);
  if (!binding.handler) return;
  const std::uint64_t version = p.screen.Version();
  binding.handler(p);
  // Whatever prompt the key asked is over; a key that changed nothing leaves all as it was.
  if (p.screen.Version() != version) RestCursorOnFrequencyField(p);
}

}  // namespace cat940
