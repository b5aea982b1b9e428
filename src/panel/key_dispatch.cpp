/*
 * Turns the key text in the panel into one handler call. Keys held back by a running scan are
 * dropped first, then the hold and transmit keys are handled directly, and what remains is looked
 * up in one of two tables, by scan code for extended keys and by character for plain ones.
 * Handlers take only the panel, so the step bindings put their key and size or command into its
 * fields before calling the shared step routine. A key without a binding does nothing.
 */
#include "panel/key_dispatch.h"

#include <string_view>

#include "filters/filter_keys.h"
#include "link/formats.h"
#include "memory/memory_keys.h"
#include "panel/operations.h"
#include "panel/quit.h"
#include "tuning/tuning_keys.h"

namespace cat940 {
namespace {

using Handler = void (*)(Panel&);

// Scan codes of the extended keys the dispatch knows by name.
constexpr int kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65, kF8 = 66,
              kF9 = 67, kF10 = 68, kUp = 72, kLeft = 75, kRight = 77, kDown = 80,
              kCtrlLeft = 115, kCtrlRight = 116;

void FrequencyStep(Panel& p, int key, int size) {
  p.StepKey = key;
  p.StepSize = size;
  StepFrequency(p);
}

// cat940 steps the transceiver's offset with "RU;"/"RD;"; the demo steps its simulated offset.
void OffsetStep(Panel& p, int key, std::string_view command, int demo_size) {
  // The key is recorded for both programs, but only one of the last two arguments is used: the
  // size in the demo, the command text in cat940.
  p.StepKey = key;
  if (p.demo()) {
    p.StepSize = demo_size;
  } else {
    p.CommandText = std::string(command);
  }
  StepOffset(p);
}

void SelectVfoOrTransfer(Panel& p) {
  if (p.MemoryModeOn) {
    MemoryToVfo(p);
  } else {
    ToggleVfo(p);
  }
}

struct CharacterBinding {
  std::string_view keys;  // every character that selects the handler
  Handler handler;
};

// Letters are listed in both cases because the lookup compares characters exactly. No character
// appears in two entries, so their order does not matter.
constexpr CharacterBinding kCharacterKeys[] = {
    {"Rr", ToggleRit},
    {"Xx", ToggleXit},
    {"Ll", ToggleLock},
    {"Ss", ToggleSplit},
    {"Vv", SelectVfoOrTransfer},
    {"Ff", EnterFrequency},
    {"Mm", SelectMode},
    {"Cc", ClearOffset},
    {"Aa", TuneAntenna},
    {"Qq", Quit},
    {"\x03", ReleaseControls},  // Ctrl-C
    {"+", [](Panel& p) { FrequencyStep(p, '+', +1000); }},
    {"-", [](Panel& p) { FrequencyStep(p, '-', -1000); }},
    {"4", [](Panel& p) { FrequencyStep(p, '4', -10); }},
    {"6", [](Panel& p) { FrequencyStep(p, '6', +10); }},
};

struct ExtendedBinding {
  int code;
  Handler handler;
};

// F8 and F10 are absent because DispatchKey handles them before it searches this table.
constexpr ExtendedBinding kExtendedKeys[] = {
    {kF1, ToggleMemory},
    {kF2, SetSlope},
    {kF3, StepChannel},
    {kF4, SetVbt},
    {kF5, StepBank},
    {kF6, ToggleProgramScan},
    {kF7, ToggleMemoryScan},
    {kF9, WriteMemory},
    {kUp, [](Panel& p) { OffsetStep(p, kUp, kOffsetUpCommand, +10); }},
    {kDown, [](Panel& p) { OffsetStep(p, kDown, kOffsetDownCommand, -10); }},
    {kLeft, [](Panel& p) { FrequencyStep(p, kLeft, -1); }},
    {kRight, [](Panel& p) { FrequencyStep(p, kRight, +1); }},
    {kCtrlLeft, [](Panel& p) { FrequencyStep(p, kCtrlLeft, -100); }},
    {kCtrlRight, [](Panel& p) { FrequencyStep(p, kCtrlRight, +100); }},
};

// cat940 passes on, while a scan runs, only the function keys of that scan and F8; the demo's
// handlers refuse keys themselves.
bool HeldBackByScan(const Panel& p, int code) {
  // A plain character has code -1 and is never held back, so letters and digits still reach their
  // handlers during a scan.
  if (p.demo() || code < 0) return false;
  // The two tests add up: if both scan flags were set, F7 would fail the second test and F6 this
  // one, leaving F8 alone to pass.
  if (p.MemScanOn && code != kF7 && code != kF8) return true;
  if (p.ProgScanOn && code != kF6 && code != kF8) return true;
  return false;
}

}  // namespace

void DispatchKey(Panel& p) {
  const std::string key = p.KeyText;
  const int code = ExtendedCode(key);
  if (HeldBackByScan(p, code)) return;
  if (code == kF8) return ToggleHold(p);
  if (key == "*" || code == kF10) return ToggleTransmit(p);
  if (code >= 0) {
    for (const ExtendedBinding& b : kExtendedKeys) {
      if (b.code == code) return b.handler(p);
    }
    return;
  }
  // An empty text, as when no key was waiting, stops here, before key[0] is looked at.
  if (key.size() != 1) return;
  for (const CharacterBinding& b : kCharacterKeys) {
    if (b.keys.find(key[0]) != std::string_view::npos) return b.handler(p);
  }
}

}  // namespace cat940
