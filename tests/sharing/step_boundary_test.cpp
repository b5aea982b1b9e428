// SPDX-License-Identifier: GPL-3.0-or-later
// Where the panel looks at the network: at every step boundary, as at the serial port, and not
// while the operator types a line.

#include <gtest/gtest.h>

#include "panel/operations.h"
#include "panel/rig_sharing.h"
#include "sharing_fixture.h"

namespace cat940::testing {
namespace {

class CountingSharing final : public RigSharing {
 public:
  void AtStepBoundary(Panel&) override { ++boundaries; }
  void WhileOperatorTypes(Panel&) override { ++typed_looks; }
  void BetweenPasses(Panel&) override {}
  int boundaries = 0;
  int typed_looks = 0;
};

TEST(SharingStepBoundary, LookedAtWithEveryPauseCountAndKeyPoll) {
  SharingRig r;
  CountingSharing sharing;
  r.p.sharing = &sharing;
  BusyWait(r.p, 5);
  EXPECT_EQ(sharing.boundaries, 5);
  r.keyboard.Type("x");
  ReadKey(r.p);
  EXPECT_EQ(sharing.boundaries, 6);
}

// Reception waits while a line is typed; the network alone is looked at.
TEST(SharingStepBoundary, OnlyTheNetworkWhileALineIsTyped) {
  SharingRig r;
  CountingSharing sharing;
  r.p.sharing = &sharing;
  r.keyboard.Type("1");
  ReadTypedKey(r.p, 0);
  EXPECT_EQ(r.p.KeyText, "1");
  EXPECT_EQ(sharing.boundaries, 0);
  EXPECT_EQ(sharing.typed_looks, 1);
}

}  // namespace
}  // namespace cat940::testing
