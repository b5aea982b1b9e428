// SPDX-License-Identifier: GPL-3.0-or-later
// The filter keys in whole runs of both programs in virtual time: from the title screen through
// the main loop's dispatch to the handler and back to the status polling.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "control/program.h"
#include "link/formats.h"
#include "filter_fixture.h"

namespace cat940::testing {
namespace {

// A whole program on the doubles: cat940 against a scripted rig in CW, or cat940demo against its
// simulated transceiver (which starts in LSB).
struct WholeRun : FilterPanel {
  explicit WholeRun(Program program) : FilterPanel(program) {
    const StatusReply cw = StatusReply().Frequency(7'025'000).Mode(kCw).Function(0);
    fake.standing_reply = cw;
    fake.info_a = cw.InfoRecord();
    if (program == Program::kDemo) p.simulation = &sim;
    p.device_name = "/dev/ttyS1";
  }
  int Run() {
    try {
      return RunPanel(p);
    } catch (const ScriptEnded&) {
      return -1;
    }
  }
  std::vector<std::string> CommandsBut(std::string_view query) const {
    std::vector<std::string> commands;
    for (const auto& s : link.sent) {
      if (s.command != query) commands.push_back(s.command);
    }
    return commands;
  }
  // When the command was handed over.
  std::int64_t SentAt(std::string_view command) const {
    for (const auto& s : link.sent) {
      if (s.command == command) return s.at_ms;
    }
    return -1;
  }

};

TEST(WholeRun, Cat940InCwSetsTheVbtAndTheLoopPollsAgain) {
  WholeRun run(Program::kLive);
  run.keyboard.TypeAt(100, " ");  // past the title screen
  run.keyboard.TypeAt(2000, kF4);
  for (char c : std::string("50\r")) run.keyboard.TypeAt(2500, std::string(1, c));
  run.keyboard.EndScriptAt(8000);
  EXPECT_EQ(run.Run(), -1);

  const std::int64_t sent = run.SentAt("VB15;");
  ASSERT_GE(sent, 2500);
  const CellGrid during = run.history.At(sent + 1000);
  EXPECT_EQ(during.Text(5, 53, 17), Blanks(4) + Shades(4) + kCentre + Shades(4) + Blanks(4));
  EXPECT_EQ(during.Text(25, 3, 69),
            "The VBT TUNE CONTROL is locked. Use ^C to return to normal operation.");
  EXPECT_EQ(run.p.screen.Text(5, 53, 16), "V-A  7.025.00 CW");
  // Nothing but status queries between F4 and the command, and the polling again after the pause.
  const auto after = std::count_if(run.link.sent.begin(), run.link.sent.end(), [&](const auto& s) {
    return s.at_ms > sent + 2000 && s.command == kStatusQuery;
  });
  EXPECT_GT(after, 0);
  for (const auto& s : run.link.sent) {
    if (s.at_ms > 2000 && s.at_ms < sent + 2000) {
      EXPECT_EQ(s.command, "VB15;") << s.at_ms;
    }
  }
}

TEST(WholeRun, Cat940demoInLsbSetsTheLowSlope) {
  WholeRun run(Program::kDemo);
  run.keyboard.TypeAt(100, " ");
  run.keyboard.TypeAt(2000, kF2);
  run.keyboard.TypeAt(2300, "l");
  for (char c : std::string("50\r")) run.keyboard.TypeAt(2600, std::string(1, c));
  run.keyboard.TypeAt(6000, kCtrlC);
  run.keyboard.EndScriptAt(8000);
  EXPECT_EQ(run.Run(), -1);

  EXPECT_EQ(run.CommandsBut(kStatusQuery), (std::vector<std::string>{"SL15;", "LO;"}));
  const CellGrid during = run.history.At(run.SentAt("SL15;") + 1000);
  EXPECT_EQ(during.Text(4, 53, 9), "SLOPE   " + kCentre);
  EXPECT_EQ(during.Text(5, 53, 17), Blanks(4) + Shades(4) + kCentre + Shades(8));
  EXPECT_EQ(during.Text(25, 3, 71),
            "The SLOPE TUNE CONTROL is locked. Use ^C to return to normal operation.");
  EXPECT_EQ(run.p.screen.Text(5, 53, 16), "V-A  3.762.50 LS");
  EXPECT_EQ(run.p.screen.RowText(25), Blanks(80));  // Ctrl-C took the notice away
  EXPECT_FALSE(run.p.SlopeLocked);
}

}  // namespace
}  // namespace cat940::testing
