// SPDX-License-Identifier: GPL-3.0-or-later
// The screen-reader mode's lines, in virtual time, through the real panel of both programs and
// its dispatch: what a key makes the line presenter say, and when.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "control/main_loop.h"
#include "control/program.h"
#include "demo/simulated_transceiver.h"
#include "link/formats.h"
#include "panel/panel.h"
#include "platform/break_request.h"
#include "platform/keyboard.h"
#include "platform/line_keyboard.h"
#include "platform/line_presenter.h"
#include "screen/spoken_screen.h"
#include "support/case_names.h"
#include "support/fake_transceiver.h"
#include "support/scripted_keyboard.h"

namespace cat940::testing {
namespace {

// cat940's rig: VFO A in use at 7 050.00 kHz in LSB. The demo's canned VFO A: 3 762.50 kHz LSB.
const std::string kLiveRig = StatusReply().Frequency(7'050'000).Mode(1);

// What was written, with the time of each write.
struct Written {
  std::int64_t at_ms;
  std::string text;
};

struct SpokenPanel {
  // rig_off_ms: cat940's rig takes nothing until then (error #24), and a key resumes after it.
  // script: keys and rig events set up before the panel starts, the whole run under its
  // restarts; it returns when the run ends.
  using Script = std::function<std::int64_t(SpokenPanel&)>;
  explicit SpokenPanel(Program program, Verbosity verbosity = Verbosity::kTerse, std::int64_t rig_off_ms = 0,
                       const Script& script = nullptr)
      : program_(program),
        presenter(clock, SpokenScreen(program, "/dev/ttyS1"), verbosity,
                  [this](std::string_view text) { written.push_back({clock.NowMs(), std::string(text)}); }),
        keys(keyboard, presenter),
        p(program, Platform{keys, clock, presenter, bell},
          program == Program::kDemo ? static_cast<Transceiver&>(sim) : fake) {
    ClearBreakRequest();
    p.device_name = "/dev/ttyS1";
    if (p.demo()) p.simulation = &sim;
    fake.info_a = kLiveRig.substr(12);
    fake.standing_reply = kLiveRig;
    keyboard.TypeAt(1000, " ");  // the title screen's key
    std::int64_t started_ms = kStartedMs;
    if (rig_off_ms > 0) {
      fake.interface_off = true;
      fake.At(rig_off_ms, [this] { fake.interface_off = false; });
      keyboard.TypeAt(rig_off_ms + 500, " ");  // the error prompt's key
      started_ms = rig_off_ms + kStartedMs;
    }
    if (script) started_ms = script(*this);
    keyboard.EndScriptAt(started_ms);
    try {
      RunPanel(p);
    } catch (const ScriptEnded&) {
    }
    at_ms = clock.NowMs();
  }

  void Type(std::string key, std::int64_t after_ms = 100) { keyboard.TypeAt(at_ms += after_ms, std::move(key)); }
  void Run(std::int64_t run_ms = 1500) {
    keyboard.EndScriptAt(at_ms + run_ms);
    try {
      RunMainLoop(p);
    } catch (const ScriptEnded&) {
    }
    at_ms = clock.NowMs();
  }
  // Everything written from from_ms on.
  std::string Text(std::int64_t from_ms = 0) const {
    std::string text;
    for (const Written& w : written)
      if (w.at_ms >= from_ms) text += w.text;
    return text;
  }
  // The lines, the blank after a question dropped.
  std::vector<std::string> Lines(std::int64_t from_ms = 0) const {
    std::vector<std::string> lines;
    std::string text = Text(from_ms);
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos; text.erase(0, at + 2))
      lines.push_back(text.substr(0, at));
    if (!text.empty()) lines.push_back(text);  // an open prompt
    for (std::string& line : lines)
      while (line.ends_with(' ')) line.pop_back();
    return lines;
  }
  // When the first write holding text came, from from_ms on.
  std::int64_t WhenSaid(std::string_view text, std::int64_t from_ms) const {
    for (const Written& w : written)
      if (w.at_ms >= from_ms && w.text.find(text) != std::string::npos) return w.at_ms;
    return -1;
  }

  static constexpr std::int64_t kStartedMs = 3000;
  const Program program_;
  VirtualClock clock;
  ScriptedKeyboard keyboard{clock};
  std::vector<Written> written;
  LinePresenter presenter;
  LineKeyboard keys;
  CountingBell bell;
  FakeTransceiver fake{clock};
  SimulatedTransceiver sim;
  Panel p;
  std::int64_t at_ms = 0;
};

const char* Name(Program program) { return program == Program::kLive ? "cat940" : "cat940demo"; }

TEST(ScreenReaderLines, StartUpIsTheTitleQuestionThenTheRigInAFewLines) {
  for (Program program : {Program::kLive, Program::kDemo}) {
    SCOPED_TRACE(Name(program));
    SpokenPanel r(program);
    const std::vector<std::string> lines = r.Lines();
    ASSERT_GE(lines.size(), 4u) << r.Text();
    EXPECT_TRUE(lines[0].starts_with(program == Program::kLive ? "cat940, TS-940S panel on /dev/ttyS1."
                                                             : "cat940demo, TS-940S panel"))
        << lines[0];
    EXPECT_EQ(lines[1], "Press a key to start?");
    EXPECT_EQ(lines[2], program == Program::kLive ? "A 7 050.00 LSB" : "A 3 762.50 LSB");
    for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
    int words = 0;
    for (const std::string& line : lines) {
      bool in_word = false;
      for (char c : line) {
        if (c != ' ' && !in_word) ++words;
        in_word = c != ' ';
      }
    }
    EXPECT_LE(words, 40) << r.Text();
    for (char c : r.Text()) EXPECT_TRUE(c == '\r' || c == '\n' || (c >= ' ' && c < 127)) << int(c);
  }
}

struct LineCase {
  const char* name;
  std::vector<std::string> keys;
  std::vector<std::string> live;  // the lines said after the keys, in order
  std::vector<std::string> demo = {};  // empty: as live
};

const std::string kEnter = "\r";
const std::string kEsc = "\x1b";
const std::string kCtrlG = "\x07";
const std::string kRight = ExtendedKey(77);
const std::string kF1 = ExtendedKey(59);
const std::string kF3 = ExtendedKey(61);
const std::string kF5 = ExtendedKey(63);
const std::string kF2 = ExtendedKey(60);
const std::string kF9 = ExtendedKey(67);

const LineCase kLineCases[] = {
    {"RitOnAndOff", {"R", "R"}, {"RIT on", "RIT off"}},
    {"LockRefusesAStep", {"L", "+"}, {"Lock on", "Refused: lock is on"}},
    {"TransmitRefusesAFrequency",
     {"*", "F", "*"},
     {"Transmitting", "Refused: transmitting", "Receiving"}},
    {"ModePrompt", {"M", "2"}, {"Which mode, 1 LSB, 2 USB, 3 CW, 4 AM, 5 FM, 6 FSK? 2", "A 7 050.00 USB"},
     {"Which mode, 1 LSB, 2 USB, 3 CW, 4 AM, 5 FM, 6 FSK? 2", "A 3 762.50 USB"}},
    // The mode in use again: the frequency line stays, the answer is heard.
    {"ModeInUse", {"M", "1"}, {"Which mode, 1 LSB, 2 USB, 3 CW, 4 AM, 5 FM, 6 FSK? 1"}},
    {"FrequencyTyped",
     {"F", "A", "1", "4", ".", "2", kEnter, "2"},
     {"Which VFO, A or B? A", "Frequency in megahertz? 14.2",
      "Which mode, 1 LSB, 2 USB, 3 CW, 4 AM, 5 FM, 6 FSK? 2", "A 14 200.00 USB"}},
    {"CtrlGLeavesThePrompt", {"F", kCtrlG}, {"Which VFO, A or B?"}},
    {"EscAfterAWrongModeKey", {"M", "9", kEsc}, {"Which mode, 1 LSB, 2 USB, 3 CW, 4 AM, 5 FM, 6 FSK? 9"}},
    {"StatusOnDemand", {"R", "\x14"}, {"RIT on", "A 7 050.00 LSB, Receiving, RIT on, Offset 0.000"},
     {"RIT on", "A 3 762.50 LSB, Receiving, RIT on, Offset 0.000"}},
    {"ChannelAndBankOnAVfo", {kF3, kF5}, {"Channel 1 1", "Channel 2 1"}, {"Channel 1 9", "Channel 2 9"}},
    // The memory's frequency line says its bank and channel: no line of their own.
    {"ChannelInTheMemoryFunction",
     {kF1, kF3},
     {"Memory 1 0 7 050.00 LSB", "You may write the memory data to a VFO by using \"V\"!", "Memory 1 1 7 050.00 LSB"},
     {"Memory 1 8 7 240.50 LSB", "You may write the memory data to a VFO by using \"V\"", "Memory 1 9 3 754.00 LSB"}},
    {"RepeatTheLastLine", {"R", "\x12"}, {"RIT on", "RIT on"}},
    // The cursor stays on the cleared entry row while the new picture stands: no question.
    {"SlopeSetSaysTheControlHeld",
     {kF2, "H", "5", "0", kEnter},
     {"If the SLOPE control has been operated manually, the display may not be correct.",
      "Slope: H high or L low? H", "Percent, 1 to 100? 50", "Slope held by the panel. Control C gives it back."}},
    // Its two lines of choice are what the question says.
    {"MemoryWriteIsOneQuestion", {kF9, kCtrlG}, {"Memory write: C current, N new?"}},
};

class ScreenReaderKeys : public ::testing::TestWithParam<LineCase> {};

TEST_P(ScreenReaderKeys, SayOneLineEach) {
  const LineCase& c = GetParam();
  for (Program program : {Program::kLive, Program::kDemo}) {
    SCOPED_TRACE(Name(program));
    SpokenPanel r(program);
    const std::int64_t from = r.at_ms;
    for (const std::string& key : c.keys) r.Type(key, 700);
    r.Run();
    const std::vector<std::string>& expected = program == Program::kDemo && !c.demo.empty() ? c.demo : c.live;
    EXPECT_EQ(r.Lines(from), expected) << r.Text(from);
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, ScreenReaderKeys, ::testing::ValuesIn(kLineCases), CaseName{});

// A run of steps is said once, whole, kSettleMs after the last; a step on its own within half
// a second. cat940 shows each step once the rig reports it, after the key's repeat window.
struct SettleCase {
  const char* name;
  int steps;
  int apart_ms;
  int lines;  // frequency lines said
};

const SettleCase kSettleCases[] = {
    {"OneStep", 1, 0, 1},
    {"FastRun", 5, 100, 1},
    {"SlowSteps", 3, 600, 3},
};

class ScreenReaderSettle : public ::testing::TestWithParam<SettleCase> {};

TEST_P(ScreenReaderSettle, SaysTheFrequencyOnceItStandsStill) {
  const SettleCase& c = GetParam();
  for (Program program : {Program::kLive, Program::kDemo}) {
    SCOPED_TRACE(Name(program));
    SpokenPanel r(program);
    const std::int64_t from = r.at_ms;
    const long long start_hz = program == Program::kLive ? 7'050'000 : 3'762'500;
    for (int i = 0; i < c.steps; ++i) {
      r.Type(kRight, i == 0 ? 100 : c.apart_ms);
      const std::string stepped = StatusReply().Frequency(start_hz + 10 * (i + 1)).Mode(1);
      r.fake.At(r.at_ms, [&r, stepped] { r.fake.standing_reply = stepped; });
    }
    const std::int64_t last_key = r.at_ms;
    r.Run();
    const std::string prefix = program == Program::kLive ? "A 7 " : "A 3 ";
    int said = 0;
    for (const std::string& line : r.Lines(from)) said += line.starts_with(prefix) ? 1 : 0;
    EXPECT_EQ(said, c.lines) << r.Text(from);
    const int last_tens = (program == Program::kLive ? 0 : 50) + c.steps;
    const std::string last = prefix + (program == Program::kLive ? "050." : "762.") +
                             (last_tens < 10 ? "0" : "") + std::to_string(last_tens) + " LSB";
    const std::int64_t at = r.WhenSaid(last, last_key);
    EXPECT_GE(at - last_key, LinePresenter::kSettleMs) << r.Text(from);
    EXPECT_LE(at - last_key, 500) << r.Text(from);
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, ScreenReaderSettle, ::testing::ValuesIn(kSettleCases), CaseName{});

// The rig's own dial, turned with no key (the last, R, well before it): said once, when it
// stands still, however often the panel reads it meanwhile.
TEST(ScreenReaderLines, TheRigsDialIsSaidOnceItStandsStill) {
  SpokenPanel r(Program::kLive);
  r.Type("R");
  const std::int64_t from = r.at_ms + 1500;
  std::int64_t last_turn = from;
  for (int i = 1; i <= 10; ++i) {
    last_turn = from + 100 * i;
    const std::string turned = StatusReply().Frequency(7'050'000 + 100 * i).Mode(1);
    r.fake.At(last_turn, [&r, turned] { r.fake.standing_reply = turned; });
  }
  r.Run(3500);
  std::vector<std::string> frequency_lines;
  for (const std::string& line : r.Lines(from))
    if (line.starts_with("A 7 ")) frequency_lines.push_back(line);
  EXPECT_EQ(frequency_lines, std::vector<std::string>{"A 7 051.00 LSB"}) << r.Text(from);
  const std::int64_t at = r.WhenSaid("A 7 051.00 LSB", from);
  EXPECT_GE(at - last_turn, LinePresenter::kSettleMs) << r.Text(from);
  EXPECT_LE(at - last_turn, 700) << r.Text(from);
}

// The demo's offset step stands on the screen and is said at once, before its next status
// reply: C pressed then clears it, and is not refused as though the offset were still zero.
TEST(ScreenReaderLines, TheDemoClearsAnOffsetJustStepped) {
  for (const std::int64_t after_ms : {300, 700}) {
    SCOPED_TRACE(after_ms);
    SpokenPanel r(Program::kDemo);
    r.Type("R");
    r.Type(ExtendedKey(72), 700);
    const std::int64_t from = r.at_ms;
    r.Type("C", after_ms);
    r.Type("\x14", 1500);  // the status: what the panel holds then
    r.Run();
    const std::vector<std::string> lines = r.Lines(from);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Offset 0.000"), lines.end()) << r.Text(from);
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "Refused: the offset is already zero"), lines.end())
        << r.Text(from);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "A 3 762.50 LSB, Receiving, RIT on, Offset 0.000") << r.Text(from);
  }
}

// cat940 shows a reply's frequency at once and its flags and status (the VFO, the mode) with
// the next reply. A key's change that the rig reports late (after the settle) is said once the
// whole line stands: never the new frequency beside the old VFO and mode.
TEST(ScreenReaderLines, AKeysLateReplyIsSaidWholeNotHalfDrawn) {
  for (const std::int64_t late_ms : {0, 400, 700}) {
    SCOPED_TRACE(late_ms);
    SpokenPanel r(Program::kLive);
    const std::int64_t from = r.at_ms;
    r.Type("V");
    const std::string switched = StatusReply().Frequency(14'140'000).Mode(2).Function(1);
    r.fake.At(r.at_ms + late_ms, [&r, switched] { r.fake.standing_reply = switched; });
    r.Run();
    EXPECT_EQ(r.Lines(from), std::vector<std::string>{"B 14 140.00 USB"}) << r.Text(from);
  }
}

// Every key of the legend, pressed from the start state, is heard: within half a second a
// state line, a question or a refusal, all of it short plain ASCII. A prompt the key asks is
// answered after that (Ctrl-G leaves it), and nothing is left asking.
struct LegendKey {
  const char* name;
  std::string key;
  std::string answer = {};  // the key asks: typed once it has been heard
  // cat940's scripted rig answers what it is scripted to: where the key moves the rig, what
  // the rig reports from the key on.
  std::string live_rig_after = {};
};

const StatusReply kLiveStatus = StatusReply().Frequency(7'050'000).Mode(1);

const LegendKey kLegendKeys[] = {
    {"F1", ExtendedKey(59)},
    {"F2", ExtendedKey(60), kCtrlG},
    {"F3", ExtendedKey(61)},
    {"F4", ExtendedKey(62)},
    {"F5", ExtendedKey(63)},
    {"F6", ExtendedKey(64)},
    {"F7", ExtendedKey(65)},
    {"F8", ExtendedKey(66)},
    {"F9", ExtendedKey(67), kCtrlG},
    {"F10", ExtendedKey(68)},
    {"V", "V", {}, StatusReply().Frequency(14'140'000).Mode(2).Function(1)},
    {"F", "F", kCtrlG},
    {"M", "M", kCtrlG},
    {"A", "A", "A"},
    {"R", "R"},
    {"X", "X"},
    {"L", "L"},
    {"S", "S"},
    {"Star", "*"},
    {"Right", ExtendedKey(77), {}, StatusReply(kLiveStatus).Frequency(7'050'010)},
    {"Left", ExtendedKey(75), {}, StatusReply(kLiveStatus).Frequency(7'049'990)},
    {"Up", ExtendedKey(72), {}, StatusReply(kLiveStatus).Offset(10)},
    {"Down", ExtendedKey(80), {}, StatusReply(kLiveStatus).Offset(-10)},
    {"C", "C"},
};

class ScreenReaderLegend : public ::testing::TestWithParam<LegendKey> {};

TEST_P(ScreenReaderLegend, EveryKeyIsHeardInShortAsciiLines) {
  const LegendKey& c = GetParam();
  for (Program program : {Program::kLive, Program::kDemo}) {
    SCOPED_TRACE(Name(program));
    SpokenPanel r(program);
    const std::int64_t from = r.at_ms + 100;
    if (!c.live_rig_after.empty()) r.fake.At(from, [&r, &c] { r.fake.standing_reply = c.live_rig_after; });
    r.Type(c.key);
    const std::int64_t heard_ms = 500;
    if (!c.answer.empty()) r.Type(c.answer, heard_ms + 100);
    r.Run();
    std::int64_t first = -1;
    for (const Written& w : r.written)
      if (w.at_ms >= from && w.text.find_first_not_of("\r\n ") != std::string::npos) {
        first = w.at_ms;
        break;
      }
    ASSERT_GE(first, 0) << "nothing said";
    EXPECT_LE(first - from, heard_ms) << r.Text(from);
    const std::vector<std::string> lines = r.Lines(from);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(r.Text(from).ends_with("\r\n")) << "still asking: " << r.Text(from);
    for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
    for (char ch : r.Text(from))
      EXPECT_TRUE(ch == '\r' || ch == '\n' || ch == '\b' || (ch >= ' ' && ch < 127)) << int(ch) << " in " << r.Text(from);
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, ScreenReaderLegend, ::testing::ValuesIn(kLegendKeys), CaseName{});

// Unattended, no key is asked for: what the panel is, then the rig's state, no question.
TEST(ScreenReaderLines, UnattendedStartUpSaysWhatThePanelIsWithoutAQuestion) {
  SpokenPanel r(Program::kLive, Verbosity::kTerse, 0, [](SpokenPanel& panel) {
    panel.p.unattended = true;
    return SpokenPanel::kStartedMs;
  });
  const std::vector<std::string> lines = r.Lines();
  const std::vector<std::string> expected = {
      "cat940, TS-940S panel on /dev/ttyS1. Q quits. Control T: status.",
      "A 7 050.00 LSB",
      "Receiving",
      "Offset 0.000",
  };
  EXPECT_EQ(lines, expected) << r.Text();
}

TEST(ScreenReaderLines, ErrorAndResumeInAFewLines) {
  SpokenPanel r(Program::kLive, Verbosity::kTerse, 8000);
  const std::vector<std::string> lines = r.Lines();
  const std::vector<std::string> expected = {
      "Error 24: the rig does not answer.",
      "Check that the rig is powered up.",
      "Press a key to resume, Escape or Control G to end?",
      "A 7 050.00 LSB",
      "Receiving",
      "Offset 0.000",
  };
  ASSERT_GE(lines.size(), 2 + expected.size()) << r.Text();
  EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(expected.size()), lines.end()), expected)
      << r.Text();
}

// Ctrl-C gives the held slope back, and the line says so; a screen cleared meanwhile (the
// resume after error #24) claims nothing.
TEST(ScreenReaderLines, ControlsGivenBackAreSaid) {
  for (Program program : {Program::kLive, Program::kDemo}) {
    SCOPED_TRACE(Name(program));
    SpokenPanel r(program);
    for (const std::string& key : {kF2, std::string("H"), std::string("5"), std::string("0"), kEnter})
      r.Type(key, 700);
    r.Type("\x03", 2500);  // after the new picture's pause, in which keys are dropped
    const std::int64_t from = r.at_ms;
    r.Run();
    EXPECT_EQ(r.Lines(from), std::vector<std::string>{"Slope given back."}) << r.Text(from);
    EXPECT_NE(r.Text().find("Slope held by the panel."), std::string::npos) << r.Text();
  }
  // cat940 holding the slope loses its rig, and is resumed.
  std::int64_t failed_ms = 0;
  SpokenPanel r(Program::kLive, Verbosity::kTerse, 0, [&failed_ms](SpokenPanel& panel) {
    std::int64_t at = 2000;
    for (const std::string& key : {kF2, std::string("H"), std::string("5"), std::string("0"), kEnter})
      panel.keyboard.TypeAt(at += 700, key);
    failed_ms = at + 2500;
    panel.fake.At(failed_ms, [&panel] { panel.fake.interface_off = true; });
    panel.fake.At(failed_ms + 3000, [&panel] { panel.fake.interface_off = false; });
    panel.keyboard.TypeAt(failed_ms + 6000, " ");  // the error prompt's key
    return failed_ms + 9000;
  });
  EXPECT_NE(r.Text().find("Slope held by the panel."), std::string::npos) << r.Text();
  const std::string after = r.Text(failed_ms);
  EXPECT_NE(after.find("Error 24"), std::string::npos) << after;
  EXPECT_NE(after.find("A 7 050.00 LSB"), std::string::npos) << after;
  EXPECT_EQ(after.find("given back"), std::string::npos) << after;
}

TEST(ScreenReaderLines, ChattyAddsLabelsAndUnits) {
  SpokenPanel r(Program::kDemo, Verbosity::kChatty);
  const std::int64_t from = r.at_ms;
  r.Type("+");
  r.Run();
  EXPECT_EQ(r.Lines(from), std::vector<std::string>{"VFO A, 3 772.50 kilohertz, LSB"});
}

}  // namespace
}  // namespace cat940::testing
