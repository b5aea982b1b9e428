// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rig shared over the network (cat940 --share): the panel looks at the network where it looks
// at the serial port, and serves what clients asked for only between main-loop passes, never
// inside a running handler. The server itself is in sharing/.

#include <vector>

namespace cat940 {

struct Panel;

class RigSharing {
 public:
  virtual ~RigSharing() = default;

  // A step boundary: takes in what clients sent and sends what is queued for them. Never waits
  // and never talks to the transceiver. While the operator types a line there are no step
  // boundaries (ReadTypedKey), so what clients send waits in the sockets until it is entered.
  virtual void AtStepBoundary(Panel& p) = 0;
  // After a main-loop pass without a key: answers and carries out what clients asked for.
  virtual void BetweenPasses(Panel& p) = 0;
  // A client's long set (an offset of many steps) is going out, a piece in each BetweenPasses.
  virtual bool LongSetRunning() const { return false; }
  // Commands of clients wait for a pass to carry them out (or a long set runs): the main loop
  // goes on passing rather than sleeping.
  virtual bool WorkWaiting() const { return false; }
  // The sockets a wait of the panel wakes on (the listening socket and the clients), so that a
  // client is served as soon as it sends, however long the panel sleeps otherwise.
  virtual std::vector<int> WaitDescriptors() const { return {}; }
};

}  // namespace cat940
