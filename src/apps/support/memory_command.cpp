// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/support/memory_command.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <string>

#include "memory_file/memory_file.h"
#include "memory_file/memory_runs.h"
#include "apps/support/panel_on_terminal.h"
#include "platform/break_request.h"
#include "platform/file_target.h"
#include "platform/terminal/ending_signals.h"
#include "platform/text_file.h"
#include "platform/visible_text.h"

namespace cat940 {
namespace {

// Standard output and error; the progress line only when standard output is a terminal, where
// it is overwritten in place and wiped before anything else is written.
class TerminalConsole final : public RunConsole {
 public:
  // Whether standard output is a terminal is asked once, here. When it is redirected, Progress
  // does nothing, and the file or pipe gets whole lines without carriage returns.
  explicit TerminalConsole(std::string_view program)
      : program_(program), progress_shown_(::isatty(STDOUT_FILENO) == 1) {}
  // Covers a run that ends with a progress line still showing, which would otherwise stay in front
  // of the shell's prompt.
  ~TerminalConsole() override { WipeProgress(); }
  // A copy would keep its own progress_width_ for the same line on the screen, and the two would
  // soon disagree about what is there to wipe.
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  // Every line may name a file or a process from outside: shown with VisibleText.
  void Progress(std::string_view text) override {
    if (!progress_shown_) return;
    const std::string line = VisibleText(text);
    // The old line goes first because a shorter text written over a longer one would leave the
    // longer one's tail showing.
    WipeProgress();
    std::printf("%.*s", static_cast<int>(line.size()), line.data());
    // There is no newline to push the text out of the buffer, so without the flush the progress
    // could appear late or in clumps.
    std::fflush(stdout);
    progress_width_ = line.size();
  }
  void Say(std::string_view text) override {
    const std::string line = VisibleText(text);
    WipeProgress();
    std::printf("%.*s\n", static_cast<int>(line.size()), line.data());
    // Standard error is not buffered; flushing here keeps these lines in order with complaints
    // when both streams go to the same place.
    std::fflush(stdout);
  }
  void Complain(std::string_view text) override {
    const std::string line = VisibleText(text);
    WipeProgress();
    std::fprintf(stderr, "%s: %.*s\n", program_.c_str(), static_cast<int>(line.size()),
                 line.data());
  }
  // Only "y" or "yes" in any case counts as consent: "Yes" is lowered to "yes" and accepted, while
  // an empty line or " y" is a no.
  bool Confirm(std::string_view text) override {
    const std::string question = VisibleText(text);
    WipeProgress();
    std::printf("%.*s", static_cast<int>(question.size()), question.data());
    std::fflush(stdout);
    std::string answer;
    // End of input or a read error is a no as well, so a run with nothing on standard input does
    // not go ahead unasked.
    if (!std::getline(std::cin, answer)) return false;
    // The cast to unsigned char is required: std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    for (char& ch : answer) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return answer == "y" || answer == "yes";
  }

 private:
  // Blanks the line with as many spaces as were written: for a width of 12, a carriage return, 12
  // spaces and another return, leaving the cursor at the left edge. At width 0 nothing is sent,
  // which keeps redirected output free of these characters, since Progress never sets a width
  // there.
  void WipeProgress() {
    if (progress_width_ == 0) return;
    std::printf("\r%s\r", std::string(progress_width_, ' ').c_str());
    std::fflush(stdout);
    progress_width_ = 0;
  }

  // Held as a string because Complain prints it with %s, which needs the terminating null that a
  // string_view does not promise.
  std::string program_;
  bool progress_shown_;
  std::size_t progress_width_ = 0;
};

std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  // The result, such as "2001-02-03 04:05 UTC", takes 20 characters and its null, well within the
  // 32 of the buffer.
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
  return text;
}

// Reads every channel before it replaces the file, so a read that fails or is broken off returns
// before ReplaceFile is called.
int Save(const MemoryCommand& command, std::string_view program, std::string_view source,
         MemoryChannels& channels, TerminalConsole& out) {
  const auto saved = SaveMemories(channels, out);
  if (!saved) return kMemoryCommandFailed;
  // Each string in the braces is one line of the heading, which is why sentences run on from one
  // to the next. The limits, the mode names and the word for an empty channel come from the shared
  // definitions, so the heading follows them when they change.
  const std::string text = WriteMemoryFile(
      *saved, {"The memory channels of a TS-940S, saved by " + std::string(program) + " on " +
                   UtcNow() + ",",
               "from " + std::string(source) + ".",
               "One channel a line: bank 1-4, channel 0-9, the frequency in hertz (" +
                   std::to_string(kLowestChannelHz) + " to",
               std::to_string(kHighestChannelHz) + ") and the mode (" + ChannelModeNames() +
                   "), or '" + std::string(kEmptyWord) + "'."});
  const FileReplacement written = ReplaceFile(command.path, text);
  if (!written.error.empty()) {
    // An error can come with the new file already in place; "nothing saved" is added only when it
    // is not. The status is a failure either way.
    out.Complain(written.error + (written.replaced ? "" : "; nothing saved"));
    return kMemoryCommandFailed;
  }
  int empty = 0;
  for (const StoredChannel& c : *saved) empty += c.contents.empty ? 1 : 0;
  out.Say("Saved " + std::to_string(saved->size()) + " channels (" + std::to_string(empty) +
          " empty) to " + command.path + ".");
  return 0;
}

// The file's channels, or none once every fault has been told.
std::optional<std::vector<StoredChannel>> ChannelsToLoad(const std::string& path,
                                                         TerminalConsole& out) {
  std::string text, error;
  if (!ReadWholeFile(path, text, error)) {
    out.Complain(error + "; nothing written");
    return std::nullopt;
  }
  const MemoryFile file = ReadMemoryFile(text);
  // The channels are handed over all together or not at all: a file that is not usable yields
  // none, even if some of its lines were read well.
  if (file.usable()) return file.channels;
  // Every fault is told with its line, in the form "path:7: what", so the file can be mended in
  // one go.
  for (const MemoryFileFault& fault : file.faults) {
    out.Complain(path + ":" + std::to_string(fault.line) + ": " + fault.what);
  }
  out.Complain(path + " refused: nothing written");
  return std::nullopt;
}

}  // namespace

bool MemoryFileApartFromLog(const MemoryOption& memories,
                            const std::optional<std::string>& log_path, std::string_view program) {
  // The order of the tests matters: the command and the log path are dereferenced by SameFile only
  // after both are known to be present.
  if (!memories.command || !log_path || !SameFile(memories.command->path, *log_path)) return true;
  std::fprintf(stderr, "%.*s: the line log %s and the memory file %s are one file; give the log a\n"
               "file of its own.\n",
               static_cast<int>(program.size()), program.data(), VisibleText(*log_path).c_str(),
               VisibleText(memories.command->path).c_str());
  return false;
}

namespace {

int RunMemoryCommandNow(const MemoryCommand& command, std::string_view program,
                        std::string_view source, const std::function<MemoryChannels*()>& connect) {
  // Lives in this function so that each return destroys it, and with it any progress line, before
  // RunMemoryCommand looks at the break.
  TerminalConsole out(program);
  if (command.kind == MemoryCommand::Kind::kSave) {
    // A target that cannot take the file is told before the rig is even opened.
    const std::string problem = FindWritableTarget(command.path).problem;
    if (!problem.empty()) {
      out.Complain(problem + "; nothing saved");
      return kMemoryCommandFailed;
    }
    MemoryChannels* channels = connect();
    if (channels == nullptr) return kMemoryCommandFailed;
    return Save(command, program, source, *channels, out);
  }
  const auto file = ChannelsToLoad(command.path, out);
  if (!file) return kMemoryCommandFailed;
  MemoryChannels* channels = connect();
  if (channels == nullptr) return kMemoryCommandFailed;
  return LoadMemories(*channels, *file, LoadOptions{command.yes, command.dry_run}, out)
             ? 0
             : kMemoryCommandFailed;
}

}  // namespace

// The signal handling is set up before any work and stays until the status has been chosen.
int RunMemoryCommand(const MemoryCommand& command, std::string_view program,
                     std::string_view source, const std::function<MemoryChannels*()>& connect) {
  // SIGTERM, SIGHUP, SIGINT and SIGQUIT end the run between two channels, which says how far
  // it came, with the break's status.
  const EndingSignals signals(EndingSignals::Resize::kLeftAlone);
  const int status = RunMemoryCommandNow(command, program, source, connect);
  // A break outranks the result: once one was requested the status is 130, whether the run itself
  // came back with 0 or 1.
  return BreakRequested() ? kBreakExitStatus : status;
}

}  // namespace cat940
