// SPDX-License-Identifier: GPL-3.0-or-later
#include "soak/soak.h"

#include <algorithm>
#include <random>

#include "panel/operations.h"
#include "platform/keyboard.h"

namespace cat940::soak {
namespace {

std::string Key(int scan_code) { return ExtendedKey(scan_code); }

struct Weighted {
  int weight;
  std::vector<std::string> keys;
};

// Keys that open a dialogue, the answers dialogues want, and the rest of the panel's keys.
std::vector<Weighted> KeyPool() {
  std::vector<std::string> letters, digits;
  for (char c = 'a'; c <= 'z'; ++c) letters.push_back(std::string(1, c));
  for (char c = 'A'; c <= 'Z'; ++c) letters.push_back(std::string(1, c));
  for (char c = '0'; c <= '9'; ++c) digits.push_back(std::string(1, c));
  return {
      // frequency entry, mode menu, memory write, slope, VBT, program scan, tuner, memory and V
      {120, {"F", "f", "M", "m", Key(67), Key(60), Key(62), Key(64), "A", "a", Key(59), "V", "v"}},
      {88, digits},
      {56, {"A", "B", "a", "b", "C", "c", "N", "n", "H", "h", "L", "l"}},
      {48, {"\r", "\x1b", "\b", ".", ",", " ", Key(75)}},
      {24, letters},
      {60,
       {"R", "X", "L", "S", "C", "*", "+", "-", "4", "6", "\x03", Key(61), Key(63), Key(65),
        Key(66), Key(68), Key(72), Key(80), Key(75), Key(77), Key(115), Key(116), "x", "r"}},
      // F11, F12 and the editing keys: bound to nothing, they still answer "any key"
      {6, {Key(133), Key(134), Key(71), Key(79), Key(73), Key(81), Key(82), Key(83), Key(15)}},
      {1, {"Q", "q"}},  // about one key in 400: a panel lives long enough to reach deep states
  };
}

// How long before the next key: mostly quick, sometimes long enough for a 5-second key wait to
// run out, sometimes at the keyboard's repeat rate.
std::int64_t NextGap(std::mt19937_64& random) {
  std::uniform_int_distribution<int> percent(0, 99);
  const int p = percent(random);
  auto between = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  if (p < 2) return between(0, 10);
  if (p < 77) return between(10, 250);
  if (p < 94) return between(250, 1500);
  return between(1500, 6000);
}

}  // namespace

const char* FaultName(FaultKind kind) {
  switch (kind) {
    case FaultKind::kOffAndOn: return "interface off and on";
    case FaultKind::kGarble: return "garbled characters";
    case FaultKind::kCutShort: return "answer cut short";
    case FaultKind::kFraming: return "framing error";
    case FaultKind::kOverrun: return "overrun";
    case FaultKind::kBreak: return "break";
    case FaultKind::kOverflow: return "receive overflow";
    case FaultKind::kUnplug: return "unplug and plug";
    case FaultKind::kNoiseBurst: return "noise burst";
  }
  return "?";
}

Script MakeScript(Program program, std::uint64_t seed, int keys) {
  std::mt19937_64 random(seed);
  const std::vector<Weighted> pool = KeyPool();
  std::vector<int> weights;
  for (const Weighted& w : pool) weights.push_back(w.weight);
  std::discrete_distribution<int> group(weights.begin(), weights.end());
  Script script;
  std::int64_t at = 500;
  while (static_cast<int>(script.keys.size()) < keys) {
    at += NextGap(random);
    const int macro = std::uniform_int_distribution<int>(0, 99)(random);
    if (macro < 3) {
      // A frequency typed quickly, as an operator does, then Enter.
      const char* typed[] = {"14.25", "7.1", "0.15", "29.99999", "3.5", "14.2.5", "30", "21,3x"};
      const std::string text = typed[std::uniform_int_distribution<int>(0, 7)(random)];
      for (char c : text) script.keys.push_back({at += 80, std::string(1, c)});
      script.keys.push_back({at += 80, "\r"});
      continue;
    }
    if (macro < 5) {
      // A memory write driven through: F9, C, a bank, a channel.
      script.keys.push_back({at, Key(67)});
      script.keys.push_back({at += 300, "c"});
      script.keys.push_back({at += 300, std::to_string(std::uniform_int_distribution<int>(1, 4)(random))});
      script.keys.push_back({at += 300, std::to_string(std::uniform_int_distribution<int>(0, 9)(random))});
      continue;
    }
    const Weighted& chosen = pool[group(random)];
    script.keys.push_back(
        {at, chosen.keys[std::uniform_int_distribution<std::size_t>(0, chosen.keys.size() - 1)(random)]});
  }
  if (program == Program::kLive) {
    // About one fault for every 25 keys; an overflow ends the program, so it comes rarely.
    std::discrete_distribution<int> kind({10, 10, 10, 10, 6, 6, 1, 8, 6});
    std::int64_t t = 1500;
    while (t < at) {
      t += std::uniform_int_distribution<int>(2000, 22000)(random);
      const auto k = static_cast<FaultKind>(kind(random));
      script.faults.push_back({t, k, std::uniform_int_distribution<int>(200, 4500)(random)});
    }
  }
  return script;
}

std::string KeyName(const std::string& key) {
  if (IsExtendedKey(key)) {
    const int code = static_cast<unsigned char>(key[1]);
    if (code >= 59 && code <= 68) return "F" + std::to_string(code - 58);
    switch (code) {
      case 72: return "Up";
      case 80: return "Down";
      case 75: return "Left";
      case 77: return "Right";
      case 115: return "Ctrl-Left";
      case 116: return "Ctrl-Right";
      default: return "extended " + std::to_string(code);
    }
  }
  if (key == "\r") return "Enter";
  if (key == "\x1b") return "Esc";
  if (key == "\b") return "Backspace";
  if (key == "\x03") return "Ctrl-C";
  return "'" + key + "'";
}

}  // namespace cat940::soak
