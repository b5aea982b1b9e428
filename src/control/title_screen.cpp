// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/title_screen.h"

#include <span>
#include <string>
#include <string_view>

#include "panel/operations.h"

namespace cat940 {
namespace {

// Puts a start-up screen together from fixed tables of positioned, coloured texts, then blocks
// until a key arrives and clears the screen. The panel's demo flag picks the table and also
// decides whether a line with the device name is added and whether the keyboard is released and
// held around the wait. Texts are drawn through one helper, which leaves colour 7 in force.
struct TitleText {
  int row;
  int column;
  std::string_view text;
  int colour;
  int background = 0;
};

constexpr std::string_view kTitle = "KENWOOD TS940S CONTROLLER PROGRAM";
constexpr std::string_view kKeyPrompt = "        Hit any key to continue.     ";
constexpr int kKeyPromptRow = 25, kKeyPromptColumn = 23;
constexpr std::string_view kVersion = "Vers. 1.3";
constexpr std::string_view kQuitHint = "Q on the panel quits";  // ends before column 23

constexpr TitleText kLiveTitle[] = {
    {6, 24, kTitle, 7},
    {12, 3, "BE SURE BOTH THE TRANSCEIVER AND INTERFACE ARE POWERED UP BEFORE CONTINUING.", 14},
    {18, 30, "cat940 for Linux terminals", 7},
    {25, 1, kQuitHint, 7},
    {kKeyPromptRow, kKeyPromptColumn, kKeyPrompt, 0, 7},
    {25, 70, kVersion, 7},
};

constexpr TitleText kDemoTitle[] = {
    {5, 24, kTitle, 7},
    {14, 39, "DEMO", 30},
    {18, 30, "cat940demo for Linux terminals", 7},
    {20, 32, "No radio or serial port needed", 7},
    {25, 1, kQuitHint, 7},
    {kKeyPromptRow, kKeyPromptColumn, kKeyPrompt, 0, 7},
    {25, 70, kVersion, 7},
};

// The second credit line of cat940 names the serial device; it stops at the edge of the screen.
constexpr int kDeviceLineRow = 20;
constexpr int kDeviceLineColumn = 32;

void Show(Panel& p, const TitleText& t) {
  SetColour(p, t.colour, t.background);
  Print(p, t.row, t.column, t.text);
  SetColour(p, 7);
}

// The read comes before the test, so a KeyText left from earlier cannot end the wait by itself.
// Outside the demo the keyboard is released before each poll and held again once a key is in.
void WaitForTitleKey(Panel& p) {
  constexpr int kPollMs = 20;
  do {
    if (!p.demo()) ReleaseKeyboard(p);
    ReadKey(p, kPollMs);
  } while (p.KeyText.empty());
  if (!p.demo()) HoldKeyboard(p);
}

}  // namespace

void ShowTitleScreen(Panel& p) {
  const std::span<const TitleText> texts =
      p.demo() ? std::span<const TitleText>(kDemoTitle) : std::span<const TitleText>(kLiveTitle);
  for (const TitleText& t : texts) Show(p, t);
  if (!p.demo()) {
    const std::string line = "Serial device: " + p.device_name;
    const int room = CellGrid::kColumns - kDeviceLineColumn + 1;
    Show(p, {kDeviceLineRow, kDeviceLineColumn, std::string_view(line).substr(0, room), 7});
  }
  PlaceCursorOnText(p, kKeyPromptRow, kKeyPromptColumn, kKeyPrompt);
  // Unattended, nobody is there to press the key: start-up goes on with the keyboard held, as
  // after the key.
  if (!p.unattended) WaitForTitleKey(p);
  ClearScreen(p);
}

}  // namespace cat940
