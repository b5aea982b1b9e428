// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rig shared over the network: a rigctld-compatible server on the panel's one thread. What
// clients send is read wherever the network is looked at (the step boundaries, and while the
// operator types a line), and every get is answered there at once from what the panel knows.
// Sets go to the transceiver between main-loop passes, one client's at a time and the clients
// taking turns, so that the panel's own keys and its status polling go on between them; each
// is answered as soon as its commands have left the port. A set that cannot be carried out
// soon (the operator is in a dialogue, a handler runs long, another client's long set is going
// out) is refused rather than held: at once in a dialogue, otherwise after kHeldSetLimitMs. An
// offset set of many steps is made a piece per pass, and answered when the rig reports the
// offset it asked for (or, still going after kLongSetAnswerMs, with an error), within the
// time-out that \dump_state tells clients to keep. While the rig is silent a client's commands
// about it wait for it, up to kSilentRigWaitMs, within that time-out too.

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "panel/rig_sharing.h"
#include "platform/network/line_server.h"
#include "sharing/chosen_vfo.h"
#include "sharing/offset_steps.h"
#include "sharing/own_set_view.h"
#include "sharing/rigctl_command.h"
#include "sharing/share_mode.h"

namespace cat940 {

class RigSharingServer final : public RigSharing {
 public:
  // An offset set is answered once a status reply after its last step shows the offset it
  // asked for. One still going after this long is answered "RPRT -5" (it has not got there
  // within the time-out that clients keep: Hamlib 4.5's NET rigctl waits 10 s whatever
  // \dump_state declares) and goes on; one whose steps are over waits kOffsetReportLimitMs at
  // most for that reply.
  static constexpr std::int64_t kLongSetAnswerMs = 9000;
  static constexpr std::int64_t kOffsetReportLimitMs = 1500;
  // A set still waiting to be carried out after this long is refused ("RPRT -9", as Hamlib's
  // Kenwood backend answers for a rig that says it is busy).
  static constexpr std::int64_t kHeldSetLimitMs = 900;
  // A command about the rig waits this long for a silent rig to answer again before it is
  // answered "RPRT -5": below the time-out \dump_state gives clients (10 s; Hamlib's NET rigctl
  // waits that long for each answer), so that a client rides through a short outage (the rig
  // switched off and on, an interface's cable moved) without an error, and hears the rig's
  // time-out before its own.
  static constexpr std::int64_t kSilentRigWaitMs = 9000;
  // Row 24 says so while the rig is shared.
  static constexpr int kSharingRow = 24;
  // Row 16 says so when a client that keyed the transmitter went without releasing it.
  static constexpr int kReleaseNoticeRow = 16;
  static constexpr std::string_view kReleaseNotice =
      "A network client that keyed the transmitter has gone: transmission released.";
  // ... while the rig does not answer: "RX;" goes out again once it does, if it is still
  // transmitting then.
  static constexpr std::string_view kUnheardReleaseNotice =
      "A network client that keyed the transmitter has gone: RX; sent, no answer yet.";
  // ... and when the client of a running offset set went (ended its connection) before its
  // end: the set goes on, so that the rig ends at the offset a client asked for, not half-way.
  static constexpr std::string_view kGoneSetterNotice =
      "A network client has gone: its offset set goes on to ";
  // The notice for an offset set going to hz: "... goes on to 2.000." (in kilohertz, as shown).
  static std::string GoneSetterNotice(long long hz);

  // The server listens already; address_text is what row 24 names ("127.0.0.1:4532").
  RigSharingServer(LineServer& server, std::string address_text,
                   ShareMode mode = ShareMode::kDefault);

  void AtStepBoundary(Panel& p) override;
  void WhileOperatorTypes(Panel& p) override;
  void BetweenPasses(Panel& p) override;
  bool LongSetRunning() const override { return running_.has_value(); }
  bool WorkWaiting() const override;
  std::vector<int> WaitDescriptors() const override { return server_.WaitDescriptors(); }
  std::optional<std::int64_t> WakeAtMs() const override;

  // Names the mode when it is rigctld's VFO mode, which clients cannot see otherwise but by
  // \chk_vfo.
  std::string SharingLine() const {
    return "Sharing on " + address_text_ + (mode_ == ShareMode::kVfo ? ", VFO mode" : "");
  }

 private:
  struct Waiting {
    CommandLine line;
    std::int64_t read_ms;  // when it was read: a set is refused once it has waited too long
  };
  struct ClientState {
    std::deque<Waiting> commands;  // read, not yet answered
    bool keyed = false;            // its set keyed the transmitter, which is still on
    // Since when its commands may be answered again, after its own set or the rig's report on
    // it held them: a set's wait for a pass is counted from then, not from its reading.
    std::int64_t free_since_ms = 0;
    // Its first command waits for a silent rig until then.
    std::optional<std::int64_t> rig_wait_until_ms;
    // Default mode: the VFO it chose that the rig has not been switched to (sharing/chosen_vfo.h).
    std::optional<ChosenVfo> chosen;
    // The function a choice carried out came from: a "V" back there goes to the rig at once.
    std::optional<int> carried_from;
  };
  // An offset set that goes on over several passes.
  struct RunningSet {
    ClientId client;
    CommandLine line;
    OffsetSteps steps;
    std::int64_t started_ms;
    bool answered = false;  // answered before its end (kLongSetAnswerMs)
    OwnSetView::Before before;
    // cat940: the steps are over; their answer waits for a reply to a query sent after them.
    bool steps_over = false;
    long long changes_at_end = 0;
    std::int64_t over_ms = 0;
    bool gone_told = false;  // row 16 has said that its client went before its end
  };
  enum class Sets { kHold, kRefuse };

  // Reads what clients sent and answers all it can now.
  void Serve(Panel& p, Sets sets);
  // Takes in the client's complete lines, as commands.
  void ReadCommands(Panel& p, ClientId id, ClientState& state);
  // Answers the client's commands up to its first set that waits for the next pass; a set is
  // refused instead when sets are, or when it has waited too long.
  void AnswerWaiting(Panel& p, ClientId id, ClientState& state, Sets sets);
  // The client's commands wait for its own set to be answered (it goes out, or its offset set
  // runs unanswered) or for the rig's report on a set the panel could not picture.
  bool HeldBack(ClientId id) const;
  // The client's first command waits for the silent rig (sets are held rather than refused),
  // up to kSilentRigWaitMs after it was read.
  bool WaitsForRig(const Panel& p, ClientState& state, Sets sets) const;
  // When the client's first waiting set is refused, if no pass carries it out before.
  static std::int64_t SetRefusedAtMs(const ClientState& state, const Waiting& set);
  // Carries out the client's first waiting set that changes something; false when it has none.
  bool CarryOutSet(Panel& p, ClientId id);
  // A "V" of the default mode, answered at once when it only chooses a VFO or undoes a choice;
  // false when it goes on as a set.
  bool ChooseVfo(const Panel& known, ClientState& state, const CommandLine& line,
                 std::int64_t now_ms);
  // The client's choice goes to the rig: before its next set, or once it has stood.
  bool ChoiceDue(const ClientState& state, std::int64_t now_ms) const;
  void CarryOutGoneClientsChoice(Panel& p);
  void ContinueRunningSet(Panel& p);
  // Row 16 says so, once, when the running set's client has gone before the set's end.
  void TellOfGoneSetter(Panel& p);
  // After the steps: true once a status reply after them has come (or none within
  // kOffsetReportLimitMs), with the set's answer.
  bool OffsetReported(const Panel& p, const RunningSet& set, std::string& answer) const;
  // A client whose input has ended and that has nothing left to be answered is let go.
  void CloseIfDone(ClientId id, const ClientState& state);
  void Answer(ClientId id, const std::string& text);
  void ForgetGoneClients(const Panel& p);
  void ReleaseForgottenTransmission(Panel& p);
  void ShowSharingLine(Panel& p);

  LineServer& server_;
  std::string address_text_;
  ShareMode mode_;
  long long passes_ = 0;
  std::map<ClientId, ClientState> clients_;
  std::optional<RunningSet> running_;
  ClientId last_set_client_ = 0;
  std::optional<ClientId> setting_client_;  // whose set is going out now
  std::optional<ClientId> waits_for_reply_;  // whose set the panel could not picture
  std::int64_t waits_for_reply_since_ms_ = 0;
  OwnSetView own_set_;
  // A client that keyed the transmitter has gone: released at the next pass.
  bool release_due_ = false;
  // A client that had chosen a VFO has gone: the rig is switched to it at the next pass.
  std::optional<int> gone_choice_;
  // After a change made for a gone client, every client waits for the rig's report on it (up to
  // kHeldSetLimitMs), since no client's own picture stands for it.
  void AwaitReport(const Panel& p);
  std::optional<long long> awaited_changes_;
  std::int64_t awaited_since_ms_ = 0;
};

}  // namespace cat940
