#pragma once
// The rig shared over the network: a rigctld-compatible server on the panel's one thread. What
// clients send is read at the step boundaries and served between main-loop passes: every get a
// client has sent is answered at once, but only one set per pass goes to the transceiver, so
// that the panel's own keys and its status polling go on between them. After its set, a client's
// next commands wait until the panel has decoded the rig's reply, so that a get right after a
// set reads the new state.

#include <map>
#include <string>

#include "panel/rig_sharing.h"
#include "platform/network/line_server.h"

namespace cat940 {

class RigSharingServer final : public RigSharing {
 public:
  // Main-loop passes a client waits after its set.
  static constexpr int kSettlePasses = 2;
  // Row 24 says so while the rig is shared.
  static constexpr int kSharingRow = 24;

  // The server listens already; address_text is what row 24 names ("127.0.0.1:4532").
  RigSharingServer(LineServer& server, std::string address_text);

  void AtStepBoundary(Panel& p) override;
  void BetweenPasses(Panel& p) override;
  std::vector<int> WaitDescriptors() const override { return server_.WaitDescriptors(); }

  std::string SharingLine() const { return "Sharing on " + address_text_; }

 private:
  // Serves the client's waiting lines; false once it has sent a set to the rig.
  void Serve(Panel& p, ClientId id, bool set_allowed, bool& set_sent);
  void ShowSharingLine(Panel& p);

  LineServer& server_;
  std::string address_text_;
  long long passes_ = 0;
  std::map<ClientId, long long> settled_at_pass_;
  ClientId last_set_client_ = 0;
};

}  // namespace cat940
