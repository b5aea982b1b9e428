// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/rig_command_executor.h"

#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "link/formats.h"
#include "memory/memory_function.h"
#include "memory/memory_keys.h"
#include "panel/demo_simulation.h"
#include "panel/operations.h"
#include "screen/status_display.h"
#include "screen/status_polling.h"
#include "sharing/lockouts.h"
#include "sharing/reported_panel.h"
#include "sharing/rig_functions.h"
#include "sharing/rigctl_answer.h"
#include "sharing/rigctl_gets.h"
#include "sharing/rigctl_values.h"
#include "sharing/vfo_values.h"
#include "tuning/key_effects.h"
#include "tuning/shown_frequency.h"

namespace cat940 {
namespace {

// The function code of memory operation ("MEM").
constexpr int kMemoryFunction = 2;

// What a set asks of the panel: the result that answers it and, when it is carried out, the
// keys' effects that carry it out. A set that finds the rig there already does nothing.
struct SetPlan {
  int result = kRigOk;
  std::function<void(Panel&)> apply;
  std::optional<OffsetSteps> steps;  // an offset set's steps, made after apply
};

SetPlan Fail(int result) { return {result, nullptr, std::nullopt}; }
SetPlan AlreadyThere() { return {kRigOk, nullptr, std::nullopt}; }

SetPlan Guarded(const Panel& p, PanelFunction function, std::function<void(Panel&)> apply) {
  if (Refused(p, function)) return Fail(kRigRejected);
  return {kRigOk, std::move(apply), std::nullopt};
}

// A VFO the frequency entry can tune: A or B (MEM, or a name that is no VFO, is not).
std::optional<int> TunableVfo(std::optional<int> function) {
  if (!function || *function == kMemoryFunction) return std::nullopt;
  return function;
}

// As F (frequency entry) for the VFO given: the rig's FA or FB, which leave the VFO in use as it
// is; the VFO box shows the new frequency as it does after F.
SetPlan PlanFrequency(const Panel& p, std::optional<int> function, const std::string& text) {
  const std::optional<Hertz> hz = ParseFrequency(text);
  const std::optional<int> vfo = p.MemoryModeOn ? function : TunableVfo(function);
  if (!vfo || !hz || hz->too_large || hz->whole < kLowestEntryHz || hz->whole > kHighestEntryHz ||
      (hz->whole == kHighestEntryHz && hz->fraction)) {
    return Fail(kRigBadArgument);
  }
  // The 1 Hz digit is dropped.
  const std::string field = FrequencyFromTens(hz->whole / 10);
  return Guarded(p, PanelFunction::kFrequency, [vfo = *vfo, field](Panel& panel) {
    ApplyFrequency(panel, vfo, field);
    // The demo's field shows the transmit frequency while it transmits in split, as transmit
    // wrote it; cat940's follows the rig's next reply.
    if (panel.demo() && TransmittingInSplit(panel)) ShowOtherVfo(panel);
  });
}

// The other VFO's mode: the rig sets a mode only on the VFO in use, so the panel switches to
// the other VFO, sets it and switches back, while receiving, outside the memory function and
// with no scan running; the VFO box shows the new mode tag. It switches back to the VFO in use
// as the rig last reported it.
void SetOtherVfoMode(Panel& p, int vfo, int mode_code, int in_use) {
  if (p.demo()) {
    SetCharAt(p.simulation->state().VfoState[vfo], reply::kMode,
              static_cast<char>('0' + mode_code));
  } else {
    Send(p, SelectFunctionCommand(vfo) + ModeCommand(mode_code) +
                SelectFunctionCommand(in_use));
  }
  (vfo == 0 ? p.VfoAModeTag : p.VfoBModeTag) = std::string(ModeTagFor(mode_code));
  SetColour(p, 7);
  DrawVfoBox(p);
}

bool OtherVfoModeRefused(const Panel& p) {
  return p.MemoryModeOn || p.TransmitOn || p.MemScanOn || p.ProgScanOn ||
         Refused(p, PanelFunction::kMode);
}

SetPlan PlanMode(const Panel& p, std::optional<int> function, const std::string& name,
                 const std::string& passband) {
  const std::optional<int> code = ModeCodeFor(name);
  // The TS-940S has no passband to set; any number is taken and left alone.
  if (!function || !code || !ParseInteger(passband)) return Fail(kRigBadArgument);
  if (*function == p.FunctionCode) {
    return Guarded(p, PanelFunction::kMode,
                   [mode = *code](Panel& panel) { ApplyMode(panel, mode); });
  }
  if (*function == kMemoryFunction) return Fail(kRigBadArgument);
  if (FunctionModeCode(p, *function) == code) return AlreadyThere();
  if (OtherVfoModeRefused(p)) return Fail(kRigRejected);
  return {kRigOk, [vfo = *function, mode = *code, in_use = p.FunctionCode](Panel& panel) {
            SetOtherVfoMode(panel, vfo, mode, in_use);
          }, std::nullopt};
}

// Into the memory function and out of it again is F1's work; VFO A or B otherwise V's.
SetPlan PlanVfo(const Panel& p, const std::string& name) {
  std::optional<int> function = FunctionNamed(p, name);
  if (!function) return Fail(kRigBadArgument);
  // "VFO" (and currVFO) in the memory function: back to the VFO it was entered from.
  if (*function == kMemoryFunction && p.MemoryModeOn && VfoChoiceFor(name) == VfoChoice::kInUse) {
    function = p.SavedFunctionCode;
  }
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
  const std::optional<int> tx = FunctionNamed(p, tx_vfo);
  if (!split || *split < 0 || *split > 1 || !tx) return Fail(kRigBadArgument);
  // The TS-940S transmits on the other VFO in split.
  if (*split == 1 && *tx != OtherVfo(p)) return Fail(kRigBadArgument);
  return Guarded(p, PanelFunction::kSplit, [on = *split == 1](Panel& panel) {
    SwitchFeature(panel, ToggleFeature::kSplit, on);
  });
}

SetPlan PlanFunction(const Panel& p, const std::string& name, const std::string& value) {
  const RigFunction* f = FindRigFunction(name);
  if (f == nullptr) return Fail(kRigNotAvailable);
  const std::optional<long long> on = ParseInteger(value);
  if (!on) return Fail(kRigBadArgument);
  return Guarded(p, f->function, [feature = f->feature, on = *on != 0](Panel& panel) {
    SwitchFeature(panel, feature, on);
  });
}

// The keys C, Up or Down that the offset's clear or steps still to come stand for are refused.
bool OffsetStepsRefused(const Panel& p, const OffsetSteps& steps) {
  return (steps.clear_first && Refused(p, PanelFunction::kOffsetClear)) ||
         (steps.left > 0 &&
          Refused(p, steps.up ? PanelFunction::kOffsetUp : PanelFunction::kOffsetDown));
}

// The offset: a clear (C) and steps (Up or Down), from the offset the rig has now.
SetPlan PlanOffset(const Panel& p, const std::string& text) {
  const std::optional<long long> hz = ParseInteger(text);
  if (!hz || std::llabs(*hz) > kLargestOffsetHertz) return Fail(kRigBadArgument);
  const std::optional<OffsetSteps> steps = PlanOffsetSteps(p, *hz);
  if (!steps) return AlreadyThere();
  if (OffsetStepsRefused(p, *steps)) return Fail(kRigRejected);
  return {kRigOk, [](Panel&) {}, steps};
}

SetPlan PlanSet(const Panel& p, const CommandLine& line) {
  const std::vector<std::string>& a = line.arguments;
  const std::optional<int> target = TargetFunction(p, line);
  switch (line.spec->command) {
    case RigCommand::kSetFreq:
      return PlanFrequency(p, target, a[0]);
    case RigCommand::kSetSplitFreq:
      return PlanFrequency(p, OtherVfo(p), a[0]);
    case RigCommand::kSetMode:
      return PlanMode(p, target, a[0], a[1]);
    case RigCommand::kSetSplitMode:
      return PlanMode(p, OtherVfo(p), a[0], a[1]);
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

// "V ?": the VFO names, before the report as rigctld sends them.
bool ListsVfos(const CommandLine& line) {
  return line.spec->command == RigCommand::kSetVfo && line.arguments_complete() &&
         line.arguments[0] == "?";
}

// cat940 asks at once (unless a query waits for its reply already), so that the panel shows the
// change as soon as the reply is in; the demo's simulated transceiver has it already, and its
// next pass shows it.
void AskRigForStatus(Panel& p) {
  if (!p.demo()) AskForStatus(p);
}

// "T 0" while the rig is silent: the release is never refused. "RX;" goes out into the silence
// and again once the rig answers still transmitting (RigPicture::release_again_due); the client
// hears "RPRT -5" all the same, for the rig has not taken it. After a failure of the line the
// port may be closed: refused then, as every set.
bool ReleaseIntoSilence(const Panel& known, const CommandLine& line) {
  return line.kind == CommandLine::Kind::kCommand && line.spec->command == RigCommand::kSetPtt &&
         line.arguments_complete() && ParseInteger(line.arguments[0]) == 0 && !known.demo() &&
         known.rig.silent && !known.rig.line_failed;
}

// The answer when the command cannot go on to the rig: it is no command, incomplete, or about a
// rig that cannot be reached. Nothing when it can.
std::optional<std::string> Unanswerable(const Panel& known, const CommandLine& line) {
  if (line.kind != CommandLine::Kind::kCommand) return FormatAnswer(line, kRigNotAvailable);
  if (!line.arguments_complete() || (line.vfo && !TargetFunction(known, line))) {
    return FormatAnswer(line, kRigBadArgument);
  }
  if (line.spec->about_rig && RigOutOfReach(known) && !ReleaseIntoSilence(known, line)) {
    return FormatAnswer(line, kRigTimeout);
  }
  if (line.spec->about_rig && !RigRead(known)) return FormatAnswer(line, kRigProtocolError);
  return std::nullopt;
}

}  // namespace

bool RigOutOfReach(const Panel& p) { return !p.demo() && (p.rig.silent || p.rig.line_failed); }

bool WaitsForSilentRig(const Panel& p, const CommandLine& line) {
  if (p.demo() || !p.rig.silent || p.rig.line_failed || !RigRead(p)) return false;
  if (line.kind != CommandLine::Kind::kCommand || !line.spec->about_rig) return false;
  if (ListsVfos(line) || !line.arguments_complete()) return false;
  // A release goes out into the silence at once.
  if (ReleaseIntoSilence(p, line)) return false;
  return !line.vfo || TargetFunction(p, line).has_value();
}

Execution AnswerFromPanel(const Panel& known, const CommandLine& line, ShareMode mode) {
  Execution done;
  if (line.kind == CommandLine::Kind::kCommand && line.spec->command == RigCommand::kQuit) {
    done.answer = FormatAnswer(line, kRigOk);
    done.close_client = true;
    return done;
  }
  if (line.kind == CommandLine::Kind::kCommand && ListsVfos(line)) {
    const AnswerRecord names{"", std::string(kVfoNamesServed) + " ", AnswerRecord::End::kLineEnd};
    done.answer = FormatAnswer(line, kRigOk, {names});
    return done;
  }
  if (std::optional<std::string> answer = Unanswerable(known, line)) {
    done.answer = std::move(*answer);
    return done;
  }
  const GetAnswer get = AnswerGet(known, line, mode);
  done.answer = FormatAnswer(line, get.result, get.records);
  return done;
}

Execution Begin(Panel& p, const CommandLine& line, ShareMode mode) {
  return Begin(p, p, line, mode);
}

Execution Begin(Panel& p, const Panel& known, const CommandLine& line, ShareMode mode) {
  if (!line.sets() || ListsVfos(line)) return AnswerFromPanel(known, line, mode);
  Execution done;
  if (std::optional<std::string> answer = Unanswerable(known, line)) {
    done.answer = std::move(*answer);
    return done;
  }

  SetPlan plan = PlanSet(known, line);
  if (plan.result == kRigOk && plan.apply) {
    plan.apply(p);
    done.sent_to_rig = true;
    if (plan.steps) {
      done.steps = plan.steps;
      return done;
    }
    if (ReleaseIntoSilence(known, line)) plan.result = kRigTimeout;
  }
  done.answer = FormatAnswer(line, plan.result);
  return done;
}

std::optional<std::string> AnswerWithoutTheRig(const Panel& known, const CommandLine& line) {
  if (!line.sets() || ListsVfos(line)) return std::nullopt;
  if (std::optional<std::string> answer = Unanswerable(known, line)) return answer;
  const SetPlan plan = PlanSet(known, line);
  if (plan.result == kRigOk && plan.apply) return std::nullopt;
  return FormatAnswer(line, plan.result);
}

bool ContinueOffsetSet(Panel& p, const CommandLine& line, OffsetSteps& steps,
                       std::string& answer) {
  if (OffsetStepsRefused(p, steps)) {
    answer = FormatAnswer(line, kRigRejected);
    return true;
  }
  MakeOffsetPiece(p, steps);
  if (steps.clear_first || steps.left > 0) return false;
  AskRigForStatus(p);
  answer = FormatAnswer(line, kRigOk);
  return true;
}

Execution Execute(Panel& p, const CommandLine& line, ShareMode mode) {
  Execution done = Begin(p, line, mode);
  // The main loop's poll would ask next; here the status query follows at once.
  if (done.sent_to_rig && !done.steps) AskRigForStatus(p);
  if (done.steps) {
    while (!ContinueOffsetSet(p, line, *done.steps, done.answer)) {
    }
    done.steps.reset();
  }
  return done;
}

}  // namespace cat940
