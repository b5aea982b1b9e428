// SPDX-License-Identifier: GPL-3.0-or-later
// cat940 --log: the line traffic of the serial link, through the logging port, in the line log's
// form: one line for each transmission and for each answer, stamped when it began to leave or to
// arrive, noise written as escapes, and the device's moments (opened, line errors, gone, closed).

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/formats.h"
#include "link/serial/serial_link.h"
#include "panel/failures.h"
#include "panel/operations.h"
#include "platform/line_log.h"
#include "platform/serial/logged_serial_port.h"
#include "support/scripted_keyboard.h"
#include "support/virtual_serial_port.h"

namespace cat940::testing {
namespace {

namespace fs = std::filesystem;

// Runs a serial link through the logging port against a simulated rig, then reads the log file
// back and compares its entries. The fixture stacks the parts from the log file up to the panel,
// so what the panel sends passes through the log on its way to the virtual port, and what the rig
// answers passes through it on the way back. All stamps come from the virtual clock, which lets
// the tests demand exact times. A last test uses the log file by itself, without a link.
constexpr std::string_view kStartReply = "LK0;HD0;MS0;IF0001420000000000+00000010002000    ;";

struct LogLine {
  double seconds;
  std::string who;
  std::string text;
};

fs::path TestFolder() {
  // The process number keeps test programs that run at the same time out of each other's folders.
  return fs::temp_directory_path() / ("line_log_test." + std::to_string(::getpid()));
}

std::vector<LogLine> ReadLog(const fs::path& path) {
  std::ifstream in(path);
  std::vector<LogLine> lines;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    LogLine entry;
    // An entry reads like "0.000 rig> A;". The name is taken up to the blank with its '>' still
    // attached, and the rest of the line is read unsplit, because a reply has blanks of its own.
    fields >> entry.seconds >> entry.who;
    EXPECT_EQ(entry.who.back(), '>') << line;
    entry.who.pop_back();
    std::getline(fields, entry.text);
    entry.text.erase(0, 1);  // the blank after "who>"
    lines.push_back(entry);
  }
  return lines;
}

class LineLogTest : public ::testing::Test {
 protected:
  // Each part is built on the one before it, hence the optional members that are filled here in
  // order. If the log cannot be opened, the fatal assertion ends the set-up and GoogleTest skips
  // the test body.
  void SetUp() override {
    fs::create_directories(folder_);
    std::string error;
    log_ = LineLogFile::Open(path_.string(), clock, error);
    ASSERT_NE(log_, nullptr) << error;
    logged_.emplace(port, *log_, "cat940");
    link_.emplace(*logged_);
    panel_.emplace(Program::kLive, Platform{keyboard, clock, presenter, bell}, *link_);
    panel_->RxPacingNormal = panel_->RxPacing = kRxPacingNormal;
  }
  // log_ lives on until the fixture is destroyed, after this call; POSIX allows a file to be
  // removed while it is still open.
  void TearDown() override { fs::remove_all(folder_); }
  Panel& p() { return *panel_; }
  SerialLink& link() { return *link_; }

  const fs::path folder_ = TestFolder();
  const fs::path path_ = folder_ / "line.log";
  VirtualClock clock;
  VirtualTs940 rig;
  VirtualSerialPort port{clock, rig};
  ScriptedKeyboard keyboard{clock};
  NoPresenter presenter;
  CountingBell bell;
  // Members are destroyed in reverse order of declaration, so the panel goes first and the log
  // last, after everything that was built on it.
  std::unique_ptr<LineLogFile> log_;
  std::optional<LoggedSerialPort> logged_;
  std::optional<SerialLink> link_;
  std::optional<Panel> panel_;
};

TEST_F(LineLogTest, OneLineForEachTransmissionAndEachAnswerInTheirOrder) {
  clock.SleepMs(1000);
  link().OpenLink(p());
  const std::int64_t sent_at = clock.NowMs();
  Send(p(), kStatusQuery);
  const std::int64_t left_at = clock.NowMs();
  BusyWait(p(), 200);
  Send(p(), "FN1;");
  link().Close();

  const std::vector<LogLine> lines = ReadLog(path_);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].who, "cat940");
  EXPECT_EQ(lines[0].text, "open /dev/ttyS1: opened");
  EXPECT_DOUBLE_EQ(lines[0].seconds, 1.0);
  EXPECT_EQ(lines[1].who, "computer");
  EXPECT_EQ(lines[1].text, "LK;HD;MS;IF;\\r");
  // Stamped when its first character went out, though written once the last had left.
  EXPECT_DOUBLE_EQ(lines[1].seconds, static_cast<double>(sent_at) / 1000);
  ASSERT_GE(left_at - sent_at, 29);  // 13 characters at 4800 baud
  EXPECT_EQ(lines[2].who, "rig");
  EXPECT_EQ(lines[2].text, kStartReply);
  // The rig answers LK; while the rest of the query is still going out; the panel sees the
  // answer waiting at its first step boundary once it has sent its query, not a whole reply's
  // line time (about 115 ms) later when it has read it all.
  EXPECT_GE(lines[2].seconds, static_cast<double>(left_at) / 1000);
  EXPECT_LE(lines[2].seconds, static_cast<double>(left_at + 1) / 1000);
  EXPECT_EQ(lines[3].who, "computer");
  EXPECT_EQ(lines[3].text, "FN1;\\r");
  EXPECT_EQ(lines[4].who, "cat940");
  EXPECT_EQ(lines[4].text, "close /dev/ttyS1");
}

// A rig that answers late: the answer is stamped when it came, the time between the two lines
// is the query's own line time and the rig's delay.
TEST_F(LineLogTest, AnAnswerIsStampedWhenItCame) {
  port.SetAnswerDelayMs(300);
  link().OpenLink(p());
  Send(p(), kStatusQuery);
  BusyWait(p(), 600);
  link().Close();

  const std::vector<LogLine> lines = ReadLog(path_);
  ASSERT_EQ(lines.size(), 4u);
  ASSERT_EQ(lines[2].who, "rig");
  // LK; has reached the rig after three character times; the first character of its answer
  // lands one character time after the delay.
  const double query_start_to_answer = 3 * 0.0023 + 0.300 + 0.0023;
  EXPECT_NEAR(lines[2].seconds - lines[1].seconds, query_start_to_answer, 0.002);
}

// cat940 holds the device from before its title screen and sets it up after the key: one open.
TEST_F(LineLogTest, ADeviceHeldAndThenSetUpIsOpenedOnce) {
  ASSERT_TRUE(logged_->Reserve().ok());
  link().OpenLink(p());
  link().Close();
  link().OpenLink(p());  // a restart opens it again

  const std::vector<LogLine> lines = ReadLog(path_);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "open /dev/ttyS1: opened");
  EXPECT_EQ(lines[1].text, "close /dev/ttyS1");
  EXPECT_EQ(lines[2].text, "open /dev/ttyS1: opened");
}

TEST_F(LineLogTest, NoiseLineErrorsAndTheDeviceGoingAreWrittenDown) {
  int line_errors = 0;
  link().on_line_error = [&](Panel&) { ++line_errors; };
  link().OpenLink(p());
  // Put on the line before the query, so the stray character stands in front of the answer and is
  // logged in the same entry.
  port.InjectLineFault(LineFault::kBreak);  // arrives as character 0
  Send(p(), "IF;");
  BusyWait(p(), 200);
  ASSERT_EQ(line_errors, 1);
  port.Vanish();
  EXPECT_THROW(Send(p(), "FN1;"), LinkFailure);

  const std::vector<LogLine> lines = ReadLog(path_);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[2].who, "rig");
  // Four printable characters, a backslash, x and two zeros, not the byte itself.
  EXPECT_EQ(lines[2].text.substr(0, 4), "\\x00");
  EXPECT_EQ(lines[3].who, "cat940");
  EXPECT_EQ(lines[3].text, "line error: framing, overrun or break");
  EXPECT_EQ(lines.back().who, "cat940");
  EXPECT_EQ(lines.back().text, "the device has gone");
}

TEST(LineLogFile, AppendsToAnExistingFileAndRefusesWhatIsNoFile) {
  const fs::path folder = TestFolder() / "files";
  fs::create_directories(folder);
  VirtualClock clock;
  std::string error;
  const fs::path kept = folder / "kept.log";
  { std::ofstream(kept) << "an earlier run\n"; }
  {
    const auto log = LineLogFile::Open(kept.string(), clock, error);
    ASSERT_NE(log, nullptr) << error;
    // The length is given explicitly: A, semicolon, CR, LF and 0xFF. The log goes out of scope
    // right after this, before the file is read. CR and LF are written as escapes, so the entry
    // stays on one line.
    log->Write("rig", std::string("A;\r\n\xff", 5));
  }
  std::ifstream in(kept);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "an earlier run\n     0.000 rig> A;\\r\\n\\xff\n");

  const fs::path fifo = folder / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A folder, a file in a folder that does not exist, and a FIFO. Opening a FIFO for writing
  // normally waits for a reader, and there is none here, so the refusal has to come without that
  // wait.
  for (const fs::path& path : {folder, folder / "no-such-folder" / "x.log", fifo}) {
    SCOPED_TRACE(path.string());
    // Emptied for each path, so that the message found below belongs to this attempt.
    error.clear();
    EXPECT_EQ(LineLogFile::Open(path.string(), clock, error), nullptr);
    EXPECT_FALSE(error.empty());
  }
  fs::remove_all(TestFolder());
}

}  // namespace
}  // namespace cat940::testing
