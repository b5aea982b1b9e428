// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/own_set_view.h"

#include <string>

#include "link/formats.h"
#include "sharing/reported_panel.h"
#include "sharing/rig_command_executor.h"
#include "sharing/rigctl_values.h"
#include "sharing/vfo_values.h"

namespace cat940 {
namespace {

constexpr int kFreqDigitsWidth = kFreqDigitsSlice.length();  // FreqDigits: tens of hertz

// The fields the answers read, which a set's effects may write.
constexpr std::string PanelState::*kTexts[] = {
    &PanelState::FreqDigits, &PanelState::OffsetText,  &PanelState::VfoAText,
    &PanelState::VfoBText,   &PanelState::VfoAModeTag, &PanelState::VfoBModeTag};
constexpr int PanelState::*kNumbers[] = {&PanelState::ModeCode, &PanelState::FunctionCode,
                                         &PanelState::SavedFunctionCode};
constexpr bool PanelState::*kFlags[] = {&PanelState::TransmitOn, &PanelState::SplitOn,
                                        &PanelState::RitOn,      &PanelState::XitOn,
                                        &PanelState::LockOn,     &PanelState::MemoryModeOn};

template <typename Fields>
void TakeChanged(PanelState& picture, const PanelState& before, const PanelState& after,
                 const Fields& fields) {
  for (const auto field : fields) {
    if (after.*field != before.*field) picture.*field = after.*field;
  }
}

// A VFO switch: the frequency and mode shown become those the panel knew of the new VFO.
void ShowVfoTakenOver(Panel& picture, const OwnSetView::Before& before) {
  const int vfo = picture.FunctionCode;
  if (vfo == before.function || vfo < 0 || vfo > 1) return;
  const auto index = static_cast<std::size_t>(vfo);
  if (before.hz[index]) picture.FreqDigits = ZeroPadded(*before.hz[index] / 10, kFreqDigitsWidth);
  if (before.mode[index]) picture.ModeCode = *before.mode[index];
}

bool IntoOrOutOfMemory(const CommandLine& line, const OwnSetView::Before& before) {
  return line.spec->command == RigCommand::kSetVfo &&
         (before.memory || VfoChoiceFor(line.arguments[0]) == VfoChoice::kMemory);
}

// A frequency set: the frequency field stands for the VFO in use as pictured, whichever VFO the
// panel took for the one in use when it carried the set out.
// (ApplyFrequency judges the VFO in use by the panel's own FunctionCode, which a late reply may
// have set back.) The set's frequency is in the VFO box line it wrote.
void ShowFrequencySet(Panel& picture, const std::string& pictured_digits, const PanelState& after,
                      const CommandLine& line) {
  const std::optional<int> vfo = line.spec->command == RigCommand::kSetSplitFreq
                                     ? OtherVfo(picture)
                                     : TargetFunction(picture, line);
  if (vfo == picture.FunctionCode && (vfo == 0 || vfo == 1)) {
    std::string digits;
    for (char ch : *vfo == 0 ? after.VfoAText : after.VfoBText) {
      if (ch >= '0' && ch <= '9') digits += ch;
    }
    if (!digits.empty()) picture.FreqDigits = ZeroPadded(DecimalValue(digits), kFreqDigitsWidth);
  } else {
    picture.FreqDigits = pictured_digits;
  }
}

}  // namespace

OwnSetView::Before OwnSetView::Take(const Panel& p, long long pass) {
  const Panel& known = Known(p, pass);
  Before before;
  before.live = p;
  before.picture_stood = picture_ && pictured_ && Standing(p, pass);
  before.function = known.FunctionCode;
  before.memory = known.MemoryModeOn;
  for (int vfo = 0; vfo <= 1; ++vfo) {
    before.hz[static_cast<std::size_t>(vfo)] = FunctionHertz(known, vfo);
    before.mode[static_cast<std::size_t>(vfo)] = FunctionModeCode(known, vfo);
  }
  return before;
}

bool OwnSetView::Record(const Panel& p, const CommandLine& line, const Before& before,
                        long long pass) {
  // A picture that stood until the set goes on from there; one forgotten meanwhile (an offset
  // set's steps, during which gets read the rig) starts afresh from the panel.
  if (!before.picture_stood || !picture_) {
    picture_.reset();
    PanelAsReported(p, reported_);
    picture_.emplace(reported_ ? *reported_ : p);
  }
  Panel& picture = *picture_;
  const std::string pictured_digits = picture.FreqDigits;
  TakeChanged(picture, before.live, p, kTexts);
  TakeChanged(picture, before.live, p, kNumbers);
  TakeChanged(picture, before.live, p, kFlags);
  picture.rig = p.rig;
  changes_ = p.rig.changes_sent;
  pass_ = pass;
  pictured_ = !IntoOrOutOfMemory(line, before);
  switch (line.spec->command) {
    case RigCommand::kSetFreq:
    case RigCommand::kSetSplitFreq:
      ShowFrequencySet(picture, pictured_digits, p, line);
      break;
    case RigCommand::kSetVfo:
      ShowVfoTakenOver(picture, before);
      break;
    case RigCommand::kSetRit:
    case RigCommand::kSetXit:
      if (const std::optional<long long> hz = ParseInteger(line.arguments[0])) {
        picture.OffsetText = OffsetTextFor(*hz);
      }
      break;
    default:
      break;
  }
  return pictured_;
}

bool OwnSetView::Standing(const Panel& p, long long pass) const {
  if (!picture_ || RigOutOfReach(p)) return false;
  if (p.demo()) return pass == pass_;
  return p.rig.changes_sent == changes_ && p.rig.decoded_after_changes < changes_;
}

const Panel& OwnSetView::Known(const Panel& p, long long pass) {
  if (!Standing(p, pass)) picture_.reset();
  if (picture_ && pictured_) return *picture_;
  PanelAsReported(p, reported_);
  return reported_ ? *reported_ : p;
}

}  // namespace cat940
