// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The soak: random keys at random times against the whole panel of either program in virtual
// time and, in cat940, random faults of the transceiver and the line, with the panel's
// invariants checked after every step. A run is a script (keys and faults at their virtual
// times) made from a seed; a failure is shrunk to the fewest keys that still show it.
//
// A program's end (Q, Esc at the error prompt, the unrecoverable error after an overflow) is
// not a failure: the run goes on with a fresh panel, and the keys after that moment.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "panel/panel.h"

namespace cat940::soak {

enum class FaultKind {
  kOffAndOn,    // the interface switched off, and on again after a while
  kGarble,      // a few characters damaged on the way in
  kCutShort,    // the rig's next answer cut short
  kFraming,     // a framing error
  kOverrun,     // an overrun
  kBreak,       // a break on the line
  kOverflow,    // the receive buffer overflows (the program ends: a fresh panel goes on)
  kUnplug,      // the device vanishes, and comes back after a while
  kNoiseBurst,  // the line streams noise for a while
};
inline constexpr int kFaultKinds = 9;
const char* FaultName(FaultKind kind);

struct TimedKey {
  std::int64_t at_ms;
  std::string key;
};
struct Fault {
  std::int64_t at_ms;
  FaultKind kind;
  int length_ms;  // how long the interface stays off, the device away, the noise on
};
struct Script {
  std::vector<TimedKey> keys;
  std::vector<Fault> faults;
};

// keys keys, weighted towards the ones that open dialogues, with the answers dialogues want;
// faults only for cat940.
Script MakeScript(Program program, std::uint64_t seed, int keys);

struct Counts {
  std::int64_t keys_typed = 0;
  std::int64_t keys_read = 0;  // keys the panel read (the others fell into a held or flushed keyboard)
  std::int64_t lives = 0;
  std::int64_t quits = 0;
  std::int64_t esc_ends = 0;
  std::int64_t fatal_ends = 0;
  std::int64_t restarts = 0;  // resumed after a device time-out
  std::int64_t commands = 0;
  std::int64_t memory_writes = 0;
  std::int64_t confirmed_writes = 0;  // memory-write dialogues completed, each checked for its one write
  std::int64_t checks = 0;  // invariant checks made
  std::int64_t virtual_ms = 0;
  std::array<std::int64_t, kFaultKinds> faults{};
};

struct Outcome {
  bool broken = false;
  std::string what;          // the invariant that broke
  std::int64_t at_ms = 0;    // when
  std::int64_t life_from_ms = 0;  // when the panel that broke it started
  Counts counts;
};

Outcome RunScript(Program program, const Script& script);

// The script cut to the fewest keys (and faults) that still break the same invariant, within a
// budget of runs.
Script Shrink(Program program, const Script& failing, const Outcome& failure, int budget_runs);

// A key as a reader would name it: "F9", "Up", "Esc", "'a'".
std::string KeyName(const std::string& key);

}  // namespace cat940::soak
