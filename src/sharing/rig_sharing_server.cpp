// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/rig_sharing_server.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "panel/failures.h"
#include "panel/operations.h"
#include "screen/screen_routines.h"
#include "sharing/reported_panel.h"
#include "sharing/rig_command_executor.h"
#include "sharing/rigctl_answer.h"
#include "sharing/rigctl_values.h"
#include "sharing/vfo_values.h"
#include "tuning/key_effects.h"

namespace cat940 {
namespace {

// How many of a client's commands are read ahead of its answers; the rest wait in its lines.
constexpr std::size_t kMaxWaitingCommands = 64;

// What a client hears of a link failure while its set goes out; the failure goes on to the
// error handler.
std::string LinkFailureAnswer(const CommandLine& line, const LinkFailure& failure) {
  return FormatAnswer(line, failure.number == kDeviceTimeout ? kRigTimeout : kRigIoError);
}

// A set the panel cannot carry out now: it is busy with something else.
std::string BusyAnswer(const CommandLine& line) { return FormatAnswer(line, kRigRejected); }

bool KeysTransmitter(const CommandLine& line) {
  return line.spec->command == RigCommand::kSetPtt && ParseInteger(line.arguments[0]) != 0;
}

// Names the client whose set goes out, for as long as it does (however it ends).
class SettingClient {
 public:
  SettingClient(std::optional<ClientId>& slot, ClientId id) : slot_(slot) { slot_ = id; }
  ~SettingClient() { slot_.reset(); }
  SettingClient(const SettingClient&) = delete;
  SettingClient& operator=(const SettingClient&) = delete;

 private:
  std::optional<ClientId>& slot_;
};

}  // namespace

RigSharingServer::RigSharingServer(LineServer& server, std::string address_text, ShareMode mode)
    : server_(server), address_text_(std::move(address_text)), mode_(mode) {
  // Every place held by a client that keyed the transmitter: the newcomer hears the refusal a
  // busy rig gets, as the first answer it reads.
  server_.SetFullRefusal("RPRT " + std::to_string(kRigRejected) + "\n");
}

void RigSharingServer::AtStepBoundary(Panel& p) {
  Serve(p, InDialogue() ? Sets::kRefuse : Sets::kHold);
}

void RigSharingServer::WhileOperatorTypes(Panel& p) { Serve(p, Sets::kRefuse); }

void RigSharingServer::Serve(Panel& p, Sets sets) {
  // A client that holds the transmitter keeps its place whoever connects: its going would end
  // the over.
  for (const auto& [id, state] : clients_) server_.Hold(id, state.keyed);
  server_.Poll(p.clock.NowMs());
  ForgetGoneClients(own_set_.Known(p, passes_));
  for (ClientId id : server_.Clients()) {
    ClientState& state = clients_[id];
    ReadCommands(p, id, state);
    AnswerWaiting(p, id, state, sets);
  }
}

void RigSharingServer::BetweenPasses(Panel& p) {
  ++passes_;
  ShowSharingLine(p);
  Serve(p, Sets::kHold);
  TellOfGoneSetter(p);
  ReleaseForgottenTransmission(p);
  if (running_) return ContinueRunningSet(p);
  if (gone_choice_) return CarryOutGoneClientsChoice(p);

  std::vector<ClientId> ids = server_.Clients();
  // Clients take turns with their sets: the one after the last to send a set goes first.
  const auto after_last = std::upper_bound(ids.begin(), ids.end(), last_set_client_);
  std::rotate(ids.begin(), after_last, ids.end());
  for (ClientId id : ids) {
    if (CarryOutSet(p, id)) return;
  }
}

bool RigSharingServer::WorkWaiting() const {
  if (running_ || gone_choice_) return true;
  return std::any_of(clients_.begin(), clients_.end(), [](const auto& client) {
    return !client.second.commands.empty() || client.second.chosen;
  });
}

std::optional<std::int64_t> RigSharingServer::WakeAtMs() const {
  std::optional<std::int64_t> earliest;
  for (const auto& [id, state] : clients_) {
    if (HeldBack(id)) continue;  // nothing of it is answered until its own set is
    if (state.rig_wait_until_ms) {
      // Answered "RPRT -5" then, unless the rig answers before.
      if (!earliest || *state.rig_wait_until_ms < *earliest) earliest = state.rig_wait_until_ms;
      continue;
    }
    for (const Waiting& waiting : state.commands) {
      if (!waiting.line.sets()) continue;
      const std::int64_t limit_ms = SetRefusedAtMs(state, waiting);
      if (!earliest || limit_ms < *earliest) earliest = limit_ms;
      break;  // the client's later sets wait behind this one
    }
  }
  return earliest;
}

bool RigSharingServer::HeldBack(ClientId id) const {
  return setting_client_ == id || (running_ && running_->client == id && !running_->answered) ||
         waits_for_reply_ == id;
}

bool RigSharingServer::WaitsForRig(const Panel& p, ClientState& state, Sets sets) const {
  state.rig_wait_until_ms.reset();
  // In a dialogue nothing polls: the rig cannot be heard again until it is over.
  if (state.commands.empty() || sets == Sets::kRefuse) return false;
  const Waiting& front = state.commands.front();
  if (!WaitsForSilentRig(p, front.line)) return false;
  const std::int64_t until_ms = front.read_ms + kSilentRigWaitMs;
  if (p.clock.NowMs() >= until_ms) return false;
  state.rig_wait_until_ms = until_ms;
  state.free_since_ms = p.clock.NowMs();  // a set's wait for a pass starts when the rig is back
  return true;
}

std::int64_t RigSharingServer::SetRefusedAtMs(const ClientState& state, const Waiting& set) {
  return std::max(set.read_ms, state.free_since_ms) + kHeldSetLimitMs;
}

void RigSharingServer::ReadCommands(Panel& p, ClientId id, ClientState& state) {
  while (state.commands.size() < kMaxWaitingCommands) {
    const std::optional<std::string> line = server_.TakeLine(id);
    if (!line) return;
    for (CommandLine& command : ParseLine(*line)) {
      state.commands.push_back({std::move(command), p.clock.NowMs()});
    }
  }
}

void RigSharingServer::AnswerWaiting(Panel& p, ClientId id, ClientState& state, Sets sets) {
  // A client waits for the answer to its own set while it goes out (the step boundaries inside
  // it answer other clients only), and to its running offset set until it has had it.
  if (setting_client_ == id || (running_ && running_->client == id && !running_->answered)) {
    state.free_since_ms = p.clock.NowMs();
    return;
  }
  // A client that went had chosen a VFO, or keyed the transmitter: every client waits for the
  // rig to be switched there, or released, at the next pass, so that none reads the state it is
  // leaving (a script's next rigctl call comes at once).
  if (awaited_changes_ && (p.rig.reply_after_changes >= *awaited_changes_ || p.demo() ||
                           p.clock.NowMs() - awaited_since_ms_ >= kHeldSetLimitMs)) {
    awaited_changes_.reset();
  }
  if ((gone_choice_ || release_due_ || awaited_changes_) && sets == Sets::kHold) {
    state.free_since_ms = p.clock.NowMs();
    return;
  }
  // After a set the panel could not picture, until the rig has reported on it; but not in a
  // dialogue, where nothing polls, nor past a set's own limit: then from what the panel knows.
  if (waits_for_reply_ == id) {
    const bool too_long = p.clock.NowMs() - waits_for_reply_since_ms_ >= kHeldSetLimitMs;
    if (own_set_.Standing(p, passes_) && sets == Sets::kHold && !too_long) {
      state.free_since_ms = p.clock.NowMs();
      return;
    }
    waits_for_reply_.reset();
  }
  while (!WaitsForRig(p, state, sets) && !state.commands.empty()) {
    const Waiting& front = state.commands.front();
    const Panel& known = own_set_.Known(p, passes_);
    Execution done;
    const std::int64_t now_ms = p.clock.NowMs();
    if (!front.line.sets()) {
      done = state.chosen
                 ? AnswerFromPanel(PanelOnChosenVfo(known, state.chosen->vfo), front.line, mode_)
                 : AnswerFromPanel(known, front.line, mode_);
    } else if (ChooseVfo(known, state, front.line, now_ms)) {
      done.answer = FormatAnswer(front.line, kRigOk);
    } else if (state.chosen) {
      // The rig goes to the VFO chosen first, at the next pass, then the set.
      if (sets == Sets::kRefuse || now_ms >= SetRefusedAtMs(state, front)) {
        done.answer = BusyAnswer(front.line);
      } else {
        break;
      }
    } else if (std::optional<std::string> answer = AnswerWithoutTheRig(known, front.line)) {
      done.answer = std::move(*answer);  // sends nothing: at once
    } else if (sets == Sets::kRefuse || now_ms >= SetRefusedAtMs(state, front)) {
      done.answer = BusyAnswer(front.line);
    } else {
      break;  // waits for the next pass
    }
    state.commands.pop_front();
    Answer(id, done.answer);
    if (done.close_client) {
      server_.CloseAfterSending(id);
      state.commands.clear();
      return;
    }
  }
  CloseIfDone(id, state);
}

bool RigSharingServer::CarryOutSet(Panel& p, ClientId id) {
  // A set refused, or with nothing to do, does not take the pass: the client's next one may.
  for (;;) {
    auto it = clients_.find(id);
    if (it == clients_.end()) return false;
    ClientState& state = it->second;
    AnswerWaiting(p, id, state, Sets::kHold);
    // A client whose first command waits for the silent rig waits with all it has.
    if (state.rig_wait_until_ms) return false;
    // A VFO the client chose goes to the rig first; its "V" was answered when it came.
    const bool choice = ChoiceDue(state, p.clock.NowMs());
    // Nothing, or gets that wait for the rig's report on the client's last set.
    if (!choice && (state.commands.empty() || !state.commands.front().line.sets())) return false;
    const CommandLine line = [&state, choice] {
      if (choice) return ChosenVfoSet(state.chosen->vfo);
      CommandLine front = std::move(state.commands.front().line);
      state.commands.pop_front();
      return front;
    }();
    if (choice) {
      state.carried_from = state.chosen->from;
      state.chosen.reset();
    }
    const OwnSetView::Before before = own_set_.Take(p, passes_);
    Execution done;
    try {
      const SettingClient setting(setting_client_, id);
      // The set is planned from the panel as clients are answered, and carried out on it. A
      // copy: the step boundaries inside the set may let the picture go.
      const Panel known = own_set_.Known(p, passes_);
      done = Begin(p, known, line, mode_);
    } catch (const LinkFailure& failure) {
      own_set_.Forget();
      if (!choice) Answer(id, LinkFailureAnswer(line, failure));
      throw;
    }
    if (!done.sent_to_rig) {
      if (!choice) {
        Answer(id, done.answer);
      } else if (done.answer != FormatAnswer(line, kRigOk) && !state.commands.empty()) {
        // The rig cannot go to the VFO chosen now (the rig there already aside): nor can the
        // set that was meant for it.
        Answer(id, BusyAnswer(state.commands.front().line));
        state.commands.pop_front();
      }
      continue;
    }
    last_set_client_ = id;
    if (done.steps) {
      own_set_.Forget();  // gets read the offset on its way
      running_ = RunningSet{id, line, *done.steps, p.clock.NowMs(), false, before};
      ContinueRunningSet(p);
      return true;
    }
    if (!own_set_.Record(p, line, before, passes_)) {
      waits_for_reply_ = id;
      waits_for_reply_since_ms_ = p.clock.NowMs();
    }
    if (line.spec->command == RigCommand::kSetPtt) {
      // Looked up again: the step boundaries inside the set may have forgotten a gone client.
      if (const auto again = clients_.find(id); again != clients_.end()) {
        again->second.keyed = KeysTransmitter(line);
      }
    }
    // The answer goes at once; the status query that shows the set follows from the main loop's
    // poll, which comes right after this pass, so that one query is on the line at a time.
    if (!choice) Answer(id, done.answer);
    // The client's next commands, up to its next set, are answered at once.
    if (const auto again = clients_.find(id); again != clients_.end()) {
      AnswerWaiting(p, id, again->second, Sets::kHold);
    }
    return true;
  }
}

void RigSharingServer::ContinueRunningSet(Panel& p) {
  RunningSet& set = *running_;
  std::string answer;
  bool over = false;
  if (set.steps_over) {
    over = OffsetReported(p, set, answer);
  } else {
    try {
      over = ContinueOffsetSet(p, set.line, set.steps, answer);
    } catch (const LinkFailure& failure) {
      if (!set.answered) Answer(set.client, LinkFailureAnswer(set.line, failure));
      running_.reset();
      throw;
    }
    if (over && !p.demo() && answer == FormatAnswer(set.line, kRigOk)) {
      // cat940: the answer waits for the rig's report of the offset.
      set.steps_over = true;
      set.changes_at_end = p.rig.changes_sent;
      set.over_ms = p.clock.NowMs();
      over = false;
    }
  }
  if (!over) {
    // Long enough: the client hears that its set has not got there before it gives up waiting.
    if (!set.answered && p.clock.NowMs() - set.started_ms >= kLongSetAnswerMs) {
      set.answered = true;
      Answer(set.client, FormatAnswer(set.line, kRigTimeout));
    }
    return;
  }
  const ClientId id = set.client;
  const bool answered = set.answered;
  const CommandLine line = set.line;
  const OwnSetView::Before before = set.before;
  running_.reset();
  if (answer == FormatAnswer(line, kRigOk)) own_set_.Record(p, line, before, passes_);
  if (!answered) Answer(id, answer);
  if (const auto it = clients_.find(id); it != clients_.end()) {
    AnswerWaiting(p, id, it->second, Sets::kHold);
  }
}

std::string RigSharingServer::GoneSetterNotice(long long hz) {
  std::string offset = OffsetTextFor(hz);
  if (offset.front() == ' ') offset.erase(0, 1);
  return std::string(kGoneSetterNotice) + offset + ".";
}

// Its input has ended (a client that only stopped sending reads the answer when it comes) or
// the connection has failed: nobody waits for the set any more, and the operator sees an offset
// still moving that no client follows. Shown between passes, where no prompt holds row 16.
void RigSharingServer::TellOfGoneSetter(Panel& p) {
  if (!running_ || running_->gone_told) return;
  const ClientId id = running_->client;
  if (clients_.count(id) != 0 && !server_.InputEnded(id)) return;
  running_->gone_told = true;
  const long long asked = ParseInteger(running_->line.arguments[0]).value_or(0);
  ShowPassingNotice(p, kReleaseNoticeRow, GoneSetterNotice(asked));
}

bool RigSharingServer::OffsetReported(const Panel& p, const RunningSet& set,
                                      std::string& answer) const {
  if (p.rig.reply_after_changes < set.changes_at_end) {
    if (p.clock.NowMs() - set.over_ms < kOffsetReportLimitMs) return false;
    answer = FormatAnswer(set.line, kRigTimeout);  // the rig has not reported it
    return true;
  }
  std::optional<Panel> reported;
  PanelAsReported(p, reported);
  const long long now = OffsetHertz((reported ? *reported : p).OffsetText) / kOffsetStepHertz;
  const long long asked = ParseInteger(set.line.arguments[0]).value_or(0) / kOffsetStepHertz;
  // The rig did not take every step: it holds another offset than the one asked for.
  answer = FormatAnswer(set.line, now == asked ? kRigOk : kRigIoError);
  return true;
}

void RigSharingServer::CloseIfDone(ClientId id, const ClientState& state) {
  const bool set_running = running_ && running_->client == id && !running_->answered;
  if (state.commands.empty() && !set_running && !server_.HasLine(id) && server_.InputEnded(id)) {
    server_.CloseAfterSending(id);
  }
}

void RigSharingServer::Answer(ClientId id, const std::string& text) { server_.Send(id, text); }

// A running set whose client has gone is still finished, so that the rig ends where the set was
// going rather than half-way (and row 16 says so). A gone client that keyed the transmitter has
// it released at the next pass (a step boundary may be inside a handler, where nothing may be
// sent).
void RigSharingServer::ForgetGoneClients(const Panel& known) {
  const std::vector<ClientId> ids = server_.Clients();
  const auto gone = [&ids](ClientId id) {
    return std::find(ids.begin(), ids.end(), id) == ids.end();
  };
  for (auto it = clients_.begin(); it != clients_.end();) {
    // A transmission released meanwhile (the operator, another client) is no longer the
    // client's to release.
    if (!known.TransmitOn) it->second.keyed = false;
    if (!gone(it->first)) {
      ++it;
      continue;
    }
    if (it->second.keyed) release_due_ = true;
    if (it->second.chosen) gone_choice_ = it->second.chosen->vfo;
    it = clients_.erase(it);
  }
}

void RigSharingServer::ReleaseForgottenTransmission(Panel& p) {
  if (!std::exchange(release_due_, false)) return;
  if (!own_set_.Known(p, passes_).TransmitOn) return;
  own_set_.Forget();
  const bool unheard = RigOutOfReach(p);
  SetTransmit(p, false);
  AwaitReport(p);
  ShowPassingNotice(p, kReleaseNoticeRow, unheard ? kUnheardReleaseNotice : kReleaseNotice);
}

bool RigSharingServer::ChooseVfo(const Panel& known, ClientState& state, const CommandLine& line,
                                 std::int64_t now_ms) {
  if (mode_ != ShareMode::kDefault || !ChoosesVfo(line)) return false;
  if (!RigRead(known) || RigOutOfReach(known)) return false;  // answered as every command
  const std::string& name = line.arguments[0];
  const std::optional<int> target = FunctionNamed(known, name);
  if (!target) return false;
  if (state.chosen) {
    if (VfoChoiceFor(name) == VfoChoice::kInUse || *target == state.chosen->vfo) return true;
    const bool undone = *target == state.chosen->from;
    state.chosen.reset();
    // Back where it came from: the rig never moved. Elsewhere (MEM): from where the rig is.
    return undone;
  }
  if (state.carried_from) {
    const bool back = *target == *std::exchange(state.carried_from, std::nullopt);
    if (back) return false;  // the switch made for a set is undone as it was made
  }
  if (*target != 0 && *target != 1) return false;  // the memory function: as F1 does
  // Refused, or the rig is there already: answered as now.
  if (AnswerWithoutTheRig(known, line)) return false;
  state.chosen = ChosenVfo{*target, known.FunctionCode, now_ms};
  return true;
}

bool RigSharingServer::ChoiceDue(const ClientState& state, std::int64_t now_ms) const {
  if (!state.chosen) return false;
  if (!state.commands.empty()) return state.commands.front().line.sets();
  return now_ms - state.chosen->since_ms >= ChosenVfo::kStandingMs;
}

// The client that chose a VFO went before the rig was switched to it: the choice was meant
// (rigctl -m 2 V VFOB ends right after it).
void RigSharingServer::CarryOutGoneClientsChoice(Panel& p) {
  const CommandLine line = ChosenVfoSet(*std::exchange(gone_choice_, std::nullopt));
  const Panel known = own_set_.Known(p, passes_);
  if (AnswerWithoutTheRig(known, line)) return;  // refused now, or the rig there already
  const OwnSetView::Before before = own_set_.Take(p, passes_);
  const Panel planned = own_set_.Known(p, passes_);
  if (Begin(p, planned, line, mode_).sent_to_rig) own_set_.Record(p, line, before, passes_);
  AwaitReport(p);
}

void RigSharingServer::AwaitReport(const Panel& p) {
  awaited_changes_ = p.rig.changes_sent;
  awaited_since_ms_ = p.clock.NowMs();
}

void RigSharingServer::ShowSharingLine(Panel& p) {
  const std::string text = SharingLine();
  if (p.screen.Text(kSharingRow, 1, static_cast<int>(text.size())) != text) {
    PrintIn(p, 7, kSharingRow, 1, text);
  }
}

}  // namespace cat940
