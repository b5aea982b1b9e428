// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rig shared over the network: a rigctld-compatible server on the panel's one thread. What
// clients send is read wherever the network is looked at (the step boundaries), and every get
// is answered there at once from the status the panel has decoded. Sets go to the transceiver
// between main-loop passes, one client's at a time and the clients taking turns, so that the
// panel's own keys and its status polling go on between them; an offset set of many steps is
// made a piece per pass. After its set, a client's next commands wait until the panel has
// decoded the rig's reply, so that a get right after a set reads the new state. An offset set
// still going after kLongSetAnswerMs is answered then, within the time-out clients keep (10 s in
// Hamlib), and its client's gets are answered again while the steps go on.

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "panel/rig_sharing.h"
#include "platform/network/line_server.h"
#include "sharing/offset_steps.h"
#include "sharing/rigctl_command.h"

namespace cat940 {

class RigSharingServer final : public RigSharing {
 public:
  // Main-loop passes a client waits after its set.
  static constexpr int kSettlePasses = 2;
  // A running offset set is answered after this long, in milliseconds.
  static constexpr std::int64_t kLongSetAnswerMs = 5000;
  // Row 24 says so while the rig is shared.
  static constexpr int kSharingRow = 24;

  // The server listens already; address_text is what row 24 names ("127.0.0.1:4532").
  RigSharingServer(LineServer& server, std::string address_text);

  void AtStepBoundary(Panel& p) override;
  void BetweenPasses(Panel& p) override;
  bool LongSetRunning() const override { return running_.has_value(); }
  bool WorkWaiting() const override;
  std::vector<int> WaitDescriptors() const override { return server_.WaitDescriptors(); }

  std::string SharingLine() const { return "Sharing on " + address_text_; }

 private:
  struct ClientState {
    std::deque<CommandLine> commands;  // read, not yet answered
    long long settled_at_pass = 0;     // after a set: waits until this pass
  };
  // An offset set that goes on over several passes.
  struct RunningSet {
    ClientId client;
    CommandLine line;
    OffsetSteps steps;
    std::int64_t started_ms;
    bool answered = false;  // answered before its end (kLongSetAnswerMs)
  };

  // Takes in the client's complete lines, as commands.
  void ReadCommands(ClientId id, ClientState& state);
  // Answers the client's commands up to its first set (or all of them while it may not wait).
  void AnswerGets(Panel& p, ClientId id, ClientState& state);
  // Carries out the client's first waiting set that changes something; false when it has none.
  bool CarryOutSet(Panel& p, ClientId id);
  void ContinueRunningSet(Panel& p);
  bool Settling(ClientId id, const ClientState& state) const;
  void Answer(ClientId id, const std::string& text);
  void ForgetGoneClients();
  void ShowSharingLine(Panel& p);

  LineServer& server_;
  std::string address_text_;
  long long passes_ = 0;
  std::map<ClientId, ClientState> clients_;
  std::optional<RunningSet> running_;
  ClientId last_set_client_ = 0;
};

}  // namespace cat940
