#include "sharing/rig_command_executor.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include "link/formats.h"
#include "panel/operations.h"
#include "sharing/dump_state.h"
#include "sharing/lockouts.h"
#include "sharing/rigctl_answer.h"
#include "sharing/rigctl_values.h"

namespace cat940 {
namespace {

using End = AnswerRecord::End;

// The frequencies frequency entry accepts, in hertz.
constexpr long long kLowestHz = 150'000;
constexpr long long kHighestHz = 29'999'990;
// The largest RIT/XIT offset the rig steps to, in hertz, and the size of one step.
constexpr long long kLargestOffsetHz = 9'990;
constexpr long long kOffsetStepHz = 10;

std::string OnOff(bool on) { return on ? "1" : "0"; }

// What a set asks of the panel: the command texts to send (empty when there is nothing to do),
// or the result that answers it instead.
struct SetPlan {
  int result = kRigOk;
  std::vector<std::string> commands;
};

SetPlan Fail(int result) { return {result, {}}; }

SetPlan Guarded(const Panel& p, PanelFunction function, std::vector<std::string> commands) {
  if (Refused(p, function)) return Fail(kRigRejected);
  return {kRigOk, std::move(commands)};
}

SetPlan PlanFrequency(const Panel& p, const std::string& text) {
  const std::optional<Hertz> hz = ParseFrequency(text);
  if (!hz || hz->too_large || hz->whole < kLowestHz ||
      hz->whole > kHighestHz || (hz->whole == kHighestHz && hz->fraction)) {
    return Fail(kRigBadArgument);
  }
  // The VFO in use, as the stepping keys choose it; the 1 Hz digit is dropped.
  const char vfo = p.FunctionCode == 0 ? 'A' : 'B';
  return Guarded(p, PanelFunction::kFrequency,
                 {VfoFrequencyCommand(vfo, FrequencyFromTens(hz->whole / 10))});
}

SetPlan PlanMode(const Panel& p, const std::string& name, const std::string& passband) {
  const std::optional<int> code = ModeCodeFor(name);
  // The TS-940S has no passband to set; any number is taken and left alone.
  if (!code || !ParseInteger(passband)) return Fail(kRigBadArgument);
  return Guarded(p, PanelFunction::kMode, {ModeCommand(*code)});
}

SetPlan PlanVfo(const Panel& p, const std::string& name) {
  const std::optional<int> function = FunctionCodeFor(name);
  if (!function) return Fail(kRigBadArgument);
  // Into the memory function and out of it again is F1's work; VFO A or B otherwise V's.
  const bool memory_key = *function == 2 || p.MemoryModeOn;
  return Guarded(p, memory_key ? PanelFunction::kMemory : PanelFunction::kVfo,
                 {SelectFunctionCommand(*function)});
}

SetPlan PlanPtt(const Panel& p, const std::string& text) {
  // 0 receive; 1, 2 and 3 (microphone, data) all transmit.
  const std::optional<long long> ptt = ParseInteger(text);
  if (!ptt || *ptt < 0 || *ptt > 3) return Fail(kRigBadArgument);
  return Guarded(p, PanelFunction::kTransmit,
                 {std::string(*ptt == 0 ? kReceiveCommand : kTransmitCommand)});
}

SetPlan PlanSplit(const Panel& p, const std::string& split_text, const std::string& tx_vfo) {
  const std::optional<long long> split = ParseInteger(split_text);
  const std::optional<int> tx = FunctionCodeFor(tx_vfo);
  if (!split || *split < 0 || *split > 1 || !tx) return Fail(kRigBadArgument);
  // The TS-940S transmits on the other VFO in split.
  if (*split == 1 && *tx != (p.FunctionCode == 1 ? 0 : 1)) return Fail(kRigBadArgument);
  return Guarded(p, PanelFunction::kSplit, {OnOffCommand("SP", *split == 1)});
}

struct FunctionName {
  std::string_view name;
  PanelFunction function;
  std::string_view command;
};
constexpr FunctionName kFunctions[] = {
    {"RIT", PanelFunction::kRit, "RT"},
    {"XIT", PanelFunction::kXit, "XT"},
    {"LOCK", PanelFunction::kLock, "LK"},
};

const FunctionName* FindFunction(std::string_view name) {
  for (const FunctionName& f : kFunctions) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

SetPlan PlanFunction(const Panel& p, const std::string& name, const std::string& value) {
  const FunctionName* f = FindFunction(name);
  if (f == nullptr) return Fail(kRigNotAvailable);
  const std::optional<long long> on = ParseInteger(value);
  if (!on) return Fail(kRigBadArgument);
  return Guarded(p, f->function, {OnOffCommand(f->command, *on != 0)});
}

// The rig only clears and steps its offset (one offset for RIT and XIT).
SetPlan PlanOffset(const Panel& p, const std::string& text) {
  const std::optional<long long> hz = ParseInteger(text);
  if (!hz || std::llabs(*hz) > kLargestOffsetHz) return Fail(kRigBadArgument);
  if (*hz == 0) {
    if (Refused(p, PanelFunction::kOffsetClear)) return Fail(kRigRejected);
    // As the C key: nothing to clear when the offset is 0 already.
    if (OffsetHertz(p.OffsetText) == 0) return {};
    return {kRigOk, {std::string(kClearOffsetCommand)}};
  }
  if (Refused(p, PanelFunction::kOffsetClear) || Refused(p, PanelFunction::kOffsetStep)) {
    return Fail(kRigRejected);
  }
  SetPlan plan{kRigOk, {std::string(kClearOffsetCommand)}};
  const std::string_view step = *hz > 0 ? kOffsetUpCommand : kOffsetDownCommand;
  for (long long i = 0; i < std::llabs(*hz) / kOffsetStepHz; ++i) plan.commands.emplace_back(step);
  return plan;
}

SetPlan PlanSet(const Panel& p, const CommandLine& line) {
  const std::vector<std::string>& a = line.arguments;
  switch (line.spec->command) {
    case RigCommand::kSetFreq:
      return PlanFrequency(p, a[0]);
    case RigCommand::kSetMode:
      return PlanMode(p, a[0], a[1]);
    case RigCommand::kSetVfo:
      return PlanVfo(p, a[0]);
    case RigCommand::kSetPtt:
      return PlanPtt(p, a[0]);
    case RigCommand::kSetSplitVfo:
      return PlanSplit(p, a[0], a[1]);
    case RigCommand::kSetFunc:
      return PlanFunction(p, a[0], a[1]);
    case RigCommand::kSetRit:
    case RigCommand::kSetXit:
      return PlanOffset(p, a[0]);
    default:
      return Fail(kRigNotAvailable);
  }
}

// A get: its records, or a result other than kRigOk.
struct GetAnswer {
  int result = kRigOk;
  std::vector<AnswerRecord> records;
};

GetAnswer AnswerGet(const Panel& p, const CommandLine& line) {
  switch (line.spec->command) {
    case RigCommand::kGetFreq:
      return {kRigOk, {{"Frequency", std::to_string(DecimalValue(p.FreqDigits) * 10)}}};
    case RigCommand::kGetMode: {
      const std::string_view mode = ModeName(p.ModeCode);
      if (mode.empty()) return {kRigProtocolError, {}};
      return {kRigOk, {{"Mode", std::string(mode)}, {"Passband", "0"}}};
    }
    case RigCommand::kGetVfo: {
      const std::string_view vfo = VfoName(p.FunctionCode);
      if (vfo.empty()) return {kRigProtocolError, {}};
      return {kRigOk, {{"VFO", std::string(vfo)}}};
    }
    case RigCommand::kGetPtt:
      return {kRigOk, {{"PTT", OnOff(p.TransmitOn)}}};
    case RigCommand::kGetSplitVfo: {
      // In split the rig transmits on the other VFO, otherwise on the one in use.
      const std::string_view tx =
          p.SplitOn ? VfoName(p.FunctionCode == 1 ? 0 : 1) : VfoName(p.FunctionCode);
      if (tx.empty()) return {kRigProtocolError, {}};
      return {kRigOk, {{"Split", OnOff(p.SplitOn)}, {"TX VFO", std::string(tx)}}};
    }
    case RigCommand::kGetFunc: {
      const FunctionName* f = FindFunction(line.arguments[0]);
      if (f == nullptr) return {kRigNotAvailable, {}};
      const bool on = f->function == PanelFunction::kRit   ? p.RitOn
                      : f->function == PanelFunction::kXit ? p.XitOn
                                                           : p.LockOn;
      return {kRigOk, {{"", OnOff(on), End::kLineEnd}}};
    }
    case RigCommand::kGetRit:
      return {kRigOk, {{"RIT", std::to_string(OffsetHertz(p.OffsetText))}}};
    case RigCommand::kGetXit:
      return {kRigOk, {{"XIT", std::to_string(OffsetHertz(p.OffsetText))}}};
    case RigCommand::kDumpState:
      return {kRigOk, {{"", DumpStateText(), End::kNone}}};
    case RigCommand::kCheckVfo:
      return {kRigOk, {{"ChkVFO", "0"}}};
    case RigCommand::kGetPowerStat:
      return {kRigOk, {{"Power Status", "1", End::kLineEnd}}};
    case RigCommand::kGetLockMode:
      // Never locked: the panel's own lock-outs decide about every set.
      return {kRigOk, {{"Locked", "0", End::kLineEnd}}};
    default:
      return {kRigNotAvailable, {}};
  }
}

}  // namespace

bool IsSet(const CommandLine& line) {
  if (line.kind != CommandLine::Kind::kCommand) return false;
  switch (line.spec->command) {
    case RigCommand::kSetFreq:
    case RigCommand::kSetMode:
    case RigCommand::kSetVfo:
    case RigCommand::kSetPtt:
    case RigCommand::kSetSplitVfo:
    case RigCommand::kSetFunc:
    case RigCommand::kSetRit:
    case RigCommand::kSetXit:
      return true;
    default:
      return false;
  }
}

Execution Execute(Panel& p, const CommandLine& line) {
  Execution done;
  if (line.kind != CommandLine::Kind::kCommand) {
    done.answer = FormatAnswer(line, kRigNotAvailable);
    return done;
  }
  if (line.spec->command == RigCommand::kQuit) {
    done.answer = FormatAnswer(line, kRigOk);
    done.close_client = true;
    return done;
  }
  if (!line.arguments_complete()) {
    done.answer = FormatAnswer(line, kRigBadArgument);
    return done;
  }
  if (!IsSet(line)) {
    const GetAnswer get = AnswerGet(p, line);
    done.answer = FormatAnswer(line, get.result, get.records);
    return done;
  }

  SetPlan plan = PlanSet(p, line);
  // cat940demo's sets must go through the handlers' preparation of the simulated state, which
  // the simulated transceiver's SendCommand alone does not do; they are served once the handlers
  // are there. Until then a set the panel would carry out is not available.
  if (plan.result == kRigOk && p.demo()) plan = Fail(kRigNotAvailable);
  if (plan.result == kRigOk && !plan.commands.empty()) {
    for (const std::string& command : plan.commands) Send(p, command);
    Send(p, kStatusQuery);  // the panel shows the change as soon as the reply is in
    done.sent_to_rig = true;
  }
  done.answer = FormatAnswer(line, plan.result);
  return done;
}

}  // namespace cat940
