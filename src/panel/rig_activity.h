// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rig's activity as the panel knows it, for the notice that stands in for a hidden grid.

#include "panel/panel_state.h"
#include "platform/presenter.h"

namespace cat940 {

class PanelActivity final : public RigActivitySource {
 public:
  explicit PanelActivity(const PanelState& state) : state_(state) {}
  RigActivity Activity() const override {
    return {state_.TransmitOn, state_.MemScanOn, state_.ProgScanOn, state_.TunerActive};
  }

 private:
  const PanelState& state_;
};

}  // namespace cat940
