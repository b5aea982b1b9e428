// SPDX-License-Identifier: GPL-3.0-or-later
// ts940sim through a real pseudo-terminal: the termios port and the serial link against the
// simulator's device, in real time.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "link/formats.h"
#include "link/serial/serial_link.h"
#include "panel/failures.h"
#include "panel/operations.h"
#include "panel/panel.h"
#include "platform/presenter.h"
#include "platform/serial/posix_serial_port.h"
#include "support/scripted_keyboard.h"

namespace cat940::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kStartReply = "LK0;HD0;MS0;IF0001420000000000+00000010002000    ;";

// The simulator as a child process with a pipe to its standard input and one from its output;
// options are more arguments for it.
class Simulator {
 public:
  explicit Simulator(const fs::path& link, std::vector<std::string> options = {}) {
    const fs::path program = fs::canonical("/proc/self/exe").parent_path().parent_path() / "ts940sim";
    if (!fs::exists(program)) return;
    std::vector<std::string> args = {"ts940sim", "--link", link.string()};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::close(in[1]);
      ::close(out[0]);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    to_ = in[1];
    from_ = out[0];
  }
  ~Simulator() {
    if (pid_ <= 0) return;
    Say("quit");
    ::close(to_);
    for (int i = 0; i < 100 && ::waitpid(pid_, nullptr, WNOHANG) == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    ::close(from_);
  }
  bool started() const { return pid_ > 0; }

  void Say(const std::string& line) {
    const std::string text = line + "\n";
    ASSERT_EQ(::write(to_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  // One line of the simulator's output, or empty after two seconds.
  std::string Line() {
    std::string line;
    char ch;
    pollfd in{from_, POLLIN, 0};
    while (::poll(&in, 1, 2000) > 0 && ::read(from_, &ch, 1) == 1 && ch != '\n') line += ch;
    return line;
  }

 private:
  pid_t pid_ = -1;
  int to_ = -1;
  int from_ = -1;
};

fs::path TestFolder() {
  return fs::temp_directory_path() / ("ts940sim_test." + std::to_string(::getpid()));
}

class Ts940simTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder_);
    sim_ = std::make_unique<Simulator>(device_link_);
    ASSERT_TRUE(sim_->started()) << "build ts940sim first (cmake --build <dir> --target ts940sim)";
    device_ = sim_->Line();
    ASSERT_FALSE(device_.empty());
    link.OpenLink(panel);
    panel.RxPacing = panel.RxPacingNormal = kRxPacingNormal;
  }
  void TearDown() override {
    link.Close();
    sim_.reset();
    fs::remove_all(folder_);
  }

  // Sends a command through the link and lets the answer come in, in real time.
  std::string Ask(std::string_view command, int counts = 300) {
    panel.ReplyBuffer.clear();
    Send(panel, command);
    BusyWait(panel, counts);
    return panel.ReplyBuffer;
  }

  const fs::path folder_ = TestFolder();
  const fs::path device_link_ = folder_ / "rig";
  std::string device_;
  std::unique_ptr<Simulator> sim_;
  SystemClock clock;
  VirtualClock key_clock;
  ScriptedKeyboard keyboard{key_clock};
  NoPresenter presenter;
  CountingBell bell;
  PosixSerialPort port{device_link_.string()};
  SerialLink link{port};
  Panel panel{Program::kLive, Platform{keyboard, clock, presenter, bell}, link};
};

TEST_F(Ts940simTest, ServesTheLinkThroughARealPseudoTerminal) {
  EXPECT_EQ(fs::read_symlink(device_link_), device_);
  EXPECT_TRUE(port.ReadyToSend());  // a pseudo-terminal has no modem lines: ready

  // The status reply, at 4800-baud timing, collected in one reception run.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Ask(kStatusQuery), kStartReply);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));

  // The dial turned on the front panel shows in the next reply.
  sim_->Say("FA00007050000;");
  std::string reply;
  for (int attempt = 0; attempt < 10; ++attempt) {
    reply = Ask(kStatusQuery);
    if (SliceOf(reply, kFreqDigitsSlice) != "1420000") break;
  }
  EXPECT_EQ(SliceOf(reply, kFreqDigitsSlice), "0705000");

  // Junk on the line is answered "?;" and the simulator goes on.
  EXPECT_EQ(Ask("XX;ID;"), "?;ID001;");

  // Closing and reopening the device: still answering.
  link.Close();
  link.OpenLink(panel);
  EXPECT_EQ(SliceOf(Ask(kStatusQuery), kFreqDigitsSlice), "0705000");

  // Pulling the adapter out is a device time-out; plugging it in again lets a restart reopen.
  sim_->Say("unplug");
  EXPECT_EQ(sim_->Line(), "unplugged");
  int failure = 0;
  try {
    Ask(kStatusQuery);
  } catch (const LinkFailure& f) {
    failure = f.number;
  }
  EXPECT_EQ(failure, kDeviceTimeout);
  link.Close();

  // Still unplugged: a restart cannot open the device.
  failure = 0;
  try {
    link.OpenLink(panel);
  } catch (const LinkFailure& f) {
    failure = f.number;
  }
  EXPECT_EQ(failure, kDeviceTimeout);

  sim_->Say("plug");
  EXPECT_EQ(sim_->Line().rfind("plugged in: ", 0), 0u);
  link.OpenLink(panel);
  EXPECT_EQ(Ask("ID;"), "ID001;");
}

// The answer to a command on the raw device, as the reads brought it: each piece of characters
// with the moment it came. Reads until count characters have come, or two seconds pass.
struct Read {
  std::chrono::steady_clock::time_point at;
  std::string chars;
};
std::vector<Read> TimedAnswer(int fd, std::string_view command, std::size_t count) {
  std::vector<Read> reads;
  std::size_t received = 0;
  if (::write(fd, command.data(), command.size()) != static_cast<ssize_t>(command.size())) return reads;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (received < count && std::chrono::steady_clock::now() < deadline) {
    pollfd in{fd, POLLIN, 0};
    if (::poll(&in, 1, 100) <= 0) continue;
    char buffer[64];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) continue;
    reads.push_back({std::chrono::steady_clock::now(), std::string(buffer, static_cast<std::size_t>(n))});
    received += static_cast<std::size_t>(n);
  }
  return reads;
}

std::string TextOf(const std::vector<Read>& reads) {
  std::string text;
  for (const Read& r : reads) text += r.chars;
  return text;
}

// The characters after which the line fell silent for at least least, counted from the start.
std::vector<std::size_t> SilencesAfter(const std::vector<Read>& reads,
                                       std::chrono::milliseconds least) {
  std::vector<std::size_t> after;
  std::size_t received = 0;
  for (std::size_t i = 0; i < reads.size(); ++i) {
    if (i > 0 && reads[i].at - reads[i - 1].at >= least) after.push_back(received);
    received += reads[i].chars.size();
  }
  return after;
}

// --pieces and the console's "pieces": the silences fall where they were asked for, in real time
// on a real pseudo-terminal. The gaps are 150 ms and looked for as 75 ms or more, so that a busy
// machine's late reads do not blur them.
TEST(Ts940simPieces, AnswersComeInPiecesWithTheSilencesBetweenThem) {
  const fs::path folder = TestFolder();
  fs::create_directories(folder);
  const fs::path device = folder / "rig";
  Simulator sim(device, {"--pieces", "10:150"});
  ASSERT_TRUE(sim.started());
  ASSERT_FALSE(sim.Line().empty());
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  termios raw{};
  ASSERT_EQ(::tcgetattr(fd, &raw), 0);
  ::cfmakeraw(&raw);
  ASSERT_EQ(::tcsetattr(fd, TCSANOW, &raw), 0);
  constexpr std::chrono::milliseconds kSilence(75);

  // From the start: a silence after every 10 characters of the 38-character record.
  std::vector<Read> reads = TimedAnswer(fd, "IF;", 38);
  EXPECT_EQ(TextOf(reads), kStartReply.substr(12));
  EXPECT_EQ(SilencesAfter(reads, kSilence), (std::vector<std::size_t>{10, 20, 30}));

  // Changed on the console: the four answers of the status reply are one run of characters.
  sim.Say("pieces 24 150");
  EXPECT_EQ(sim.Line(), "answers go out in pieces of 24 characters, 150 ms apart");
  reads = TimedAnswer(fd, std::string(kStatusQuery), 50);
  EXPECT_EQ(TextOf(reads), kStartReply);
  EXPECT_EQ(SilencesAfter(reads, kSilence), (std::vector<std::size_t>{24, 48}));

  sim.Say("pieces off");
  EXPECT_EQ(sim.Line(), "answers go out whole");
  reads = TimedAnswer(fd, std::string(kStatusQuery), 50);
  EXPECT_EQ(TextOf(reads), kStartReply);
  EXPECT_EQ(SilencesAfter(reads, kSilence), std::vector<std::size_t>{});

  sim.Say("pieces 0 150");
  EXPECT_EQ(sim.Line().rfind("pieces takes N MS", 0), 0u);
  ::close(fd);
  fs::remove_all(folder);
}

TEST(PosixSerialPort, OpeningReportsWhyItFailed) {
  const fs::path folder = TestFolder();
  fs::create_directories(folder);
  PosixSerialPort missing((folder / "nothing-here").string());
  EXPECT_EQ(missing.Open().outcome, OpenOutcome::kMissing);
  const fs::path plain = folder / "plain-file";
  { std::ofstream(plain) << "x"; }
  PosixSerialPort not_a_terminal(plain.string());
  const OpenResult result = not_a_terminal.Open();
  EXPECT_EQ(result.outcome, OpenOutcome::kNotATerminal);
  EXPECT_FALSE(result.detail.empty());
  EXPECT_FALSE(not_a_terminal.IsOpen());
  fs::remove_all(folder);
}

}  // namespace
}  // namespace cat940::testing
