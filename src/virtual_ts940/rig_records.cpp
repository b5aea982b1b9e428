// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtual_ts940/rig_records.h"

#include <cstdio>
#include <cstdlib>

namespace cat940 {
namespace {

// Turns a RigState into text: fixed-layout answers for the computer and a readable description for
// the operator. The answer functions append one field after another, so a field's width has to
// hold or everything behind it shifts. Padded, Digit and OnOff supply those widths, while
// ModeName, Megahertz, Kilohertz and Setting serve DescribeState. Nothing here changes the state.
char Digit(int value) { return static_cast<char>('0' + value); }
char OnOff(bool on) { return on ? '1' : '0'; }

// Pads with leading zeros but never truncates: 14200000 at width 11 becomes 00014200000, and a
// value with more digits than the width comes out longer. A minus sign would end up behind the
// zeros, so InfoRecord passes the magnitude of the offset.
std::string Padded(long long value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

constexpr const char* kModeNames[] = {"-", "LSB", "USB", "CW", "FM", "AM", "FSK"};
constexpr const char* kFunctionNames[] = {"VFO A", "VFO B", "memory"};

// Mode 0, which marks an empty memory channel, and codes above 6 give "-", so the index stays
// inside the table.
const char* ModeName(int mode) { return mode >= 1 && mode <= 6 ? kModeNames[mode] : "-"; }

std::string Megahertz(long long freq_hz) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%06lld MHz", freq_hz / 1'000'000, freq_hz % 1'000'000);
  return text;
}

std::string Kilohertz(long long freq_hz) {
  char text[32];
  // Whole kilohertz and hundredths, with the last hertz digit dropped rather than rounded: 3762519
  // gives 3762.51.
  std::snprintf(text, sizeof text, "%lld.%02lld", freq_hz / 1000, freq_hz % 1000 / 10);
  return text;
}

std::string Setting(const std::optional<int>& value) {
  return value ? Padded(*value, 2) : std::string("normal");
}

}  // namespace

std::string FrequencyField(long long freq_hz) { return Padded(freq_hz, 11); }

std::string OnOffAnswer(std::string_view name, bool on) {
  return std::string(name) + OnOff(on) + ';';
}

std::string VfoAnswer(char vfo, const Channel& channel) {
  return std::string("F") + vfo + FrequencyField(channel.freq_hz) + ';';
}

std::string InfoRecord(const RigState& s) {
  std::string record = "IF";
  record += FrequencyField(s.current().freq_hz);
  record += "00000";
  // The sign is a field of its own and zero counts as positive: -500 becomes -0500 and 0 becomes
  // +0000.
  record += s.offset_hz < 0 ? '-' : '+';
  record += Padded(std::abs(s.offset_hz), 4);
  record += OnOff(s.rit);
  record += OnOff(s.xit);
  record += Digit(s.bank);
  record += '0';
  record += Digit(s.channel);
  record += OnOff(s.transmit);
  record += Digit(s.current().mode);
  record += Digit(static_cast<int>(s.function));
  record += OnOff(s.program_scan);
  record += OnOff(s.split);
  record += "    ;";
  return record;
}

std::string MemoryRecord(const RigState& s, int bank, int channel) {
  // Banks count from 1 and channels from 0; memory() subtracts 1 from the bank and checks neither.
  const Channel& stored = s.memory(bank, channel);
  std::string record = "MR0";
  record += Digit(bank);
  record += '0';
  record += Digit(channel);
  record += FrequencyField(stored.freq_hz);
  record += Digit(stored.mode);
  record += "00000;";
  return record;
}

std::string DescribeState(const RigState& s) {
  auto on = [](bool flag) { return flag ? "on" : "off"; };
  std::string text;
  auto line = [&text](const std::string& l) { text += l + '\n'; };
  // The function's enum value indexes kFunctionNames, so the table must keep the enum's order.
  line(std::string("function ") + kFunctionNames[static_cast<int>(s.function)] + ", bank " +
       std::to_string(s.bank) + ", channel " + std::to_string(s.channel) + ", " +
       (s.transmit ? "transmitting" : "receiving"));
  line("frequency " + Megahertz(s.current().freq_hz) + " " + ModeName(s.current().mode));
  line("VFO A " + Megahertz(s.vfo_a.freq_hz) + " " + ModeName(s.vfo_a.mode) + ", VFO B " +
       Megahertz(s.vfo_b.freq_hz) + " " + ModeName(s.vfo_b.mode));
  line(std::string("RIT ") + on(s.rit) + ", XIT " + on(s.xit) + ", offset " +
       std::to_string(s.offset_hz) + " Hz, split " + on(s.split) + ", lock " + on(s.lock));
  line(std::string("memory scan ") + on(s.memory_scan) + ", program scan " + on(s.program_scan) +
       ", hold " + on(s.hold));
  line("VBT " + Setting(s.vbt) + ", slope low " + Setting(s.slope_low) + ", slope high " +
       Setting(s.slope_high) + ", tuner starts " + std::to_string(s.tuner_starts));
  for (int bank = 1; bank <= kBanks; ++bank) {
    std::string row = "bank " + std::to_string(bank) + " (kHz):";
    for (int channel = 0; channel < kChannelsPerBank; ++channel) {
      const Channel& stored = s.memory(bank, channel);
      row += ' ';
      // Frequency 0 is the mark of an empty channel.
      row += stored.freq_hz == 0 ? std::string("-") : Kilohertz(stored.freq_hz);
    }
    line(row);
  }
  return text;
}

}  // namespace cat940
