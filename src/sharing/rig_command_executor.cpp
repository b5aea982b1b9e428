#include "sharing/rig_command_executor.h"

#include <cstdlib>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "link/formats.h"
#include "memory/memory_function.h"
#include "memory/memory_keys.h"
#include "panel/operations.h"
#include "sharing/dump_state.h"
#include "sharing/lockouts.h"
#include "sharing/rigctl_answer.h"
#include "sharing/rigctl_values.h"
#include "tuning/key_effects.h"

namespace cat940 {
namespace {

using End = AnswerRecord::End;

// The frequencies frequency entry accepts, in hertz.
constexpr long long kLowestHz = 150'000;
constexpr long long kHighestHz = 29'999'990;
// The largest RIT/XIT offset the rig steps to, in hertz, and the size of one step.
constexpr long long kLargestOffsetHz = 9'990;
constexpr long long kOffsetStepHz = 10;
// The function code of memory operation ("MEM").
constexpr int kMemoryFunction = 2;

std::string OnOff(bool on) { return on ? "1" : "0"; }

// What a set asks of the panel: the result that answers it and, when it is carried out, the
// keys' effects that carry it out. A set that finds the rig there already does nothing.
struct SetPlan {
  int result = kRigOk;
  std::function<void(Panel&)> apply;
};

SetPlan Fail(int result) { return {result, nullptr}; }
SetPlan AlreadyThere() { return {kRigOk, nullptr}; }

SetPlan Guarded(const Panel& p, PanelFunction function, std::function<void(Panel&)> apply) {
  if (Refused(p, function)) return Fail(kRigRejected);
  return {kRigOk, std::move(apply)};
}

SetPlan PlanFrequency(const Panel& p, const std::string& text) {
  const std::optional<Hertz> hz = ParseFrequency(text);
  if (!hz || hz->too_large || hz->whole < kLowestHz ||
      hz->whole > kHighestHz || (hz->whole == kHighestHz && hz->fraction)) {
    return Fail(kRigBadArgument);
  }
  // The VFO in use, as the stepping keys choose it; the 1 Hz digit is dropped.
  const int vfo = p.FunctionCode == 0 ? 0 : 1;
  const std::string field = FrequencyFromTens(hz->whole / 10);
  return Guarded(p, PanelFunction::kFrequency,
                 [vfo, field](Panel& panel) { ApplyFrequency(panel, vfo, field); });
}

SetPlan PlanMode(const Panel& p, const std::string& name, const std::string& passband) {
  const std::optional<int> code = ModeCodeFor(name);
  // The TS-940S has no passband to set; any number is taken and left alone.
  if (!code || !ParseInteger(passband)) return Fail(kRigBadArgument);
  return Guarded(p, PanelFunction::kMode,
                 [mode = *code](Panel& panel) { ApplyMode(panel, mode); });
}

// Into the memory function and out of it again is F1's work; VFO A or B otherwise V's.
SetPlan PlanVfo(const Panel& p, const std::string& name) {
  const std::optional<int> function = FunctionCodeFor(name);
  if (!function) return Fail(kRigBadArgument);
  if (*function == kMemoryFunction) {
    if (p.MemoryModeOn) return AlreadyThere();
    return Guarded(p, PanelFunction::kMemory, ToggleMemory);
  }
  const int vfo = *function;
  if (p.MemoryModeOn) {
    // F1 goes back to the VFO the memory function was entered from; to the other one it goes
    // as if the memory function had been entered from there.
    if (p.SavedFunctionCode == vfo) return Guarded(p, PanelFunction::kMemory, ToggleMemory);
    return Guarded(p, PanelFunction::kMemory,
                   [vfo](Panel& panel) { LeaveMemoryFunctionTo(panel, vfo); });
  }
  if (p.FunctionCode == vfo) return AlreadyThere();
  return Guarded(p, PanelFunction::kVfo, [vfo](Panel& panel) { SelectVfo(panel, vfo); });
}

SetPlan PlanPtt(const Panel& p, const std::string& text) {
  // 0 receive; 1, 2 and 3 (microphone, data) all transmit.
  const std::optional<long long> ptt = ParseInteger(text);
  if (!ptt || *ptt < 0 || *ptt > 3) return Fail(kRigBadArgument);
  return Guarded(p, PanelFunction::kTransmit,
                 [on = *ptt != 0](Panel& panel) { SetTransmit(panel, on); });
}

SetPlan PlanSplit(const Panel& p, const std::string& split_text, const std::string& tx_vfo) {
  const std::optional<long long> split = ParseInteger(split_text);
  const std::optional<int> tx = FunctionCodeFor(tx_vfo);
  if (!split || *split < 0 || *split > 1 || !tx) return Fail(kRigBadArgument);
  // The TS-940S transmits on the other VFO in split.
  if (*split == 1 && *tx != (p.FunctionCode == 1 ? 0 : 1)) return Fail(kRigBadArgument);
  return Guarded(p, PanelFunction::kSplit, [on = *split == 1](Panel& panel) {
    SwitchFeature(panel, ToggleFeature::kSplit, on);
  });
}

struct FunctionName {
  std::string_view name;
  PanelFunction function;
  ToggleFeature feature;
};
constexpr FunctionName kFunctions[] = {
    {"RIT", PanelFunction::kRit, ToggleFeature::kRit},
    {"XIT", PanelFunction::kXit, ToggleFeature::kXit},
    {"LOCK", PanelFunction::kLock, ToggleFeature::kLock},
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
  return Guarded(p, f->function, [feature = f->feature, on = *on != 0](Panel& panel) {
    SwitchFeature(panel, feature, on);
  });
}

// The rig only clears and steps its offset (one offset for RIT and XIT): C, then Up or Down
// once per 10 Hz.
SetPlan PlanOffset(const Panel& p, const std::string& text) {
  const std::optional<long long> hz = ParseInteger(text);
  if (!hz || std::llabs(*hz) > kLargestOffsetHz) return Fail(kRigBadArgument);
  if (*hz == 0) {
    if (OffsetAlreadyClear(p)) return AlreadyThere();
    return Guarded(p, PanelFunction::kOffsetClear, ApplyOffsetClear);
  }
  const bool up = *hz > 0;
  // The clear goes first even with nothing to clear, so that the steps count from zero.
  const bool clear_refused = !OffsetAlreadyClear(p) && Refused(p, PanelFunction::kOffsetClear);
  if (clear_refused) return Fail(kRigRejected);
  const long long steps = std::llabs(*hz) / kOffsetStepHz;
  return Guarded(p, up ? PanelFunction::kOffsetUp : PanelFunction::kOffsetDown,
                 [up, steps](Panel& panel) {
                   ApplyOffsetClear(panel);
                   PrepareOffsetStep(panel, up);
                   const std::string command = panel.CommandText;
                   for (long long i = 0; i < steps; ++i) MakeOffsetStep(panel, command);
                 });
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

  const SetPlan plan = PlanSet(p, line);
  if (plan.result == kRigOk && plan.apply) {
    plan.apply(p);
    // cat940 asks at once, so that the panel shows the change as soon as the reply is in; the
    // demo's simulated transceiver has it already, and its next pass shows it.
    if (!p.demo()) Send(p, kStatusQuery);
    done.sent_to_rig = true;
  }
  done.answer = FormatAnswer(line, plan.result);
  return done;
}

}  // namespace cat940
