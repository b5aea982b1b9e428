// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the screen-reader mode says about the cell grid: the places it reads and the words it
// uses for them, as data the screen's layout gives (the line presenter knows no panel).

#include <string>
#include <string_view>
#include <vector>

#include "platform/cell_grid.h"

namespace cat940 {

// Terse: the values alone. Chatty: with labels and units.
enum class Verbosity { kTerse, kChatty };

// A text of the grid and what is said for it, found anywhere in a row's plain text; an empty
// saying keeps the text silent (a second line of a notice that
// the first line's saying already covers).
struct SpokenText {
  std::string shown;
  std::string terse;
  std::string chatty;  // empty: the terse saying
  // A notice's: said when its row turns blank while the panel stays on the screen (empty: the
  // notice just goes).
  std::string gone = {};
};

// A place that reads as one state: `on` is said when its cells hold text, `off` when they turn
// blank. In `on`, "{}" stands for the place's text (a value).
struct SpokenPlace {
  GridField place;
  std::string on;
  std::string off;
};

struct LineWording {
  // The frequency line: the label (VFO or memory) with the bank and channel, the frequency
  // field, the mode, which is shown in whichever of mode_places holds text.
  GridField frequency;
  GridField label;
  GridField bank;
  GridField channel;
  std::vector<GridField> mode_places;
  // The label row's texts, by their start, and who they name; "{bank}" and "{channel}" stand
  // for those fields.
  std::vector<SpokenText> labels;
  // The bank and channel on their own, said when they change under a label that does not name
  // them (a VFO's); "{bank}" and "{channel}" as in labels, the shown text unused.
  SpokenText channel_line;
  // The states, each said when it changes.
  std::vector<SpokenPlace> states;
  // The rows whose texts are notices, said when they change.
  std::vector<int> notice_rows;
  // What the program is: said once, before its first line of any kind (the title's question,
  // or the rig's state when nobody is asked to press a key).
  std::string introduction;
  // Prompts (the row of the placed cursor) and notices in plain words.
  std::vector<SpokenText> prompts;
  std::vector<SpokenText> notices;
};

// The grid text of a run of cells as ASCII: other characters become blanks, blanks at either
// end are dropped and runs of blanks made one.
std::string PlainText(const CellGrid& grid, const GridField& field);
// The first entry of `texts` whose shown text is in `text`, or nullptr.
const SpokenText* EntryFor(const std::vector<SpokenText>& texts, std::string_view text);
// An entry's saying in the verbosity.
const std::string& SayingOf(const SpokenText& entry, Verbosity verbosity);

}  // namespace cat940
