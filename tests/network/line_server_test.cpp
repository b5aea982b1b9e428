// SPDX-License-Identifier: GPL-3.0-or-later
// The line server on real loopback sockets: lines cut and handed over per client, the limits on
// clients, line length and unread answers, and clients that go away.

#include "platform/network/line_server.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "support/loopback_client.h"

namespace cat940::testing {
namespace {

ListenAddress AnyFreePort(std::string host = "127.0.0.1") {
  ListenAddress address;
  address.host = std::move(host);
  address.port = 0;
  return address;
}

class LineServerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.Listen(AnyFreePort()).ok()); }

  // Polls until the condition holds; loopback delivers at once, so a few polls are plenty.
  template <typename Condition>
  bool PollUntil(Condition condition) {
    for (int i = 0; i < 200; ++i) {
      server.Poll(now_ms);
      if (condition()) return true;
      usleep(1000);
    }
    return false;
  }

  std::unique_ptr<LoopbackClient> Connect() {
    auto client = std::make_unique<LoopbackClient>(server.port());
    EXPECT_TRUE(client->connected());
    return client;
  }

  ClientId OnlyClient() {
    EXPECT_TRUE(PollUntil([&] { return server.Clients().size() == 1; }));
    return server.Clients().empty() ? 0 : server.Clients().front();
  }

  LineServer server;
  std::int64_t now_ms = 0;  // the time each poll is given
};

TEST_F(LineServerTest, PartialLinesWaitForTheirEndAndLineEndsAreDropped) {
  auto client = Connect();
  const ClientId id = OnlyClient();
  client->Send("F 1425");
  server.Poll();
  EXPECT_FALSE(server.HasLine(id));
  client->Send("0000\r\nf\nm");
  ASSERT_TRUE(PollUntil([&] { return server.HasLine(id); }));
  EXPECT_EQ(server.TakeLine(id), "F 14250000");
  EXPECT_EQ(server.TakeLine(id), "f");
  EXPECT_FALSE(server.TakeLine(id).has_value());  // "m" has no line end yet
}

TEST_F(LineServerTest, AnswersReachTheClient) {
  auto client = Connect();
  const ClientId id = OnlyClient();
  server.Send(id, "14250000\n");
  EXPECT_TRUE(PollUntil([&] { return client->Received() == "14250000\n"; }));
}

// Connections that never say a thing, reconnecting as soon as one is closed, never push out a
// client that talks, however long ago it spoke.
TEST_F(LineServerTest, WithEveryPlaceTakenAConnectionThatNeverSpokeGivesWayFirst) {
  auto talker = Connect();
  ASSERT_TRUE(PollUntil([&] { return server.Clients().size() == 1; }));
  talker->Send("f\n");
  const ClientId talker_id = server.Clients().front();
  ASSERT_TRUE(PollUntil([&] { return server.HasLine(talker_id); }));
  now_ms += 10;
  std::vector<std::unique_ptr<LoopbackClient>> idle;
  for (std::size_t i = 1; i < LineServer::kMaxClients; ++i) {
    idle.push_back(Connect());
    ASSERT_TRUE(PollUntil([&] { return server.Clients().size() == i + 1; }));
    now_ms += 10;
  }
  for (int round = 0; round < 3; ++round) {
    idle.push_back(Connect());
    // The oldest of the silent ones goes; the talker, heard from longest ago, stays.
    EXPECT_TRUE(PollUntil([&] { return idle[static_cast<std::size_t>(round)]->ClosedByServer(); }))
        << round;
    now_ms += 10;
  }
  EXPECT_FALSE(talker->ClosedByServer());
  EXPECT_EQ(server.Clients().front(), talker_id);
}

TEST_F(LineServerTest, WithEveryPlaceTakenTheClientHeardFromLongestAgoGivesWay) {
  std::vector<std::unique_ptr<LoopbackClient>> clients;
  for (std::size_t i = 0; i < LineServer::kMaxClients; ++i) {
    clients.push_back(Connect());
    ASSERT_TRUE(PollUntil([&] { return server.Clients().size() == i + 1; }));
    now_ms += 10;
  }
  // Every one has spoken, the second before the others: the second is the quietest, not the
  // oldest.
  const auto lines_waiting = [&] {
    std::size_t with_lines = 0;
    for (ClientId id : server.Clients()) with_lines += server.HasLine(id) ? 1 : 0;
    return with_lines;
  };
  clients[1]->Send("f\n");
  ASSERT_TRUE(PollUntil([&] { return lines_waiting() == 1; }));
  now_ms += 10;
  for (std::size_t i = 0; i < clients.size(); ++i) {
    if (i != 1) clients[i]->Send("f\n");
  }
  ASSERT_TRUE(PollUntil([&] { return lines_waiting() == LineServer::kMaxClients; }));

  auto ninth = Connect();
  EXPECT_TRUE(PollUntil([&] { return clients[1]->ClosedByServer(); }));
  EXPECT_EQ(server.Clients().size(), LineServer::kMaxClients);
  ninth->Send("f\n");
  EXPECT_TRUE(PollUntil([&] { return server.HasLine(server.Clients().back()); }));
  EXPECT_FALSE(ninth->ClosedByServer());
  EXPECT_FALSE(clients[0]->ClosedByServer());
}

TEST_F(LineServerTest, ALineLeftUnfinishedClosesItsClient) {
  auto dawdler = Connect();
  auto talker = Connect();
  ASSERT_TRUE(PollUntil([&] { return server.Clients().size() == 2; }));
  dawdler->Send("f");  // and never the line end
  talker->Send("f\n");
  ASSERT_TRUE(PollUntil([&] { return server.HasLine(server.Clients().back()); }));

  now_ms += LineServer::kUnfinishedLineMs - 1;
  talker->Send("m\n");
  server.Poll(now_ms);
  EXPECT_EQ(server.Clients().size(), 2u);
  now_ms += 1;
  EXPECT_TRUE(PollUntil([&] { return dawdler->ClosedByServer(); }));
  EXPECT_EQ(server.Clients().size(), 1u);
  EXPECT_FALSE(talker->ClosedByServer());
}

TEST_F(LineServerTest, ALineOf1024CharactersIsTakenALongerOneClosesTheClient) {
  auto client = Connect();
  const ClientId id = OnlyClient();
  const std::string longest(LineServer::kMaxLineLength, 'x');
  client->Send(longest + "\r\n");
  ASSERT_TRUE(PollUntil([&] { return server.HasLine(id); }));
  EXPECT_EQ(server.TakeLine(id), longest);

  client->Send(longest + "y");  // no line end needed to know it is too long
  EXPECT_TRUE(PollUntil([&] { return client->ClosedByServer(); }));
  EXPECT_TRUE(server.Clients().empty());
}

// A one-shot client ("printf 'T 1\n' | nc -N"): kept after its last line is taken, however long
// its answer takes, and let go once answered.
TEST_F(LineServerTest, AClientThatHalfClosesIsKeptUntilAnswered) {
  auto client = Connect();
  const ClientId id = OnlyClient();
  client->Send("T 1\n");
  client->ShutdownSending();
  ASSERT_TRUE(PollUntil([&] { return server.InputEnded(id); }));
  EXPECT_EQ(server.TakeLine(id), "T 1");
  now_ms += 10'000;
  for (int i = 0; i < 20; ++i) server.Poll(now_ms);
  EXPECT_EQ(server.Clients().size(), 1u);  // its line is still being carried out
  server.Send(id, "RPRT 0\n");
  server.CloseAfterSending(id);
  EXPECT_TRUE(PollUntil([&] { return server.Clients().empty(); }));
  EXPECT_EQ(client->Received(), "RPRT 0\n");
}

// A client that closes reads as one that has stopped sending (its owner lets it go once it has
// answered it); one whose answers cannot be delivered any more is let go at once.
TEST_F(LineServerTest, AClientThatVanishesIsNoticed) {
  auto client = Connect();
  const ClientId id = OnlyClient();
  client->Close();
  EXPECT_TRUE(PollUntil([&] { return server.InputEnded(id); }));
  for (int i = 0; i < 200 && !server.Clients().empty(); ++i) {
    server.Send(id, "RPRT 0\n");
    server.Poll(now_ms);
    usleep(1000);
  }
  EXPECT_TRUE(server.Clients().empty());
}

TEST_F(LineServerTest, CloseAfterSendingSendsFirst) {
  auto client = Connect();
  const ClientId id = OnlyClient();
  client->Send("q\nf\n");
  ASSERT_TRUE(PollUntil([&] { return server.HasLine(id); }));
  server.TakeLine(id);
  server.Send(id, "RPRT 0\n");
  server.CloseAfterSending(id);
  EXPECT_FALSE(server.HasLine(id));  // what came after the goodbye is not served
  EXPECT_TRUE(PollUntil([&] { return client->ClosedByServer(); }));
  EXPECT_EQ(client->Received(), "RPRT 0\n");
}

TEST_F(LineServerTest, AClientThatReadsNothingIsDroppedWhenItsAnswersPileUp) {
  auto client = Connect();
  const ClientId id = OnlyClient();
  const std::string chunk(4096, 'a');
  // Send never waits. However large the sockets' own buffers are, the queue passes its bound before 64 MiB.
  for (std::size_t sent = 0; sent <= (std::size_t{64} << 20) && !server.Clients().empty();
       sent += chunk.size()) {
    server.Send(id, chunk);
  }
  server.Poll();
  EXPECT_TRUE(server.Clients().empty());
}

TEST_F(LineServerTest, AChattyClientIsReadNoFurtherWhileItsLinesWait) {
  auto client = Connect();
  const ClientId id = OnlyClient();
  constexpr int kLines = 6000;  // more than one poll reads
  std::string many;
  for (int i = 0; i < kLines; ++i) many += "f\n";
  client->Send(many);
  ASSERT_TRUE(PollUntil([&] { return server.HasLine(id); }));
  for (int i = 0; i < 10; ++i) server.Poll();
  int taken = 0;
  while (server.TakeLine(id)) ++taken;
  EXPECT_GE(taken, static_cast<int>(LineServer::kMaxWaitingLines));
  EXPECT_LT(taken, kLines);
  // The rest comes as lines are taken.
  EXPECT_TRUE(PollUntil([&] {
    while (server.TakeLine(id)) ++taken;
    return taken == kLines;
  }));
}

TEST(LineServerListen, APortInUseIsReportedAsSuch) {
  LineServer first;
  ASSERT_TRUE(first.Listen(AnyFreePort()).ok());
  ListenAddress same = AnyFreePort();
  same.port = first.port();
  LineServer second;
  const ListenResult result = second.Listen(same);
  EXPECT_EQ(result.outcome, ListenOutcome::kAddressInUse);
  EXPECT_FALSE(result.detail.empty());
  EXPECT_FALSE(second.listening());
}

TEST(LineServerListen, AnAddressOfAnotherMachineIsABadAddress) {
  LineServer server;
  const ListenResult result = server.Listen(AnyFreePort("192.0.2.1"));  // a documentation address
  EXPECT_EQ(result.outcome, ListenOutcome::kBadAddress);
}

TEST(LineServerListen, IPv6Loopback) {
  LineServer server;
  if (!server.Listen(AnyFreePort("::1")).ok()) GTEST_SKIP() << "no IPv6 loopback here";
  LoopbackClient client(server.port(), "::1");
  ASSERT_TRUE(client.connected());
  client.Send("v\n");
  bool got = false;
  for (int i = 0; i < 200 && !got; ++i) {
    server.Poll();
    got = !server.Clients().empty() && server.HasLine(server.Clients().front());
    usleep(1000);
  }
  EXPECT_TRUE(got);
}

// What the panel's waits wake on: the listening socket and each client that Poll reads from.
TEST_F(LineServerTest, WaitDescriptorsAreTheSocketsPollWouldReadFrom) {
  EXPECT_EQ(server.WaitDescriptors().size(), 1u);  // listening
  auto client = Connect();
  const ClientId id = OnlyClient();
  EXPECT_EQ(server.WaitDescriptors().size(), 2u);
  // A client whose lines fill the queue is not read, so a wait must not wake on it.
  std::string many;
  for (std::size_t i = 0; i < LineServer::kMaxWaitingLines + 8; ++i) many += "f\n";
  client->Send(many);
  ASSERT_TRUE(PollUntil([&] { return server.WaitDescriptors().size() == 1u; }));
  while (server.TakeLine(id)) {
  }
  EXPECT_EQ(server.WaitDescriptors().size(), 2u);
  server.Close();
  EXPECT_TRUE(server.WaitDescriptors().empty());
}

// A wait of the system clock on those sockets ends when a client sends, long before its end.
TEST_F(LineServerTest, AWaitOnTheSocketsEndsWhenAClientSends) {
  auto client = Connect();
  OnlyClient();
  SystemClock clock;
  client->Send("f\n");
  const std::int64_t start = clock.NowMs();
  clock.SleepUntil(start + 60'000, server.WaitDescriptors());
  EXPECT_LT(clock.NowMs() - start, 30'000);
  server.Poll();
  EXPECT_TRUE(server.HasLine(server.Clients().front()));
}

}  // namespace
}  // namespace cat940::testing
