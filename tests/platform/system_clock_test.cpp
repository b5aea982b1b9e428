// SPDX-License-Identifier: GPL-3.0-or-later
// The system clock's wait: it sleeps to its deadline while nothing can be read, and ends as
// soon as one of its descriptors can.

#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/clock.h"

namespace cat940::testing {
namespace {

class PipeTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(::pipe(fds_), 0); }
  void TearDown() override {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  int read_end() const { return fds_[0]; }
  int write_end() const { return fds_[1]; }
  SystemClock clock;

 private:
  int fds_[2] = {-1, -1};
};

TEST_F(PipeTest, NothingToReadSleepsToTheDeadline) {
  const std::int64_t start = clock.NowMs();
  clock.SleepUntil(start + 30, {read_end(), -1});  // -1: a descriptor that is not there
  EXPECT_GE(clock.NowMs() - start, 30);
}

TEST_F(PipeTest, SomethingToReadEndsTheWait) {
  ASSERT_EQ(::write(write_end(), "x", 1), 1);
  const std::int64_t start = clock.NowMs();
  clock.SleepUntil(start + 60'000, {read_end()});
  EXPECT_LT(clock.NowMs() - start, 30'000);
}

TEST_F(PipeTest, APassedDeadlineDoesNotWait) {
  const std::int64_t start = clock.NowMs();
  clock.SleepUntil(start - 5, {read_end()});
  EXPECT_LT(clock.NowMs() - start, 30'000);
}

}  // namespace
}  // namespace cat940::testing
