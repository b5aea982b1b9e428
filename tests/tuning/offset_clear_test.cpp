// SPDX-License-Identifier: GPL-3.0-or-later
// C: nothing with a zero offset or before any reply; with an offset, "RC;" and the legend word
// held bright for 400 counts; the demo clears its simulated offset and shows it at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/formats.h"
#include "panel/operations.h"
#include "tuning/key_rig.h"

namespace cat940::testing {
namespace {

TEST(ClearOffset, NothingToClearAtZeroOrBeforeAnyReply) {
  for (Program program : kBothPrograms) {
    for (const char* offset : {"", " 0.000", "-0.000"}) {
      KeyRig rig(program);
      rig.p.OffsetText = offset;
      const std::uint64_t version = rig.p.screen.Version();
      rig.Press("C");
      EXPECT_TRUE(rig.Commands().empty()) << NameOf(program) << " '" << offset << "'";
      EXPECT_EQ(rig.p.screen.Version(), version);
      EXPECT_EQ(rig.clock.NowMs(), 0);
    }
  }
}

TEST(ClearOffset, SendsRcAndHoldsTheHighlightForThePause) {
  for (Program program : kBothPrograms) {
    const int column = program == Program::kDemo ? 67 : 68;
    for (const char* offset : {"-0.020", " 0.010"}) {
      KeyRig rig(program);
      rig.p.OffsetText = offset;
      rig.presenter.TakeAt(390);
      rig.Press("c");
      EXPECT_EQ(rig.Commands(), std::vector<std::string>{"RC;"}) << NameOf(program);
      EXPECT_EQ(rig.TextThen(23, column, 12), "CLR. OFF SET") << NameOf(program);
      EXPECT_EQ(rig.ColourThen(23, column), 15) << NameOf(program);
      EXPECT_EQ(rig.Colour(23, column), 7);
      // The pause starts once the command is out.
      const std::int64_t sent_at = rig.Sent().front().at_ms;
      EXPECT_EQ(rig.clock.NowMs(), sent_at + 400) << NameOf(program);
      EXPECT_EQ(rig.p.screen.Colour(), 7);
    }
  }
}

TEST(ClearOffset, Cat940LeavesTheShownOffsetToTheNextReply) {
  KeyRig rig(Program::kLive);
  rig.p.OffsetText = "-0.020";
  Print(rig.p, 5, 45, rig.p.OffsetText);
  rig.Press("C");
  EXPECT_EQ(rig.Text(5, 45, 6), "-0.020");
}

TEST(ClearOffset, TheDemoClearsItsOffsetAndShowsZeroAtOnce) {
  KeyRig rig(Program::kDemo);
  for (int i = 0; i < 3; ++i) rig.Press(ExtendedKey(72));
  rig.DemoPass();
  ASSERT_EQ(rig.p.OffsetText, " 0.030");
  ASSERT_EQ(rig.p.OffsetValue, 30);
  rig.ForgetCommands();
  SetColour(rig.p, 15);
  Print(rig.p, 5, 45, " 0.030");  // as a step leaves it, bright
  SetColour(rig.p, 7);
  rig.presenter.TakeAt(10);
  rig.Press("C");
  EXPECT_EQ(rig.TextThen(5, 45, 6), " 0.000");
  EXPECT_EQ(rig.ColourThen(5, 45), 7);
  EXPECT_EQ(rig.p.OffsetValue, 0);
  EXPECT_EQ(SliceOf(rig.sim.state().VfoState[0], kReplyOffsetSlice), "+0000");
  EXPECT_EQ(rig.Commands(), std::vector<std::string>{"RC;"});
}

}  // namespace
}  // namespace cat940::testing
