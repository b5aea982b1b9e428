// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl-G at cat940's device time-out prompt ends the program as Esc does there, for the
// terminals where a screen reader keeps a lone Esc for itself.

#include <gtest/gtest.h>

#include <string>

#include "support/panel_fixture.h"

namespace cat940::testing {
namespace {

TEST(ErrorPromptCtrlG, EndsTheProgramAsEscDoes) {
  for (const std::string& key : {std::string("\x1b"), std::string("\x07")}) {
    PanelRig rig;
    rig.link.interface_off = true;
    rig.keyboard.TypeAt(10, "x");
    rig.keyboard.TypeAt(3000, key);
    rig.keyboard.EndScriptAt(6000);
    EXPECT_EQ(rig.Run(), 1) << static_cast<int>(key[0]);
    for (int row = 1; row <= 25; ++row) EXPECT_TRUE(rig.RowBlank(row)) << row;
    EXPECT_EQ(rig.link.connects, 1);
  }
}

}  // namespace
}  // namespace cat940::testing
