// SPDX-License-Identifier: GPL-3.0-or-later
// The session on a pseudo-terminal: what it does to the line settings and gives back, what the
// presenter sends, and how the ending signals and the break key end a wait.

#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <ostream>
#include <thread>

#include "platform/break_request.h"
#include "platform/cell_grid.h"
#include "platform/terminal/ending_signals.h"
#include "platform/terminal/terminal_session.h"
#include "terminal_pty.h"

namespace cat940::testing {
namespace {

// A failing tcgetattr is recorded as a non-fatal failure; the zeroed settings are then returned
// and the test runs on.
termios ModesOf(int fd) {
  termios modes{};
  EXPECT_EQ(tcgetattr(fd, &modes), 0);
  return modes;
}

// Compares the four flag words and all NCCS control characters one by one; the line speeds are not
// compared.
bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc);
}

// One descriptor serves as both input and output. The tests declare the PtyTerminal before the
// session, so the session is destroyed first, while the descriptor still belongs to a living
// PtyTerminal.
TerminalOptions On(const PtyTerminal& pty, const char* type = "xterm-256color") {
  return TerminalOptions{pty.slave(), pty.slave(), type};
}

TEST(TerminalSession, SetsTheKeyboardModesAndGivesTheTerminalBackWithTheLines) {
  PtyTerminal pty;
  const termios found = ModesOf(pty.slave());
  TerminalSession session(On(pty));
  const termios panel = ModesOf(pty.slave());
  EXPECT_EQ(panel.c_cc[VINTR], _POSIX_VDISABLE) << "Ctrl-C must be a key";
  EXPECT_EQ(panel.c_cc[VSUSP], _POSIX_VDISABLE);
  EXPECT_EQ(panel.c_cc[VQUIT], 034) << "Ctrl-\\ must raise SIGQUIT";
  EXPECT_NE(panel.c_lflag & ISIG, 0u);
  // Without ICANON a key is readable before Enter; without ECHO the line driver does not write
  // typed keys into the panel.
  EXPECT_EQ(panel.c_lflag & (ICANON | ECHO), 0u);
  // With IXON the driver would keep Ctrl-S and Ctrl-Q for flow control; with ICRNL Enter would
  // arrive as \n instead of \r.
  EXPECT_EQ(panel.c_iflag & (IXON | ICRNL), 0u);

  session.Restore({"An unrecoverable error has been encountered.", "Please re-run."});
  EXPECT_TRUE(SameModes(ModesOf(pty.slave()), found));
  ASSERT_TRUE(pty.WaitForOutputContaining("Please re-run.\r\n"));
  const std::string output = pty.Output();
  // The last switch back from the alternate screen counts: text printed before it would vanish
  // with that screen.
  const std::size_t left_alternate_screen = output.rfind("\033[?1049l");
  ASSERT_NE(left_alternate_screen, std::string::npos);
  EXPECT_GT(output.find("An unrecoverable error has been encountered.\r\nPlease re-run."),
            left_alternate_screen)
      << "the lines are printed on the restored screen";

  session.Restore({"again"});
  EXPECT_TRUE(pty.WaitForOutputContaining("again\r\n")) << "lines are printed on every call";
  EXPECT_TRUE(SameModes(ModesOf(pty.slave()), found));
}

TEST(TerminalSession, EndingWithoutRestoreStillGivesTheTerminalBack) {
  PtyTerminal pty;
  const termios found = ModesOf(pty.slave());
  { TerminalSession session(On(pty)); }
  // The session's block has closed, so its destructor alone has given the settings back.
  EXPECT_TRUE(SameModes(ModesOf(pty.slave()), found));
}

TEST(TerminalSession, AfterRestoreNothingIsDrawnOrRead) {
  PtyTerminal pty;
  TerminalSession session(On(pty));
  session.Restore();
  // Restoring writes to the terminal itself, so the length to compare with is taken only once that
  // output has settled.
  const std::size_t length = pty.WaitForQuiet();
  CellGrid grid;
  grid.Write(1, 1, "SHOULD NOT SHOW");
  session.presenter().Present(grid);
  session.bell().Beep();
  EXPECT_EQ(pty.WaitForQuiet(), length);
  pty.Type("a\r");  // a whole line: the restored terminal is in canonical mode again
  // Without this wait ReadKey(0) could return the empty string merely because the bytes had not
  // arrived yet.
  ASSERT_TRUE(pty.WaitUntilTyped());
  EXPECT_EQ(session.keyboard().ReadKey(0), "");
}

TEST(TerminalSession, UnknownTerminalTypeIsAnError) {
  PtyTerminal pty;
  EXPECT_THROW(TerminalSession(On(pty, "no-such-terminal-type")), std::runtime_error);
}

TEST(Presenter, SendsOnlyWhatChanged) {
  PtyTerminal pty;
  TerminalSession session(On(pty));
  CellGrid grid;
  // These are code page 437 bytes for a box's upper edge; the presenter has to send them as the
  // Unicode characters expected below.
  grid.Write(3, 15, "\xda\xc4\xbf");
  grid.SetColour(15);
  grid.Write(10, 10, "BRIGHT");
  session.presenter().Present(grid);
  ASSERT_TRUE(pty.WaitForOutputContaining("\u250c\u2500\u2510"));
  ASSERT_TRUE(pty.WaitForOutputContaining("BRIGHT"));
  const std::size_t painted = pty.WaitForQuiet();

  for (int i = 0; i < 10; ++i) session.presenter().Present(grid);
  EXPECT_EQ(pty.WaitForQuiet(), painted) << "an unchanged grid sends nothing";

  grid.Write(10, 10, "BRIGHT");  // same cells again: a new version, nothing different
  session.presenter().Present(grid);
  EXPECT_EQ(pty.WaitForQuiet(), painted);

  grid.Write(20, 40, "Q");
  session.presenter().Present(grid);
  // Waits for growth first: WaitForQuiet alone could see the silence before the drainer has read
  // the update, and the difference would be 0.
  ASSERT_TRUE(pty.WaitForOutput([&](const std::string& out) { return out.size() > painted; }));
  const std::size_t sent = pty.WaitForQuiet() - painted;
  // A row has 80 cells, so resending a row cell by cell would already reach the bound.
  EXPECT_LT(sent, 80u) << "one changed cell: " << Printable(pty.Output().substr(painted));
  EXPECT_NE(pty.Output().find('Q', painted), std::string::npos);
}

TEST(Presenter, AChangedFieldGoesOutWhole) {
  PtyTerminal pty;
  TerminalSession session(On(pty));
  CellGrid grid;
  // Row 5, column 27, 10 cells: exactly the text " 14.205.00", columns 27 to 36.
  grid.SetWholeFields({{5, 27, 10}});
  grid.Write(5, 16, "Frequency");
  grid.Write(5, 27, " 14.205.00");
  grid.Write(5, 50, "0.000");
  session.presenter().Present(grid);
  ASSERT_TRUE(pty.WaitForOutputContaining("14.205.00"));
  std::size_t painted = pty.WaitForQuiet();

  // Only column 33 differs (5 becomes 6), yet the whole number is expected in the output.
  grid.Write(5, 27, " 14.206.00");  // one digit of the field
  // "0.000" starts at column 50, so column 54 is its last digit and the cells now read 0.001.
  // Finding that text whole would mean that unchanged neighbours were sent too.
  grid.Write(5, 54, "1");           // one digit outside it
  session.presenter().Present(grid);
  ASSERT_TRUE(pty.WaitForOutput([&](const std::string& out) { return out.size() > painted; }));
  pty.WaitForQuiet();
  std::string sent = pty.Output().substr(painted);
  EXPECT_NE(sent.find("14.206.00"), std::string::npos) << Printable(sent);
  EXPECT_EQ(sent.find("0.001"), std::string::npos) << "outside a field only the changed cell: "
                                                   << Printable(sent);
  EXPECT_EQ(sent.find("Frequency"), std::string::npos) << Printable(sent);

  // Two ways to change nothing are tried: the same grid again, and the field rewritten with equal
  // text.
  painted = pty.WaitForQuiet();
  session.presenter().Present(grid);
  grid.Write(5, 27, " 14.206.00");
  session.presenter().Present(grid);
  EXPECT_EQ(pty.WaitForQuiet(), painted) << "an unchanged field sends nothing";
}

TEST(Presenter, TheCursorStandsAtItsPlaceHiddenOrShown) {
  PtyTerminal pty;
  TerminalSession session(On(pty));
  CellGrid grid;
  grid.Write(14, 30, "Which VFO (A/B)? ");
  grid.Write(20, 35, "F - FREQUENCY");  // the legend word highlighted after the question
  // The question has 17 characters from column 30, its trailing space included, so the answer's
  // place is 30 + 17 = 47.
  grid.PlaceCursor(14, 47);
  session.presenter().Present(grid);
  ASSERT_TRUE(pty.WaitForOutputContaining("FREQUENCY"));
  const std::size_t painted = pty.WaitForQuiet();
  // FREQUENCY is 9 bytes long, so the bound of 13 from its start asks for more than four bytes
  // after the word.
  const std::string output = pty.Output();
  // ncurses moves back in its cheapest way (here VPA and a backspace); tests/e2e reads where
  // a real terminal puts it.
  EXPECT_GT(output.size(), output.find("FREQUENCY") + 13)
      << "the cursor goes back to the answer's place: " << Printable(output);
  EXPECT_EQ(output.find("\033[?25h"), std::string::npos) << "a placed cursor stays hidden";

  grid.ShowCursor(16, 40);
  session.presenter().Present(grid);
  // The search starts at painted, so only what this last Present sent can satisfy it.
  EXPECT_TRUE(pty.WaitForOutput([&](const std::string& out) {
    return out.find("\033[?25h", painted) != std::string::npos;
  })) << "a shown cursor: " << Printable(pty.Output().substr(painted));
}

TEST(Presenter, TooSmallWindowShowsTheMessageUntilItIsLargeEnough) {
  // One row short of the 25 the panel needs.
  PtyTerminal pty(24, 80);
  TerminalSession session(On(pty));
  CellGrid grid;
  grid.Write(12, 30, "PANEL TEXT");
  session.presenter().Present(grid);
  ASSERT_TRUE(pty.WaitForOutputContaining("at least 80 x 25"));
  const std::size_t length = pty.WaitForQuiet();
  EXPECT_EQ(pty.Output().find("PANEL TEXT"), std::string::npos);

  grid.Write(12, 30, "PANEL MORE");
  session.presenter().Present(grid);
  EXPECT_EQ(pty.WaitForQuiet(), length) << "nothing of the panel while too small";

  pty.Resize(25, 80);
  // Called after the new size is set, so that a presenter that looks at the size now finds 25
  // rows.
  NoteResize();  // what SIGWINCH does; this pseudo-terminal is not our controlling terminal
  session.presenter().Present(grid);
  EXPECT_TRUE(pty.WaitForOutputContaining("PANEL MORE"));
}

// An activity the test sets by hand. Changing now is enough: the session is told of the source
// once, and later Present calls are expected to show the new values.
struct SetActivity final : RigActivitySource {
  RigActivity Activity() const override { return now; }
  RigActivity now;
};

TEST(Presenter, TheNoticeTellsTheRigsActivityAndTheKeysTypedMeanwhileAreDropped) {
  // One short in both directions. The constructor takes rows first, while the notice names columns
  // first: 79 x 24.
  PtyTerminal pty(24, 79);
  TerminalSession session(On(pty));
  SetActivity activity;
  session.TellActivityFrom(activity);
  CellGrid grid;
  session.presenter().Present(grid);
  ASSERT_TRUE(pty.WaitForOutputContaining("this window has 79 x 24."));
  EXPECT_TRUE(pty.WaitForOutputContaining("Until then no key acts"));
  EXPECT_FALSE(session.presenter().GridVisible());
  pty.WaitForQuiet();
  EXPECT_EQ(pty.Output().find("TRANSMITTING"), std::string::npos);

  activity.now.transmitting = true;
  session.presenter().Present(grid);
  EXPECT_TRUE(pty.WaitForOutputContaining("The transceiver is TRANSMITTING."));
  // Assigning a fresh RigActivity also clears transmitting, so each step shows just the activities
  // it names.
  activity.now = RigActivity{.memory_scan = true};
  session.presenter().Present(grid);
  EXPECT_TRUE(pty.WaitForOutputContaining("A memory scan is running."));
  activity.now = RigActivity{.program_scan = true, .tuning = true};
  session.presenter().Present(grid);
  EXPECT_TRUE(pty.WaitForOutputContaining("A program scan is running."));
  EXPECT_TRUE(pty.WaitForOutputContaining("The antenna tuner is tuning."));

  pty.Type("ab\033OP");  // typed at the notice
  // The keys must be waiting on the slave side before the window grows; arriving later, they would
  // count as typed at the panel.
  ASSERT_TRUE(pty.WaitUntilTyped());
  pty.Resize(25, 80);
  NoteResize();
  session.presenter().Present(grid);
  EXPECT_TRUE(session.presenter().GridVisible());
  pty.Type("c");
  // Getting "c" as the first key proves that a, b and the three bytes of F1 were thrown away.
  EXPECT_EQ(session.keyboard().ReadKey(3000), "c");
}

// An ending signal wakes a long key wait and a screen write refuses to go on.
class EndingSignal : public ::testing::TestWithParam<int> {
 protected:
  // The break request outlives the session that met it; left standing, it would end the waits of
  // the next test in this process.
  void TearDown() override { ClearBreakRequest(); }
};

TEST_P(EndingSignal, EndsAKeyWaitAtOnce) {
  PtyTerminal pty;
  TerminalSession session(On(pty));
  const pthread_t reader = pthread_self();
  std::thread sender([&] {
    // Gives the main thread time to enter ReadKey. The signal goes to that thread by name, because
    // one sent to the process could be delivered to the drainer or to this sender.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    pthread_kill(reader, GetParam());
  });
  const auto start = std::chrono::steady_clock::now();
  // The 20 second timeout lies far above the 5 second limit below, so a wait that merely ran out
  // cannot pass.
  EXPECT_THROW(session.keyboard().ReadKey(20000), ProgramBreak);
  sender.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  CellGrid grid;
  // The first ProgramBreak does not use up the request: a later screen write must throw as well.
  EXPECT_THROW(session.presenter().Present(grid), ProgramBreak);
  session.Restore();
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal,
                         ::testing::Values(SIGQUIT, SIGTERM, SIGHUP, SIGINT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST(TerminalSession, RestoreGivesBackTheSignalHandlersItFound) {
  PtyTerminal pty;
  struct sigaction before {};
  // A null new action only reads the handler in force and changes nothing.
  sigaction(SIGTERM, nullptr, &before);
  TerminalSession session(On(pty));
  struct sigaction during {};
  sigaction(SIGTERM, nullptr, &during);
  EXPECT_NE(during.sa_handler, before.sa_handler);
  session.Restore();
  struct sigaction after {};
  sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

// Ctrl-\ typed on the controlling terminal of a child that runs a session: the tty driver raises
// SIGQUIT, and the child's wait ends with ProgramBreak.
enum class ChildActivity { kHeldKeyWait, kPause };

void PrintTo(ChildActivity activity, std::ostream* os) {
  *os << (activity == ChildActivity::kHeldKeyWait ? "held key wait" : "pause");
}

class BreakKey : public ::testing::TestWithParam<ChildActivity> {};

// Differs from the 1 that RunChild uses for every other ending, so the parent can tell a break
// from a failure.
constexpr int kEndedByBreak = 42;

// Runs in the forked child and leaves only through _exit, so the test framework's exit handlers
// and the destructors of the parent's copied objects do not run here.
[[noreturn]] void RunChild(int tty, int ready_pipe, ChildActivity activity) {
  setsid();
  ioctl(tty, TIOCSCTTY, 0);
  try {
    TerminalSession session(TerminalOptions{tty, tty, "xterm-256color"});
    CellGrid grid;
    // Done before the ready byte is written, so the parent types only once the keyboard is held.
    if (activity == ChildActivity::kHeldKeyWait) session.keyboard().Hold();
    (void)!write(ready_pipe, "r", 1);
    try {
      for (int i = 0; i < 20000; ++i) {
        if (activity == ChildActivity::kHeldKeyWait) {
          session.keyboard().ReadKey(1000);
        } else {
          // usleep cannot throw, so in a pause it is the next Present that notices the request.
          // 20000 rounds of 1 ms last about 20 seconds, longer than the parent waits.
          session.presenter().Present(grid);
          usleep(1000);
        }
      }
    } catch (const ProgramBreak&) {
      session.Restore();
      _exit(kEndedByBreak);
    }
  } catch (...) {
  }
  // Reached when the loop runs out or another exception arrives, such as a session that could not
  // start.
  _exit(1);
}

// Waits up to timeout_ms for the child to end; kills it when it does not.
bool WaitForChild(pid_t child, int& status, int timeout_ms) {
  // Polls every 10 ms; a timeout of 0 skips the loop and kills the child at once, as the test does
  // when no ready byte came.
  for (int waited = 0; waited < timeout_ms; waited += 10) {
    if (waitpid(child, &status, WNOHANG) == child) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(child, SIGKILL);
  // Collects the killed child so that no zombie stays behind.
  waitpid(child, &status, 0);
  return false;
}

TEST_P(BreakKey, EndsTheProgramAtOnce) {
  PtyTerminal pty(25, 80, /*drain=*/false);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) RunChild(pty.slave(), ready[1], GetParam());
  pty.StartDraining();
  pollfd started{ready[0], POLLIN, 0};
  // The byte need not be read, only seen. The parent still holds the write end, so a child that
  // dies early causes no hang-up and the full 10 seconds pass.
  const bool child_ready = poll(&started, 1, 10000) == 1;
  close(ready[0]);
  close(ready[1]);
  int status = 0;
  if (!child_ready) {
    WaitForChild(child, status, 0);
    FAIL() << "the child's session did not start";
  }
  // Sent only after the ready byte: before the session has its handler, SIGQUIT would kill the
  // child by default.
  pty.Type("\x1c");
  ASSERT_TRUE(WaitForChild(child, status, 10000)) << "Ctrl-\\ did not end the child";
  // False when a signal ended the child directly instead of through ProgramBreak and _exit.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kEndedByBreak);
}

INSTANTIATE_TEST_SUITE_P(Activities, BreakKey,
                         ::testing::Values(ChildActivity::kHeldKeyWait, ChildActivity::kPause),
                         [](const auto& info) {
                           // Test names may not contain spaces, so the wording of PrintTo cannot
                           // serve here.
                           return info.param == ChildActivity::kHeldKeyWait ? "HeldKeyWait"
                                                                            : "Pause";
                         });

}  // namespace
}  // namespace cat940::testing
