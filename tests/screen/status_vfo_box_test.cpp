// SPDX-License-Identifier: GPL-3.0-or-later
// The VFO box kept by DecodeStatusField: through the two start-up decodes, VFO switching and
// the memory function; and DrawVfoBox itself.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/formats.h"
#include "panel/operations.h"
#include "screen/screen_fixture.h"
#include "screen/status_display.h"

namespace cat940 {
namespace {

using testing::ScreenFixture;

// Feeds status texts to DecodeStatusField and reads rows 4 and 5 of the screen back to see which
// VFO each line shows. A decode takes the frequency from FreqText and the mode and function from
// StatusField, and what it leaves in the panel shapes the next one, so the tests of later changes
// begin with StartUp. In VFO operation the VFO in use stands on row 5 and the other above it; in
// the memory function the VFO last in use goes to row 4. The last two tests fill the panel by hand
// and call DrawVfoBox directly.
constexpr std::string_view kVfoAStatus = "+00000010801000";  // VFO A, LSB
// Differs from the VFO A text in positions 12 and 13, counted from 1: the mode digit is 2 instead
// of 1 and the function digit 1 instead of 0.
constexpr std::string_view kVfoBStatus = "+00000010802100";  // VFO B, USB

// Positions count from 1, as in the status constants, so position 13 changes index 12. A position
// outside the text is not checked.
std::string With(std::string_view field, int position, char ch) {
  std::string text(field);
  text[static_cast<std::size_t>(position - 1)] = ch;
  return text;
}

// Columns 53 to 68 of a VFO box line: label, frequency ending at 65, mode tag.
std::string BoxLine(const Panel& p, int row) { return p.screen.Text(row, 53, 16); }

struct VfoBoxTest : ::testing::Test {
  explicit VfoBoxTest(Program program = Program::kLive) : f(program) {}
  // A start-up decode as the synchronisation makes it: the frequency formatted first.
  void Decode(std::string_view status, std::string freq_text) {
    // Must be in place before the decode, because the status texts here carry no frequency that
    // the box could show.
    p.FreqText = std::move(freq_text);
    p.StatusField = std::string(status);
    DecodeStatusField(p);
  }
  // Leaves StartupPasses at 2, BoxVfo at 0 and both VFOs' texts known, with VFO A on row 5.
  void StartUp() {
    Decode(kVfoBStatus, " 14.140.00");
    Decode(kVfoAStatus, "  3.762.50");
  }
  ScreenFixture f;
  // Refers into f, so f has to stay declared before it.
  Panel& p = f.panel;
};

struct DemoVfoBoxTest : VfoBoxTest {
  DemoVfoBoxTest() : VfoBoxTest(Program::kDemo) {}
};

TEST_F(VfoBoxTest, StartupDecodesFillTheBoxAndReleaseTheKeyboard) {
  f.keyboard.Hold();
  Decode(kVfoBStatus, " 14.140.00");
  EXPECT_EQ(BoxLine(p, 4), "V-A             ");
  EXPECT_EQ(BoxLine(p, 5), "V-B 14.140.00 US");
  EXPECT_EQ(p.StartupPasses, 1);
  EXPECT_TRUE(f.keyboard.held());

  Decode(kVfoAStatus, "  3.762.50");
  EXPECT_EQ(BoxLine(p, 4), "V-B 14.140.00 US");
  EXPECT_EQ(BoxLine(p, 5), "V-A  3.762.50 LS");
  EXPECT_EQ(p.StartupPasses, 2);
  EXPECT_EQ(p.BoxVfo, 0);
  EXPECT_FALSE(f.keyboard.held());

  // Held again so that a second release, if a later decode made one, would show.
  f.keyboard.Hold();
  Decode(kVfoAStatus, "  3.762.50");
  EXPECT_EQ(p.StartupPasses, 3);
  EXPECT_TRUE(f.keyboard.held());  // released once, at the second decode only
  // A fourth decode leaves the count at 3: it stops there instead of counting every decode.
  Decode(kVfoAStatus, "  3.762.50");
  EXPECT_EQ(p.StartupPasses, 3);
}

TEST_F(DemoVfoBoxTest, FirstStartupDecodeDrawsNoBoxAndNothingIsReleased) {
  f.keyboard.Hold();
  Decode(kVfoBStatus, " 14.140.00");
  EXPECT_EQ(BoxLine(p, 4), std::string(16, ' '));
  EXPECT_EQ(BoxLine(p, 5), std::string(16, ' '));
  EXPECT_EQ(p.BoxVfo, 1);

  // VFO B's line now appears with the values of the first decode, which were kept although nothing
  // was drawn then.
  Decode(kVfoAStatus, "  3.762.50");
  EXPECT_EQ(BoxLine(p, 4), "V-B 14.140.00 US");
  EXPECT_EQ(BoxLine(p, 5), "V-A  3.762.50 LS");
  EXPECT_TRUE(f.keyboard.held());
}

TEST_F(VfoBoxTest, SwitchingVfosSwapsTheLines) {
  StartUp();
  Decode(kVfoBStatus, " 14.140.00");
  EXPECT_EQ(p.BoxVfo, 1);
  EXPECT_EQ(BoxLine(p, 4), "V-A  3.762.50 LS");
  EXPECT_EQ(BoxLine(p, 5), "V-B 14.140.00 US");

  Decode(kVfoAStatus, "  3.762.50");
  EXPECT_EQ(BoxLine(p, 4), "V-B 14.140.00 US");
  EXPECT_EQ(BoxLine(p, 5), "V-A  3.762.50 LS");
}

TEST_F(VfoBoxTest, MemoryFunctionPutsTheVfoLastInUseOnTop) {
  StartUp();
  // Only the function digit changes, so the decode still reports LSB while the panel enters the
  // memory function.
  const std::string memory = With(kVfoAStatus, status::kFunction, '2');
  Decode(memory, "  7.050.00");
  EXPECT_TRUE(p.VfoBoxMemoryDrawn);
  EXPECT_EQ(BoxLine(p, 4), "V-A  3.762.50 LS");
  EXPECT_EQ(BoxLine(p, 5), "V-B 14.140.00 US");
  // The memory's frequency is no VFO's.
  EXPECT_EQ(p.VfoAText, "  3.762.50");

  // Back to VFO A: the box returns to VFO operation with VFO A on row 5.
  Decode(kVfoAStatus, "  3.762.50");
  EXPECT_FALSE(p.VfoBoxMemoryDrawn);
  EXPECT_EQ(p.FunctionCode, 0);
  EXPECT_EQ(BoxLine(p, 4), "V-B 14.140.00 US");
  EXPECT_EQ(BoxLine(p, 5), "V-A  3.762.50 LS");
}

TEST_F(VfoBoxTest, MemoryFromVfoBKeepsVfoBOnTop) {
  StartUp();
  Decode(kVfoBStatus, " 14.140.00");
  Decode(With(kVfoBStatus, status::kFunction, '2'), "  7.050.00");
  EXPECT_EQ(BoxLine(p, 4), "V-B 14.140.00 US");
  EXPECT_EQ(BoxLine(p, 5), "V-A  3.762.50 LS");
}

// The status after the memory reports function 0, yet FunctionCode ends as 1, because BoxVfo was
// still 1 from before the memory.
TEST_F(VfoBoxTest, LeavingMemoryReturnsTheBoxToTheVfoItHad) {
  StartUp();
  Decode(kVfoBStatus, " 14.140.00");
  Decode(With(kVfoBStatus, status::kFunction, '2'), "  7.050.00");
  // The box's VFO stands for the function until the next decode, whatever this one reported.
  Decode(kVfoAStatus, "  3.762.50");
  EXPECT_EQ(p.FunctionCode, 1);
  EXPECT_EQ(p.BoxVfo, 1);
  EXPECT_EQ(BoxLine(p, 4), "V-A  3.762.50 LS");
  // The tag under the frequency follows the reported mode.
  EXPECT_EQ(BoxLine(p, 5), "V-B 14.140.00 LS");
}

TEST_F(VfoBoxTest, DrawVfoBoxByState) {
  // In plain VFO operation box_vfo contradicts function, which shows that FunctionCode alone picks
  // row 5. With memory or memory_scan set, box_vfo picks the VFO for row 4 instead. Function 2
  // with neither flag draws nothing.
  struct Case {
    int function;
    bool memory;
    bool memory_scan;
    int box_vfo;
    const char* row4;
    const char* row5;
  };
  const char* a = "V-A  3.762.50 LS";
  const char* b = "V-B 14.140.00 US";
  const char* unchanged = "################";
  const std::vector<Case> cases = {
      {1, false, false, 0, a, b},         {0, false, false, 1, b, a},
      {2, true, false, 1, b, a},          {0, true, false, 0, a, b},
      {1, false, true, 1, b, a},          {2, false, false, 0, unchanged, unchanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("function " + std::to_string(c.function) + (c.memory ? " memory" : "") +
                 (c.memory_scan ? " scanning" : "") + " box " + std::to_string(c.box_vfo));
    ScreenFixture fresh;
    Panel& q = fresh.panel;
    q.VfoAText = "  3.762.50";
    q.VfoAModeTag = " LS";
    q.VfoBText = " 14.140.00";
    q.VfoBModeTag = " US";
    q.FunctionCode = c.function;
    q.MemoryModeOn = c.memory;
    q.MemScanOn = c.memory_scan;
    q.BoxVfo = c.box_vfo;
    // Marks all 16 columns, so a line that DrawVfoBox leaves alone is told from one it blanks.
    Print(q, 4, 53, unchanged);
    Print(q, 5, 53, unchanged);
    DrawVfoBox(q);
    EXPECT_EQ(BoxLine(q, 4), c.row4);
    EXPECT_EQ(BoxLine(q, 5), c.row5);
  }
}

// The frequency has 9 characters instead of 10, so it starts at column 57 and the mark in column
// 56 survives between label and text.
TEST_F(VfoBoxTest, ShortTextEndsAtColumn65AndTheLinesTakeTheColourInForce) {
  p.VfoAText = "   500.00";
  p.VfoAModeTag = " AM";
  p.FunctionCode = 0;
  Print(p, 5, 53, "################");
  SetColour(p, 14);
  DrawVfoBox(p);
  EXPECT_EQ(BoxLine(p, 5), "V-A#   500.00 AM");
  EXPECT_EQ(p.screen.At(5, 57).foreground, 14);
  EXPECT_EQ(p.screen.At(5, 68).foreground, 14);
}

}  // namespace
}  // namespace cat940
