// SPDX-License-Identifier: GPL-3.0-or-later
// What clients are told of the rig, in virtual time against the virtual TS-940S: the frequency,
// mode and VFO of one answer come from one reply of the rig, however the status display spreads
// that reply over its passes; and before the panel has read the rig, nothing about it is told.

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "shared_panel.h"

namespace cat940::testing {
namespace {

// Every line the client has received once there are count of them, or after a short real-time
// wait (the loopback socket may hold small segments back for a moment).
std::vector<std::string> LinesOnceThere(LoopbackClient& client, std::size_t count) {
  std::string got;
  std::vector<std::string> lines;
  for (int i = 0; i < 400; ++i) {
    got += client.Received();
    lines.clear();
    std::istringstream in(got);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (lines.size() >= count) break;
    usleep(1000);
  }
  return lines;
}

// The rig's VFO is switched at its front panel three times while a client polls the frequency,
// the VFO and the mode on one line every 10 ms: each answer is VFO A's (14 200.00 kHz USB) or
// VFO B's (7 050.00 kHz LSB) whole, on a quick rig and on one that answers 400 ms late.
TEST(ReportedAnswers, AVfoSwitchAtTheRigNeverPairsOneVfosFrequencyWithTheOthersName) {
  for (const int delay_ms : {4, 400}) {
    SCOPED_TRACE(delay_ms);
    SharedRig r;
    r.port.SetAnswerDelayMs(delay_ms);
    std::unique_ptr<LoopbackClient> client;
    r.ConnectAt(2000, client, "");
    constexpr int kPolls = 300;
    for (int poll = 0; poll < kPolls; ++poll) {
      r.presenter.At(2000 + 10 * poll, [&client] { client->Send("f v m\n"); });
    }
    r.presenter.At(2503, [&r] { r.rig.FrontPanel("FN1;"); });
    r.presenter.At(3307, [&r] { r.rig.FrontPanel("FN0;"); });
    r.presenter.At(4111, [&r] { r.rig.FrontPanel("FN1;"); });
    r.RunUntil(5500);

    ASSERT_TRUE(client);
    const std::vector<std::string> lines = LinesOnceThere(*client, 4 * kPolls);
    ASSERT_EQ(lines.size(), 4u * kPolls);
    std::map<std::string, int> seen;
    for (std::size_t at = 0; at + 3 < lines.size(); at += 4) {
      ++seen[lines[at] + " " + lines[at + 1] + " " + lines[at + 2]];
    }
    for (const auto& [answer, times] : seen) {
      EXPECT_TRUE(answer == "14200000 VFOA USB" || answer == "7050000 VFOB LSB")
          << answer << " (" << times << " times)";
    }
    EXPECT_GT(seen["14200000 VFOA USB"], 50);
    EXPECT_GT(seen["7050000 VFOB LSB"], 50);
  }
}

// In VFO mode each VFO is named: VFO B's frequency is never VFO A's, across the switches.
TEST(ReportedAnswers, EachVfoNamedKeepsItsOwnFrequencyAcrossSwitchesAtTheRig) {
  SharedRig r(ShareMode::kVfo);
  r.port.SetAnswerDelayMs(150);
  std::unique_ptr<LoopbackClient> client;
  r.ConnectAt(2000, client, "");
  constexpr int kPolls = 200;
  for (int poll = 0; poll < kPolls; ++poll) {
    r.presenter.At(2000 + 10 * poll, [&client] { client->Send("f VFOA f VFOB\n"); });
  }
  r.presenter.At(2503, [&r] { r.rig.FrontPanel("FN1;"); });
  r.presenter.At(3307, [&r] { r.rig.FrontPanel("FN0;"); });
  r.RunUntil(4500);

  ASSERT_TRUE(client);
  const std::vector<std::string> lines = LinesOnceThere(*client, 2 * kPolls);
  ASSERT_EQ(lines.size(), 2u * kPolls);
  for (std::size_t at = 0; at + 1 < lines.size(); at += 2) {
    ASSERT_EQ(lines[at] + " " + lines[at + 1], "14200000 7050000") << "poll " << at / 2;
  }
}

// At the title screen the panel has read nothing of the rig: every command about it says so
// ("RPRT -8"), in both programs; the connection's own commands are answered as ever.
template <typename Rig>
void AtTheTitle(const std::string& program) {
  SCOPED_TRACE(program);
  struct Case {
    const char* sent;
    const char* heard;
  };
  const Case cases[] = {
      {"f", "RPRT -8"},      {"m", "RPRT -8"},      {"v", "RPRT -8"},
      {"s", "RPRT -8"},      {"t", "RPRT -8"},      {"j", "RPRT -8"},
      {"z", "RPRT -8"},      {"i", "RPRT -8"},      {"x", "RPRT -8"},
      {"u RIT", "RPRT -8"},  {"\\get_vfo_info VFOA", "RPRT -8"},
      {"\\get_rig_info", "RPRT -8"},                {"\\get_powerstat", "RPRT -8"},
      {"F 7050000", "RPRT -8"},                     {"M LSB 0", "RPRT -8"},
      {"V VFOB", "RPRT -8"}, {"T 1", "RPRT -8"},    {"J 100", "RPRT -8"},
      {"U LOCK 1", "RPRT -8"},                      {"S 1 VFOB", "RPRT -8"},
      {"\\chk_vfo", "0"},    {"\\get_modes", "AM CW USB LSB RTTY FM "},
  };
  Rig r(ShareMode::kDefault, 5000);
  std::unique_ptr<LoopbackClient> client;
  std::string sent;
  for (const Case& c : cases) sent += std::string(c.sent) + "\n";
  r.ConnectAt(1000, client, sent + "\\dump_state\n");
  r.RunUntil(2000);

  ASSERT_TRUE(client);
  const std::vector<std::string> lines = LinesOnceThere(*client, std::size(cases) + 2);
  ASSERT_GE(lines.size(), std::size(cases) + 2);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(lines[i], cases[i].heard) << cases[i].sent;
  }
  EXPECT_EQ(lines[std::size(cases)], "1");  // \dump_state: protocol 1, model 2011
  EXPECT_EQ(lines[std::size(cases) + 1], "2011");
}

TEST(ReportedAnswers, AtTheTitleNothingAboutTheRigIsTold) {
  AtTheTitle<SharedRig>("cat940");
  AtTheTitle<SharedDemo>("cat940demo");
}

}  // namespace
}  // namespace cat940::testing
