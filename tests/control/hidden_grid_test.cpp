// SPDX-License-Identifier: GPL-3.0-or-later
// While the terminal is too small and its notice hides the grid, no key acts: not at the title,
// not at the error prompt, not in the main loop, not at a handler's prompt; the quit key still
// quits where it quits. Once the grid is seen again, keys act as before.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "panel/failures.h"
#include "platform/keyboard.h"
#include "support/panel_fixture.h"
#include "tuning/key_rig.h"
#include "tuning/keyed_panel.h"

namespace cat940::testing {
namespace {

TEST(HiddenGrid, TheTitleWaitsForAKeyTypedAtIt) {
  for (Program program : kBothPrograms) {
    PanelRig rig(program);
    rig.presenter.HideBetween(0, 3000);
    rig.keyboard.TypeAt(100, " ");
    rig.keyboard.TypeAt(2000, ExtendedKey(59));
    rig.keyboard.EndScriptAt(2900);
    EXPECT_EQ(rig.Run(), kScriptEnded);
    EXPECT_EQ(rig.Text(25, 70, 9), "Vers. 1.3") << NameOf(program);
    EXPECT_EQ(rig.link.connects, 0) << NameOf(program);

    PanelRig seen(program);
    seen.presenter.HideBetween(0, 3000);
    seen.keyboard.TypeAt(100, " ");
    seen.keyboard.TypeAt(3500, " ");
    seen.keyboard.EndScriptAt(5000);
    EXPECT_EQ(seen.Run(), kScriptEnded);
    EXPECT_EQ(seen.Text(1, 22, 25), "Kenwood TS940S Controller") << NameOf(program);
  }
}

TEST(HiddenGrid, TheErrorPromptResumesOnlyOnAKeyTypedAtIt) {
  for (std::int64_t end_ms : {4500, 6000}) {
    PanelRig rig;
    rig.link.interface_off = true;
    rig.keyboard.TypeAt(10, "x");
    rig.presenter.HideBetween(1500, 4000);
    rig.keyboard.TypeAt(2000, "x");
    rig.link.At(2500, [&] { rig.link.interface_off = false; });
    rig.keyboard.TypeAt(5000, "x");
    rig.keyboard.EndScriptAt(end_ms);
    EXPECT_EQ(rig.Run(), kScriptEnded);
    EXPECT_EQ(rig.link.connects, end_ms < 5000 ? 1 : 2) << "by " << end_ms << " ms";
  }
}

struct HiddenCase {
  const char* name;
  std::int64_t hide_from_ms, hide_until_ms;  // after the start of the main loop
  std::vector<std::pair<std::int64_t, std::string>> keys;
  std::vector<std::string> commands;
};

void PrintTo(const HiddenCase& c, std::ostream* os) { *os << c.name; }

class HiddenGridTest : public ::testing::TestWithParam<HiddenCase> {};

TEST_P(HiddenGridTest, KeysTypedWhileHiddenDoNothingInBothPrograms) {
  const HiddenCase& c = GetParam();
  for (Program program : kBothPrograms) {
    KeyedPanel r(program);
    const bool transmitting = r.p.TransmitOn;
    r.presenter.HideBetween(r.at_ms + c.hide_from_ms, r.at_ms + c.hide_until_ms);
    const std::int64_t start = r.at_ms;
    for (const auto& [after, key] : c.keys) r.keyboard.TypeAt(start + after, key);
    r.at_ms = start + c.keys.back().first;
    r.Run(8000);
    EXPECT_EQ(r.Commands(), c.commands) << NameOf(program);
    EXPECT_EQ(r.p.TransmitOn, transmitting) << NameOf(program);
    EXPECT_EQ(r.bell.beeps, 0) << NameOf(program);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HiddenGridTest,
    ::testing::Values(
        HiddenCase{"SendReceive", 50, 20'000, {{100, "*"}, {200, ExtendedKey(68)}}, {}},
        HiddenCase{"AStepAndAToggle", 50, 20'000, {{100, "+"}, {200, "x"}, {300, "R"}}, {}},
        // F opens its prompt while the grid is seen; the answers typed after it was hidden are
        // dropped, and the prompt runs out of time.
        HiddenCase{"AnswersToAPrompt", 150, 20'000,
                   {{100, "F"}, {200, "A"}, {300, "7"}, {400, "\r"}, {500, "m"}}, {}},
        HiddenCase{"KeysActAgainOnceSeen", 50, 500, {{100, "*"}, {1000, "x"}}, {"XT1;"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HiddenGrid, TheQuitKeyStillQuitsWhereItQuits) {
  for (Program program : kBothPrograms) {
    KeyedPanel r(program);
    r.presenter.HideBetween(r.at_ms, r.at_ms + 20'000);
    r.Type("q");
    EXPECT_THROW(r.Run(), ProgramEnd) << NameOf(program);
    if (program == Program::kLive) {
      EXPECT_EQ(r.Commands(), std::vector<std::string>{"LO;"});
    }
  }
  // The demo stays while its memory function runs, hidden or not.
  KeyedPanel demo(Program::kDemo);
  demo.Type(ExtendedKey(59));
  demo.Run(500);
  ASSERT_TRUE(demo.p.MemoryModeOn);
  demo.presenter.HideBetween(demo.at_ms, demo.at_ms + 20'000);
  demo.Type("Q");
  EXPECT_NO_THROW(demo.Run());
  EXPECT_TRUE(demo.p.MemoryModeOn);
}

}  // namespace
}  // namespace cat940::testing
