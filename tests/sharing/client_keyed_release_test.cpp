// SPDX-License-Identifier: GPL-3.0-or-later
// A transmission a sharing client keyed ("T 1") is the panel's to release like one its own keys
// keyed: quitting switches the rig back to receive and says so; one the client released itself
// ("T 0") is not released again. Both programs, in virtual time, with a client on a real
// loopback socket.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "link/formats.h"
#include "shared_panel.h"

namespace cat940::testing {
namespace {

const std::vector<std::string> kReleased = {
    "The rig was keyed from the panel: RX; went out to switch it back to receive."};

bool Transmitting(SharedPanel<LiveSide>& r) { return r.rig.state().transmit; }
bool Transmitting(SharedPanel<DemoSide>& r) {
  return CharAt(r.Stored(SimulatedState::kVfoA), reply::kTransmit) == '1';
}

template <typename Side>
class ClientKeyedRelease : public ::testing::Test {};

using Sides = ::testing::Types<LiveSide, DemoSide>;
class SideNames {
 public:
  template <typename T>
  static std::string GetName(int) {
    return T::kProgram == Program::kDemo ? "Demo" : "Live";
  }
};
TYPED_TEST_SUITE(ClientKeyedRelease, Sides, SideNames);

TYPED_TEST(ClientKeyedRelease, QuittingReleasesWhatTheClientKeyed) {
  SharedPanel<TypeParam> r;
  std::unique_ptr<LoopbackClient> client;
  r.ConnectAt(2000, client, "T 1\n");
  r.presenter.At(3000, [&] { EXPECT_TRUE(Transmitting(r)); });
  r.keyboard.TypeAt(4000, "Q");
  EXPECT_FALSE(r.RunUntil(6000));  // ended by Q

  EXPECT_FALSE(Transmitting(r));
  EXPECT_EQ(r.p.closing_messages, kReleased);
  if constexpr (TypeParam::kProgram == Program::kLive) {
    const std::string& sent = r.port.sent();
    // The release, the status query whose reply confirms it, the controls given back.
    const std::string ending = "RX;\r" + std::string(kStatusQuery) + "\rLO;\r";
    EXPECT_EQ(sent.substr(sent.size() - ending.size()), ending);
  }
}

TYPED_TEST(ClientKeyedRelease, WhatTheClientReleasedIsNotReleasedAgain) {
  SharedPanel<TypeParam> r;
  std::unique_ptr<LoopbackClient> client;
  r.ConnectAt(2000, client, "T 1\n");
  r.presenter.At(3000, [&] { client->Send("T 0\n"); });
  r.keyboard.TypeAt(4000, "Q");
  EXPECT_FALSE(r.RunUntil(6000));

  EXPECT_FALSE(Transmitting(r));
  EXPECT_TRUE(r.p.closing_messages.empty());
  if constexpr (TypeParam::kProgram == Program::kLive) {
    const std::string& sent = r.port.sent();
    EXPECT_EQ(sent.find("RX;", sent.find("RX;") + 1), std::string::npos);
  }
}

// cat940 with the rig falling silent while a client holds the transmission (ts940sim's `off`:
// no answers, no command taken, the line ready to send): the client's "T 0", or its going,
// sends "RX;" into the silence, and again once the rig answers still transmitting. The silent
// rig's notice keeps its rows meanwhile.
enum class ClientLetsGo { kSendsT0, kCloses };
struct SilentRelease {
  const char* name;
  ClientLetsGo how;
  std::string row16_in_silence;  // what row 16 says once the client has let go
};
void PrintTo(const SilentRelease& c, std::ostream* os) { *os << c.name; }

const std::string kSilentRow15 =
    "Is it switched on, and its computer interface too? Is the cable plugged in,";
const std::string kReleasedAgain =
    "The rig answers again and is transmitting: RX; went out again to release it.";

class ReleaseIntoSilence : public ::testing::TestWithParam<SilentRelease> {};

TEST_P(ReleaseIntoSilence, IsSentAgainWhenTheRigAnswers) {
  const SilentRelease& c = GetParam();
  SharedRig r;
  std::unique_ptr<LoopbackClient> client;
  r.ConnectAt(2000, client, "T 1\n");
  r.presenter.At(2500, [&] {
    r.port.WithoutModemLines();
    r.rig.SwitchOff();
  });
  r.presenter.At(6500, [&] {
    if (c.how == ClientLetsGo::kSendsT0) {
      client->Send("T 0\n");
    } else {
      client->Close();
    }
  });
  std::string answer, row15, row16;
  r.presenter.At(7500, [&] {
    if (c.how == ClientLetsGo::kSendsT0) answer = client->Received();
    row15 = r.p.screen.RowText(15);
    row16 = r.p.screen.RowText(16);
    EXPECT_TRUE(r.rig.state().transmit);
  });
  r.presenter.At(8000, [&] { r.rig.SwitchOn(); });
  std::string row16_after;
  r.presenter.At(9500, [&] { row16_after = r.p.screen.RowText(16); });
  r.keyboard.TypeAt(10000, "Q");
  EXPECT_FALSE(r.RunUntil(12000));

  // Carried out, and the client told that the rig did not take it.
  if (c.how == ClientLetsGo::kSendsT0) {
    EXPECT_EQ(answer, "RPRT 0\nRPRT -5\n");
  }
  EXPECT_NE(row15.find(kSilentRow15), std::string::npos) << row15;
  EXPECT_NE(row16.find(c.row16_in_silence), std::string::npos) << row16;
  EXPECT_NE(row16_after.find(kReleasedAgain), std::string::npos) << row16_after;
  EXPECT_FALSE(r.rig.state().transmit);
  // Confirmed before Q, which has nothing left to release.
  EXPECT_TRUE(r.p.closing_messages.empty());
  const std::string& sent = r.port.sent();
  int releases = 0;
  for (std::size_t at = sent.find("RX;"); at != std::string::npos; at = sent.find("RX;", at + 1)) {
    ++releases;
  }
  EXPECT_EQ(releases, 2);
}

const SilentRelease kSilentReleases[] = {
    {"TheClientsT0", ClientLetsGo::kSendsT0, "and does the interface run at 4800 baud?"},
    {"TheClientGone", ClientLetsGo::kCloses,
     "A network client that keyed the transmitter has gone: RX; sent, no answer yet."},
};
INSTANTIATE_TEST_SUITE_P(Cases, ReleaseIntoSilence, ::testing::ValuesIn(kSilentReleases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cat940::testing
