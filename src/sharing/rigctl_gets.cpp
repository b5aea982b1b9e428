// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/rigctl_gets.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "sharing/dump_state.h"
#include "sharing/rig_functions.h"
#include "sharing/rigctl_values.h"
#include "sharing/vfo_values.h"

namespace cat940 {
namespace {

using End = AnswerRecord::End;

// Turns one parsed get command into the records of its answer. AnswerGet switches on the command,
// and the helpers before it find the function meant, read its frequency or mode from the panel and
// build the records. A failure carries a result code and no records. The panel is passed const
// throughout and no state is kept between calls, so each answer depends only on the panel, the
// line and the share mode.
std::string OnOff(bool on) { return on ? "1" : "0"; }

GetAnswer Fails(int result) { return {result, {}}; }

// The frequency, or the mode and its passband (the TS-940S has none to report), of a function.
GetAnswer Frequency(const Panel& p, std::optional<int> function, std::string key) {
  // The split gets pass a plain int from OtherVfo, so only the gets that resolve a client's VFO
  // name can fail here.
  if (!function) return Fails(kRigBadArgument);
  const std::optional<long long> hz = FunctionHertz(p, *function);
  // The VFO is valid but the panel has no frequency for it yet; an error keeps the client from
  // taking a made-up 0 for a reading.
  if (!hz) return Fails(kRigProtocolError);
  return {kRigOk, {{std::move(key), std::to_string(*hz)}}};
}

GetAnswer Mode(const Panel& p, std::optional<int> function, const std::string& prefix) {
  if (!function) return Fails(kRigBadArgument);
  const std::optional<int> mode = FunctionModeCode(p, *function);
  if (!mode) return Fails(kRigProtocolError);
  // The prefix goes before both keys: "TX " gives "TX Mode" and "TX Passband", an empty one gives
  // "Mode" and "Passband".
  return {kRigOk, {{prefix + "Mode", std::string(ModeName(*mode))}, {prefix + "Passband", "0"}}};
}

// \get_vfo_info: the frequency, mode, passband and split of one VFO, as rigctld 4.5 lays it out.
GetAnswer VfoInfo(const Panel& p, const std::string& name) {
  // The name comes in as the command's own argument, not in line.vfo, because the command table
  // does not let this command take a leading VFO.
  const std::optional<int> function = FunctionNamed(p, name);
  if (!function) return Fails(kRigBadArgument);
  const std::optional<long long> hz = FunctionHertz(p, *function);
  const std::optional<int> mode = FunctionModeCode(p, *function);
  // Both values must be known: a plain-protocol client tells the values apart by their order
  // alone, so none may be left out.
  if (!hz || !mode) return Fails(kRigProtocolError);
  return {kRigOk,
          {{"Freq", std::to_string(*hz)},
           {"Mode", std::string(ModeName(*mode))},
           {"Width", "0"},
           {"Split", OnOff(p.SplitOn)},
           {"SatMode", "0"}}};
}

// The CRC-32 (as zlib and Hamlib compute it) that ends \get_rig_info.
std::uint32_t Crc32(std::string_view text) {
  // The register starts as all ones and is inverted at the end; empty text therefore gives 0, and
  // "123456789" gives 0xcbf43926.
  std::uint32_t crc = 0xffffffffu;
  for (unsigned char byte : text) {
    crc ^= byte;
    // 0u - (crc & 1u) is all ones when the low bit is set and 0 otherwise, so the polynomial is
    // mixed in only for a set bit, without a branch. The wrap-around is well defined because the
    // operands are unsigned.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::string Hex32(std::uint32_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "0x";
  // Goes from the highest four bits to the lowest and keeps leading zeros, so the text has eight
  // digits: 0x1a becomes "0x0000001a".
  for (int shift = 28; shift >= 0; shift -= 4) text += kDigits[(value >> shift) & 0xfu];
  return text;
}

// \get_rig_info: one line per VFO (Main is A, Sub is B), the split, and the rig's name.
GetAnswer RigInfo(const Panel& p) {
  std::string text;
  // The loop variable is also the function code, 0 for A and 1 for B. With the memory function in
  // use (code 2) both lines say RX=0.
  for (int vfo = 0; vfo <= 1; ++vfo) {
    const std::optional<long long> hz = FunctionHertz(p, vfo);
    const std::optional<int> mode = FunctionModeCode(p, vfo);
    text += std::string("VFO=") + (vfo == 0 ? "Main" : "Sub") +
            " Freq=" + std::to_string(hz.value_or(0)) +
            " Mode=" + std::string(mode ? ModeName(*mode) : "None") + " Width=0" +
            " RX=" + OnOff(p.FunctionCode == vfo) + " TX=" + OnOff(TransmittingFunction(p) == vfo) +
            "\n";
  }
  text += "Split=" + OnOff(p.SplitOn) + " SatMode=0\nRig=TS-940S\nApp=cat940\nVersion=" +
          std::string(kServerVersion) + "\n";
  // The sum is taken before this line is appended, so it covers everything up to the line end
  // after the version, and not the CRC line itself.
  text += "CRC=" + Hex32(Crc32(text)) + "\n\n";
  return {kRigOk, {{"", text, End::kNone}}};
}

// Leaves a blank after the last name too, so that every name in the list is followed by one.
std::string ListAnswer(std::string_view names) { return std::string(names) + " "; }

}  // namespace

GetAnswer AnswerGet(const Panel& p, const CommandLine& line, ShareMode mode) {
  // a[0] is read without a check, for get_func and get_vfo_info, so the caller must have made sure
  // that arguments_complete() holds.
  const std::vector<std::string>& a = line.arguments;
  switch (line.spec->command) {
    case RigCommand::kGetFreq:
      return Frequency(p, TargetFunction(p, line), "Frequency");
    case RigCommand::kGetSplitFreq:
      // Means the VFO not in use whether split is on or off; a VFO named on the line is not looked
      // at.
      return Frequency(p, OtherVfo(p), "TX Frequency");
    case RigCommand::kGetMode:
      return Mode(p, TargetFunction(p, line), "");
    case RigCommand::kGetSplitMode:
      return Mode(p, OtherVfo(p), "TX ");
    case RigCommand::kGetVfo: {
      const std::string_view vfo = VfoName(p.FunctionCode);
      if (vfo.empty()) return Fails(kRigProtocolError);
      return {kRigOk, {{"VFO", std::string(vfo)}}};
    }
    case RigCommand::kGetPtt:
      return {kRigOk, {{"PTT", OnOff(p.TransmitOn)}}};
    case RigCommand::kGetSplitVfo: {
      const std::string_view tx = VfoName(TransmittingFunction(p));
      if (tx.empty()) return Fails(kRigProtocolError);
      return {kRigOk, {{"Split", OnOff(p.SplitOn)}, {"TX VFO", std::string(tx)}}};
    }
    case RigCommand::kGetFunc: {
      const RigFunction* f = FindRigFunction(a[0]);
      if (f == nullptr) return Fails(kRigNotAvailable);
      return {kRigOk, {{"", OnOff(f->is_on(p)), End::kLineEnd}}};
    }
    case RigCommand::kGetRit:
      // RIT and XIT read the same OffsetText, so both gets answer the same number, whether or not
      // either is switched on.
      return {kRigOk, {{"RIT", std::to_string(OffsetHertz(p.OffsetText))}}};
    case RigCommand::kGetXit:
      return {kRigOk, {{"XIT", std::to_string(OffsetHertz(p.OffsetText))}}};
    case RigCommand::kDumpState:
      return {kRigOk, {{"", DumpStateText(mode), End::kNone}}};
    case RigCommand::kDumpCaps:
      return {kRigOk, {{"", DumpCapsText(mode), End::kNone}}};
    case RigCommand::kCheckVfo:
      // VFO mode: Hamlib's clients name the VFO on every command that takes one.
      return {kRigOk, {{"ChkVFO", mode == ShareMode::kVfo ? "1" : "0"}}};
    case RigCommand::kGetVfoInfo:
      return VfoInfo(p, a[0]);
    case RigCommand::kGetRigInfo:
      return RigInfo(p);
    case RigCommand::kGetModes:
      return {kRigOk, {{"Modes", ListAnswer(kModesServed)}}};
    case RigCommand::kGetVfoList:
      return {kRigOk, {{"VFOs", ListAnswer(kVfoNamesServed)}}};
    case RigCommand::kGetPowerStat:
      return {kRigOk, {{"Power Status", "1", End::kLineEnd}}};
    case RigCommand::kGetLockMode:
      // Never locked: the panel's own lock-outs decide about every set.
      return {kRigOk, {{"Locked", "0", End::kLineEnd}}};
    default:
      // The sets and kQuit end up here, as they have no case above.
      return Fails(kRigNotAvailable);
  }
}

}  // namespace cat940
