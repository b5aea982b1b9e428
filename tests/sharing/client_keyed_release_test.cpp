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
    EXPECT_EQ(sent.substr(sent.size() - 8), "RX;\rLO;\r");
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

}  // namespace
}  // namespace cat940::testing
