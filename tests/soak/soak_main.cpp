// SPDX-License-Identifier: GPL-3.0-or-later
// The soak runner: soak [--program cat940|cat940demo|both] [--seed N] [--keys N] [--shrink-runs N]
// Runs the script of the seed against each program and prints what was tried; on a broken
// invariant it prints the seed and the shortest key sequence found that still breaks it, and
// exits 1.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "soak/soak.h"

using namespace cat940;
using namespace cat940::soak;

namespace {

const char* NameOf(Program program) { return program == Program::kLive ? "cat940" : "cat940demo"; }

// The counters are std::int64_t, whose underlying type differs between platforms, so each is cast
// to long long to match %lld. Virtual time is held in milliseconds: 90500 prints as 90 or 91 s
// after rounding, since %.0f drops the fraction.
void PrintCounts(Program program, std::uint64_t seed, const Counts& c, double seconds) {
  std::printf("%s seed %llu: %lld keys typed, %lld read by the panel, %.0f s of virtual time, "
              "%.1f s of real time\n",
              NameOf(program), static_cast<unsigned long long>(seed),
              static_cast<long long>(c.keys_typed), static_cast<long long>(c.keys_read),
              c.virtual_ms / 1000.0, seconds);
  std::printf("  panels: %lld (ended by Q %lld, by Esc at the error prompt %lld, unrecoverable %lld);"
              " resumed after a device time-out %lld\n",
              static_cast<long long>(c.lives), static_cast<long long>(c.quits),
              static_cast<long long>(c.esc_ends), static_cast<long long>(c.fatal_ends),
              static_cast<long long>(c.restarts));
  std::printf("  commands sent %lld (memory writes %lld); memory-write dialogues confirmed %lld; "
              "invariant checks %lld\n",
              static_cast<long long>(c.commands), static_cast<long long>(c.memory_writes),
              static_cast<long long>(c.confirmed_writes), static_cast<long long>(c.checks));
  // MakeScript adds faults for cat940 alone, so a cat940demo run sums to 0 and the fault line is
  // left out.
  long long faults = 0;
  for (long long n : c.faults) faults += n;
  if (faults > 0) {
    std::printf("  faults %lld:", faults);
    // The index into the counts is also cast to FaultKind, so kFaultKinds has to equal the number
    // of enumerators and their values have to run from 0 without gaps.
    for (int k = 0; k < kFaultKinds; ++k) {
      std::printf("%s %s %lld", k ? "," : "", FaultName(static_cast<FaultKind>(k)),
                  static_cast<long long>(c.faults[k]));
    }
    std::printf("\n");
  }
}

// Keys and faults are printed as two separate lists, not merged by time; to follow a failure,
// interleave them by their millisecond stamps.
void PrintScript(const Script& s) {
  for (const TimedKey& k : s.keys) std::printf("    %8lld ms  %s\n", static_cast<long long>(k.at_ms), KeyName(k.key).c_str());
  for (const Fault& f : s.faults) {
    std::printf("    fault at %lld ms: %s (%d ms)\n", static_cast<long long>(f.at_ms), FaultName(f.kind),
                f.length_ms);
  }
}

}  // namespace

// Exit status: 0 when no invariant broke, 1 when one did, 2 for bad arguments.
int main(int argc, char** argv) {
  std::vector<Program> programs = {Program::kLive, Program::kDemo};
  std::uint64_t seed = 1;
  int keys = 20000;
  int shrink_runs = 200;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Null for the last argument, so an option given without its value falls through to the usage
    // message.
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (arg == "--program" && value) {
      const std::string v = argv[++i];
      if (v == "cat940") programs = {Program::kLive};
      else if (v == "cat940demo") programs = {Program::kDemo};
      else if (v != "both") return std::fprintf(stderr, "soak: unknown program %s\n", v.c_str()), 2;
    } else if (arg == "--seed" && value) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--keys" && value) {
      keys = std::atoi(argv[++i]);
    } else if (arg == "--shrink-runs" && value) {
      shrink_runs = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr,
                   "usage: soak [--program cat940|cat940demo|both] [--seed N] [--keys N] "
                   "[--shrink-runs N]\n");
      return 2;
    }
  }
  int broken = 0;
  for (Program program : programs) {
    const auto start = std::chrono::steady_clock::now();
    // Keys are drawn before faults, so one seed and key count give both programs the same keys;
    // cat940 then gets faults on top.
    const Script script = MakeScript(program, seed, keys);
    const Outcome outcome = RunScript(program, script);
    // Taken before any shrinking, so the printed real time covers only making and running the
    // script.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    PrintCounts(program, seed, outcome.counts, seconds);
    if (!outcome.broken) {
      std::printf("  no invariant broken\n");
      continue;
    }
    ++broken;
    std::printf("BROKEN in %s, seed %llu, at %lld ms: %s\n", NameOf(program),
                static_cast<unsigned long long>(seed), static_cast<long long>(outcome.at_ms),
                outcome.what.c_str());
    // The key count belongs here as much as the seed: faults are drawn from the same random stream
    // after the keys, so another count would change them too. The shrink budget has no effect on
    // whether the run breaks.
    std::printf("  reproduce: soak --program %s --seed %llu --keys %d\n", NameOf(program),
                static_cast<unsigned long long>(seed), keys);
    const Script shortest = Shrink(program, script, outcome, shrink_runs);
    std::printf("  shortest key sequence found that still breaks it (%zu keys, %zu faults):\n",
                shortest.keys.size(), shortest.faults.size());
    PrintScript(shortest);
  }
  // Each program adds at most one to broken, so the unsigned subtraction can't wrap: two programs
  // with one broken print "1 passed, 1 failed".
  std::printf("%zu passed, %d failed\n", programs.size() - broken, broken);
  return broken == 0 ? 0 : 1;
}
