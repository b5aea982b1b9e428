// SPDX-License-Identifier: GPL-3.0-or-later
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

// The status query goes out as one text, so it counts as a single entry in the rig's list of sent
// texts. The tests below rely on that when they expect one entry beyond the set's own.
const std::string kQuery = "LK;HD;MS;IF;";

// One row of the table: a line from a client, the panel state it meets and what must come of it.
// The first three fields have to be given; a row that stops there expects nothing sent, uses the
// fixture's panel as built and runs as cat940.
struct ExecCase {
  const char* name;
  const char* line;
  // Compared byte for byte, so the line ends, the separators of the extended forms and the
  // trailing blanks of the lists all count.
  std::string answer;
  // One entry for each text handed to the rig, in order. A mode set on the other VFO is the single
  // entry "FN1;MD2;FN0;", while an offset of 50 Hz is five entries of "RU;". Left empty, the row
  // demands that nothing at all was sent, the query included.
  std::vector<std::string> sent = {};  // without the status query that follows every set
  // Changes the panel before the line is run; a null function leaves it as the fixture made it.
  Setup setup = nullptr;
  Program program = Program::kLive;
};

// GoogleTest finds this by its name and argument type and prints the row's name in a failure
// message. It must stay in the namespace of ExecCase to be found; otherwise the parameter would be
// shown as raw bytes.
void PrintTo(const ExecCase& c, std::ostream* os) { *os << c.name; }

// Code 1 is VFO B in use; "v" then answers "VFOB" and a plain frequency set goes out as "FB"
// instead of "FA". The other VFO's texts are not touched.
void VfoB(Panel& p) { p.FunctionCode = 1; }
// Memory mode is held in two fields that have to agree, so both are set together. The VFO to which
// F1 goes back is a third field, SavedFunctionCode, which the row concerned sets for itself.
void MemoryMode(Panel& p) {
  p.FunctionCode = 2;
  p.MemoryModeOn = true;
}
void Transmitting(Panel& p) { p.TransmitOn = true; }
void MemoryScan(Panel& p) { p.MemScanOn = true; }
void ProgramScan(Panel& p) { p.ProgScanOn = true; }
void Locked(Panel& p) { p.LockOn = true; }
// The offset is text in kHz with a place for the sign in front: "-0.050" is -50 Hz, which "j"
// answers as "-50".
void OffsetMinus50(Panel& p) { p.OffsetText = "-0.050"; }
// 480 Hz is 48 steps of 10 Hz. From here "J 500" is two steps up, "J 400" eight down, and "J 489"
// drops its last digit and finds the offset already there. "J -20" would be 50 steps down, so a
// clear and two steps down are sent instead.
void Offset480(Panel& p) { p.OffsetText = " 0.480"; }
// What the panel knows of the VFO not in use: VFO B at 7 060.00 kHz LSB.
void OtherVfoKnown(Panel& p) {
  // The text is kHz with a dot after the MHz and another before the last two digits, which count
  // tens of hertz: " 14.200.00" is 14 200.00 kHz, answered as 14200000. The mode tag holds the
  // first two letters of the mode after a blank.
  p.VfoAText = " 14.200.00";
  p.VfoAModeTag = " US";
  p.VfoBText = "  7.060.00";
  p.VfoBModeTag = " LS";
}
// The mirror image of the setup above: VFO B is in use and VFO A is the one known from its texts,
// so a command naming VFOA or Main is about the VFO not in use.
void OnVfoBWithAKnown(Panel& p) {
  p.FunctionCode = 1;
  p.VfoAText = " 14.200.00";
  p.VfoAModeTag = " US";
}
// This and the next two setups add one lock-out to a panel that knows the other VFO. The same mode
// set is carried out with OtherVfoKnown alone, so its "RPRT -9" here is due to the added state and
// not to a missing mode.
void TransmittingOtherKnown(Panel& p) {
  OtherVfoKnown(p);
  Transmitting(p);
}
void ScanningOtherKnown(Panel& p) {
  OtherVfoKnown(p);
  ProgramScan(p);
}
// The order of the two calls does not matter, since they write different fields.
void MemoryModeOtherKnown(Panel& p) {
  OtherVfoKnown(p);
  MemoryMode(p);
}

const ExecCase kCases[] = {
    // Frequency.
    {"GetFreq", "f", "14200000\n"},
    {"GetFreqLong", "\\get_freq", "14200000\n"},
    {"GetFreqPlus", "+f", "get_freq:\nFrequency: 14200000\nRPRT 0\n"},
    {"GetFreqSemicolon", ";f", "get_freq:;Frequency: 14200000;RPRT 0\n"},
    {"GetFreqBar", "|\\get_freq", "get_freq:|Frequency: 14200000|RPRT 0\n"},
    {"GetFreqComma", ",f", "get_freq:,Frequency: 14200000,RPRT 0\n"},
    {"GetFreqNamingTheVfoInUse", "f VFOA", "14200000\n"},
    {"GetFreqCurrVfo", "+f currVFO", "get_freq: currVFO\nFrequency: 14200000\nRPRT 0\n"},
    {"GetFreqOtherVfo", "f VFOB", "7060000\n", {}, OtherVfoKnown},
    {"GetFreqOtherVfoBySubAlias", "+f Sub", "get_freq: Sub\nFrequency: 7060000\nRPRT 0\n", {},
     OtherVfoKnown},
    {"GetFreqOtherVfoNotYetKnown", "f VFOB", "RPRT -8\n"},
    {"GetFreqVfoAFromB", "f Main", "14200000\n", {}, OnVfoBWithAKnown},
    {"GetFreqMemoryOutsideIt", "f MEM", "RPRT -8\n"},
    {"SetFreqOtherVfo", "F VFOB 7060000.000000", "RPRT 0\n", {"FB00007060000;"}},
    {"SetFreqOtherVfoFromB", "F VFOA 7060000", "RPRT 0\n", {"FA00007060000;"}, VfoB},
    {"SetFreqCurrVfo", "F currVFO 7060000", "RPRT 0\n", {"FA00007060000;"}},
    {"SetFreqMemory", "F MEM 7060000", "RPRT -1\n"},
    // The rig takes a new frequency while it transmits: unlike the F key, a set is carried out.
    {"SetFreqOtherVfoTransmitting", "F VFOB 7060000", "RPRT 0\n", {"FB00007060000;"},
     Transmitting},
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
    {"SetFreqTransmitting", "+F 14250000", "set_freq: 14250000\nRPRT 0\n", {"FA00014250000;"},
     Transmitting},
    {"SetFreqTransmittingInMemory", "F 14250000", "RPRT -9\n", {},
     [](Panel& p) {
       // Transmitting alone does not hold back a frequency set, as the row above shows, so the
       // refusal with both states comes from memory mode.
       MemoryMode(p);
       Transmitting(p);
     }},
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
    {"SetModeDataUsb", "M PKTUSB 0", "RPRT 0\n", {"MD2;"}},
    {"SetModeDataLsb", "M PKTLSB 2400", "RPRT 0\n", {"MD1;"}},
    {"SetModeDataFm", "M PKTFM 0", "RPRT 0\n", {"MD4;"}},
    {"SetModeUnknown", "M CWR 0", "RPRT -1\n"},
    {"GetModeOtherVfo", "m VFOB", "LSB\n0\n", {}, OtherVfoKnown},
    {"GetModeOtherVfoNotYetKnown", "m VFOB", "RPRT -8\n"},
    {"SetModeOtherVfo", "M VFOB USB 0", "RPRT 0\n", {"FN1;MD2;FN0;"}, OtherVfoKnown},
    {"SetModeOtherVfoFromB", "M VFOA CW 0", "RPRT 0\n", {"FN0;MD3;FN1;"}, OnVfoBWithAKnown},
    {"SetModeOtherVfoAlreadyThere", "M VFOB LSB 0", "RPRT 0\n", {}, OtherVfoKnown},
    {"SetModeOtherVfoTransmitting", "M VFOB USB 0", "RPRT -9\n", {}, TransmittingOtherKnown},
    {"SetModeOtherVfoScanning", "M VFOB USB 0", "RPRT -9\n", {}, ScanningOtherKnown},
    {"SetModeOtherVfoInMemory", "M VFOB USB 0", "RPRT -9\n", {}, MemoryModeOtherKnown},
    {"SetModeMemoryNamed", "M MEM USB 0", "RPRT -1\n"},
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
    {"SetSplitNamingTheVfo", "S VFOA 1 VFOB", "RPRT 0\n", {"SP1;"}},
    {"SetSplitTransmitOnSub", "S 1 Sub", "RPRT 0\n", {"SP1;"}},
    // The split frequency and mode are the other VFO's, the one the rig transmits on in split.
    {"GetSplitFreq", "i", "7060000\n", {}, OtherVfoKnown},
    {"GetSplitFreqPlus", "+i VFOA", "get_split_freq: VFOA\nTX Frequency: 7060000\nRPRT 0\n", {},
     OtherVfoKnown},
    {"SetSplitFreq", "I 7070000", "RPRT 0\n", {"FB00007070000;"}},
    {"SetSplitFreqNamingTheVfo", "I VFOA 7070000.000000", "RPRT 0\n", {"FB00007070000;"}},
    {"SetSplitFreqFromB", "\\set_split_freq 7070000", "RPRT 0\n", {"FA00007070000;"}, VfoB},
    {"SetSplitFreqTransmittingInSplit", "I 7070000", "RPRT 0\n", {"FB00007070000;"},
     [](Panel& p) {
       // Split is on and VFO A is in use, so the set goes to VFO B, the VFO being transmitted on.
       // It must still be carried out in the middle of the over.
       p.SplitOn = true;
       TransmittingOtherKnown(p);
     }},
    {"GetSplitMode", "+x", "get_split_mode:\nTX Mode: LSB\nTX Passband: 0\nRPRT 0\n", {},
     OtherVfoKnown},
    {"SetSplitMode", "X USB 0", "RPRT 0\n", {"FN1;MD2;FN0;"}, OtherVfoKnown},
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
    {"SetRitUp", "J 50", "RPRT 0\n", {"RU;", "RU;", "RU;", "RU;", "RU;"}},
    {"SetRitDown", "\\set_rit -25", "RPRT 0\n", {"RD;", "RD;"}},
    {"SetXitUp", "Z 30", "RPRT 0\n", {"RU;", "RU;", "RU;"}},
    // From the offset the rig has now, or from a clear when that is shorter.
    {"SetRitFromTheOffsetNow", "J 500", "RPRT 0\n", {"RU;", "RU;"}, Offset480},
    {"SetRitAcrossZeroByAClear", "J -20", "RPRT 0\n", {"RC;", "RD;", "RD;"}, Offset480},
    {"SetRitDownFromTheOffsetNow", "J 400", "RPRT 0\n", std::vector<std::string>(8, "RD;"),
     Offset480},
    {"SetRitWhereItIs", "J 489", "RPRT 0\n", {}, Offset480},
    {"SetRitZero", "J 0", "RPRT 0\n", {"RC;"}, OffsetMinus50},
    {"SetRitZeroWhenZero", "J 0", "RPRT 0\n"},
    {"SetRitTooFar", "J 10000", "RPRT -1\n"},
    {"SetRitWord", "J fifty", "RPRT -1\n"},
    {"SetRitDuringAScan", "J 50", "RPRT -9\n", {}, MemoryScan},
    {"SetXitDownDuringAProgramScan", "Z -50", "RPRT -9\n", {}, ProgramScan},
    {"ClearOffsetDuringAScanAsTheCKey", "Z 0", "RPRT 0\n", {"RC;"},
     [](Panel& p) { OffsetMinus50(p); p.MemScanOn = true; }},
    // The connection's own commands.
    // rigctld's default mode: Hamlib's clients name no VFO (--share-vfo below).
    {"CheckVfo", "\\chk_vfo", "0\n"},
    {"CheckVfoPlus", "+\\chk_vfo", "ChkVFO: 0\n"},
    {"CheckVfoSemicolon", ";\\chk_vfo", "ChkVFO: 0\n\n"},
    // The queries clients make when they connect and while they poll.
    {"VfoInfo", "\\get_vfo_info VFOA", "14200000\nUSB\n0\n0\n0\n"},
    {"VfoInfoOtherPlus", "+\\get_vfo_info VFOB",
     "get_vfo_info: VFOB\nFreq: 7060000\nMode: LSB\nWidth: 0\nSplit: 0\nSatMode: 0\nRPRT 0\n", {},
     OtherVfoKnown},
    {"VfoInfoNotYetKnown", "\\get_vfo_info VFOB", "RPRT -8\n"},
    {"VfoInfoNoVfo", "\\get_vfo_info VFOC", "RPRT -1\n"},
    {"Modes", "\\get_modes", "AM CW USB LSB RTTY FM \n"},
    {"VfoList", "+\\get_vfo_list",
     "get_vfo_list:\nVFOs: VFOA VFOB Main Sub MEM currVFO \nRPRT 0\n"},
    {"ListVfos", "V ?", "VFOA VFOB Main Sub MEM currVFO \nRPRT 0\n"},
    {"ListVfosSemicolon", ";V ?", "set_vfo: ?;VFOA VFOB Main Sub MEM currVFO \nRPRT 0\n"},
    {"PowerToMilliwattsIsAbsent", "\\power2mW 0.5 14200000 USB", "RPRT -11\n"},
    {"PowerStat", "\\get_powerstat", "1\n"},
    {"PowerStatPlus", "+\\get_powerstat", "get_powerstat:\nPower Status: 1\nRPRT 0\n"},
    {"PowerStatBar", "|\\get_powerstat", "get_powerstat:|Power Status: 1\nRPRT 0\n"},
    {"LockMode", "\\get_lock_mode", "0\nRPRT 0\n"},
    {"LockModePlus", "+\\get_lock_mode", "get_lock_mode:\nLocked: 0\nRPRT 0\n"},
    {"Quit", "q", "RPRT 0\n"},
    {"QuitPlus", "+q", "RPRT 0\n"},
    // Anything else.
    {"Unknown", "y", "RPRT -11\n"},
    {"UnknownPlus", "+y", "RPRT -11\n"},
    {"UnknownBackslash", "\\", "RPRT -11\n"},
    {"UnknownLong", "\\set_level AF 0.5", "RPRT -11\n"},
    {"UnknownBinary", "\x01\x02\xff", "RPRT -11\n"},
    // cat940demo: gets are answered the same way, sets refused by the demo's own lock-outs (the
    // sets carried out on the simulated transceiver: sets_as_keys_test.cpp).
    {"DemoGetFreq", "f", "14200000\n", {}, nullptr, Program::kDemo},
    {"DemoSetFreqDuringAScan", "F 14250000", "RPRT -9\n", {}, MemoryScan, Program::kDemo},
    {"DemoSetRitTransmitting", "U RIT 1", "RPRT -9\n", {}, Transmitting, Program::kDemo},
    {"DemoSetFreqBad", "F 31000000", "RPRT -1\n", {}, nullptr, Program::kDemo},
};

// The fixture is empty because the SharingRig needs the row's program when it is built, and so is
// made in the test body.
class ExecuteTest : public ::testing::TestWithParam<ExecCase> {};

// Runs one row on a fresh rig and checks three things that must agree: the answer, the texts the
// rig was given and the flag that says whether it was given any.
TEST_P(ExecuteTest, Answers) {
  const ExecCase& c = GetParam();
  SharingRig r(c.program);
  // Must come before the line is run, since the answer and the lock-outs are worked out from the
  // panel's state at that moment.
  if (c.setup) c.setup(r.p);
  const Execution done = r.Run(c.line);
  EXPECT_EQ(done.answer, c.answer);
  std::vector<std::string> expected = c.sent;
  // The query follows a set that sent something, once, at the end: {"FN1;"} becomes {"FN1;",
  // "LK;HD;MS;IF;"}. A set with nothing to change, such as "V VFOA" on VFO A, answers "RPRT 0"
  // with no query, so an empty list stays empty.
  if (!expected.empty()) expected.push_back(kQuery);
  EXPECT_EQ(r.rig.sent, expected);
  // The flag has to be false for gets, for refusals and for sets that found nothing to change, and
  // true as soon as a text has gone out.
  EXPECT_EQ(done.sent_to_rig, !expected.empty());
}

// The generator turns the row's name into the last part of the test's name, as in
// Commands/ExecuteTest.Answers/GetFreq, so that one row can be run alone with a filter.
INSTANTIATE_TEST_SUITE_P(Commands, ExecuteTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The range ends at 9990 Hz either way, and 9990 / 10 is 999 steps. The fixture's offset is zero,
// so no clear goes first; "J 10000" in the table is the first refused value.
TEST(Execute, TheLargestOffsetIs999Steps) {
  SharingRig r;
  EXPECT_EQ(r.Run("J -9990").answer, "RPRT 0\n");
  ASSERT_EQ(r.rig.sent.size(), 999u + 1u);
  EXPECT_EQ(r.rig.sent.front(), "RD;");
  // Index 998 is the last of the 999 steps; the query sits behind it at index 999.
  EXPECT_EQ(r.rig.sent[998], "RD;");
  EXPECT_EQ(r.rig.sent.back(), kQuery);
}

// Stepping straight from -9990 to 9990 Hz would take 1998 steps. A clear and 999 steps up come to
// 1000 texts, so the shorter way is taken.
TEST(Execute, FromOneEndToTheOtherTheOffsetIsClearedFirst) {
  SharingRig r;
  r.p.OffsetText = "-9.990";
  EXPECT_EQ(r.Run("J 9990").answer, "RPRT 0\n");
  ASSERT_EQ(r.rig.sent.size(), 1u + 999u + 1u);
  EXPECT_EQ(r.rig.sent.front(), "RC;");
  // With the clear at index 0, the steps fill indexes 1 to 999 and the query is at index 1000.
  EXPECT_EQ(r.rig.sent[999], "RU;");
}

// Follows the two halves of a long set by hand. Begin checks the line and plans the steps without
// sending; each ContinueOffsetSet then sends one piece, and returns true once the set is over and
// its answer written. A caller can do other work between the pieces.
TEST(Execute, AnOffsetSetIsMadeInPiecesOfSteps) {
  SharingRig r;
  const CommandLine line = ParseCommandLine("J 500");
  Execution done = Begin(r.p, line);
  // Stops the test here if no steps were planned, because the plan is dereferenced below.
  ASSERT_TRUE(done.steps.has_value());
  EXPECT_TRUE(done.answer.empty());
  EXPECT_TRUE(r.rig.sent.empty());
  std::string answer;
  int pieces = 1;
  // Each call that returns false has sent a full piece, so the count after it is a multiple of
  // kStepsPerPiece. The call that returns true sends the rest and the query, and is not checked in
  // the loop.
  while (!ContinueOffsetSet(r.p, line, *done.steps, answer)) {
    EXPECT_EQ(r.rig.sent.size(), static_cast<std::size_t>(pieces * kStepsPerPiece));
    ++pieces;
  }
  // "J 500" is 50 steps, divided by the piece size and rounded up. If a piece were 20 steps, the
  // pieces would be 20, 20 and 10, and (50 + 19) / 20 gives 3. The count starts at 1 to include
  // the final call, which never enters the loop body.
  EXPECT_EQ(pieces, (50 + kStepsPerPiece - 1) / kStepsPerPiece);
  EXPECT_EQ(answer, "RPRT 0\n");
  EXPECT_EQ(r.rig.sent.size(), 50u + 1u);
}

// The lock-outs are looked at again for each piece, not just in Begin, so a state that arises
// between two pieces ends the set.
TEST(Execute, AnOffsetSetStopsWhenTheStepsAreRefusedHalfWay) {
  SharingRig r;
  const CommandLine line = ParseCommandLine("J 500");
  Execution done = Begin(r.p, line);
  ASSERT_TRUE(done.steps.has_value());
  std::string answer;
  // False means that steps are left over; without them there would be nothing for the next call to
  // refuse.
  ASSERT_FALSE(ContinueOffsetSet(r.p, line, *done.steps, answer));
  r.p.MemScanOn = true;  // a scan started meanwhile holds the Up key back
  // True means the set is over, not that it succeeded: the caller must stop calling and read the
  // outcome from the answer.
  EXPECT_TRUE(ContinueOffsetSet(r.p, line, *done.steps, answer));
  EXPECT_EQ(answer, "RPRT -9\n");
  // The count has not moved since the first piece. The steps already sent are neither taken back
  // nor followed by a status query.
  EXPECT_EQ(r.rig.sent.size(), static_cast<std::size_t>(kStepsPerPiece));
}

TEST(Execute, RigInfoDescribesBothVfos) {
  SharingRig r;
  // Supplies VFO B's frequency and mode for the Sub line of the answer.
  OtherVfoKnown(r.p);
  // In split the VFO in use receives and the other transmits, which is why RX=1 and TX=1 stand on
  // different lines below. The checksum covers those flags too, so a change to any of the text
  // needs a new CRC.
  r.p.SplitOn = true;
  // The CRC is that of the text before it, as Python's zlib.crc32 computes it.
  EXPECT_EQ(r.Run("\\get_rig_info").answer,
            "VFO=Main Freq=14200000 Mode=USB Width=0 RX=1 TX=0\n"
            "VFO=Sub Freq=7060000 Mode=LSB Width=0 RX=0 TX=1\n"
            "Split=1 SatMode=0\nRig=TS-940S\nApp=cat940\nVersion=cat940 1.3.0\n"
            "CRC=0x93790811\n\n");
}

TEST(Execute, DumpCapsNamesTheRig) {
  SharingRig r;
  const std::string caps = r.Run("+\\dump_caps").answer;
  // Searching backwards from position 0 can match at the very start or not at all, which makes
  // this a test of the prefix. The rest of the dump is left open.
  EXPECT_EQ(caps.rfind("dump_caps:\nCaps dump for model: 2011\nModel name:\tTS-940S\n", 0), 0u);
  EXPECT_EQ(caps.substr(caps.size() - 7), "RPRT 0\n");
}

// The share mode is an argument of Execute and not part of the panel, so one parsed line can be
// run in both modes on the same rig. The answer to \chk_vfo and the dump must tell a client the
// same thing.
TEST(Execute, VfoModeAsksClientsToNameTheVfo) {
  SharingRig r;
  const CommandLine check = ParseCommandLine("+\\chk_vfo");
  EXPECT_EQ(Execute(r.p, check, ShareMode::kVfo).answer, "ChkVFO: 1\n");
  EXPECT_EQ(Execute(r.p, check, ShareMode::kDefault).answer, "ChkVFO: 0\n");
  const CommandLine caps = ParseCommandLine("\\dump_caps");
  // The line ends on both sides make the search match a whole line of the dump and not part of a
  // longer one.
  EXPECT_NE(Execute(r.p, caps, ShareMode::kVfo).answer.find("\nHas targetable VFO: Y\n"),
            std::string::npos);
  EXPECT_NE(Execute(r.p, caps, ShareMode::kDefault).answer.find("\nHas targetable VFO: N\n"),
            std::string::npos);
}

// While cat940 cannot reach the rig every command about it is "RPRT -5" at once, and nothing is
// sent; the connection's own commands are answered as ever. The demo's rig is always there.
TEST(Execute, ARigOutOfReachIsATimeOut) {
  // Two separate states count as out of reach, a silent rig and a failed line. Each gets a rig of
  // its own, so neither the flag nor the list of sent texts carries over.
  for (const bool silent : {true, false}) {
    SharingRig r;
    (silent ? r.p.rig.silent : r.p.rig.line_failed) = true;
    for (const char* line : {"f", "m", "v", "t", "\\get_vfo_info VFOA", "F 7074000", "T 1",
                             "V VFOB", "J 100", "+s"}) {
      const std::string answer = r.Run(line).answer;
      // Compares the last eight characters, the length of "RPRT -5" with its line end, because the
      // extended "+s" may put its echoed command before the result.
      EXPECT_EQ(answer.substr(answer.size() - 8), "RPRT -5\n") << line;
    }
    EXPECT_TRUE(r.rig.sent.empty());
    EXPECT_EQ(r.Run("\\chk_vfo").answer, "0\n");
    EXPECT_EQ(r.Run("\\dump_state").answer, DumpStateText(ShareMode::kDefault));
  }
  SharingRig demo(Program::kDemo);
  // The flag that stops cat940 has no effect on the demo, so the get is answered from the panel as
  // usual.
  demo.p.rig.silent = true;
  EXPECT_EQ(demo.Run("f").answer, "14200000\n");
}

// The executor does not close anything itself. It marks the result, and "q" still has its "RPRT 0"
// answer to be sent before the connection goes.
TEST(Execute, QuitClosesTheClient) {
  SharingRig r;
  EXPECT_TRUE(r.Run("q").close_client);
  EXPECT_TRUE(r.Run("exit").close_client);
  EXPECT_FALSE(r.Run("f").close_client);
}

// A Hamlib client reads this text when it connects and takes the rig's abilities from it, by
// position in the first part and by name in the "field=value" lines. The checks therefore pin
// exact lines, not just the presence of a value.
TEST(Execute, DumpStateDescribesTheRig) {
  SharingRig r;
  const std::string plain = r.Run("\\dump_state").answer;
  EXPECT_EQ(plain, DumpStateText(ShareMode::kDefault));
  EXPECT_EQ(plain.substr(0, 7), "1\n2011\n");  // protocol 1, Hamlib's TS-940S
  EXPECT_NE(plain.find("\n150000.000000 30000000.000000 0x3f "), std::string::npos);
  // The mask stands twice, for the functions that can be read and those that can be set. They are
  // equal because "u" and "U" take the same three names.
  EXPECT_NE(plain.find("\n0x81010000\n0x81010000\n"), std::string::npos);  // LOCK RIT XIT
  // Both VFOs' frequency and mode named on the command; a time-out that covers the longest set;
  // transmit power in milliwatts; no power conversion, antenna, AGC level, tone or DCS code.
  EXPECT_NE(plain.find("\ntargetable_vfo=0x0\n"), std::string::npos);  // the default mode
  // VFO mode is the case in which \chk_vfo answers 1, so the two answers have to change together.
  EXPECT_NE(Execute(r.p, ParseCommandLine("\\dump_state"), ShareMode::kVfo)
                .answer.find("\ntargetable_vfo=0x3\n"),
            std::string::npos);
  // Most entries begin and end with a line end to match a whole line. The transmit range stops at
  // a blank, since further values follow on its line.
  for (const char* field : {"\ntimeout=10000\n",
                            "\n1800000.000000 30000000.000000 0x3e 5000 250000 ",
                            "\nhas_power2mW=0\n", "\nhas_mW2power=0\n", "\nrig_model=2011\n",
                            "\nhas_get_ant=0\n", "\nhas_set_ant=0\n", "\nagc_levels= \n",
                            "\nctcss_list= 0\n", "\ndcs_list= 0\n",
                            "\nhamlib_version=cat940 1.3.0\n"}) {
    EXPECT_NE(plain.find(field), std::string::npos) << field;
  }
  // "done" is the mark at which a client stops reading the fields, so nothing may follow it in the
  // plain form.
  EXPECT_EQ(plain.substr(plain.size() - 5), "done\n");
  const std::string text = DumpStateText(ShareMode::kDefault);
  EXPECT_EQ(r.Run("+\\dump_state").answer, "dump_state:\n" + text + "RPRT 0\n");
  // The chosen separator replaces the line end after the echoed command and nowhere else; the dump
  // itself keeps its own lines.
  EXPECT_EQ(r.Run(";\\dump_state").answer, "dump_state:;" + text + "RPRT 0\n");
  // Describing the rig needs no traffic, so not even a status query may have gone out after all
  // these dumps.
  EXPECT_TRUE(r.rig.sent.empty());
}

}  // namespace
}  // namespace cat940::testing
