// SPDX-License-Identifier: GPL-3.0-or-later
// Lines of several commands, one-letter commands run together among them (CQRLOG 2.5.2 polls
// with "fmv"), answered through the server on a loopback socket in both modes. Each answer is
// the one Hamlib 4.5.4's rigctld (-m 2011, against ts940sim as it starts: VFO A in use at
// 14 200.00 kHz USB, VFO B at 7 050.00 kHz LSB) gave for the same line, but for the passband,
// which the panel answers as 0 where Hamlib's backend says 2400. The last cases are where the
// panel answers otherwise on purpose, rigctld's answer beside them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "sharing/rig_sharing_server.h"
#include "sharing_fixture.h"
#include "support/loopback_client.h"

namespace cat940::testing {
namespace {

struct RunTogetherCase {
  const char* name;
  const char* line;
  const char* answer;
  std::vector<std::string> sent = {};  // to the rig
  bool closes = false;
  // In the default mode a V that only reads is held for its client, and the rig is not moved.
  bool switch_held_in_default_mode = false;
};

const RunTogetherCase kCases[] = {
    {"CqrlogPoll", "fmv", "14200000\nUSB\n0\nVFOA\n"},
    {"FreqMode", "fm", "14200000\nUSB\n0\n"},
    {"VfoFreq", "vf", "VFOA\n14200000\n"},
    {"FreqPtt", "ft", "14200000\n0\n"},
    {"BlanksAndTabs", "f m\tv", "14200000\nUSB\n0\nVFOA\n"},
    // A prefix asks for the extended response of the one command it stands before.
    {"PrefixedFirst", "+fmv", "get_freq:\nFrequency: 14200000\nRPRT 0\nUSB\n0\nVFOA\n"},
    {"PrefixedSecond", "f+m", "14200000\nget_mode:\nMode: USB\nPassband: 0\nRPRT 0\n"},
    {"SemicolonFirst", ";fmv", "get_freq:;Frequency: 14200000;RPRT 0\nUSB\n0\nVFOA\n"},
    {"EachPrefixed", "+f+m+v",
     "get_freq:\nFrequency: 14200000\nRPRT 0\nget_mode:\nMode: USB\nPassband: 0\nRPRT 0\n"
     "get_vfo:\nVFO: VFOA\nRPRT 0\n"},
    {"LongNameThenRun", "\\get_freq fm", "14200000\n14200000\nUSB\n0\n"},
    // Sets among them: the gets after a set answer what it set.
    {"RunSetGet", "fmF 14074000 f", "14200000\nUSB\n0\nRPRT 0\n14074000\n", {"FA00014074000;"}},
    {"SetThenRun", "M CW 0 fm", "RPRT 0\n14200000\nCW\n0\n", {"MD3;"}},
    // Right after the switch rigctld answered VFO B's mode from its cache, "USB", and "LSB", what
    // the rig has, when asked again a moment later.
    {"RunAroundAVfoSwitch", "fmvV VFOB fmv",
     "14200000\nUSB\n0\nVFOA\nRPRT 0\n7050000\nLSB\n0\nVFOB\n", {"FN1;"}, false, true},
    // After "v", "VFOB" is V with its argument run into it.
    {"GetVfoThenAVfoName", "v VFOB", "VFOA\nRPRT -1\n"},
    {"VfoRunIntoTheFreq", "fVFOB", "14200000\nRPRT -1\n"},
    {"QuitInTheRun", "fq", "14200000\nRPRT 0\n", {}, true},
    // rigctld takes the character after the name for a blank and sets 4 074 000 Hz
    // ("RPRT 0\n4074000\n"): refused, the rest of the line with it.
    {"ArgumentRunIntoTheName", "F14074000 f", "RPRT -1\n"},
    // A letter that is no command of ours ends the line; rigctld's "y" (get_ant) waits for its
    // argument and answers nothing more ("14200000\n").
    {"UnknownLetter", "fyv", "14200000\nRPRT -11\n"},
};

void PrintTo(const RunTogetherCase& c, std::ostream* os) { *os << c.name; }

class RunTogetherTest
    : public ::testing::TestWithParam<std::tuple<RunTogetherCase, ShareMode>> {
 protected:
  void SetUp() override {
    ListenAddress any;
    any.port = 0;
    ASSERT_TRUE(server.Listen(any).ok());
    r.p.VfoBText = "  7.050.00";
    r.p.VfoBModeTag = " LS";
  }

  LineServer server;
  RigSharingServer sharing{server, "127.0.0.1:4532", std::get<1>(GetParam())};
  SharingRig r;
};

TEST_P(RunTogetherTest, AnsweredAsRigctldAnswers) {
  const RunTogetherCase& c = std::get<0>(GetParam());
  LoopbackClient client(server.port());
  ASSERT_TRUE(client.connected());
  client.Send(std::string(c.line) + "\n");
  std::string got;
  for (int i = 0; i < 300 && (got = client.Received()) != c.answer; ++i) {
    sharing.AtStepBoundary(r.p);
    if (i % 10 == 9) sharing.BetweenPasses(r.p);  // one set a pass
    usleep(1000);
  }
  EXPECT_EQ(got, c.answer);
  const bool held = c.switch_held_in_default_mode && std::get<1>(GetParam()) == ShareMode::kDefault;
  EXPECT_EQ(r.rig.sent, held ? std::vector<std::string>{} : c.sent);
  if (c.closes) {
    for (int i = 0; i < 200 && !client.ClosedByServer(); ++i) {
      sharing.AtStepBoundary(r.p);
      usleep(1000);
    }
    EXPECT_TRUE(client.ClosedByServer());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RunTogetherTest,
    ::testing::Combine(::testing::ValuesIn(kCases),
                       ::testing::Values(ShareMode::kDefault, ShareMode::kVfo)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == ShareMode::kVfo ? "VfoMode" : "DefaultMode");
    });

}  // namespace
}  // namespace cat940::testing
