// SPDX-License-Identifier: GPL-3.0-or-later
// RIT, XIT, split and the frequency lock. Each key flips its flag, redraws the feature's
// indicators and legend word at once and sends the on or off command last; the status display
// later confirms or corrects them from the transceiver's reply.

#include <array>
#include <string_view>

#include "link/formats.h"
#include "panel/operations.h"
#include "screen/layout.h"
#include "screen/screen_routines.h"
#include "screen/status_indicators.h"
#include "tuning/key_effects.h"
#include "tuning/lock_out_notice.h"
#include "tuning/shown_frequency.h"
#include "tuning/tuning_keys.h"

namespace cat940 {
namespace {

struct PlacedText {
  int row;
  int column;
  std::string_view text;
};

// A toggle's own texts, where they differ from the status display's.
struct OwnIndicators {
  std::array<PlacedText, 2> on;
  std::array<PlacedText, 2> off;
  LegendWord legend;
};

struct Toggle {
  bool PanelState::*flag;
  std::string_view command;    // "RT": "RT1;" switches on, "RT0;" off
  Indicator indicator;         // the status display's texts...
  const OwnIndicators* own;    // ...unless the toggle writes its own
  void (*then)(Panel& p);      // what else it does before it sends, if anything
};

// Split blanks six columns at (7, 34) where the status display blanks five.
constexpr OwnIndicators kSplitTexts{
    {{{7, 34, "Split"}, {10, 40, "SPLIT"}}},
    {{{7, 34, "      "}, {10, 40, "     "}}},
    LegendWord::kSplit,
};

// The lock shows the lock-out message itself; while transmitting, switching the lock off leaves
// the message, which transmit holds on screen too.
void LockOutNoticeFollowsLock(Panel& p) {
  if (p.LockOn) {
    ShowLockOutNotice(p, kLockKeyNotice);
  } else if (!p.TransmitOn) {
    EraseLockOutNotice(p, kLockKeyNotice);
  }
}

// The demo's field drops the receive offset at once when RIT goes off.
void FieldFollowsRit(Panel& p) {
  if (p.demo() && !p.RitOn) ShowVfoInUse(p);
}

// The demo's field drops the transmit offset at once when XIT goes off; transmitting in split it
// shows the other VFO.
void FieldFollowsXit(Panel& p) {
  if (!p.demo()) return;
  if (!p.XitOn) ShowVfoInUse(p);
  if (TransmittingInSplit(p)) ShowOtherVfo(p);
}

const Toggle kRit{&PanelState::RitOn, "RT", Indicator::kRit, nullptr, FieldFollowsRit};
const Toggle kXit{&PanelState::XitOn, "XT", Indicator::kXit, nullptr, FieldFollowsXit};
const Toggle kSplit{&PanelState::SplitOn, "SP", Indicator::kSplit, &kSplitTexts, nullptr};
const Toggle kLock{&PanelState::LockOn, "LK", Indicator::kLock, nullptr, LockOutNoticeFollowsLock};

void ShowOwnIndicators(Panel& p, const OwnIndicators& texts, bool on) {
  if (on) SetColour(p, kHighlightColour);
  for (const PlacedText& t : on ? texts.on : texts.off) Print(p, t.row, t.column, t.text);
  PrintLegendWord(p, texts.legend);
  SetColour(p, kNormalColour);
}

const Toggle& ToggleOf(ToggleFeature feature) {
  switch (feature) {
    case ToggleFeature::kRit:
      return kRit;
    case ToggleFeature::kXit:
      return kXit;
    case ToggleFeature::kSplit:
      return kSplit;
    case ToggleFeature::kLock:
      return kLock;
  }
  return kLock;  // not reached: every feature is named above
}

void Switch(Panel& p, const Toggle& toggle, bool on) {
  bool& flag = p.*toggle.flag;
  flag = on;
  if (toggle.own) {
    ShowOwnIndicators(p, *toggle.own, flag);
  } else {
    ShowIndicator(p, toggle.indicator, flag);
  }
  if (toggle.then) toggle.then(p);
  Send(p, OnOffCommand(toggle.command, flag));
}

void Flip(Panel& p, const Toggle& toggle) { Switch(p, toggle, !(p.*toggle.flag)); }

bool ScanRunning(const Panel& p) { return p.MemScanOn || p.ProgScanOn; }

}  // namespace

bool ToggleRitRefused(const Panel& p) { return p.demo() && (ScanRunning(p) || p.TransmitOn); }

void ToggleRit(Panel& p) {
  if (ToggleRitRefused(p)) return;
  Flip(p, kRit);
}

// The demo switches XIT while transmitting; cat940 does not.
bool ToggleXitRefused(const Panel& p) { return p.demo() ? ScanRunning(p) : p.TransmitOn; }

void ToggleXit(Panel& p) {
  if (ToggleXitRefused(p)) return;
  Flip(p, kXit);
}

bool ToggleSplitRefused(const Panel& p) {
  return p.MemoryModeOn || p.TransmitOn || (p.demo() && ScanRunning(p));
}

void ToggleSplit(Panel& p) {
  if (ToggleSplitRefused(p)) return;
  Flip(p, kSplit);
}

bool ToggleLockRefused(const Panel& p) { return ScanRunning(p); }

void ToggleLock(Panel& p) {
  if (ToggleLockRefused(p)) return;
  Flip(p, kLock);
}

void SwitchFeature(Panel& p, ToggleFeature feature, bool on) { Switch(p, ToggleOf(feature), on); }

}  // namespace cat940
