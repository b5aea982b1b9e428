// SPDX-License-Identifier: GPL-3.0-or-later
// ts940sim: a virtual TS-940S on a pseudo-terminal. The computer side opens the device path it
// prints (or the symbolic link given with --link) as if it were the serial port; the operator
// works the rig's front panel by typing actions on standard input.

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "apps/cat940_version.h"
#include "platform/line_log.h"
#include "virtual_ts940/answer_pieces.h"
#include "virtual_ts940/console_number.h"
#include "virtual_ts940/paced_line.h"
#include "virtual_ts940/pseudo_terminal.h"
#include "virtual_ts940/virtual_ts940.h"

namespace {

using cat940::AnswerPieces;
using cat940::PacedLine;
using cat940::PseudoTerminal;
using cat940::VirtualTs940;

constexpr const char* kUsage =
    "Usage: ts940sim [--link PATH] [--no-pacing] [--pieces N:MS] [--log FILE]\n"
    "       ts940sim --help | --version\n"
    "\n"
    "Serves a virtual Kenwood TS-940S on a pseudo-terminal and prints its device path.\n"
    "  --link PATH   also make PATH a symbolic link to the device (it follows unplug/plug)\n"
    "  --no-pacing   answer at once instead of at 4800 baud\n"
    "  --pieces N:MS send the answers in pieces: a silence of MS milliseconds after every\n"
    "                N characters (as a USB adapter or a network hands them on)\n"
    "  --log FILE    write the line traffic to FILE ('-' for standard error)\n"
    "  -h, --help    print this text and exit\n"
    "  --version     print the version and exit\n";

// Goes to standard error after the specific reason when the arguments are refused. The full kUsage
// goes to standard output, and only for --help.
constexpr const char* kUsageHint =
    "Usage: ts940sim [--link PATH] [--no-pacing] [--pieces N:MS] [--log FILE]\n"
    "Try 'ts940sim --help' for more information.\n";

// Kept apart from 1, which main returns when the log file or the first pseudo-terminal cannot be
// opened.
constexpr int kUsageError = 2;

// Printed by the console's "help" and also after kUsage by --help. The commands themselves are
// told apart in Simulator::Console, so the two have to be changed together.
constexpr const char* kConsoleHelp =
    "Front-panel actions, one per line, in the rig's command language:\n"
    "  FA00007050000;   tune VFO A to 7 050.00 kHz      FB...;  VFO B\n"
    "  FN0; FN1; FN2;   VFO A, VFO B, memory            MD1; .. MD6;  mode\n"
    "  MC105;           memory bank 1, channel 5        TX; RX;  transmit, receive\n"
    "  RT1; XT1; RU; RD; RC;   RIT, XIT, offset          LK1; SP1; MS1; SC1; HD1;\n"
    "  IF; MR0105; ...  queries: the answer is printed here, not sent\n"
    "Console commands:\n"
    "  state    print the rig's state\n"
    "  off, on  switch the computer interface off (it stops answering) and on\n"
    "  delay MS answer each command MS milliseconds late (a slow adapter; 4 at first)\n"
    "  pieces N MS  send the answers in pieces: MS milliseconds of silence after every\n"
    "           N characters (a USB adapter's latency timer, a network's packets)\n"
    "  pieces off   send them whole again\n"
    "  unplug   close the device as if a USB adapter were pulled out\n"
    "  garble [N]   damage character N (19 unless given) of every answer from now on,\n"
    "           as a dropped bit would: in the status reply, the frequency's 1 MHz digit\n"
    "  garble off   answer cleanly again\n"
    "  plug     open a new device (the --link path follows it)\n"
    "  help     this text\n"
    "  quit     end the simulator\n";

// "pieces N MS": the pieces; else none.
std::optional<AnswerPieces> PiecesCommand(std::string_view line) {
  constexpr std::string_view kWord = "pieces ";
  if (!line.starts_with(kWord)) return std::nullopt;
  const std::string_view numbers = line.substr(kWord.size());
  // "pieces 16 40" is split at the first blank after the word into "16" and "40". With only one
  // number there is no blank and so no result.
  const std::size_t blank = numbers.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  return cat940::ParseAnswerPieces(numbers.substr(0, blank), numbers.substr(blank + 1));
}

// "N:MS", the value of --pieces: the pieces; else none.
std::optional<AnswerPieces> PiecesOption(std::string_view value) {
  // "16:40" becomes "16" and "40". Only the first colon splits, so a further one stays in the
  // second part for ParseAnswerPieces to judge.
  const std::size_t colon = value.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  return cat940::ParseAnswerPieces(value.substr(0, colon), value.substr(colon + 1));
}

// "delay MS", MS a whole number of milliseconds up to kMaxAnswerDelayMs: the delay; else none.
constexpr int kMaxAnswerDelayMs = 10'000;
std::optional<int> DelayCommand(std::string_view line) {
  constexpr std::string_view kWord = "delay ";
  // substr stops at the end of a short line, so any length can be compared here. On no result
  // Console goes on to its later branches, and a bare "delay" ends up with the rig.
  if (line.substr(0, kWord.size()) != kWord) return std::nullopt;
  return cat940::ConsoleNumber(line.substr(kWord.size()), 0, kMaxAnswerDelayMs);
}

// Of the type a signal handler may write. Run looks at it before every wait, and no wait is longer
// than 100 ms, so a signal that lands just before poll is still noticed soon.
volatile std::sig_atomic_t stop_requested = 0;
void OnStopSignal(int) { stop_requested = 1; }

// The defaults are a plain run: paced, whole answers, and empty paths for no link and no log.
struct Options {
  std::string link_path;
  std::string log_path;
  bool paced = true;
  AnswerPieces pieces;  // none unless given
};

// Parsing goes on after --help or --version, so the later of the two wins and a bad argument
// behind them is still refused.
enum class Request { kRun, kHelp, kVersion };

// Parses the arguments; false after printing the reason.
bool ParseOptions(int argc, char** argv, Options& options, Request& request) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      request = Request::kHelp;
    } else if (arg == "--version") {
      request = Request::kVersion;
    } else if (arg == "--no-pacing") {
      options.paced = false;
    } else if (arg == "--pieces") {
      // The next argument is read only if there is one. A missing value and a malformed one both
      // end as nullopt and share the message below.
      const std::optional<AnswerPieces> pieces =
          i + 1 < argc ? PiecesOption(argv[i + 1]) : std::nullopt;
      if (!pieces) {
        std::cerr << "ts940sim: option '--pieces' needs N:MS, characters a piece (1 to "
                  << cat940::kMostPieceChars << ") and the milliseconds between pieces (1 to "
                  << cat940::kLongestPieceGapMs << "), e.g. --pieces 16:40\n"
                  << kUsageHint;
        return false;
      }
      options.pieces = *pieces;
      // Steps over the value, which would otherwise be taken for an unexpected argument on the
      // next turn.
      ++i;
    } else if (arg == "--link" || arg == "--log") {
      if (i + 1 >= argc) {
        std::cerr << "ts940sim: option '" << arg << "' needs an argument\n" << kUsageHint;
        return false;
      }
      (arg == "--link" ? options.link_path : options.log_path) = argv[++i];
    } else {
      std::cerr << "ts940sim: " << (arg.starts_with('-') ? "unknown option" : "unexpected argument")
                << " '" << arg << "'\n"
                << kUsageHint;
      return false;
    }
  }
  return true;
}

// The steady clock does not jump when the system time is set, so times taken relative to start_ns_
// cannot run backwards.
std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// One thread does everything, in Run's poll loop. Characters from the computer go from pty_ into
// line_, which works on rig_; what line_ says is due goes back out through pty_. Console lines act
// on rig_, line_ or pty_ between those steps, so nothing here needs a lock. Times given to line_
// are nanoseconds since start_ns_, and rig_ gets milliseconds on the same scale. Plug comes before
// Run, which unplugs at its end.
class Simulator {
 public:
  // Members are initialised in the order they are declared, so options_ and rig_ must stay
  // declared before line_, which is built from both. The parameter has been moved from by then:
  // read options_ here, not options.
  Simulator(Options options, std::ostream* log)
      : options_(std::move(options)), log_(log), line_(rig_, options_.paced),
        start_ns_(NowNs()) {
    SendInPieces(options_.pieces);
  }

  // Plugging in twice is harmless: with the device open nothing changes. A link that cannot be
  // made is only reported, and the device is served without it.
  bool Plug() {
    if (pty_.open()) return true;
    if (!pty_.Open()) {
      std::cerr << "ts940sim: cannot open a pseudo-terminal: " << pty_.error() << "\n";
      return false;
    }
    if (!options_.link_path.empty()) PointLink(pty_.device());
    return true;
  }

  void Unplug() {
    pty_.Close();
    line_.Clear();
    if (!options_.link_path.empty()) ::unlink(options_.link_path.c_str());
  }

  const PseudoTerminal& pty() const { return pty_; }

  // Runs until quit or a stop signal.
  int Run() {
    std::string console;
    bool console_open = true;
    while (!stop_requested && !quit_) {
      // poll skips an entry with a negative descriptor, which is how a console that has ended is
      // left out while the device is still served.
      pollfd fds[2] = {{console_open ? 0 : -1, POLLIN, 0}, {pty_.fd(), POLLIN, 0}};
      const int ready = ::poll(fds, 2, TimeoutMs());
      // A signal that interrupts the wait is no failure: the pass finishes and the loop's
      // condition then sees stop_requested.
      if (ready < 0 && errno != EINTR) break;
      if (fds[1].revents & POLLIN) FromComputer(pty_.Read());
      if (fds[1].revents & (POLLHUP | POLLERR)) {
        // Without the held device end this would be a computer gone; draining keeps poll
        // from waking at once again.
        pty_.Read();
      }
      // A closed pipe may report POLLHUP without POLLIN. The read then finds the end and the entry
      // is dropped; left unread, it would wake poll at once every time.
      if (fds[0].revents & (POLLIN | POLLHUP)) console_open = ReadConsole(console);
      // Runs on every pass, even with nothing due, because ToComputer also has to notice that the
      // line has fallen silent.
      ToComputer(line_.Due(NowNs() - start_ns_));
    }
    Unplug();
    return 0;
  }

 private:
  int TimeoutMs() const {
    const std::int64_t next = line_.NextEventNs();
    if (next < 0) return 100;  // the scans move with the rig's clock
    // What is left until the next event, on the same scale from start_ns_ that line_ was given.
    const std::int64_t wait_ns = next - (NowNs() - start_ns_);
    // An event already past must not reach the division: 5 ms late would come out as -4, and poll
    // takes a negative time-out as no limit.
    if (wait_ns <= 0) return 0;
    // Rounded up: 2'500'000 ns gives 3 ms. Rounding down would turn the last fraction of a
    // millisecond into 0 and spin until the event. The cap of 100 ms keeps the loop coming round
    // for signals.
    return static_cast<int>(std::min<std::int64_t>((wait_ns + 999'999) / 1'000'000, 100));
  }

  void FromComputer(const std::string& chars) {
    if (chars.empty()) return;
    Log("computer", chars);
    line_.Received(NowNs() - start_ns_, chars);
  }

  // The rig's answers are logged whole, once the line has fallen silent.
  void ToComputer(std::string chars) {
    // Garble has to run before chars joins answered_, since it takes the length of answered_ as
    // the number of characters already sent. The log then shows the damaged character as the
    // computer got it.
    Garble(chars);
    pty_.Write(chars);
    answered_ += chars;
    // A negative next event means that nothing more is to come, so answered_ holds all that was
    // sent since the last silence and is logged as one entry.
    if (!answered_.empty() && line_.NextEventNs() < 0) {
      Log("rig", answered_);
      answered_.clear();
    }
  }

  // The character of each answer that "garble" named, with one bit dropped.
  void Garble(std::string& chars) const {
    if (garble_at_ == 0) return;
    const std::size_t offset = garble_at_ - 1;
    // An answer may go out in several parts, and only the part holding the position is touched.
    // With "garble 19" the offset is 18; after 16 characters sent, a part of 8 covers offsets 16
    // to 23 and its index 2 is damaged.
    if (offset < answered_.size() || offset >= answered_.size() + chars.size()) return;
    char& ch = chars[offset - answered_.size()];
    // The digits all have bit 0x10 set, so '0' (0x30) becomes a blank (0x20) and '1' becomes '!':
    // a damaged digit is never another digit.
    ch = static_cast<char>(ch & 0x10 ? ch & ~0x10 : ch & ~0x01);
  }

  void Log(const char* who, std::string_view chars) {
    if (log_ == nullptr) return;
    const double seconds = static_cast<double>(NowNs() - start_ns_) / 1e9;
    *log_ << cat940::LineLogLine(seconds, who, chars) << std::flush;
  }

  // Reads what the console has; false at its end (the simulator then goes on serving).
  bool ReadConsole(std::string& pending) {
    char buffer[512];
    // Read straight from the descriptor, not through std::cin, whose buffer could hold lines that
    // poll knows nothing of.
    const ssize_t n = ::read(0, buffer, sizeof buffer);
    // Zero is the end of the input. An interrupted read keeps the console open; any other error
    // closes it.
    if (n <= 0) return n < 0 && errno == EINTR;
    pending.append(buffer, static_cast<std::size_t>(n));
    std::size_t end;
    // One read can bring several lines or part of one. Each whole line is carried out, and the
    // rest waits in pending for the next read.
    while ((end = pending.find('\n')) != std::string::npos) {
      Console(pending.substr(0, end));
      pending.erase(0, end + 1);
    }
    return true;
  }

  void Console(std::string line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    while (!line.empty() && line.front() == ' ') line.erase(0, 1);
    if (line.empty()) return;
    if (line == "help") {
      std::cout << kConsoleHelp;
    } else if (line == "state") {
      // Brings the rig up to the present first, so that the state printed is that of this moment
      // and not of the last time it was advanced.
      rig_.AdvanceTo((NowNs() - start_ns_) / 1'000'000);
      std::cout << rig_.Describe() << "interface " << (rig_.on() ? "on" : "off") << ", device "
                << (pty_.open() ? pty_.device() : std::string("unplugged")) << "\n";
    } else if (line == "off") {
      rig_.SwitchOff();
      line_.Clear();
      std::cout << "interface off\n";
    } else if (line == "on") {
      rig_.SwitchOn();
      std::cout << "interface on\n";
    } else if (std::optional<int> ms = DelayCommand(line)) {
      // The optional is tested for having a value, so "delay 0" is taken too. The product needs 64
      // bits: 10'000 ms is 10'000'000'000 ns.
      line_.SetAnswerDelayNs(std::int64_t{*ms} * 1'000'000);
      std::cout << "answering delay " << *ms << " ms\n";
    } else if (line == "pieces off") {
      SendInPieces({});
      std::cout << "answers go out whole\n";
    } else if (line == "pieces" || line.starts_with("pieces ")) {
      // "pieces off" was matched above. A bare or malformed "pieces" is caught here for its own
      // hint, so it does not reach the rig as a front-panel action.
      if (const std::optional<AnswerPieces> pieces = PiecesCommand(line)) {
        SendInPieces(*pieces);
        std::cout << "answers go out in pieces of " << pieces->chars << " characters, "
                  << pieces->gap_ms << " ms apart\n";
      } else {
        std::cout << "pieces takes N MS, characters a piece (1 to " << cat940::kMostPieceChars
                  << ") and milliseconds between pieces (1 to " << cat940::kLongestPieceGapMs
                  << "), or off\n";
      }
    } else if (line == "unplug") {
      Unplug();
      std::cout << "unplugged\n";
    } else if (line == "plug") {
      if (Plug()) std::cout << "plugged in: " << pty_.device() << "\n";
    } else if (line == "garble off") {
      garble_at_ = 0;
      std::cout << "answers go out clean\n";
    } else if (line == "garble" || line.starts_with("garble ")) {
      const std::string position = line == "garble" ? "19" : line.substr(7);
      // Digits only, and three at most, so std::stoul can neither throw nor overflow.
      if (position.empty() || position.size() > 3 ||
          position.find_first_not_of("0123456789") != std::string::npos || position == "0") {
        std::cout << "garble takes a character position from 1 to 999, or off\n";
      } else {
        garble_at_ = std::stoul(position);
        std::cout << "answers go out with character " << garble_at_ << " damaged\n";
      }
    } else if (line == "quit") {
      quit_ = true;
    } else {
      // Whatever is no console word is the rig's. An action without an answer prints nothing,
      // while "?;" in the answer brings the pointer to help.
      const std::string answer = rig_.FrontPanel(line);
      if (answer.find("?;") != std::string::npos) {
        std::cout << answer << "  (not understood; 'help' lists what the rig takes)\n";
      } else if (!answer.empty()) {
        std::cout << answer << "\n";
      }
    }
    std::cout.flush();
  }

  void SendInPieces(AnswerPieces pieces) {
    line_.SendInPieces(pieces.chars, std::int64_t{pieces.gap_ms} * 1'000'000);
  }

  // Points the --link path at the device: a new link renamed over the old one.
  void PointLink(const std::string& device) {
    struct stat existing{};
    // lstat looks at the path itself and not at its target, so a link left pointing at a vanished
    // device still counts as a link and is replaced.
    if (::lstat(options_.link_path.c_str(), &existing) == 0 && !S_ISLNK(existing.st_mode)) {
      std::cerr << "ts940sim: " << options_.link_path << " exists and is not a symbolic link;"
                << " not replacing it\n";
      return;
    }
    // Next to the final path, and so in the same directory, where rename can replace the old link
    // in one step and the path never goes missing. A leftover of this name is removed first,
    // because symlink refuses an existing one.
    const std::string temporary = options_.link_path + ".new";
    ::unlink(temporary.c_str());
    if (::symlink(device.c_str(), temporary.c_str()) != 0 ||
        ::rename(temporary.c_str(), options_.link_path.c_str()) != 0) {
      std::cerr << "ts940sim: cannot link " << options_.link_path << ": "
                << std::strerror(errno) << "\n";
    }
  }

  Options options_;
  std::ostream* log_;
  VirtualTs940 rig_;
  PacedLine line_;
  PseudoTerminal pty_;
  std::int64_t start_ns_;
  // What has been sent since the line last fell silent, after garbling. Garble counts positions
  // from its start.
  std::string answered_;
  std::size_t garble_at_ = 0;  // 1-based, in each answer; 0: none
  bool quit_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  Request request = Request::kRun;
  if (!ParseOptions(argc, argv, options, request)) return kUsageError;
  if (request == Request::kHelp) {
    std::cout << kUsage << "\n" << kConsoleHelp;
    return 0;
  }
  if (request == Request::kVersion) {
    std::cout << "ts940sim " << cat940::kVersion << "\n";
    return 0;
  }
  // Declared before the simulator, which keeps a pointer to it through log, so it is destroyed
  // after it.
  std::ofstream log_file;
  std::ostream* log = nullptr;
  if (options.log_path == "-") {
    log = &std::cerr;
  } else if (!options.log_path.empty()) {
    // Appends, so that earlier runs stay in the file.
    log_file.open(options.log_path, std::ios::app);
    if (!log_file) {
      std::cerr << "ts940sim: cannot write " << options.log_path << "\n";
      return 1;
    }
    log = &log_file;
  }
  // Set before the device and link exist, so that a stop signal from here on ends through Run,
  // which unplugs on its way out.
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  std::signal(SIGHUP, OnStopSignal);
  // With the signal ignored, writing to a closed pipe is a failed write and does not end the
  // simulator.
  std::signal(SIGPIPE, SIG_IGN);

  Simulator simulator(options, log);
  if (!simulator.Plug()) return 1;
  // The flush of std::endl matters: a script reading the path through a pipe must get it before
  // Run starts waiting.
  std::cout << simulator.pty().device() << std::endl;
  return simulator.Run();
}
