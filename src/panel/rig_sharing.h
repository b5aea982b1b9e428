// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rig shared over the network (cat940 --share): the panel looks at the network where it looks
// at the serial port, and serves what clients asked for only between main-loop passes, never
// inside a running handler. The server itself is in sharing/.

#include <cstdint>
#include <optional>
#include <vector>

namespace cat940 {

struct Panel;

class RigSharing {
 public:
  virtual ~RigSharing() = default;

  // A step boundary: takes in what clients sent, answers their gets and sends what is queued
  // for them. Never waits and never talks to the transceiver. A set waits for the next
  // BetweenPasses, up to a limit; in a dialogue with the operator it is refused at once.
  virtual void AtStepBoundary(Panel& p) = 0;
  // While the operator types a line (ReadTypedKey), which has no step boundaries so that
  // reception does not run there: the network alone is looked at, gets are answered and sets
  // refused at once.
  virtual void WhileOperatorTypes(Panel& p) = 0;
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
  // When a wait should end at the latest for the network's sake (a set reaching its limit).
  virtual std::optional<std::int64_t> WakeAtMs() const { return std::nullopt; }

  // A dialogue with the operator (a key prompt, a menu) is under way.
  bool InDialogue() const { return dialogues_ > 0; }
  void EnterDialogue() { ++dialogues_; }
  void LeaveDialogue() { --dialogues_; }

 private:
  int dialogues_ = 0;
};

// While it lives the operator is waited for: the sets clients send meanwhile are refused at once
// rather than held until the dialogue is over.
class DialogueWithOperator {
 public:
  explicit DialogueWithOperator(RigSharing* sharing) : sharing_(sharing) {
    if (sharing_ != nullptr) sharing_->EnterDialogue();
  }
  ~DialogueWithOperator() {
    if (sharing_ != nullptr) sharing_->LeaveDialogue();
  }
  DialogueWithOperator(const DialogueWithOperator&) = delete;
  DialogueWithOperator& operator=(const DialogueWithOperator&) = delete;

 private:
  RigSharing* sharing_;
};

}  // namespace cat940
