// SPDX-License-Identifier: GPL-3.0-or-later
// The server between the panel's passes, on real loopback sockets: every get answered in the
// pass, one set per pass with the clients taking turns, a client's commands after its set held
// until the rig's reply can have been decoded, row 24, and a link failure in the middle of a set.

#include "sharing/rig_sharing_server.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "panel/failures.h"
#include "sharing_fixture.h"
#include "support/loopback_client.h"

namespace cat940::testing {
namespace {

const std::string kQuery = "LK;HD;MS;IF;";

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
  EXPECT_EQ(AnswersOf(*client, "14200000\nget_vfo:\nVFO: VFOA\nRPRT 0\n1\n"),
            "14200000\nget_vfo:\nVFO: VFOA\nRPRT 0\n1\n");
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

// A set waits for the pass; the same client's gets behind it wait for the set.
TEST_F(SharingServerTest, AtAStepBoundaryAClientsGetsStopAtItsSet) {
  auto client = Connect();
  client->Send("t M CW 0 t\n");
  ReadIn(r.p);
  EXPECT_EQ(AnswersOf(*client, "0\n"), "0\n");
  EXPECT_TRUE(r.rig.sent.empty());
  sharing.BetweenPasses(r.p);
  EXPECT_EQ(AnswersOf(*client, "0\nRPRT 0\n"), "0\nRPRT 0\n");
  EXPECT_EQ(r.rig.sent, (std::vector<std::string>{"MD3;", kQuery}));
}

TEST_F(SharingServerTest, OneSetPerPassAndTheClientsTakeTurns) {
  auto first = Connect();
  auto second = Connect();
  first->Send("T 1\n");
  second->Send("U RIT 1\nf\n");
  ReadIn(r.p);
  sharing.BetweenPasses(r.p);
  EXPECT_EQ(r.rig.sent, (std::vector<std::string>{"TX;", kQuery}));
  EXPECT_EQ(AnswersOf(*first, "RPRT 0\n"), "RPRT 0\n");
  sharing.BetweenPasses(r.p);
  // The first set's status query still waits for its reply (no main loop takes it here), so no
  // second one goes out beside it.
  EXPECT_EQ(r.rig.sent, (std::vector<std::string>{"TX;", kQuery, "RT1;"}));
  EXPECT_EQ(AnswersOf(*second, "RPRT 0\n"), "RPRT 0\n");

  // Both free again: the first client's next set goes before the second's, which sent the
  // last one.
  for (int pass = 0; pass < RigSharingServer::kSettlePasses; ++pass) sharing.BetweenPasses(r.p);
  first->Send("T 0\n");
  second->Send("U RIT 0\n");
  ReadIn(r.p);
  r.rig.sent.clear();
  r.p.rig.query_sent_ms.reset();  // as once the main loop has taken the reply
  sharing.BetweenPasses(r.p);
  EXPECT_EQ(r.rig.sent, (std::vector<std::string>{"RX;", kQuery}));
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

TEST_F(SharingServerTest, AfterItsSetAClientWaitsForTheRigsReply) {
  auto client = Connect();
  client->Send("T 1\nt\n");
  ReadIn(r.p);
  sharing.BetweenPasses(r.p);
  EXPECT_EQ(AnswersOf(*client, "RPRT 0\n"), "RPRT 0\n");
  r.p.TransmitOn = true;  // what the status display decodes from the rig's reply meanwhile
  for (int pass = 1; pass < RigSharingServer::kSettlePasses; ++pass) sharing.BetweenPasses(r.p);
  usleep(5000);
  EXPECT_EQ(client->Received(), "RPRT 0\n");
  sharing.BetweenPasses(r.p);
  EXPECT_EQ(AnswersOf(*client, "RPRT 0\n1\n"), "RPRT 0\n1\n");
}

TEST_F(SharingServerTest, RefusedAndBadSetsDoNotTakeThePass) {
  auto client = Connect();
  r.p.TransmitOn = true;
  client->Send("U XIT 1\nF abc\nT 0\n");
  ReadIn(r.p);
  sharing.BetweenPasses(r.p);
  EXPECT_EQ(AnswersOf(*client, "RPRT -9\nRPRT -1\nRPRT 0\n"), "RPRT -9\nRPRT -1\nRPRT 0\n");
  EXPECT_EQ(r.rig.sent, (std::vector<std::string>{"RX;", kQuery}));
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
  EXPECT_EQ(r.p.screen.RowText(24).substr(0, 25), "Sharing on 127.0.0.1:4532");
  r.p.screen.Clear();  // a restart redraws the screen
  sharing.BetweenPasses(r.p);
  EXPECT_EQ(r.p.screen.RowText(24).substr(0, 25), "Sharing on 127.0.0.1:4532");
}

TEST_F(SharingServerTest, ALinkFailureDuringASetIsAnsweredAndGoesOn) {
  FailingTransceiver dead;
  Panel p(Program::kLive, Platform{r.keyboard, r.clock, r.presenter, r.bell}, dead);
  p.FreqDigits = "1420000";
  auto client = Connect();
  client->Send("F 7050000\n");
  ReadIn(p);
  EXPECT_THROW(sharing.BetweenPasses(p), LinkFailure);
  EXPECT_EQ(AnswersOf(*client, "RPRT -5\n"), "RPRT -5\n");
}

}  // namespace
}  // namespace cat940::testing
