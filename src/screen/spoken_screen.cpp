// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/spoken_screen.h"

#include "screen/status_display.h"

namespace cat940 {
namespace {

// The mode column: each mode on its own row from column 23.
const std::vector<GridField> kModePlaces = {{7, 23, 3},  {8, 23, 3},  {9, 23, 3},
                                            {10, 23, 3}, {11, 23, 3}, {12, 23, 3}};

const std::vector<SpokenText> kLabels = {
    {"VFO-A", "A", "VFO A"},
    {"VFO-B", "B", "VFO B"},
    {"MEMORY", "Memory {bank} {channel}", "Memory bank {bank} channel {channel}"},
};

// The bank and channel beside a VFO's label.
const SpokenText kChannelLine = {"", "Channel {bank} {channel}", "Memory bank {bank} channel {channel}"};

// The indicators of the status display (screen/status_indicators), each at one of its places.
const std::vector<SpokenPlace> kStates = {
    {{7, 7, 4}, "Transmitting", ""},
    {{11, 7, 3}, "Receiving", ""},
    {{4, 44, 3}, "RIT on", "RIT off"},
    {{4, 48, 3}, "XIT on", "XIT off"},
    {{status_place::kOffsetRow, status_place::kOffsetColumn, status_place::kOffsetWidth},
     "Offset {}", ""},
    {{7, 34, 5}, "Split on", "Split off"},
    {{4, 17, 6}, "Lock on", "Lock off"},
    {{7, 46, 3}, "Memory scan on", "Memory scan off"},
    {{7, 50, 4}, "Program scan on", "Program scan off"},
    {{7, 55, 4}, "Scan held", "Scan going on"},
};

// Rows 14 to 16 hold the dialogues and the line's and the sharing's notices, 24 and 25 the
// error prompt's lines; 25 also the notice that the panel holds the VBT or slope control.
const std::vector<int> kNoticeRows = {14, 15, 16, 24, 25};

const std::vector<SpokenText> kPrompts = {
    {"Which VFO (A/B)?", "Which VFO, A or B?", "Which VFO, A or B, Escape leaves?"},
    {"Which VFO (A or B)?", "Which VFO, A or B?", "Which VFO, A or B, Escape leaves?"},
    {"Freq. in Mhz", "Frequency in megahertz?", "Frequency in megahertz, Enter ends, Escape leaves?"},
    {"Which(1-6)?", "Which mode, 1 LSB, 2 USB, 3 CW, 4 AM, 5 FM, 6 FSK?",
     "Which mode, 1 LSB, 2 USB, 3 CW, 4 AM, 5 FM, 6 FSK, Escape leaves?"},
    {"WHICH (1-6)?", "Which mode, 1 LSB, 2 USB, 3 CW, 4 AM, 5 FM, 6 FSK?",
     "Which mode, 1 LSB, 2 USB, 3 CW, 4 AM, 5 FM, 6 FSK, Escape leaves?"},
    {"(C/N) ?", "Memory write: C current, N new?",
     "Memory write: C for the current settings, N for new ones?"},
    {"Memory BANK (1-4)?", "Memory bank, 1 to 4?", ""},
    {"Memory CHANNEL (0-9)?", "Memory channel, 0 to 9?", ""},
    {"(H/L)?", "Slope: H high or L low?", ""},
    {"percentage", "Percent, 1 to 100?", "Percent of the passband, 1 to 100, Enter ends?"},
    {"TERMINATE", "Tuning the antenna. A stops?", ""},
    {"HIT ANY KEY TO RESUME", "Press a key to resume, Escape or Control G to end?", ""},
};

// The lines that go with a prompt, or say what a state line or the title's question already
// says.
const std::vector<SpokenText> kNotices = {
    {"DEMO", "", ""},
    {"What frequency do you wish", "", ""},
    {"LSB = 1", "", ""},
    {"USB = 2", "", ""},
    {"Selected keys will be locked out", "", "Keys locked out"},
    {"An error #24", "Error 24: the rig does not answer.", ""},
    {"An error #25", "Error 25: device fault.", ""},
    {"Please ensure equipment is powered up", "Check that the rig is powered up.", ""},
    // F9's choice, which its question says.
    {"Save C)urrent settings to memory", "", ""},
    {"or a N)ew configuration?", "", ""},
    // Only Ctrl-C clears them while the panel stands: the rig has its controls again.
    {"The VBT TUNE CONTROL is locked", "VBT held by the panel. Control C gives it back.", "",
     "VBT given back."},
    {"The SLOPE TUNE CONTROL is locked", "Slope held by the panel. Control C gives it back.", "",
     "Slope given back."},
    {"Both the VBT and SLOPE TUNE CTRL'S are locked",
     "VBT and slope held by the panel. Control C gives them back.", "", "VBT and slope given back."},
};

}  // namespace

LineWording SpokenScreen(Program program, const std::string& device_name) {
  using namespace status_place;
  LineWording wording;
  wording.frequency = {kFrequencyFieldRow, kFrequencyFieldEndColumn - kFrequencyFieldWidth + 1,
                       kFrequencyFieldWidth};
  wording.label = {kLabelRow, kLabelColumn, kBankColumn - kLabelColumn - 1};
  wording.bank = {kLabelRow, kBankColumn, 1};
  wording.channel = {kLabelRow, kChannelColumn, 1};
  wording.mode_places = kModePlaces;
  wording.labels = kLabels;
  wording.channel_line = kChannelLine;
  wording.states = kStates;
  wording.notice_rows = kNoticeRows;
  wording.prompts = kPrompts;
  wording.introduction =
      (program == Program::kDemo ? std::string("cat940demo, TS-940S panel on a simulated rig.")
                                 : "cat940, TS-940S panel on " + device_name + ".") +
      " Q quits. Control T: status.";
  wording.prompts.push_back({"Hit any key to continue", "Press a key to start?", ""});
  wording.notices = kNotices;
  return wording;
}

}  // namespace cat940
