// SPDX-License-Identifier: GPL-3.0-or-later
// The server between the panel's passes, on real loopback sockets: every get answered in the
// pass, one set per pass with the clients taking turns, a client's gets after its set answered at
// once with what the set sent, sets refused rather than held, one-shot clients, a transmission
// left keyed by a client that went, row 24, and a link failure in the middle of a set.

#include "sharing/rig_sharing_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "panel/failures.h"
#include "sharing_fixture.h"
#include "support/loopback_client.h"

namespace cat940::testing {
namespace {

class FailingTransceiver final : public Transceiver {
 public:
  void Connect(Panel&) override {}
  void SendCommand(Panel&) override { throw LinkFailure{kDeviceTimeout}; }
  void AtStepBoundary(Panel&) override {}
  void Close() override {}
};

class SharingServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ListenAddress any;
    any.port = 0;
    ASSERT_TRUE(server.Listen(any).ok());
  }

  std::unique_ptr<LoopbackClient> Connect() {
    auto client = std::make_unique<LoopbackClient>(server.port());
    EXPECT_TRUE(client->connected());
    return client;
  }

  // Step boundaries for a moment, so that what the clients sent on the loopback has been read
  // in (and their gets answered).
  void ReadIn(Panel& p) {
    for (int i = 0; i < 30; ++i) {
      sharing.AtStepBoundary(p);
      usleep(1000);
    }
  }

  // The client's answers once the server has sent them.
  static std::string AnswersOf(LoopbackClient& client, const std::string& expected) {
    std::string got;
    for (int i = 0; i < 200 && (got = client.Received()) != expected; ++i) usleep(1000);
    return got;
  }

  LineServer server;
  RigSharingServer sharing{server, "127.0.0.1:4532"};
  SharingRig r;
};

TEST_F(SharingServerTest, GetsAreAnsweredInThePassInTheirOrder) {
  auto client = Connect();
  client->Send("f\n+v\n\n\\chk_vfo\n");
  ReadIn(r.p);
  sharing.BetweenPasses(r.p);
  EXPECT_EQ(AnswersOf(*client, "14200000\nget_vfo:\nVFO: VFOA\nRPRT 0\n0\n"),
            "14200000\nget_vfo:\nVFO: VFOA\nRPRT 0\n0\n");
  EXPECT_TRUE(r.rig.sent.empty());
}

// Gets read only the decoded status: they are answered wherever the network is looked at, for
// every client at once, with no main-loop pass in between.
TEST_F(SharingServerTest, GetsAreAnsweredAtTheStepBoundaries) {
  std::vector<std::unique_ptr<LoopbackClient>> clients;
  for (std::size_t i = 0; i < LineServer::kMaxClients; ++i) {
    clients.push_back(Connect());
    clients.back()->Send("f\n+f +m +v\n");
  }
  ReadIn(r.p);
  const std::string expected =
      "14200000\nget_freq:\nFrequency: 14200000\nRPRT 0\nget_mode:\nMode: USB\nPassband: 0\n"
      "RPRT 0\nget_vfo:\nVFO: VFOA\nRPRT 0\n";
  for (auto& client : clients) EXPECT_EQ(AnswersOf(*client, expected), expected);
  EXPECT_TRUE(r.rig.sent.empty());
}

// A set waits for the pass; the same client's gets behind it wait for the set, and are answered
// as soon as it has gone out.
TEST_F(SharingServerTest, AtAStepBoundaryAClientsGetsStopAtItsSet) {
  auto client = Connect();
  client->Send("t M CW 0 t\n");
  ReadIn(r.p);
  EXPECT_EQ(AnswersOf(*client, "0\n"), "0\n");
  EXPECT_TRUE(r.rig.sent.empty());
  sharing.BetweenPasses(r.p);
  EXPECT_EQ(AnswersOf(*client, "0\nRPRT 0\n0\n"), "0\nRPRT 0\n0\n");
  EXPECT_EQ(r.rig.sent, (std::vector<std::string>{"MD3;"}));
}

TEST_F(SharingServerTest, OneSetPerPassAndTheClientsTakeTurns) {
  auto first = Connect();
  auto second = Connect();
  first->Send("T 1\n");
  second->Send("U RIT 1\nf\n");
  ReadIn(r.p);
  sharing.BetweenPasses(r.p);
  EXPECT_EQ(r.rig.sent, (std::vector<std::string>{"TX;"}));
  EXPECT_EQ(AnswersOf(*first, "RPRT 0\n"), "RPRT 0\n");
  sharing.BetweenPasses(r.p);
  EXPECT_EQ(r.rig.sent, (std::vector<std::string>{"TX;", "RT1;"}));
  EXPECT_EQ(AnswersOf(*second, "RPRT 0\n14200000\n"), "RPRT 0\n14200000\n");

  // The first client's next set goes before the second's, which sent the last one.
  first->Send("T 0\n");
  second->Send("U RIT 0\n");
  ReadIn(r.p);
  r.rig.sent.clear();
  sharing.BetweenPasses(r.p);
  EXPECT_EQ(r.rig.sent, (std::vector<std::string>{"RX;"}));
}

TEST_F(SharingServerTest, OtherClientsGetsGoOnBesideASet) {
  auto setter = Connect();
  auto getter = Connect();
  setter->Send("F 7050000\n");
  getter->Send("t\n");
  ReadIn(r.p);
  sharing.BetweenPasses(r.p);
  EXPECT_EQ(AnswersOf(*getter, "0\n"), "0\n");
  EXPECT_EQ(r.rig.sent.front(), "FA00007050000;");
}

// Hamlib's front end reaches VFO B in the default mode by selecting it around the command: the
// get after "V VFOB" is answered in the same pass with VFO B's frequency, although the status
// shows VFO A's until the rig's reply is in. A reply to a query sent before the set (decoded
// meanwhile) does not undo it; a reply taken after the set does, whatever it says.
TEST_F(SharingServerTest, AfterItsSetAClientIsAnsweredWithWhatTheSetSent) {
  r.p.VfoBText = "  7.060.00";
  r.p.VfoBModeTag = " LS";
  auto client = Connect();
  client->Send("V VFOB\nf\nm\nF 7062000\nf\n");
  ReadIn(r.p);
  sharing.BetweenPasses(r.p);
  EXPECT_EQ(AnswersOf(*client, "RPRT 0\n7060000\nLSB\n0\n"), "RPRT 0\n7060000\nLSB\n0\n");
  // A late reply of the last query: still VFO A.
  r.p.FunctionCode = 0;
  r.p.FreqDigits = "1420000";
  sharing.BetweenPasses(r.p);  // the next set is planned for VFO B all the same
  const std::string answers = "RPRT 0\n7060000\nLSB\n0\nRPRT 0\n7062000\n";
  EXPECT_EQ(AnswersOf(*client, answers), answers);
  EXPECT_EQ(r.rig.sent, (std::vector<std::string>{"FN1;", "FB00007062000;"}));

  r.p.rig.decoded_after_changes = r.p.rig.changes_sent;  // the rig's own account, decoded
  client->Send("f\n");
  ReadIn(r.p);
  EXPECT_EQ(AnswersOf(*client, answers + "14200000\n"), answers + "14200000\n");
}

// A set that cannot go out soon is refused rather than held: at once while the operator is in
// a dialogue or types a line (gets are answered all the same), and after a limit while a
// handler runs. Hamlib's Kenwood backend reports a busy rig as "RPRT -9".
TEST_F(SharingServerTest, ASetThatCannotGoOutSoonIsRefused) {
  auto client = Connect();
  {
    const DialogueWithOperator dialogue(&sharing);
    client->Send("F 7050000\nf\n");
    ReadIn(r.p);
    EXPECT_EQ(AnswersOf(*client, "RPRT -9\n14200000\n"), "RPRT -9\n14200000\n");
  }
  client->Send("T 1\nt\n");
  for (int i = 0; i < 30; ++i) {
    sharing.WhileOperatorTypes(r.p);
    usleep(1000);
  }
  EXPECT_EQ(AnswersOf(*client, "RPRT -9\n14200000\nRPRT -9\n0\n"),
            "RPRT -9\n14200000\nRPRT -9\n0\n");

  client->Send("M CW 0\n");
  ReadIn(r.p);
  ASSERT_TRUE(sharing.WakeAtMs().has_value());
  EXPECT_EQ(*sharing.WakeAtMs(), r.clock.NowMs() + RigSharingServer::kHeldSetLimitMs);
  r.clock.SleepMs(RigSharingServer::kHeldSetLimitMs - 1);
  sharing.AtStepBoundary(r.p);
  usleep(5000);
  EXPECT_EQ(client->Received(), "RPRT -9\n14200000\nRPRT -9\n0\n");
  r.clock.SleepMs(1);
  sharing.AtStepBoundary(r.p);
  EXPECT_EQ(AnswersOf(*client, "RPRT -9\n14200000\nRPRT -9\n0\nRPRT -9\n"),
            "RPRT -9\n14200000\nRPRT -9\n0\nRPRT -9\n");
  EXPECT_FALSE(sharing.WakeAtMs().has_value());
  EXPECT_TRUE(r.rig.sent.empty());
}

// A set that would send nothing is answered where it is read, without waiting for a pass.
TEST_F(SharingServerTest, ASetThatSendsNothingIsAnsweredAtOnce) {
  auto client = Connect();
  client->Send("V VFOA\nF 99\nm\n");
  ReadIn(r.p);
  EXPECT_EQ(AnswersOf(*client, "RPRT 0\nRPRT -1\nUSB\n0\n"), "RPRT 0\nRPRT -1\nUSB\n0\n");
  EXPECT_TRUE(r.rig.sent.empty());
}

// While the rig is silent a client's commands wait for it, the connection's own behind them as
// well, and a set is not refused for the wait; once the wait's limit has passed each is a
// time-out, and nothing was sent. The wake-up is due at the limit.
TEST_F(SharingServerTest, WhileTheRigIsSilentCommandsWaitForItUpToTheLimit) {
  r.p.rig.silent = true;
  auto client = Connect();
  client->Send("F 7050000\nf\n\\chk_vfo\n");
  ReadIn(r.p);
  const std::int64_t read_ms = r.clock.NowMs();
  sharing.BetweenPasses(r.p);
  r.clock.SleepMs(RigSharingServer::kHeldSetLimitMs + 100);
  sharing.BetweenPasses(r.p);
  EXPECT_EQ(AnswersOf(*client, "never"), "");
  ASSERT_TRUE(sharing.WakeAtMs().has_value());
  EXPECT_LE(*sharing.WakeAtMs(), read_ms + RigSharingServer::kSilentRigWaitMs);
  EXPECT_GE(*sharing.WakeAtMs(), read_ms + RigSharingServer::kSilentRigWaitMs - 100);

  r.clock.SleepMs(*sharing.WakeAtMs() - r.clock.NowMs());
  sharing.BetweenPasses(r.p);
  EXPECT_EQ(AnswersOf(*client, "RPRT -5\nRPRT -5\n0\n"), "RPRT -5\nRPRT -5\n0\n");
  EXPECT_TRUE(r.rig.sent.empty());
}

// The rig answers again within the limit: the waiting set goes out and the get after it is
// answered from the panel as the set left it.
TEST_F(SharingServerTest, CommandsThatWaitedForTheSilentRigGoOnWhenItAnswers) {
  r.p.rig.silent = true;
  auto client = Connect();
  client->Send("F 7050000\nf\n");
  ReadIn(r.p);
  r.clock.SleepMs(5000);
  sharing.BetweenPasses(r.p);
  EXPECT_EQ(AnswersOf(*client, "never"), "");
  EXPECT_TRUE(r.rig.sent.empty());

  r.p.rig.silent = false;  // a whole status reply came
  sharing.BetweenPasses(r.p);
  EXPECT_EQ(AnswersOf(*client, "RPRT 0\n7050000\n"), "RPRT 0\n7050000\n");
  EXPECT_EQ(r.rig.sent, std::vector<std::string>{"FA00007050000;"});
}

// A failed line (the error prompt and its resumed start-up) and a dialogue, where nothing polls,
// give no wait: "RPRT -5" at once.
TEST_F(SharingServerTest, AFailedLineOrADialogueIsATimeOutAtOnce) {
  r.p.rig.line_failed = true;
  auto client = Connect();
  client->Send("F 7050000\nf\n");
  ReadIn(r.p);
  EXPECT_EQ(AnswersOf(*client, "RPRT -5\nRPRT -5\n"), "RPRT -5\nRPRT -5\n");

  r.p.rig.line_failed = false;
  r.p.rig.silent = true;
  auto typing = Connect();
  typing->Send("f\n");
  for (int i = 0; i < 30; ++i) {
    sharing.WhileOperatorTypes(r.p);
    usleep(1000);
  }
  EXPECT_EQ(AnswersOf(*typing, "RPRT -5\n"), "RPRT -5\n");
  EXPECT_TRUE(r.rig.sent.empty());
}

// "printf 'F 7050000\nf\n' | nc -N": every line carried out and answered, then closed.
TEST_F(SharingServerTest, AOneShotClientIsAnsweredBeforeItIsClosed) {
  auto client = Connect();
  client->Send("F 7050000\nf\n");
  client->ShutdownSending();
  ReadIn(r.p);
  EXPECT_FALSE(client->ClosedByServer());
  sharing.BetweenPasses(r.p);
  for (int i = 0; i < 200 && !client->ClosedByServer(); ++i) {
    sharing.AtStepBoundary(r.p);
    usleep(1000);
  }
  EXPECT_TRUE(client->ClosedByServer());
  EXPECT_EQ(client->Received(), "RPRT 0\n7050000\n");
  EXPECT_EQ(r.rig.sent.front(), "FA00007050000;");
}

// A client that keyed the transmitter and went (crashed, or the network dropped) has it
// released at the next pass, and the panel says so; one that released it, or whose
// transmission someone else released, leaves the transmitter alone.
// Newer clients that talk push out older ones under the limit, but never one that holds the
// transmitter: its going would end the over. With every place so held, a newcomer is refused
// with a word it can read.
TEST_F(SharingServerTest, AKeyedClientIsNeverPushedOut) {
  auto keyer = Connect();
  keyer->Send("T 1\n");
  ReadIn(r.p);
  sharing.BetweenPasses(r.p);
  ASSERT_EQ(AnswersOf(*keyer, "RPRT 0\n"), "RPRT 0\n");
  std::vector<std::unique_ptr<LoopbackClient>> talkers;
  for (std::size_t i = 0; i < LineServer::kMaxClients; ++i) {
    talkers.push_back(Connect());
    talkers.back()->Send("f\n");
    ReadIn(r.p);
    sharing.BetweenPasses(r.p);
  }
  EXPECT_FALSE(keyer->ClosedByServer());
  EXPECT_TRUE(talkers.front()->ClosedByServer());  // the oldest of the others gave way
  EXPECT_TRUE(r.p.TransmitOn);
  EXPECT_EQ(std::count(r.rig.sent.begin(), r.rig.sent.end(), "RX;"), 0);

  // Every place held: the others key too, one at a time.
  for (std::size_t i = 1; i < talkers.size(); ++i) {
    talkers[i]->Send("T 1\n");
    ReadIn(r.p);
    sharing.BetweenPasses(r.p);
  }
  auto newcomer = Connect();
  ReadIn(r.p);
  EXPECT_EQ(AnswersOf(*newcomer, "RPRT -9\n"), "RPRT -9\n");
  EXPECT_TRUE(newcomer->ClosedByServer());
  EXPECT_FALSE(keyer->ClosedByServer());
  for (std::size_t i = 1; i < talkers.size(); ++i) EXPECT_FALSE(talkers[i]->ClosedByServer()) << i;
}

TEST_F(SharingServerTest, ATransmissionLeftKeyedByAGoneClientIsReleased) {
  auto keyer = Connect();
  keyer->Send("T 1\n");
  ReadIn(r.p);
  sharing.BetweenPasses(r.p);
  ASSERT_EQ(AnswersOf(*keyer, "RPRT 0\n"), "RPRT 0\n");
  keyer->Close();
  ReadIn(r.p);
  r.rig.sent.clear();
  sharing.BetweenPasses(r.p);
  EXPECT_EQ(r.rig.sent, (std::vector<std::string>{"RX;"}));
  EXPECT_FALSE(r.p.TransmitOn);
  EXPECT_NE(r.p.screen.RowText(RigSharingServer::kReleaseNoticeRow)
                .find(RigSharingServer::kReleaseNotice),
            std::string::npos);

  auto polite = Connect();
  polite->Send("T 1\n");
  ReadIn(r.p);
  sharing.BetweenPasses(r.p);
  polite->Send("T 0\n");
  ReadIn(r.p);
  sharing.BetweenPasses(r.p);
  auto other = Connect();
  other->Send("T 1\n");
  ReadIn(r.p);
  sharing.BetweenPasses(r.p);
  r.p.TransmitOn = false;  // released by the operator's "*", which sent "RX;"
  ++r.p.rig.changes_sent;
  ReadIn(r.p);
  r.p.TransmitOn = true;  // and keyed by the operator again
  ++r.p.rig.changes_sent;
  polite->Close();
  other->Close();
  ReadIn(r.p);
  r.rig.sent.clear();
  sharing.BetweenPasses(r.p);
  EXPECT_TRUE(r.rig.sent.empty());
}

TEST_F(SharingServerTest, RefusedAndBadSetsDoNotTakeThePass) {
  auto client = Connect();
  r.p.TransmitOn = true;
  client->Send("U XIT 1\nF abc\nT 0\n");
  ReadIn(r.p);
  sharing.BetweenPasses(r.p);
  EXPECT_EQ(AnswersOf(*client, "RPRT -9\nRPRT -1\nRPRT 0\n"), "RPRT -9\nRPRT -1\nRPRT 0\n");
  EXPECT_EQ(r.rig.sent, (std::vector<std::string>{"RX;"}));
}

TEST_F(SharingServerTest, QuitAnswersAndCloses) {
  auto client = Connect();
  client->Send("q\nf\n");
  ReadIn(r.p);
  sharing.BetweenPasses(r.p);
  for (int i = 0; i < 200 && !client->ClosedByServer(); ++i) {
    sharing.AtStepBoundary(r.p);
    usleep(1000);
  }
  EXPECT_TRUE(client->ClosedByServer());
  EXPECT_EQ(client->Received(), "RPRT 0\n");
}

TEST_F(SharingServerTest, Row24SaysTheRigIsShared) {
  sharing.BetweenPasses(r.p);
  EXPECT_EQ(r.p.screen.RowText(24).substr(0, 30), "Sharing on 127.0.0.1:4532     ");
  r.p.screen.Clear();  // a restart redraws the screen
  sharing.BetweenPasses(r.p);
  EXPECT_EQ(r.p.screen.RowText(24).substr(0, 30), "Sharing on 127.0.0.1:4532     ");
}

TEST_F(SharingServerTest, Row24NamesTheVfoMode) {
  LineServer vfo_server;
  ListenAddress any;
  any.port = 0;
  ASSERT_TRUE(vfo_server.Listen(any).ok());
  RigSharingServer vfo_sharing{vfo_server, "127.0.0.1:4533", ShareMode::kVfo};
  vfo_sharing.BetweenPasses(r.p);
  EXPECT_EQ(r.p.screen.RowText(24).substr(0, 40), "Sharing on 127.0.0.1:4533, VFO mode     ");
}

TEST_F(SharingServerTest, ALinkFailureDuringASetIsAnsweredAndGoesOn) {
  FailingTransceiver dead;
  Panel p(Program::kLive, Platform{r.keyboard, r.clock, r.presenter, r.bell}, dead);
  p.FreqDigits = "1420000";
  p.StartupPasses = 3;
  auto client = Connect();
  client->Send("F 7050000\n");
  ReadIn(p);
  EXPECT_THROW(sharing.BetweenPasses(p), LinkFailure);
  EXPECT_EQ(AnswersOf(*client, "RPRT -5\n"), "RPRT -5\n");
}

}  // namespace
}  // namespace cat940::testing
