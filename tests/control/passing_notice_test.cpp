// SPDX-License-Identifier: GPL-3.0-or-later
// A notice of the moment on row 16 (the rig sharing's): it goes after about ten seconds or at
// the next key, in both programs, and what a handler writes there is never mixed with it.

#include <gtest/gtest.h>

#include <string>

#include "panel/operations.h"
#include "screen/screen_routines.h"
#include "tuning/key_rig.h"
#include "tuning/keyed_panel.h"

namespace cat940::testing {
namespace {

const std::string kNotice =
    "A network client that keyed the transmitter has gone: transmission released.";

bool RowShowsNotice(const KeyedPanel& r) {
  return r.p.screen.RowText(16).find(kNotice) != std::string::npos;
}

TEST(PassingNotice, GoesAfterTenSeconds) {
  for (Program program : kBothPrograms) {
    KeyedPanel r(program);
    ShowPassingNotice(r.p, 16, kNotice);
    r.Run(kPassingNoticeMs - 500);
    EXPECT_TRUE(RowShowsNotice(r)) << NameOf(program);
    r.Run(1500);  // the resting demo looks once a second
    EXPECT_TRUE(r.RowsBlank(16, 16)) << NameOf(program);
  }
}

// Any key takes it away, before the key's handler writes: F's prompt is on a clear row.
TEST(PassingNotice, GoesAtTheNextKey) {
  for (Program program : kBothPrograms) {
    for (const char* key : {"f", "z"}) {
      KeyedPanel r(program);
      ShowPassingNotice(r.p, 16, kNotice);
      r.Type(key);
      if (std::string(key) == "f") r.Type("a");  // the VFO: then the entry prompt on row 16
      r.Run(300);
      const std::string row = r.p.screen.RowText(16);
      EXPECT_EQ(row.find("network"), std::string::npos) << NameOf(program) << " " << key;
      EXPECT_EQ(row.find("released"), std::string::npos) << NameOf(program) << " " << key;
      if (std::string(key) == "f") {
        EXPECT_EQ(r.Text(16, 25, 14), "Freq. in Mhz.?") << NameOf(program);
      }
    }
  }
}

// What was written over the notice meanwhile is not blanked when the notice's time is up; a
// second notice takes the first one's place.
TEST(PassingNotice, LeavesWhatWasWrittenOverIt) {
  KeyedPanel r(Program::kLive);
  ShowPassingNotice(r.p, 16, kNotice);
  Print(r.p, 16, 17, "Scanning");
  r.Run(kPassingNoticeMs + 500);
  EXPECT_EQ(r.Text(16, 17, 8), "Scanning");

  ShowPassingNotice(r.p, 16, "first");
  ShowPassingNotice(r.p, 16, "second");
  EXPECT_EQ(r.p.screen.RowText(16).find("first"), std::string::npos);
  EXPECT_NE(r.p.screen.RowText(16).find("second"), std::string::npos);
}

}  // namespace
}  // namespace cat940::testing
