// Commands carried out against the panel: gets answered from the decoded status in the plain
// and extended forms, sets turned into the panel's command texts and the status query, the
// panel's lock-outs, bad arguments, and cat940demo's gets and refusals.

#include "sharing/rig_command_executor.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "sharing/dump_state.h"
#include "sharing_fixture.h"

namespace cat940::testing {
namespace {

using Setup = std::function<void(Panel&)>;

const std::string kQuery = "LK;HD;MS;IF;";

struct ExecCase {
  const char* name;
  const char* line;
  std::string answer;
  std::vector<std::string> sent = {};  // without the status query that follows every set
  Setup setup = nullptr;
  Program program = Program::kLive;
};

void PrintTo(const ExecCase& c, std::ostream* os) { *os << c.name; }

void VfoB(Panel& p) { p.FunctionCode = 1; }
void MemoryMode(Panel& p) {
  p.FunctionCode = 2;
  p.MemoryModeOn = true;
}
void Transmitting(Panel& p) { p.TransmitOn = true; }
void MemoryScan(Panel& p) { p.MemScanOn = true; }
void ProgramScan(Panel& p) { p.ProgScanOn = true; }
void Locked(Panel& p) { p.LockOn = true; }
void OffsetMinus50(Panel& p) { p.OffsetText = "-0.050"; }

const ExecCase kCases[] = {
    // Frequency.
    {"GetFreq", "f", "14200000\n"},
    {"GetFreqLong", "\\get_freq", "14200000\n"},
    {"GetFreqPlus", "+f", "get_freq:\nFrequency: 14200000\nRPRT 0\n"},
    {"GetFreqSemicolon", ";f", "get_freq:;Frequency: 14200000;RPRT 0\n"},
    {"GetFreqBar", "|\\get_freq", "get_freq:|Frequency: 14200000|RPRT 0\n"},
    {"GetFreqComma", ",f", "get_freq:,Frequency: 14200000,RPRT 0\n"},
    {"GetFreqExtraWord", "f VFOA", "RPRT -1\n"},
    {"SetFreq", "F 14250000", "RPRT 0\n", {"FA00014250000;"}},
    {"SetFreqAsRigctlSendsIt", "F 7050000.000000", "RPRT 0\n", {"FA00007050000;"}},
    {"SetFreqDropsTheHertz", "F 14250009.9", "RPRT 0\n", {"FA00014250000;"}},
    {"SetFreqExponent", "\\set_freq 1.4255e7", "RPRT 0\n", {"FA00014255000;"}},
    {"SetFreqVfoB", "F 3762500", "RPRT 0\n", {"FB00003762500;"}, VfoB},
    {"SetFreqLowest", "F 150000", "RPRT 0\n", {"FA00000150000;"}},
    {"SetFreqHighest", "F 29999990", "RPRT 0\n", {"FA00029999990;"}},
    {"SetFreqBelowRange", "F 149999.9", "RPRT -1\n"},
    {"SetFreqAboveRange", "F 29999990.5", "RPRT -1\n"},
    {"SetFreq30MHz", "F 30000000", "RPRT -1\n"},
    {"SetFreqHuge", "F 99999999999999999999", "RPRT -1\n"},
    {"SetFreqNegative", "F -7050000", "RPRT -1\n"},
    {"SetFreqWord", "F abc", "RPRT -1\n"},
    {"SetFreqNothing", "F", "RPRT -1\n"},
    {"SetFreqPlus", "+F 14250000", "set_freq: 14250000\nRPRT 0\n", {"FA00014250000;"}},
    {"SetFreqSemicolon", ";F 14250000", "set_freq: 14250000;RPRT 0\n", {"FA00014250000;"}},
    {"SetFreqPlusBad", "+F abc", "set_freq: abc\nRPRT -1\n"},
    {"SetFreqMissingPlus", "+F", "set_freq:\nRPRT -1\n"},
    {"SetFreqInMemory", "F 14250000", "RPRT -9\n", {}, MemoryMode},
    {"SetFreqTransmitting", "+F 14250000", "set_freq: 14250000\nRPRT -9\n", {}, Transmitting},
    {"SetFreqLockedAsTheFKey", "F 14250000", "RPRT 0\n", {"FA00014250000;"}, Locked},
    // Mode.
    {"GetMode", "m", "USB\n0\n"},
    {"GetModePlus", "+\\get_mode", "get_mode:\nMode: USB\nPassband: 0\nRPRT 0\n"},
    {"GetModeBar", "|m", "get_mode:|Mode: USB|Passband: 0|RPRT 0\n"},
    {"GetModeFsk", "m", "RTTY\n0\n", {}, [](Panel& p) { p.ModeCode = 6; }},
    {"GetModeFm", "m", "FM\n0\n", {}, [](Panel& p) { p.ModeCode = 4; }},
    {"GetModeAm", "m", "AM\n0\n", {}, [](Panel& p) { p.ModeCode = 5; }},
    {"GetModeGarbled", "m", "RPRT -8\n", {}, [](Panel& p) { p.ModeCode = 0; }},
    {"SetModeLsb", "M LSB 0", "RPRT 0\n", {"MD1;"}},
    {"SetModeUsbPassband", "M USB 2400", "RPRT 0\n", {"MD2;"}},
    {"SetModeCw", "M CW 0", "RPRT 0\n", {"MD3;"}},
    {"SetModeFm", "M FM 0", "RPRT 0\n", {"MD4;"}},
    {"SetModeAm", "\\set_mode AM -1", "RPRT 0\n", {"MD5;"}},
    {"SetModeRtty", "M RTTY 0", "RPRT 0\n", {"MD6;"}},
    {"SetModePlus", "+M  CW   0", "set_mode: CW 0\nRPRT 0\n", {"MD3;"}},
    {"SetModeUnknown", "M PKTUSB 0", "RPRT -1\n"},
    {"SetModeLowerCase", "M usb 0", "RPRT -1\n"},
    {"SetModeNoPassband", "M USB", "RPRT -1\n"},
    {"SetModeBadPassband", "M USB wide", "RPRT -1\n"},
    {"SetModeInMemory", "M USB 0", "RPRT -9\n", {}, MemoryMode},
    {"SetModeTransmitting", "M USB 0", "RPRT -9\n", {}, Transmitting},
    // VFO.
    {"GetVfoA", "v", "VFOA\n"},
    {"GetVfoB", "v", "VFOB\n", {}, VfoB},
    {"GetVfoMem", "v", "MEM\n", {}, MemoryMode},
    {"GetVfoPlus", "+v", "get_vfo:\nVFO: VFOA\nRPRT 0\n"},
    {"SetVfoB", "V VFOB", "RPRT 0\n", {"FN1;"}},
    {"SetVfoA", "\\set_vfo VFOA", "RPRT 0\n", {"FN0;"}, VfoB},
    {"SetVfoMem", "V MEM", "RPRT 0\n", {"FN2;"}},
    {"SetVfoFromMemoryAsF1", "V VFOA", "RPRT 0\n", {"FN0;"}, MemoryMode},
    {"SetVfoUnknown", "V VFOC", "RPRT -1\n"},
    {"SetVfoTransmitting", "V VFOB", "RPRT -9\n", {}, Transmitting},
    {"SetVfoMemTransmitting", "V MEM", "RPRT -9\n", {}, Transmitting},
    {"SetVfoMemDuringAScan", "V MEM", "RPRT -9\n", {}, MemoryScan},
    {"SetVfoDuringAScanAsTheVKey", "V VFOB", "RPRT 0\n", {"FN1;"}, ProgramScan},
    {"SetVfoInUseAlready", "V VFOA", "RPRT 0\n"},
    {"SetVfoMemInMemoryAlready", "V MEM", "RPRT 0\n", {}, MemoryMode},
    {"SetVfoFromMemoryToTheOtherVfo", "V VFOB", "RPRT 0\n", {"FN1;"}, MemoryMode},
    {"SetVfoFromMemoryWhereF1GoesBack", "V VFOB", "RPRT 0\n", {"FN1;"},
     [](Panel& p) { MemoryMode(p); p.SavedFunctionCode = 1; }},
    {"SetVfoFromMemoryDuringAScan", "V VFOA", "RPRT -9\n", {},
     [](Panel& p) { MemoryMode(p); p.ProgScanOn = true; }},
    // PTT.
    {"GetPtt", "t", "0\n"},
    {"GetPttOn", "+t", "get_ptt:\nPTT: 1\nRPRT 0\n", {}, Transmitting},
    {"SetPttOn", "T 1", "RPRT 0\n", {"TX;"}},
    {"SetPttData", "T 3", "RPRT 0\n", {"TX;"}},
    {"SetPttOff", "\\set_ptt 0", "RPRT 0\n", {"RX;"}, Transmitting},
    {"SetPttDuringAScan", "T 1", "RPRT 0\n", {"TX;"}, MemoryScan},
    {"SetPttBad", "T 4", "RPRT -1\n"},
    {"SetPttWord", "T on", "RPRT -1\n"},
    // Split.
    {"GetSplitOff", "s", "0\nVFOA\n"},
    {"GetSplitOn", "s", "1\nVFOB\n", {}, [](Panel& p) { p.SplitOn = true; }},
    {"GetSplitOnFromB", "+s", "get_split_vfo:\nSplit: 1\nTX VFO: VFOA\nRPRT 0\n", {},
     [](Panel& p) { p.SplitOn = true; p.FunctionCode = 1; }},
    {"SetSplitOn", "S 1 VFOB", "RPRT 0\n", {"SP1;"}},
    {"SetSplitOnFromB", "S 1 VFOA", "RPRT 0\n", {"SP1;"}, VfoB},
    {"SetSplitOff", "\\set_split_vfo 0 VFOA", "RPRT 0\n", {"SP0;"}},
    {"SetSplitOnTheSameVfo", "S 1 VFOA", "RPRT -1\n"},
    {"SetSplitBadValue", "S 2 VFOB", "RPRT -1\n"},
    {"SetSplitBadVfo", "S 1 VFOX", "RPRT -1\n"},
    {"SetSplitNoVfo", "S 1", "RPRT -1\n"},
    {"SetSplitInMemory", "S 0 VFOA", "RPRT -9\n", {}, MemoryMode},
    {"SetSplitTransmitting", "S 1 VFOB", "RPRT -9\n", {}, Transmitting},
    // RIT, XIT and the lock.
    {"GetRitOff", "u RIT", "0\n"},
    {"GetRitOn", "+u RIT", "get_func: RIT\n1\nRPRT 0\n", {}, [](Panel& p) { p.RitOn = true; }},
    {"GetXitSemicolon", ";\\get_func XIT", "get_func: XIT;0\nRPRT 0\n"},
    {"GetLock", "u LOCK", "1\n", {}, Locked},
    {"GetFuncOther", "u NB", "RPRT -11\n"},
    {"GetFuncMissing", "u", "RPRT -1\n"},
    {"SetRitOn", "U RIT 1", "RPRT 0\n", {"RT1;"}},
    {"SetRitOnTransmitting", "U RIT 1", "RPRT 0\n", {"RT1;"}, Transmitting},
    {"SetXitOff", "\\set_func XIT 0", "RPRT 0\n", {"XT0;"}},
    {"SetXitTransmitting", "U XIT 1", "RPRT -9\n", {}, Transmitting},
    {"SetLockOn", "+U LOCK 1", "set_func: LOCK 1\nRPRT 0\n", {"LK1;"}},
    {"SetLockDuringAScan", "U LOCK 0", "RPRT -9\n", {}, ProgramScan},
    {"SetFuncOther", "U NB 1", "RPRT -11\n"},
    {"SetFuncBadValue", "U RIT yes", "RPRT -1\n"},
    // The offset.
    {"GetRit", "j", "-50\n", {}, OffsetMinus50},
    {"GetXitPlus", "+z", "get_xit:\nXIT: 120\nRPRT 0\n", {}, [](Panel& p) { p.OffsetText = " 0.120"; }},
    {"GetRitBeforeAnyReply", "j", "0\n", {}, [](Panel& p) { p.OffsetText.clear(); }},
    {"SetRitUp", "J 50", "RPRT 0\n", {"RC;", "RU;", "RU;", "RU;", "RU;", "RU;"}},
    {"SetRitDown", "\\set_rit -25", "RPRT 0\n", {"RC;", "RD;", "RD;"}},
    {"SetXitUp", "Z 30", "RPRT 0\n", {"RC;", "RU;", "RU;", "RU;"}},
    {"SetRitZero", "J 0", "RPRT 0\n", {"RC;"}, OffsetMinus50},
    {"SetRitZeroWhenZero", "J 0", "RPRT 0\n"},
    {"SetRitTooFar", "J 10000", "RPRT -1\n"},
    {"SetRitWord", "J fifty", "RPRT -1\n"},
    {"SetRitDuringAScan", "J 50", "RPRT -9\n", {}, MemoryScan},
    {"SetXitDownDuringAProgramScan", "Z -50", "RPRT -9\n", {}, ProgramScan},
    {"ClearOffsetDuringAScanAsTheCKey", "Z 0", "RPRT 0\n", {"RC;"},
     [](Panel& p) { OffsetMinus50(p); p.MemScanOn = true; }},
    // The connection's own commands.
    {"CheckVfo", "\\chk_vfo", "0\n"},
    {"CheckVfoPlus", "+\\chk_vfo", "ChkVFO: 0\n"},
    {"CheckVfoSemicolon", ";\\chk_vfo", "ChkVFO: 0\n\n"},
    {"PowerStat", "\\get_powerstat", "1\n"},
    {"PowerStatPlus", "+\\get_powerstat", "get_powerstat:\nPower Status: 1\nRPRT 0\n"},
    {"PowerStatBar", "|\\get_powerstat", "get_powerstat:|Power Status: 1\nRPRT 0\n"},
    {"LockMode", "\\get_lock_mode", "0\nRPRT 0\n"},
    {"LockModePlus", "+\\get_lock_mode", "get_lock_mode:\nLocked: 0\nRPRT 0\n"},
    {"Quit", "q", "RPRT 0\n"},
    {"QuitPlus", "+q", "RPRT 0\n"},
    // Anything else.
    {"Unknown", "x", "RPRT -11\n"},
    {"UnknownPlus", "+x", "RPRT -11\n"},
    {"UnknownLong", "\\set_level AF 0.5", "RPRT -11\n"},
    {"UnknownBinary", "\x01\x02\xff", "RPRT -11\n"},
    // cat940demo: gets are answered the same way, sets refused by the demo's own lock-outs (the
    // sets carried out on the simulated transceiver: sets_as_keys_test.cpp).
    {"DemoGetFreq", "f", "14200000\n", {}, nullptr, Program::kDemo},
    {"DemoSetFreqDuringAScan", "F 14250000", "RPRT -9\n", {}, MemoryScan, Program::kDemo},
    {"DemoSetRitTransmitting", "U RIT 1", "RPRT -9\n", {}, Transmitting, Program::kDemo},
    {"DemoSetFreqBad", "F 31000000", "RPRT -1\n", {}, nullptr, Program::kDemo},
};

class ExecuteTest : public ::testing::TestWithParam<ExecCase> {};

TEST_P(ExecuteTest, Answers) {
  const ExecCase& c = GetParam();
  SharingRig r(c.program);
  if (c.setup) c.setup(r.p);
  const Execution done = r.Run(c.line);
  EXPECT_EQ(done.answer, c.answer);
  std::vector<std::string> expected = c.sent;
  if (!expected.empty()) expected.push_back(kQuery);
  EXPECT_EQ(r.rig.sent, expected);
  EXPECT_EQ(done.sent_to_rig, !expected.empty());
}

INSTANTIATE_TEST_SUITE_P(Commands, ExecuteTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Execute, TheLargestOffsetIs999Steps) {
  SharingRig r;
  EXPECT_EQ(r.Run("J -9990").answer, "RPRT 0\n");
  ASSERT_EQ(r.rig.sent.size(), 1u + 999u + 1u);
  EXPECT_EQ(r.rig.sent.front(), "RC;");
  EXPECT_EQ(r.rig.sent[999], "RD;");
  EXPECT_EQ(r.rig.sent.back(), kQuery);
}

TEST(Execute, QuitClosesTheClient) {
  SharingRig r;
  EXPECT_TRUE(r.Run("q").close_client);
  EXPECT_TRUE(r.Run("exit").close_client);
  EXPECT_FALSE(r.Run("f").close_client);
}

TEST(Execute, DumpStateDescribesTheRig) {
  SharingRig r;
  const std::string plain = r.Run("\\dump_state").answer;
  EXPECT_EQ(plain, DumpStateText());
  EXPECT_EQ(plain.substr(0, 7), "1\n2011\n");  // protocol 1, Hamlib's TS-940S
  EXPECT_NE(plain.find("\n150000.000000 30000000.000000 0x3f "), std::string::npos);
  EXPECT_NE(plain.find("\n0x81010000\n0x81010000\n"), std::string::npos);  // LOCK RIT XIT
  EXPECT_EQ(plain.substr(plain.size() - 5), "done\n");
  EXPECT_EQ(r.Run("+\\dump_state").answer, "dump_state:\n" + DumpStateText() + "RPRT 0\n");
  EXPECT_EQ(r.Run(";\\dump_state").answer, "dump_state:;" + DumpStateText() + "RPRT 0\n");
  EXPECT_TRUE(r.rig.sent.empty());
}

}  // namespace
}  // namespace cat940::testing
