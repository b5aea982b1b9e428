// SPDX-License-Identifier: GPL-3.0-or-later
// F9, memory write, in both programs: the commands of the two ways, the wrong keys, Esc and the
// time-out at every prompt, the rejected entries with their own blanks, the current settings
// refused before any status reply, and the demo's memory table.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "link/formats.h"
#include "memory/memory_keys.h"
#include "panel/operations.h"
#include "memory_rigs.h"
#include "screen/status_polling.h"
#include "support/case_names.h"

namespace cat940::testing {
namespace {

using Commands = std::vector<std::string>;
using Keys = std::vector<std::string>;

// Keys as the operator types them; a key longer than one character that is not an extended key
// is a typed line, each character a key.
void TypeKeys(ScriptedKeyboard& keyboard, const Keys& keys) {
  for (const std::string& key : keys) {
    if (key.size() > 1 && !IsExtendedKey(key)) {
      TypeText(keyboard, key);
    } else {
      keyboard.Type(key);
    }
  }
}

// What the dialogue sent, status queries left out.
Commands Changes(const Commands& sent) {
  Commands changes;
  for (const std::string& c : sent)
    if (c != kStatusQuery) changes.push_back(c);
  return changes;
}

// The dialogue's choice is the first of its keys that is C or N.
bool ChoosesCurrent(const Keys& keys) {
  for (const std::string& key : keys) {
    if (key == "c" || key == "C") return true;
    if (key == "n" || key == "N") return false;
  }
  return false;
}

bool DialogueGone(const Panel& p) {
  for (int row = 14; row <= 16; ++row)
    if (p.screen.RowText(row) != std::string(80, ' ')) return false;
  return p.screen.At(23, 6).foreground == 7 && p.screen.Text(23, 6, 8) == "M. WRITE" &&
         p.screen.Colour() == 7;
}

struct WriteCase {
  const char* name;
  Keys keys;
  int beeps;
  std::string command;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class WriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteTest, SendsOneMemoryWrite) {
  const WriteCase& c = GetParam();
  LiveRig r;
  r.Show(VfoAReply());  // 14.250.00 USB
  TypeKeys(r.keyboard, c.keys);
  WriteMemory(r.p);
  // The current settings come from a reply asked for after C.
  EXPECT_EQ(Changes(r.link.Commands()), Commands{c.command});
  EXPECT_EQ(r.link.Commands().front() == kStatusQuery, ChoosesCurrent(c.keys));
  EXPECT_EQ(r.bell.beeps, c.beeps);
  EXPECT_TRUE(DialogueGone(r.p));
  EXPECT_EQ(r.keyboard.keys_left(), 0u);
  EXPECT_EQ(r.p.FreqDigits, "1425000");  // the dialogue leaves the shown frequency alone
}

INSTANTIATE_TEST_SUITE_P(
    Dialogues, WriteTest,
    ::testing::Values(
        WriteCase{"CurrentSettings", {"c", "2", "5"}, 0, "MW020500014250000200000;"},
        WriteCase{"NewConfiguration", {"n", "1", "9", "7.05", kEnter, "3"}, 0,
                  "MW010900007050000300000;"},
        WriteCase{"MenuKey4IsAm", {"N", "3", "0", "7.05", kEnter, "4"}, 0,
                  "MW030000007050000500000;"},
        WriteCase{"MenuKey5IsFm", {"n", "3", "0", "29.6", kEnter, "5"}, 0,
                  "MW030000029600000400000;"},
        WriteCase{"LowestFrequency", {"n", "1", "0", "0.15", kEnter, "1"}, 0,
                  "MW010000000150000100000;"},
        WriteCase{"HighestFrequency", {"n", "1", "0", "29.99999", kEnter, "6"}, 0,
                  "MW010000029999990600000;"},
        WriteCase{"WrongChoiceKey", {"x", kF9, "C", "2", "5"}, 2, "MW020500014250000200000;"},
        WriteCase{"WrongBankKeys", {"c", "0", "5", "b", kF1, "2", "5"}, 4,
                  "MW020500014250000200000;"},
        WriteCase{"WrongChannelKeys", {"c", "2", "a", kF1, "-", "5"}, 3,
                  "MW020500014250000200000;"},
        WriteCase{"WrongKeysOfANewConfiguration",
                  {"n", "9", "1", "x", "9", "7.05", kEnter, "0", "7", "a", "3"}, 5,
                  "MW010900007050000300000;"},
        WriteCase{"RejectedEntries",
                  {"n", "1", "9", "14/5", kEnter, "14.2.5", kEnter, "-7", kEnter, "7 .1", kEnter,
                   "30", kEnter, "0.1", kEnter, "7.05", kEnter, "3"},
                  6, "MW010900007050000300000;"},
        WriteCase{"EntryAfterBlanksAndACommaPart", {"n", "1", "9", "  7.05,3x", kEnter, "3"}, 0,
                  "MW010900007050000300000;"}),
    CaseName{});

struct CancelCase {
  const char* name;
  Keys keys;  // ending at the prompt that is left
  bool by_time_out;
};

void PrintTo(const CancelCase& c, std::ostream* os) {
  *os << c.name << (c.by_time_out ? "TimeOut" : "Esc");
}

class CancelTest : public ::testing::TestWithParam<CancelCase> {};

TEST_P(CancelTest, CancelsWithNothingWritten) {
  const CancelCase& c = GetParam();
  for (Program program : {Program::kLive, Program::kDemo}) {
    LiveRig live;
    DemoRig demo;
    Panel& p = program == Program::kDemo ? demo.p : live.p;
    ScriptedKeyboard& keyboard = program == Program::kDemo ? demo.keyboard : live.keyboard;
    if (program == Program::kLive) live.Show(VfoAReply());
    const auto table_before = demo.state().MemoryTable;
    TypeKeys(keyboard, c.keys);
    if (!c.by_time_out) keyboard.Type(kEsc);
    const long long before = p.clock.NowMs();
    WriteMemory(p);

    EXPECT_EQ(Changes(live.link.Commands()), Commands{});
    EXPECT_EQ(demo.state().MemoryTable, table_before);
    EXPECT_TRUE(DialogueGone(p));
    EXPECT_EQ(keyboard.keys_left(), 0u);
    if (c.by_time_out) {
      EXPECT_GE(p.clock.NowMs() - before, 4000);
    }
  }
}

const CancelCase kPrompts[] = {
    {"Choice", {}, false},
    {"CurrentBank", {"c"}, false},
    {"CurrentChannel", {"c", "1"}, false},
    {"NewBank", {"n"}, false},
    {"NewChannel", {"n", "1"}, false},
    {"Mode", {"n", "1", "2", "7.05", kEnter}, false},
};

std::vector<CancelCase> BothWays() {
  std::vector<CancelCase> cases;
  for (CancelCase c : kPrompts) {
    cases.push_back(c);
    c.by_time_out = true;
    cases.push_back(c);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Prompts, CancelTest, ::testing::ValuesIn(BothWays()),
                         [](const auto& info) {
                           const char* way = info.param.by_time_out ? "TimeOut" : "Esc";
                           return std::string(info.param.name) + way;
                         });

TEST(WriteMemory, AnEmptyEntryCancels) {
  LiveRig r;
  r.Show(VfoAReply());
  TypeKeys(r.keyboard, {"n", "1", "2", "14.2", kEsc, kEnter});  // Esc erases the typed line
  WriteMemory(r.p);
  EXPECT_TRUE(r.link.sent.empty());
  EXPECT_TRUE(DialogueGone(r.p));
}

// The dialogue's screen, stopped where the operator is about to type the entry again.
struct RejectionCase {
  const char* name;
  std::string entry;
  int blanks;
};

void PrintTo(const RejectionCase& c, std::ostream* os) { *os << c.name; }

class RejectionTest : public ::testing::TestWithParam<RejectionCase> {};

TEST_P(RejectionTest, BeepsAndErasesWithItsOwnBlanks) {
  const RejectionCase& c = GetParam();
  LiveRig r;
  r.Show(VfoAReply());
  TypeKeys(r.keyboard, {"n", "1", "2", c.entry, kEnter});
  r.keyboard.EndScriptAt(r.clock.NowMs() + 1000);
  EXPECT_THROW(WriteMemory(r.p), ScriptEnded);

  EXPECT_EQ(r.bell.beeps, 1);
  EXPECT_EQ(r.Text(14, 5, 70),
            "What frequency do you wish entered? (Maximum of decimal point allowed)");
  EXPECT_EQ(r.Text(15, 25, 14), "Freq. in Mhz? ");  // asked again
  // The typed text starts at column 39: the blanks from column 38 leave its rest.
  EXPECT_EQ(r.Text(15, 39, c.blanks - 1), std::string(static_cast<std::size_t>(c.blanks - 1), ' '));
  EXPECT_EQ(r.Text(15, 38 + c.blanks, 3), c.entry.substr(static_cast<std::size_t>(c.blanks - 1), 3));
  EXPECT_TRUE(r.link.sent.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Entries, RejectionTest,
    ::testing::Values(RejectionCase{"BadCharacters", "1234567890123456x", 15},
                      RejectionCase{"OutOfRange", "300000000000000000", 13}),
    CaseName{});

// No status reply decoded yet: there are no current settings to save.
TEST(WriteMemory, CurrentSettingsBeforeAnyReplyAreRefusedAtTheCKey) {
  LiveRig r;
  ASSERT_TRUE(r.p.FreqDigits.empty());
  r.link.standing_reply = "LK0;HD0;";  // a rig that never answers whole
  TypeKeys(r.keyboard, {"c", "2", "5"});
  const std::int64_t asked_at = r.clock.NowMs();
  WriteMemory(r.p);
  EXPECT_EQ(r.link.Commands(), std::vector<std::string>{std::string(kStatusQuery)});
  EXPECT_GE(r.clock.NowMs() - asked_at, kStatusReplyLimitMs);
  EXPECT_EQ(r.bell.beeps, 1);
  EXPECT_TRUE(DialogueGone(r.p));
  EXPECT_EQ(r.keyboard.keys_left(), 2u);  // the bank and channel were never asked
}

TEST(WriteMemory, ANewConfigurationNeedsNoReply) {
  LiveRig r;
  TypeKeys(r.keyboard, {"n", "1", "9", "7.05", kEnter, "3"});
  WriteMemory(r.p);
  EXPECT_EQ(r.link.Commands(), Commands{"MW010900007050000300000;"});
}

// cat940demo: the slot of the chosen bank and channel is written, and nothing else.

struct DemoWriteCase {
  const char* name;
  Keys keys;
  int slot;
  std::string expected;  // built from VFO A's reply at 3.762.50 LSB
};

void PrintTo(const DemoWriteCase& c, std::ostream* os) { *os << c.name; }

class DemoWriteTest : public ::testing::TestWithParam<DemoWriteCase> {};

TEST_P(DemoWriteTest, WritesOnlyTheChosenSlot) {
  const DemoWriteCase& c = GetParam();
  DemoRig r;
  const auto table_before = r.state().MemoryTable;
  const auto vfos_before = r.state().VfoState;
  const std::string reply_before = r.p.ReplyBuffer;
  TypeKeys(r.keyboard, c.keys);
  WriteMemory(r.p);

  for (int slot = 0; slot < SimulatedState::kMemorySlots; ++slot) {
    if (slot == c.slot) continue;
    EXPECT_EQ(r.state().MemoryTable[slot], table_before[slot]) << "slot " << slot;
  }
  EXPECT_EQ(r.state().MemoryTable[c.slot], c.expected);
  EXPECT_EQ(r.state().VfoState, vfos_before);
  EXPECT_EQ(r.p.ReplyBuffer, reply_before);
  EXPECT_TRUE(DialogueGone(r.p));
}

INSTANTIATE_TEST_SUITE_P(
    Dialogues, DemoWriteTest,
    ::testing::Values(
        DemoWriteCase{"CurrentSettings", {"c", "2", "5"}, 25,
                      "LK0;HD0;MS0;IF0000376250000000+00000020501200    ;"},
        DemoWriteCase{"NewConfiguration", {"n", "1", "9", "7.05", kEnter, "3"}, 19,
                      "LK0;HD0;MS0;IF0000705000000000+00000010903200    ;"},
        DemoWriteCase{"NewConfigurationMenuKey4IsAm", {"n", "4", "0", "29.6", kEnter, "4"}, 40,
                      "LK0;HD0;MS0;IF0002960000000000+00000040005200    ;"}),
    CaseName{});

// Right after start-up the demo's reply is still the canned information record, not a whole
// status reply: its current settings are not there yet either.
TEST(DemoWriteMemory, CurrentSettingsBeforeTheFirstQueryAreRefused) {
  DemoPanel r;
  r.sim.Connect(r.p);
  const auto table_before = r.state().MemoryTable;
  TypeKeys(r.keyboard, {"c", "2", "5"});
  WriteMemory(r.p);
  EXPECT_EQ(r.state().MemoryTable, table_before);
  EXPECT_EQ(r.bell.beeps, 1);
}

}  // namespace
}  // namespace cat940::testing
