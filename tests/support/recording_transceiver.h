// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hands every command on to the program's own transceiver and notes it with its time, so that a
// test sees the traffic of either program (the fake rig of cat940, the demo's simulation).

#include <cstdint>
#include <string>
#include <vector>

#include "panel/panel.h"
#include "panel/transceiver.h"
#include "platform/clock.h"

namespace cat940::testing {

class RecordingTransceiver final : public Transceiver {
 public:
  RecordingTransceiver(Transceiver& inner, Clock& clock) : inner_(inner), clock_(clock) {}
  void Connect(Panel& p) override { inner_.Connect(p); }
  void SendCommand(Panel& p) override {
    sent.push_back({clock_.NowMs(), p.CommandText});
    inner_.SendCommand(p);
  }
  void AtStepBoundary(Panel& p) override { inner_.AtStepBoundary(p); }
  void Close() override { inner_.Close(); }

  struct Sent {
    std::int64_t at_ms;
    std::string command;
  };
  std::vector<Sent> sent;

 private:
  Transceiver& inner_;
  Clock& clock_;
};

}  // namespace cat940::testing
