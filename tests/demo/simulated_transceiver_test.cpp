// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated transceiver's command rows, on the canned state after the first status query.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/demo_fixture.h"
#include "link/formats.h"
#include "support/case_names.h"

namespace cat940::testing {
namespace {

// Sends commands to the simulated transceiver and checks three places where they can show:
// ReplyBuffer, the stored replies in VfoState and the memory table. Elements 0 and 1 of VfoState
// belong to the two VFOs, and element 2 is the working copy of the memory function, empty at the
// start. Most tests begin after the first status query, so ReplyBuffer already holds a full reply
// with its flags. The function in use, together with bank and channel, decides which reply a query
// returns, and a parameterised test covers the commands that rewrite one character and store the
// result.
constexpr const char* kVfoAReply = "LK0;HD0;MS0;IF0000376250000000+00000010801000    ;";
constexpr const char* kVfoBReply = "LK0;HD0;MS0;IF0001414000000000+00000010802100    ;";

// Positions count from 1, like the reply constants, hence the subtraction. The text is taken by
// value, so the caller's reply stays as it was.
std::string With(std::string text, int position, char ch) {
  text[position - 1] = ch;
  return text;
}

class SimulatedTransceiverTest : public ::testing::Test {
 protected:
  void SetUp() override { demo.Start(); }
  DemoPanel demo;
  Panel& p = demo.p;
};

TEST_F(SimulatedTransceiverTest, FirstStatusQueryAnswersVfoAFromTheCannedState) {
  EXPECT_EQ(kVfoAReply, p.ReplyBuffer);
  EXPECT_EQ(kVfoBReply, demo.state().VfoState[1]);
  EXPECT_TRUE(demo.state().VfoState[2].empty());
}

TEST_F(SimulatedTransceiverTest, StatusQueryAnswersTheFunctionInUse) {
  p.FunctionCode = 1;
  demo.Send(kStatusQuery);
  EXPECT_EQ(kVfoBReply, p.ReplyBuffer);

  // The memory function answers from the memory table, not from its working copy.
  p.FunctionCode = 2;
  p.MemBank = "4";
  p.MemChannel = "9";
  // Puts a different reply into the working copy, so an answer taken from there instead of slot 49
  // would fail the comparison.
  demo.state().VfoState[2] = kVfoAReply;
  demo.Send(kStatusQuery);
  EXPECT_EQ(demo.state().MemoryTable[49], p.ReplyBuffer);
}

TEST_F(SimulatedTransceiverTest, RitOnChangesOnlyVfoAsStoredReply) {
  const auto memory = demo.state().MemoryTable;
  demo.Send("RT1;");
  EXPECT_EQ(With(kVfoAReply, reply::kRit, '1'), demo.state().VfoState[0]);
  EXPECT_EQ(kVfoBReply, demo.state().VfoState[1]);
  EXPECT_TRUE(demo.state().VfoState[2].empty());
  EXPECT_EQ(memory, demo.state().MemoryTable);

  // Emptied first, so the RIT digit read below must come from the stored reply and not from what
  // RT1 left in the buffer.
  p.ReplyBuffer.clear();
  demo.Send(kStatusQuery);
  EXPECT_EQ('1', CharAt(p.ReplyBuffer, reply::kRit));
  demo.Send("RT0;");
  EXPECT_EQ(kVfoAReply, demo.state().VfoState[0]);
}

TEST_F(SimulatedTransceiverTest, SplitIsSetInBothVfoRepliesAndNoMemorySlot) {
  const auto memory = demo.state().MemoryTable;
  demo.Send("SP1;");
  EXPECT_EQ(With(kVfoAReply, reply::kSplit, '1'), demo.state().VfoState[0]);
  EXPECT_EQ(With(kVfoBReply, reply::kSplit, '1'), demo.state().VfoState[1]);
  EXPECT_EQ(memory, demo.state().MemoryTable);
  // Both VFO replies change, but the buffer gets the one of the function in use: VFO A here, VFO B
  // after the switch below.
  EXPECT_EQ(demo.state().VfoState[0], p.ReplyBuffer);

  p.FunctionCode = 1;
  demo.Send("SP0;");
  EXPECT_EQ(kVfoBReply, p.ReplyBuffer);
  EXPECT_EQ(kVfoAReply, demo.state().VfoState[0]);
}

TEST_F(SimulatedTransceiverTest, SelectingMemoryAnswersTheSlotOfBankAndChannel) {
  p.MemBank = "3";
  p.MemChannel = "5";
  demo.Send("FN2;");
  EXPECT_EQ("LK0;HD0;MS0;IF0001415200000000+00000030502200    ;", p.ReplyBuffer);
  // FN2 sets the function code itself, unlike FN0 and FN1, which the next test shows leaving it as
  // it was.
  EXPECT_EQ(2, p.FunctionCode);
  EXPECT_EQ(kVfoAReply, demo.state().VfoState[0]);
}

TEST_F(SimulatedTransceiverTest, SelectingAVfoAnswersItsReplyAndLeavesTheFunction) {
  demo.Send("FN1;");
  EXPECT_EQ(kVfoBReply, p.ReplyBuffer);
  EXPECT_EQ(0, p.FunctionCode);
  p.FunctionCode = 1;
  demo.Send("FN0;");
  EXPECT_EQ(kVfoAReply, p.ReplyBuffer);
  EXPECT_EQ(1, p.FunctionCode);
}

// Runs with a memory slot in the buffer and compares the state before and after each command. The
// list includes a command without its semicolon and an empty one.
TEST_F(SimulatedTransceiverTest, IgnoredCommandsChangeNothing) {
  p.FunctionCode = 2;
  p.MemBank = "3";
  p.MemChannel = "5";
  demo.Send("FN2;");
  for (const char* command :
       {"MC305;", "LO;", "AT1;", "VB15;", "SL07;", "SH30;", "FN3;", "MW0", ""}) {
    SCOPED_TRACE(command);
    const std::string reply = p.ReplyBuffer;
    // A copy, not a reference; otherwise the state would be compared with itself.
    const SimulatedState before = demo.state();
    demo.Send(command);
    EXPECT_EQ(reply, p.ReplyBuffer);
    EXPECT_EQ(before.VfoState, demo.state().VfoState);
    EXPECT_EQ(before.MemoryTable, demo.state().MemoryTable);
    EXPECT_EQ(2, p.FunctionCode);
  }
}

// A command rewrites a character of ReplyBuffer (as the handler left it) and stores the reply
// into one stored reply, or into none.
struct RowCase {
  const char* command;
  int function;
  bool memory_mode;
  int handler_position;  // what the handler patched before handing the command over (0: none)
  char handler_char;
  int position;  // what the command rewrites (0: nothing)
  char value;
  int stored_into;  // VfoState element that takes ReplyBuffer (-1: none)
};

void PrintTo(const RowCase& c, std::ostream* os) {
  *os << '"' << c.command << "\" with function " << c.function
      << (c.memory_mode ? ", memory function on" : "");
}

class CommandRowTest : public SimulatedTransceiverTest,
                       public ::testing::WithParamInterface<RowCase> {};

// Loads the reply of the function in use, applies the handler's change and then works out the
// expected text. For "RX;" with function 1, the handler's 1 at the transmit position becomes 0
// again, and VfoState element 1 must take the result.
TEST_P(CommandRowTest, RewritesAndStoresAsItsRowSays) {
  const RowCase& c = GetParam();
  p.FunctionCode = c.function;
  p.MemoryModeOn = c.memory_mode;
  demo.Send(kStatusQuery);
  if (c.handler_position > 0) p.ReplyBuffer[c.handler_position - 1] = c.handler_char;
  std::string expected = p.ReplyBuffer;
  if (c.position > 0) expected[c.position - 1] = c.value;
  const SimulatedState before = demo.state();

  demo.Send(c.command);

  EXPECT_EQ(expected, p.ReplyBuffer);
  // Goes through all three elements, so a store into the wrong one fails as well as a missing
  // store.
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(k == c.stored_into ? expected : before.VfoState[k], demo.state().VfoState[k]);
  }
  EXPECT_EQ(before.MemoryTable, demo.state().MemoryTable);
}

// The rows pin down where a reply goes. FA stores into element 0 and FB into element 1 whatever
// function is in use, HD1 rewrites the buffer but stores nothing, and RD stores nothing in the
// memory function. The remaining rows that store use the element of the function in use.
INSTANTIATE_TEST_SUITE_P(
    Rows, CommandRowTest,
    ::testing::Values(
        RowCase{"TX;", 0, false, 0, 0, reply::kTransmit, '1', 0},
        RowCase{"RX;", 1, false, reply::kTransmit, '1', reply::kTransmit, '0', 1},
        RowCase{"XT1;", 1, false, 0, 0, reply::kXit, '1', 1},
        RowCase{"LK1;", 0, false, 0, 0, reply::kLock, '1', 0},
        RowCase{"HD1;", 0, false, 0, 0, reply::kHold, '1', -1},
        RowCase{"RC;", 0, false, 33, '5', 33, '0', 0},
        RowCase{"MD", 0, false, reply::kMode, '5', 0, 0, 0},
        RowCase{"FA00003762500;", 1, false, 20, '9', 0, 0, 0},
        RowCase{"FB00014140000;", 0, false, 20, '9', 0, 0, 1},
        RowCase{"RD", 0, false, 34, '2', 0, 0, 0},
        RowCase{"RU", 1, false, 34, '2', 0, 0, 1},
        RowCase{"RD", 2, true, 34, '2', 0, 0, -1},
        // In the memory function the stores go to its working copy.
        RowCase{"RT1;", 2, true, 0, 0, reply::kRit, '1', 2},
        RowCase{"TX;", 2, true, 0, 0, reply::kTransmit, '1', 2}),
    [](const auto& info) {
      // The function number belongs in the name because commands such as "TX;" appear in more than
      // one row.
      const RowCase& c = info.param;
      return TextName(c.command) + "_Function" + std::to_string(c.function) +
             (c.memory_mode ? "_MemoryFunction" : "");
    });

TEST_F(SimulatedTransceiverTest, ClearOffsetWritesAPlusAndFourZeros) {
  // A negative offset makes sure that the sign is reset along with the digits.
  SetSlice(p.ReplyBuffer, kReplyOffsetSlice, "-0120");
  demo.Send("RC;");
  EXPECT_EQ("+0000", SliceOf(p.ReplyBuffer, kReplyOffsetSlice));
  EXPECT_EQ(kVfoAReply, demo.state().VfoState[0]);
}

TEST_F(SimulatedTransceiverTest, ClearSimulatedSplitTouchesOnlyTheVfoReplies) {
  demo.Send("SP1;");
  // Marks split in the working copy by hand, since SP1 leaves it alone, to show that the clearing
  // does not reach it.
  demo.state().VfoState[2] = With(kVfoAReply, reply::kSplit, '1');
  const auto memory = demo.state().MemoryTable;
  demo.sim.ClearSimulatedSplit();
  EXPECT_EQ(kVfoAReply, demo.state().VfoState[0]);
  EXPECT_EQ(kVfoBReply, demo.state().VfoState[1]);
  EXPECT_EQ(With(kVfoAReply, reply::kSplit, '1'), demo.state().VfoState[2]);
  EXPECT_EQ(memory, demo.state().MemoryTable);
}

// An empty working copy makes StoredReply fall back to the slot, here 23; once something is stored
// there, the copy wins. A status query differs, as it answers from the table even when the copy is
// filled.
TEST_F(SimulatedTransceiverTest, StoredMemoryReplyReadsTheSlotUntilAStore) {
  p.MemBank = "2";
  p.MemChannel = "3";
  EXPECT_EQ(demo.state().MemoryTable[23], demo.sim.StoredReply(p, 2));
  demo.state().VfoState[2] = kVfoBReply;
  EXPECT_EQ(kVfoBReply, demo.sim.StoredReply(p, 2));
  EXPECT_EQ(kVfoAReply, demo.sim.StoredReply(p, 0));
}

// Covers a number far too high, empty text, characters that are not digits, and 50, the first
// number after the last canned slot. In these cases the reply is empty, and the commands after it
// must cope with that.
TEST_F(SimulatedTransceiverTest, BankOrChannelOutsideTheTableReadsNoSlot) {
  p.FunctionCode = 2;
  for (auto [bank, channel] : {std::pair{"9", "9"}, std::pair{"", ""}, std::pair{"x", "?"},
                               std::pair{"5", "0"}}) {
    SCOPED_TRACE(std::string(bank) + "/" + channel);
    p.MemBank = bank;
    p.MemChannel = channel;
    EXPECT_EQ("", demo.sim.MemorySlotReply(p));
    demo.Send("FN2;");
    EXPECT_EQ("", p.ReplyBuffer);
    // Nothing is stored from an empty reply, and the redraw reads nothing outside its text.
    demo.Send("RT1;");
    EXPECT_TRUE(demo.state().VfoState[2].empty());
    demo.sim.RedrawFromStoredReply(p, 2);
    EXPECT_EQ("", p.FreqDigits);
  }
}

// Uses a fresh panel that is connected but not started, because the fixture's own panel is already
// past its first query. Until then the buffer holds the 38-character record without the flags,
// where the positions of a full 50-character reply do not fit, so RT1 must leave the stored reply
// whole.
TEST_F(SimulatedTransceiverTest, AKeyBeforeTheFirstQueryStoresNoShortRecord) {
  DemoPanel fresh;
  fresh.sim.Connect(fresh.p);
  // Confirms the starting point; with a full reply in the buffer the test would prove nothing
  // about short records.
  ASSERT_EQ(kInfoRecordLength, static_cast<int>(fresh.p.ReplyBuffer.size()));
  fresh.Send("RT1;");
  EXPECT_EQ(kVfoAReply, fresh.state().VfoState[0]);
}

}  // namespace
}  // namespace cat940::testing
