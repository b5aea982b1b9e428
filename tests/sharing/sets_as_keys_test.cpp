// SPDX-License-Identifier: GPL-3.0-or-later
// A client's set does what the panel's own key does, in both programs: two panels started alike,
// one given the key (with its dialogue typed), the other the set; afterwards the commands handed
// to the transceiver, the panel's state, the simulated transceiver's replies and every cell of
// the screen agree, and in cat940demo they still agree after the next pass without a key. Where
// the key does nothing (its lock-out, a running scan) the set is refused and does nothing too.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "control/key_dispatch.h"
#include "control/main_loop.h"
#include "platform/keyboard.h"
#include "sharing/rig_command_executor.h"
#include "tuning/keyed_panel.h"

namespace cat940::testing {
namespace {

const std::string kEnter = "\r", kEsc = "\x1b";
const std::string kF1 = ExtendedKey(59), kF7 = ExtendedKey(65), kUp = ExtendedKey(72),
                  kDown = ExtendedKey(80);

// One key, then what its dialogue reads.
using Press = std::vector<std::string>;
using Setup = void (*)(Panel&);

struct SetCase {
  const char* name;
  std::vector<Press> setup;  // keys pressed on both panels first
  std::vector<Press> keys;   // the key side
  const char* line;          // the client's side
  const char* live_answer;
  const char* demo_answer;
  bool offset_50 = false;    // both start with a RIT/XIT offset of +50 Hz
  Setup then = nullptr;      // applied to both after the setup keys
};

void PrintTo(const SetCase& c, std::ostream* os) { *os << c.name; }

void ProgramScanRunning(Panel& p) { p.ProgScanOn = true; }

const char* const kOk = "RPRT 0\n";
const char* const kRejected = "RPRT -9\n";

const SetCase kCases[] = {
    {"Frequency", {}, {{"F", "A", "1", "4", ".", "2", "5", kEnter, kEsc}}, "F 14250000", kOk, kOk},
    {"ModeCw", {}, {{"M", "3"}}, "M CW 0", kOk, kOk},
    {"ModeAmIsTheMenusFour", {}, {{"M", "4"}}, "M AM 0", kOk, kOk},
    {"VfoB", {}, {{"V"}}, "V VFOB", kOk, kOk},
    {"VfoBackToA", {{"V"}}, {{"V"}}, "V VFOA", kOk, kOk},
    {"VfoInUseAlready", {}, {}, "V VFOA", kOk, kOk},
    {"IntoMemory", {}, {{kF1}}, "V MEM", kOk, kOk},
    {"MemoryAlready", {{kF1}}, {}, "V MEM", kOk, kOk},
    {"OutOfMemory", {{kF1}}, {{kF1}}, "V VFOA", kOk, kOk},
    // Out of it to the other VFO is no key of the panel: share_scenario_test.cpp.
    {"Transmit", {}, {{"*"}}, "T 1", kOk, kOk},
    {"Receive", {{"*"}}, {{"*"}}, "T 0", kOk, kOk},
    {"TransmitInSplit", {{"S"}}, {{"*"}}, "T 1", kOk, kOk},
    {"Split", {}, {{"S"}}, "S 1 VFOB", kOk, kOk},
    {"SplitOff", {{"S"}}, {{"S"}}, "S 0 VFOA", kOk, kOk},
    {"Rit", {}, {{"R"}}, "U RIT 1", kOk, kOk},
    {"RitOff", {{"R"}}, {{"R"}}, "U RIT 0", kOk, kOk},
    {"RitTransmitting", {{"*"}}, {{"R"}}, "U RIT 1", kOk, kRejected},
    {"Xit", {}, {{"X"}}, "U XIT 1", kOk, kOk},
    {"XitTransmittingInSplit", {{"S"}, {"*"}}, {{"X"}}, "U XIT 1", kRejected, kOk},
    {"Lock", {}, {{"L"}}, "U LOCK 1", kOk, kOk},
    {"FrequencyInMemory", {{kF1}}, {{"F", "A", "7", kEnter, kEsc}}, "F 7000000", kRejected,
     kRejected},
    {"ModeTransmitting", {{"*"}}, {{"M", "3"}}, "M CW 0", kRejected, kRejected},
    // The offset: C, then Up or Down once per 10 Hz.
    {"OffsetClear", {}, {{"C"}}, "Z 0", kOk, kOk, true},
    {"OffsetNothingToClear", {}, {{"C"}}, "J 0", kOk, kOk},
    {"OffsetDown", {}, {{"C"}, {kDown}, {kDown}}, "J -20", kOk, kOk, true},
    {"OffsetUp", {}, {{"C"}, {kUp}}, "Z 10", kOk, kOk, true},
    // A memory scan: cat940 holds the extended keys back but F7 and F8, the demo's handlers
    // refuse their keys themselves.
    {"MemoryScanF1", {{kF7}}, {{kF1}}, "V MEM", kRejected, kRejected},
    {"MemoryScanV", {{kF7}}, {{"V"}}, "V VFOB", kOk, kRejected},
    {"MemoryScanTransmit", {{kF7}}, {{"*"}}, "T 1", kOk, kRejected},
    {"MemoryScanMode", {{kF7}}, {{"M", "2"}}, "M USB 0", kOk, kRejected},
    {"MemoryScanRit", {{kF7}}, {{"R"}}, "U RIT 1", kOk, kRejected},
    {"MemoryScanLock", {{kF7}}, {{"L"}}, "U LOCK 1", kRejected, kRejected},
    {"MemoryScanOffsetStep", {{kF7}}, {{kUp}}, "J 10", kRejected, kRejected, true},
    {"MemoryScanOffsetClear", {{kF7}}, {{"C"}}, "Z 0", kOk, kRejected, true},
    {"ProgramScanF1", {}, {{kF1}}, "V MEM", kRejected, kRejected, false, ProgramScanRunning},
    {"ProgramScanOffsetStep", {}, {{kDown}}, "Z -10", kRejected, kRejected, true,
     ProgramScanRunning},
    {"ProgramScanSplit", {}, {{"S"}}, "S 1 VFOB", kOk, kRejected, false, ProgramScanRunning},
};

// The key, with its dialogue typed ahead, through the real dispatch.
void PressKey(KeyedPanel& r, const Press& press) {
  r.keyboard.EndScriptAt(r.clock.NowMs() + 60'000);
  for (std::size_t i = 1; i < press.size(); ++i) r.keyboard.Type(press[i]);
  r.p.KeyText = press[0];
  DispatchKey(r.p);
}

// The two panels: started alike, with the setup made on both.
struct PanelPair {
  PanelPair(Program program, const SetCase& c)
      : by_key(program, StatusReply().Offset(c.offset_50 && program == Program::kLive ? 50 : 0)),
        by_set(program, StatusReply().Offset(c.offset_50 && program == Program::kLive ? 50 : 0)) {
    for (KeyedPanel* r : {&by_key, &by_set}) {
      // The demo's offset comes from five steps, decoded by a pass.
      if (c.offset_50 && r->p.demo()) {
        for (int i = 0; i < 5; ++i) PressKey(*r, {kUp});
        DemoIdlePass(r->p);
      }
      for (const Press& press : c.setup) PressKey(*r, press);
      if (c.then) c.then(r->p);
      r->recorder.sent.clear();
    }
  }
  KeyedPanel by_key;
  KeyedPanel by_set;
};

std::vector<std::string> CommandsOf(const KeyedPanel& r) {
  std::vector<std::string> commands;
  for (const auto& s : r.recorder.sent) {
    if (s.command != kStatusQuery) commands.push_back(s.command);
  }
  return commands;
}

// What the comparison of the screens leaves out: the key's dialogue area (rows 14 to 16, which
// the dialogue writes and blanks again, erasing whatever stood there, while the set leaves them
// as they were), and the colour of the demo's offset, which an offset key writes in its highlight
// colour while the key is held.
struct Leave {
  bool dialogue_rows = false;
  bool offset_colour = false;
};

bool SameCell(const CellGrid& a, const CellGrid& b, int row, int column, Leave leave) {
  const Cell& x = a.At(row, column);
  const Cell& y = b.At(row, column);
  if (x.ch != y.ch || x.background != y.background || x.blink != y.blink) return false;
  // A blank looks the same in any foreground colour.
  if (x.ch == ' ') return true;
  if (leave.offset_colour && row == 5 && column >= 45 && column <= 50) return true;
  return x.foreground == y.foreground;
}

// The first cells that differ, row by row; empty when the screens agree.
std::string ScreenDifferences(const CellGrid& a, const CellGrid& b, Leave leave = {}) {
  std::string differences;
  for (int row = 1; row <= CellGrid::kRows; ++row) {
    if (leave.dialogue_rows && row >= 14 && row <= 16) continue;
    for (int column = 1; column <= CellGrid::kColumns; ++column) {
      if (SameCell(a, b, row, column, leave)) continue;
      differences += "row " + std::to_string(row) + " from column " + std::to_string(column) +
                     ": '" + a.Text(row, column, 20) + "' colour " +
                     std::to_string(a.At(row, column).foreground) + " / '" +
                     b.Text(row, column, 20) + "' colour " +
                     std::to_string(b.At(row, column).foreground) + "\n";
      break;
    }
  }
  return differences;
}

std::string Rows14To16(const CellGrid& grid) {
  return grid.RowText(14) + grid.RowText(15) + grid.RowText(16);
}

void ExpectAlike(const KeyedPanel& key, const KeyedPanel& set, const char* when, Leave leave) {
  SCOPED_TRACE(when);
  const Panel& k = key.p;
  const Panel& s = set.p;
  EXPECT_EQ(ScreenDifferences(k.screen, s.screen, leave), "");
  EXPECT_EQ(k.FunctionCode, s.FunctionCode);
  EXPECT_EQ(k.ModeCode, s.ModeCode);
  EXPECT_EQ(k.FreqDigits, s.FreqDigits);
  EXPECT_EQ(k.FreqText, s.FreqText);
  EXPECT_EQ(k.VfoAText, s.VfoAText);
  EXPECT_EQ(k.VfoBText, s.VfoBText);
  EXPECT_EQ(k.TransmitOn, s.TransmitOn);
  EXPECT_EQ(k.SplitOn, s.SplitOn);
  EXPECT_EQ(k.RitOn, s.RitOn);
  EXPECT_EQ(k.XitOn, s.XitOn);
  EXPECT_EQ(k.LockOn, s.LockOn);
  EXPECT_EQ(k.MemoryModeOn, s.MemoryModeOn);
  EXPECT_EQ(k.SkipVfoBoxUpdate, s.SkipVfoBoxUpdate);
  EXPECT_EQ(k.OffsetValue, s.OffsetValue);
  if (k.demo()) {
    EXPECT_EQ(k.ReplyBuffer, s.ReplyBuffer);
    for (int vfo = 0; vfo < 3; ++vfo) {
      EXPECT_EQ(key.sim.state().VfoState[vfo], set.sim.state().VfoState[vfo]) << "VFO " << vfo;
    }
  }
}

class SetsAsKeys : public ::testing::TestWithParam<SetCase> {};

TEST_P(SetsAsKeys, DoWhatTheKeyDoes) {
  const SetCase& c = GetParam();
  for (Program program : {Program::kLive, Program::kDemo}) {
    SCOPED_TRACE(program == Program::kDemo ? "cat940demo" : "cat940");
    PanelPair pair(program, c);
    for (const Press& press : c.keys) PressKey(pair.by_key, press);
    const std::string dialogue_area = Rows14To16(pair.by_set.p.screen);
    const Execution done = Execute(pair.by_set.p, ParseCommandLine(c.line));

    EXPECT_EQ(done.answer, program == Program::kDemo ? c.demo_answer : c.live_answer);
    const std::vector<std::string> commands = CommandsOf(pair.by_set);
    EXPECT_EQ(commands, CommandsOf(pair.by_key));
    // Carried out when the key did something; the demo's frequency entry hands nothing over, it
    // writes the simulated VFO itself.
    const bool demo_frequency = program == Program::kDemo && c.line[0] == 'F';
    EXPECT_EQ(done.sent_to_rig,
              done.answer == std::string(kOk) && (!commands.empty() || demo_frequency));
    // cat940 asks for the status after each set it carries out; the demo needs no query.
    const auto& sent = pair.by_set.recorder.sent;
    const bool asked = !sent.empty() && sent.back().command == kStatusQuery;
    EXPECT_EQ(asked, done.sent_to_rig && program == Program::kLive);
    Leave leave;
    for (const Press& press : c.keys) {
      if (press.size() > 1) leave.dialogue_rows = true;
      if (press[0] == kUp || press[0] == kDown) leave.offset_colour = program == Program::kDemo;
    }
    // Where the key has a dialogue, the set leaves the dialogue's rows alone.
    if (leave.dialogue_rows) {
      EXPECT_EQ(Rows14To16(pair.by_set.p.screen), dialogue_area);
    }
    ExpectAlike(pair.by_key, pair.by_set, "after the key and the set", leave);

    if (program == Program::kDemo) {
      DemoIdlePass(pair.by_key.p);
      DemoIdlePass(pair.by_set.p);
      leave.offset_colour = false;  // the status display has shown the offset again
      ExpectAlike(pair.by_key, pair.by_set, "after the next pass", leave);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sets, SetsAsKeys, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The demo's simulated transceiver has a set at once: the next status query answers with it, and
// the gets after the next pass read it.
TEST(DemoSets, TheNextStatusQueryShowsThem) {
  KeyedPanel r(Program::kDemo);
  for (const char* line : {"F 7050000", "M CW 0", "U RIT 1", "T 1"}) {
    EXPECT_EQ(Execute(r.p, ParseCommandLine(line)).answer, kOk) << line;
  }
  r.p.CommandText = std::string(kStatusQuery);
  r.sim.SendCommand(r.p);
  EXPECT_EQ(SliceOf(r.p.ReplyBuffer, kReplyFrequencySlice), "00007050000");
  EXPECT_EQ(CharAt(r.p.ReplyBuffer, reply::kMode), '3');
  EXPECT_EQ(CharAt(r.p.ReplyBuffer, reply::kRit), '1');
  EXPECT_EQ(CharAt(r.p.ReplyBuffer, reply::kTransmit), '1');
  EXPECT_EQ(r.sim.state().VfoState[0], r.p.ReplyBuffer);

  DemoIdlePass(r.p);
  EXPECT_EQ(Execute(r.p, ParseCommandLine("+f")).answer,
            "get_freq:\nFrequency: 7050000\nRPRT 0\n");
  EXPECT_EQ(Execute(r.p, ParseCommandLine("m")).answer, "CW\n0\n");
  EXPECT_EQ(Execute(r.p, ParseCommandLine("t")).answer, "1\n");
  EXPECT_EQ(Execute(r.p, ParseCommandLine("u RIT")).answer, "1\n");
  EXPECT_EQ(r.Text(5, 27, 10), "  7.050.00");
  EXPECT_EQ(r.Text(7, 7, 4), "SEND");
}

// The demo's offset over the network: cleared, then stepped 10 Hz at a time to the value asked,
// in the VFO's stored reply; in the memory function the steps stay in the current reply only.
TEST(DemoSets, TheOffsetIsClearedAndSteppedInTheSimulatedReply) {
  KeyedPanel r(Program::kDemo);
  EXPECT_EQ(Execute(r.p, ParseCommandLine("J -9990")).answer, kOk);
  EXPECT_EQ(SliceOf(r.sim.state().VfoState[0], kReplyOffsetSlice), "-9990");
  EXPECT_EQ(r.p.OffsetValue, -9990);
  EXPECT_EQ(r.Text(5, 45, 6), "-9.990");
  DemoIdlePass(r.p);
  EXPECT_EQ(Execute(r.p, ParseCommandLine("j")).answer, "-9990\n");

  EXPECT_EQ(Execute(r.p, ParseCommandLine("V MEM")).answer, kOk);
  DemoIdlePass(r.p);
  const std::string vfo_a = r.sim.state().VfoState[0];
  EXPECT_EQ(Execute(r.p, ParseCommandLine("Z 30")).answer, kOk);
  EXPECT_EQ(SliceOf(r.p.ReplyBuffer, kReplyOffsetSlice), "+0030");
  EXPECT_EQ(r.sim.state().VfoState[0], vfo_a);
}

// While the rig transmits the F key stays locked, but a client's frequency set goes out, as
// Hamlib's own backend sends it (a satellite tracker corrects its uplink during an over): the
// frequency of the VFO in use, and the split frequency of the VFO that transmits in split.
struct TransmittingCase {
  const char* name;
  std::vector<Press> setup;
  const char* line;
  const char* command;  // cat940's
  int vfo;              // the VFO set
  // The demo's frequency field afterwards (from its canned VFO A at 3 762.50 kHz, VFO B at
  // 14 140.00): what goes out, the other VFO's in split.
  const char* field;
};

void PrintTo(const TransmittingCase& c, std::ostream* os) { *os << c.name; }

const TransmittingCase kTransmittingCases[] = {
    {"VfoInUse", {{"*"}}, "F 14074500", "FA00014074500;", 0, " 14.074.50"},
    {"OtherVfo", {{"*"}}, "F VFOB 7060000", "FB00007060000;", 1, "  3.762.50"},
    {"SplitFrequency", {{"S"}, {"*"}}, "I 14076000", "FB00014076000;", 1, " 14.076.00"},
    {"ReceiveVfoInSplit", {{"S"}, {"*"}}, "F 14074000", "FA00014074000;", 0, " 14.140.00"},
};

class WhileTransmitting : public ::testing::TestWithParam<TransmittingCase> {};

TEST_P(WhileTransmitting, AFrequencySetGoesOutAndTheFKeyStaysLocked) {
  const TransmittingCase& c = GetParam();
  for (Program program : {Program::kLive, Program::kDemo}) {
    SCOPED_TRACE(program == Program::kDemo ? "cat940demo" : "cat940");
    KeyedPanel r(program);
    for (const Press& press : c.setup) PressKey(r, press);
    ASSERT_TRUE(r.p.TransmitOn);
    r.recorder.sent.clear();
    PressKey(r, {"F", "A", "7", kEnter, kEsc});
    EXPECT_EQ(CommandsOf(r), std::vector<std::string>{}) << "the F key is locked";

    const Execution done = Execute(r.p, ParseCommandLine(c.line));
    EXPECT_EQ(done.answer, kOk);
    EXPECT_TRUE(done.sent_to_rig);
    EXPECT_TRUE(r.p.TransmitOn);
    if (program == Program::kLive) {
      EXPECT_EQ(CommandsOf(r), std::vector<std::string>{c.command});
      continue;
    }
    const std::string digits = std::string(c.command).substr(2, 11);
    EXPECT_EQ(SliceOf(r.Stored(c.vfo), kReplyFrequencySlice), digits);
    DemoIdlePass(r.p);
    EXPECT_EQ(r.Text(5, 27, 10), c.field);
    EXPECT_EQ(r.Text(7, 7, 4), "SEND");
  }
}

INSTANTIATE_TEST_SUITE_P(Sets, WhileTransmitting, ::testing::ValuesIn(kTransmittingCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cat940::testing
