// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one interface through which the panel talks to the transceiver: the serial link to a real
// TS-940S in cat940, the simulated transceiver in cat940demo.

#include <vector>

namespace cat940 {

struct Panel;

class Transceiver {
 public:
  virtual ~Transceiver() = default;
  // Start-up from the frame on: opens the link (cat940; the control flow then synchronises
  // with the transceiver over it), or loads the demonstration's canned state (cat940demo).
  virtual void Connect(Panel& panel) = 0;
  // Sends panel.CommandText. A link failure unwinds as LinkFailure.
  virtual void SendCommand(Panel& panel) = 0;
  // A step boundary of the main flow: received characters may be taken into ReplyBuffer now.
  virtual void AtStepBoundary(Panel& panel) = 0;
  // What a wait of the panel wakes on, because the next step boundary would act on it: the
  // serial port, between reception runs. The demo's transceiver answers at once: nothing.
  virtual std::vector<int> WaitDescriptors() const { return {}; }
  // Ends reception and closes the port; closing a closed link does nothing.
  virtual void Close() = 0;
  // Between Connect and Close (cat940); the demo's transceiver is always there.
  virtual bool LinkOpen() const { return true; }
};

}  // namespace cat940
