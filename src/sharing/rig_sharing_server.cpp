// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/rig_sharing_server.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "panel/failures.h"
#include "panel/operations.h"
#include "sharing/rig_command_executor.h"
#include "sharing/rigctl_answer.h"

namespace cat940 {
namespace {

// How many of a client's commands are read ahead of its answers; the rest wait in its lines.
constexpr std::size_t kMaxWaitingCommands = 64;

// What a client hears of a link failure while its set goes out; the failure goes on to the
// error handler.
std::string LinkFailureAnswer(const CommandLine& line, const LinkFailure& failure) {
  return FormatAnswer(line, failure.number == kDeviceTimeout ? kRigTimeout : kRigIoError);
}

}  // namespace

RigSharingServer::RigSharingServer(LineServer& server, std::string address_text)
    : server_(server), address_text_(std::move(address_text)) {}

void RigSharingServer::AtStepBoundary(Panel& p) {
  server_.Poll(p.clock.NowMs());
  ForgetGoneClients();
  for (ClientId id : server_.Clients()) {
    ClientState& state = clients_[id];
    ReadCommands(id, state);
    AnswerGets(p, id, state);
  }
}

void RigSharingServer::BetweenPasses(Panel& p) {
  ++passes_;
  ShowSharingLine(p);
  AtStepBoundary(p);
  if (running_) return ContinueRunningSet(p);

  std::vector<ClientId> ids = server_.Clients();
  // Clients take turns with their sets: the one after the last to send a set goes first.
  const auto after_last = std::upper_bound(ids.begin(), ids.end(), last_set_client_);
  std::rotate(ids.begin(), after_last, ids.end());
  for (ClientId id : ids) {
    if (CarryOutSet(p, id)) return;
  }
}

bool RigSharingServer::WorkWaiting() const {
  if (running_) return true;
  return std::any_of(clients_.begin(), clients_.end(),
                     [](const auto& client) { return !client.second.commands.empty(); });
}

void RigSharingServer::ReadCommands(ClientId id, ClientState& state) {
  while (state.commands.size() < kMaxWaitingCommands) {
    const std::optional<std::string> line = server_.TakeLine(id);
    if (!line) return;
    for (CommandLine& command : ParseLine(*line)) state.commands.push_back(std::move(command));
  }
}

bool RigSharingServer::Settling(ClientId id, const ClientState& state) const {
  return passes_ < state.settled_at_pass ||
         (running_ && running_->client == id && !running_->answered);
}

void RigSharingServer::AnswerGets(Panel& p, ClientId id, ClientState& state) {
  if (Settling(id, state)) return;
  while (!state.commands.empty() && !state.commands.front().sets()) {
    const CommandLine line = std::move(state.commands.front());
    state.commands.pop_front();
    const Execution done = Begin(p, line);
    Answer(id, done.answer);
    if (done.close_client) {
      server_.CloseAfterSending(id);
      state.commands.clear();
      return;
    }
  }
}

bool RigSharingServer::CarryOutSet(Panel& p, ClientId id) {
  // A set refused, or with nothing to do, does not take the pass: the client's next one may.
  for (;;) {
    auto it = clients_.find(id);
    if (it == clients_.end()) return false;
    ClientState& state = it->second;
    AnswerGets(p, id, state);
    if (Settling(id, state) || state.commands.empty()) return false;
    const CommandLine line = std::move(state.commands.front());
    state.commands.pop_front();
    // Its next commands wait from now on: the step boundaries inside the set answer other
    // clients only.
    state.settled_at_pass = passes_ + kSettlePasses;
    Execution done;
    try {
      done = Begin(p, line);
    } catch (const LinkFailure& failure) {
      Answer(id, LinkFailureAnswer(line, failure));
      throw;
    }
    if (done.sent_to_rig) {
      last_set_client_ = id;
      if (done.steps) {
        running_ = RunningSet{id, line, *done.steps, p.clock.NowMs()};
        ContinueRunningSet(p);
      } else {
        Answer(id, done.answer);
      }
      return true;
    }
    // Looked up again: a client gone meanwhile has been forgotten at a step boundary.
    if (const auto again = clients_.find(id); again != clients_.end()) {
      again->second.settled_at_pass = 0;
    }
    Answer(id, done.answer);
  }
}

void RigSharingServer::ContinueRunningSet(Panel& p) {
  RunningSet& set = *running_;
  std::string answer;
  bool over = false;
  try {
    over = ContinueOffsetSet(p, set.line, set.steps, answer);
  } catch (const LinkFailure& failure) {
    if (!set.answered) Answer(set.client, LinkFailureAnswer(set.line, failure));
    running_.reset();
    throw;
  }
  if (!over) {
    // Long enough: the client hears that its set is going out before it gives up waiting.
    if (!set.answered && p.clock.NowMs() - set.started_ms >= kLongSetAnswerMs) {
      set.answered = true;
      Answer(set.client, FormatAnswer(set.line, kRigOk));
    }
    return;
  }
  const ClientId id = set.client;
  const bool answered = set.answered;
  running_.reset();
  if (const auto it = clients_.find(id); it != clients_.end()) {
    it->second.settled_at_pass = passes_ + kSettlePasses;
  }
  if (!answered) Answer(id, answer);
}

void RigSharingServer::Answer(ClientId id, const std::string& text) { server_.Send(id, text); }

// A running set whose client has gone is still finished, so that the rig ends where the set was
// going rather than half-way.
void RigSharingServer::ForgetGoneClients() {
  const std::vector<ClientId> ids = server_.Clients();
  const auto gone = [&ids](ClientId id) {
    return std::find(ids.begin(), ids.end(), id) == ids.end();
  };
  for (auto it = clients_.begin(); it != clients_.end();) {
    it = gone(it->first) ? clients_.erase(it) : std::next(it);
  }
}

void RigSharingServer::ShowSharingLine(Panel& p) {
  const std::string text = SharingLine();
  if (p.screen.Text(kSharingRow, 1, static_cast<int>(text.size())) != text) {
    PrintIn(p, 7, kSharingRow, 1, text);
  }
}

}  // namespace cat940
