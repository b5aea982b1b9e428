// SPDX-License-Identifier: GPL-3.0-or-later
// The fields that go out to the terminal whole, on a started panel of both programs: each holds
// one value and nothing of the frame around it, so that sending it whole sends the value.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/formats.h"
#include "platform/cell_grid.h"
#include "tuning/keyed_panel.h"

namespace cat940::testing {
namespace {

bool LineDrawing(unsigned char ch) { return ch >= 176 && ch <= 223; }

TEST(WholeFields, EachHoldsAValueAndNoneOfTheFrame) {
  for (Program program : {Program::kLive, Program::kDemo}) {
    SCOPED_TRACE(program == Program::kLive ? "cat940" : "cat940demo");
    KeyedPanel r(program, StatusReply().Frequency(14'205'000).Mode(2).Rit(true));
    const std::vector<GridField>& fields = r.p.screen.WholeFields();
    ASSERT_EQ(fields.size(), 5u);
    for (const GridField& f : fields) {
      for (int column = f.column; column < f.column + f.width; ++column)
        EXPECT_FALSE(LineDrawing(r.p.screen.At(f.row, column).ch)) << f.row << "," << column;
    }
    EXPECT_EQ(r.Text(fields[0].row, fields[0].column, fields[0].width), r.p.FreqText);
    EXPECT_EQ(r.Text(fields[1].row, fields[1].column, fields[1].width), r.p.OffsetText);
    EXPECT_EQ(r.Text(fields[2].row, fields[2].column, 6), " VFO-A");
    EXPECT_EQ(r.Text(fields[3].row, fields[3].column, fields[3].width).substr(0, 2), "V-");
    EXPECT_EQ(r.Text(fields[4].row, fields[4].column, fields[4].width).substr(0, 3), "V-A");
    // The lower VFO line's text and tag end the field.
    EXPECT_EQ(r.Text(fields[4].row, fields[4].column + fields[4].width - 3, 3),
              r.p.VfoAModeTag + std::string(3 - r.p.VfoAModeTag.size(), ' '));
  }
}

}  // namespace
}  // namespace cat940::testing
