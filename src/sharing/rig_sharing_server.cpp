#include "sharing/rig_sharing_server.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "panel/failures.h"
#include "panel/operations.h"
#include "sharing/rig_command_executor.h"
#include "sharing/rigctl_answer.h"

namespace cat940 {

RigSharingServer::RigSharingServer(LineServer& server, std::string address_text)
    : server_(server), address_text_(std::move(address_text)) {}

void RigSharingServer::AtStepBoundary(Panel&) { server_.Poll(); }

void RigSharingServer::BetweenPasses(Panel& p) {
  ++passes_;
  ShowSharingLine(p);

  std::vector<ClientId> clients = server_.Clients();
  // Forget the clients that have gone.
  for (auto it = settled_at_pass_.begin(); it != settled_at_pass_.end();) {
    const bool gone = std::find(clients.begin(), clients.end(), it->first) == clients.end();
    it = gone ? settled_at_pass_.erase(it) : std::next(it);
  }
  // Clients take turns with their sets: the one after the last to send a set goes first.
  const auto after_last = std::upper_bound(clients.begin(), clients.end(), last_set_client_);
  std::rotate(clients.begin(), after_last, clients.end());

  bool set_sent = false;
  for (ClientId id : clients) {
    const auto settle = settled_at_pass_.find(id);
    if (settle != settled_at_pass_.end()) {
      if (passes_ < settle->second) continue;
      settled_at_pass_.erase(settle);
    }
    Serve(p, id, !set_sent, set_sent);
  }
}

void RigSharingServer::Serve(Panel& p, ClientId id, bool set_allowed, bool& set_sent) {
  while (const std::string* text = server_.PeekLine(id)) {
    const CommandLine line = ParseCommandLine(*text);
    if (IsSet(line) && !set_allowed) return;  // next pass
    server_.TakeLine(id);
    if (line.kind == CommandLine::Kind::kEmpty) continue;

    Execution done;
    try {
      done = Execute(p, line);
    } catch (const LinkFailure& failure) {
      // The client hears of it; the failure goes on to the error handler.
      server_.Send(id, FormatAnswer(line, failure.number == kDeviceTimeout ? kRigTimeout
                                                                           : kRigIoError));
      throw;
    }
    server_.Send(id, done.answer);
    if (done.close_client) {
      server_.CloseAfterSending(id);
      return;
    }
    if (done.sent_to_rig) {
      set_sent = true;
      last_set_client_ = id;
      settled_at_pass_[id] = passes_ + kSettlePasses;
      return;
    }
  }
}

void RigSharingServer::ShowSharingLine(Panel& p) {
  const std::string text = SharingLine();
  if (p.screen.Text(kSharingRow, 1, static_cast<int>(text.size())) != text) {
    PrintIn(p, 7, kSharingRow, 1, text);
  }
}

}  // namespace cat940
