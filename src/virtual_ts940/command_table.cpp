// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtual_ts940/command_table.h"

#include <algorithm>

#include "virtual_ts940/rig_records.h"
#include "virtual_ts940/scanning.h"

namespace cat940 {
namespace {

// Makes no check of its own; it relies on Matches having let only '0' to '9' through at the '#'
// positions, so '7' gives 7.
int DigitValue(char ch) { return ch - '0'; }

// Leading zeros vanish in the sum: "00014250000" gives 14250000. Eleven digits can reach
// 99,999,999,999, more than a 32-bit int holds, hence long long.
long long Number(std::string_view digits) {
  long long value = 0;
  for (char ch : digits) value = value * 10 + DigitValue(ch);
  return value;
}

bool ValidFrequency(long long hz) { return hz >= kLowestFreqHz && hz <= kHighestFreqHz; }
bool ValidMode(int mode) { return mode >= 1 && mode <= 6; }
bool ValidBank(int bank) { return bank >= 1 && bank <= kBanks; }

// Handlers. params has already matched the entry's shape.

bool QueryVfoA(RigState& s, std::string_view, std::string& answer) {
  answer = VfoAnswer('A', s.vfo_a);
  return true;
}
bool QueryVfoB(RigState& s, std::string_view, std::string& answer) {
  answer = VfoAnswer('B', s.vfo_b);
  return true;
}

// Writes only the frequency; the channel's mode stays as it was.
bool SetVfo(Channel& vfo, std::string_view params) {
  const long long hz = Number(params);
  if (!ValidFrequency(hz)) return false;
  vfo.freq_hz = hz;
  return true;
}
bool SetVfoA(RigState& s, std::string_view p, std::string&) { return SetVfo(s.vfo_a, p); }
bool SetVfoB(RigState& s, std::string_view p, std::string&) { return SetVfo(s.vfo_b, p); }

// A running memory scan refuses every function change, while a program scan still lets the memory
// function be chosen. Codes 3 to 9 fit the "#" shape, so they have to be turned away here, before
// the cast to Function.
bool SelectFunction(RigState& s, std::string_view p, std::string&) {
  const int code = DigitValue(p[0]);
  if (code > 2 || s.memory_scan) return false;
  if (code != static_cast<int>(Function::kMemory) && s.program_scan) return false;
  s.function = static_cast<Function>(code);
  return true;
}

// The mode goes to whichever channel current() returns, not to a fixed VFO. The digits 0, 7, 8 and
// 9 are refused.
bool SetMode(RigState& s, std::string_view p, std::string&) {
  const int mode = DigitValue(p[0]);
  if (!ValidMode(mode)) return false;
  s.current().mode = mode;
  return true;
}

// On/off settings: the digit must be 0 or 1.
bool OnOffDigit(std::string_view p, bool& on) {
  // The setting is assigned only after the digit has passed, so "RT2" is refused with the flag
  // untouched.
  if (p[0] != '0' && p[0] != '1') return false;
  on = p[0] == '1';
  return true;
}
bool SetRit(RigState& s, std::string_view p, std::string&) { return OnOffDigit(p, s.rit); }
bool SetXit(RigState& s, std::string_view p, std::string&) { return OnOffDigit(p, s.xit); }
bool SetLock(RigState& s, std::string_view p, std::string&) { return OnOffDigit(p, s.lock); }
bool SetSplit(RigState& s, std::string_view p, std::string&) { return OnOffDigit(p, s.split); }
bool SetHold(RigState& s, std::string_view p, std::string&) { return OnOffDigit(p, s.hold); }

// Switching off is accepted even when no scan runs; switching on succeeds or fails as
// StartMemoryScan decides.
bool SetMemoryScan(RigState& s, std::string_view p, std::string&) {
  bool on = false;
  if (!OnOffDigit(p, on)) return false;
  if (!on) {
    StopMemoryScan(s);
    return true;
  }
  return StartMemoryScan(s);
}

bool SetProgramScan(RigState& s, std::string_view p, std::string&) {
  bool on = false;
  if (!OnOffDigit(p, on)) return false;
  if (!on) {
    StopProgramScan(s);
    return true;
  }
  // With a program scan already running, "SC1" is accepted without calling StartProgramScan a
  // second time.
  return s.program_scan || StartProgramScan(s);
}

bool QueryLock(RigState& s, std::string_view, std::string& answer) {
  answer = OnOffAnswer("LK", s.lock);
  return true;
}
bool QueryHold(RigState& s, std::string_view, std::string& answer) {
  answer = OnOffAnswer("HD", s.hold);
  return true;
}
bool QueryMemoryScan(RigState& s, std::string_view, std::string& answer) {
  answer = OnOffAnswer("MS", s.memory_scan);
  return true;
}
bool QueryInfo(RigState& s, std::string_view, std::string& answer) {
  answer = InfoRecord(s);
  return true;
}

bool ClearOffset(RigState& s, std::string_view, std::string&) {
  s.offset_hz = 0;
  return true;
}
// At the limit the step is cut short, not refused: the command still succeeds and the offset stays
// at kOffsetLimitHz. OffsetDown mirrors this at the negative limit.
bool OffsetUp(RigState& s, std::string_view, std::string&) {
  s.offset_hz = std::min(s.offset_hz + kOffsetStepHz, kOffsetLimitHz);
  return true;
}
bool OffsetDown(RigState& s, std::string_view, std::string&) {
  s.offset_hz = std::max(s.offset_hz - kOffsetStepHz, -kOffsetLimitHz);
  return true;
}

bool Transmit(RigState& s, std::string_view, std::string&) {
  s.transmit = true;
  return true;
}
bool Receive(RigState& s, std::string_view, std::string&) {
  s.transmit = false;
  return true;
}
// Counts the starts instead of setting a flag, so repeated "AT1" commands can be told apart.
bool StartTuner(RigState& s, std::string_view, std::string&) {
  ++s.tuner_starts;
  return true;
}

// Memory commands: "0" b "0" c at the start of the parameters.
bool BankAndChannel(std::string_view p, int& bank, int& channel) {
  // Positions 0 and 2 are the literal zeros of the shape: "0103" gives bank 1, channel 3. Only the
  // bank needs a range check, since any digit is accepted as a channel.
  bank = DigitValue(p[1]);
  channel = DigitValue(p[3]);
  return ValidBank(bank);
}

// The shape here is "#0#", without the leading zero of MR and MW, so the digits sit at 0 and 2:
// "105" is bank 1, channel 5.
bool SelectMemory(RigState& s, std::string_view p, std::string&) {
  const int bank = DigitValue(p[0]);
  if (!ValidBank(bank) || s.memory_scan) return false;
  s.bank = bank;
  s.channel = DigitValue(p[2]);
  return true;
}

bool ReadMemory(RigState& s, std::string_view p, std::string& answer) {
  int bank = 0, channel = 0;
  if (!BankAndChannel(p, bank, channel)) return false;
  answer = MemoryRecord(s, bank, channel);
  return true;
}

bool WriteMemory(RigState& s, std::string_view p, std::string&) {
  int bank = 0, channel = 0;
  if (!BankAndChannel(p, bank, channel)) return false;
  // After the four bank and channel characters come eleven frequency digits (4 to 14), the mode
  // (15) and five literal zeros. "0103" "00014250000" "2" "00000" stores 14250000 Hz in mode 2 in
  // bank 1, channel 3.
  const long long hz = Number(p.substr(4, 11));
  const int mode = DigitValue(p[15]);
  if (!ValidFrequency(hz) || !ValidMode(mode)) return false;
  s.memory(bank, channel) = Channel{hz, mode};
  return true;
}

// Two digits give 0 to 99, so only the upper bound is tested. An empty optional, which
// ControlsNormal restores, is distinct from a setting of 0.
bool SetFilter(std::optional<int>& setting, std::string_view p) {
  const int value = static_cast<int>(Number(p));
  if (value > kHighestFilterSetting) return false;
  setting = value;
  return true;
}
bool SetVbt(RigState& s, std::string_view p, std::string&) { return SetFilter(s.vbt, p); }
bool SetSlopeLow(RigState& s, std::string_view p, std::string&) {
  return SetFilter(s.slope_low, p);
}
bool SetSlopeHigh(RigState& s, std::string_view p, std::string&) {
  return SetFilter(s.slope_high, p);
}
bool ControlsNormal(RigState& s, std::string_view, std::string&) {
  s.vbt.reset();
  s.slope_low.reset();
  s.slope_high.reset();
  return true;
}

bool Identify(RigState&, std::string_view, std::string& answer) {
  answer = "ID001;";
  return true;
}
bool QueryAutoInformation(RigState&, std::string_view, std::string& answer) {
  answer = "AI0;";
  return true;
}
bool AutoInformationOff(RigState&, std::string_view, std::string&) { return true; }

// A name may appear twice, as query and as set command; the parameter shape tells them apart, so
// "LK" asks and "LK1" sets. Handlers read parameters by fixed position, so a shape and its handler
// must change together.
constexpr CommandShape kCommands[] = {
    {"FA", "", QueryVfoA},
    {"FA", "###########", SetVfoA},
    {"FB", "", QueryVfoB},
    {"FB", "###########", SetVfoB},
    {"FN", "#", SelectFunction},
    {"MD", "#", SetMode},
    {"RT", "#", SetRit},
    {"XT", "#", SetXit},
    {"RC", "", ClearOffset},
    {"RU", "", OffsetUp},
    {"RD", "", OffsetDown},
    {"LK", "", QueryLock},
    {"LK", "#", SetLock},
    {"SP", "#", SetSplit},
    {"TX", "", Transmit},
    {"RX", "", Receive},
    {"AT", "1", StartTuner},
    {"MC", "#0#", SelectMemory},
    {"MR", "0#0#", ReadMemory},
    {"MW", "0#0#############00000", WriteMemory},
    {"MS", "", QueryMemoryScan},
    {"MS", "#", SetMemoryScan},
    {"HD", "", QueryHold},
    {"HD", "#", SetHold},
    {"SC", "#", SetProgramScan},
    {"IF", "", QueryInfo},
    {"VB", "##", SetVbt},
    {"SL", "##", SetSlopeLow},
    {"SH", "##", SetSlopeHigh},
    {"LO", "", ControlsNormal},
    {"ID", "", Identify},
    {"AI", "", QueryAutoInformation},
    {"AI", "0", AutoInformationOff},
};

// The lengths must agree before the loop, which indexes both strings with the same i.
bool Matches(std::string_view shape, std::string_view params) {
  if (shape.size() != params.size()) return false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const bool digit = params[i] >= '0' && params[i] <= '9';
    if (shape[i] == '#' ? !digit : params[i] != shape[i]) return false;
  }
  return true;
}

}  // namespace

std::span<const CommandShape> CommandTable() { return kCommands; }

const CommandShape* ShapeOf(std::string_view command) {
  // Without this check substr(2) would throw std::out_of_range for a one-character command.
  if (command.size() < 2) return nullptr;
  const std::string_view name = command.substr(0, 2);
  const std::string_view params = command.substr(2);
  for (const CommandShape& entry : kCommands) {
    if (entry.name == name && Matches(entry.params, params)) return &entry;
  }
  return nullptr;
}

bool IsKnownTransmission(std::string_view text) {
  // The required final ";" means the find below always succeeds. An empty command, as in ";" or
  // "LK;;", has no entry and fails the whole transmission.
  if (text.empty() || text.back() != ';') return false;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find(';', start);
    if (ShapeOf(text.substr(start, end - start)) == nullptr) return false;
    start = end + 1;
  }
  return true;
}

std::string RunCommand(RigState& state, std::string_view command) {
  const CommandShape* entry = ShapeOf(command);
  if (entry == nullptr) return std::string(kRefusal);
  // The handler works on a copy that replaces the state only on success, so a handler that fails
  // halfway changes nothing, and any answer it had begun is dropped.
  RigState changed = state;
  std::string answer;
  if (!entry->handle(changed, command.substr(2), answer)) return std::string(kRefusal);
  state = changed;
  return answer;
}

}  // namespace cat940
