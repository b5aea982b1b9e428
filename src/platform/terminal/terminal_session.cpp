// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/terminal_session.h"

#include <curses.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "platform/line_keyboard.h"
#include "platform/line_presenter.h"
#include "platform/terminal/cell_colours.h"
#include "platform/terminal/curses_keyboard.h"
#include "platform/terminal/curses_presenter.h"
#include "platform/terminal/ending_signals.h"
#include "platform/terminal/key_map.h"
#include "platform/terminal/main_screen.h"
#include "platform/terminal/tty_modes.h"
#include "platform/terminal/utf8_locale.h"

namespace cat940 {
namespace {

// Long enough for an escape sequence split by the line, short enough that Esc feels immediate.
constexpr int kEscapeDelayMs = 25;

FILE* OpenStream(int fd, const char* mode) {
  const int copy = dup(fd);
  if (copy < 0) throw std::runtime_error("cannot use the terminal: dup failed");
  FILE* stream = fdopen(copy, mode);
  if (stream == nullptr) {
    close(copy);
    throw std::runtime_error("cannot use the terminal: fdopen failed");
  }
  return stream;
}

}  // namespace

struct TerminalSession::Impl {
  explicit Impl(const TerminalOptions& options);
  ~Impl();
  void GiveBack();

  TerminalOptions options;
  SavedTtyModes found_modes;
  std::optional<EndingSignals> signals;
  FILE* in = nullptr;
  FILE* out = nullptr;
  SCREEN* screen = nullptr;
  KeyMap keys;
  CellColours colours;
  std::optional<CursesKeyboard> keyboard;
  std::optional<CursesPresenter> presenter;
  std::optional<LinePresenter> line_presenter;
  std::optional<LineKeyboard> line_keyboard;
  CursesBell bell;
  bool given_back = false;
};

TerminalSession::Impl::Impl(const TerminalOptions& opts)
    : options(opts), found_modes(opts.input_fd) {
  if (!isatty(options.input_fd)) throw std::runtime_error("the keyboard input is not a terminal");
  UseUtf8Locale();
  // Before ncurses starts: with handlers of ours in place it installs none of its own for these.
  signals.emplace();
  in = OpenStream(options.input_fd, "r");
  out = OpenStream(options.output_fd, "w");
  const char* type = options.terminal_type.empty() ? nullptr : options.terminal_type.c_str();
  // The screen-reader mode writes lines and draws nothing: curses keeps to one line and leaves
  // the terminal's screen (no alternate screen, no clearing).
  if (options.spoken != nullptr) filter();
  screen = newterm(type, out, in);
  if (screen == nullptr) {
    fclose(in);
    fclose(out);
    signals.reset();
    const char* named = type != nullptr ? type : std::getenv("TERM");
    throw std::runtime_error(std::string("the terminal type '") + (named ? named : "") +
                             "' is not known here");
  }
  set_term(screen);
  if (options.spoken != nullptr) KeepMainScreen(options.output_fd);
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  leaveok(stdscr, TRUE);
  typeahead(-1);  // never put off a screen update because keys are waiting
  set_escdelay(kEscapeDelayMs);
  curs_set(0);
  ApplyPanelKeyboardModes(options.input_fd);
  def_prog_mode();  // so that ncurses, when it resets the terminal, resets it to these modes

  keys.Load();
  colours.Load();
  keyboard.emplace(options.input_fd, keys);
  if (options.spoken == nullptr || options.clock == nullptr) {
    presenter.emplace(options.output_fd, colours, [this] { keyboard->Flush(); });
  } else {
    const int fd = options.output_fd;
    line_presenter.emplace(*options.clock, *options.spoken, options.verbosity, [fd](std::string_view text) {
      for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;  // a terminal gone: the keyboard ends the run
        done += static_cast<std::size_t>(n);
      }
    });
    line_keyboard.emplace(*keyboard, *line_presenter);
    untouchwin(stdscr);  // the key reads must not paint the window over the lines
  }
}

TerminalSession::Impl::~Impl() {
  GiveBack();
  if (screen != nullptr) delscreen(screen);
  if (in != nullptr) fclose(in);
  if (out != nullptr) fclose(out);
}

void TerminalSession::Impl::GiveBack() {
  if (given_back) return;
  given_back = true;
  keyboard->Close();
  if (presenter) presenter->Close();
  bell.Close();
  set_term(screen);
  if (line_presenter) SaveCursorAtTheEnd(options.output_fd);
  endwin();
  if (line_presenter) BackToTheEnd(options.output_fd);
  found_modes.Restore();
  signals.reset();
}

TerminalSession::TerminalSession() : TerminalSession(TerminalOptions{}) {}

TerminalSession::TerminalSession(const TerminalOptions& options)
    : impl_(std::make_unique<Impl>(options)) {}

TerminalSession::~TerminalSession() = default;

Keyboard& TerminalSession::keyboard() {
  if (impl_->line_keyboard) return *impl_->line_keyboard;
  return *impl_->keyboard;
}
Presenter& TerminalSession::presenter() {
  if (impl_->line_presenter) return *impl_->line_presenter;
  return *impl_->presenter;
}
Bell& TerminalSession::bell() { return impl_->bell; }

void TerminalSession::TellActivityFrom(const RigActivitySource& source) {
  if (impl_->presenter) impl_->presenter->TellActivityFrom(&source);
}

void TerminalSession::Restore(const std::vector<std::string>& lines_to_print) {
  impl_->GiveBack();
  for (const std::string& line : lines_to_print) std::fprintf(impl_->out, "%s\n", line.c_str());
  std::fflush(impl_->out);
}

}  // namespace cat940

// ncurses keeps a few allocations for the life of the process (its screen list, the terminfo
// cache) that delscreen does not free; the leak checker of sanitised builds is told so here,
// where every program with a terminal links it.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libtinfo.so\nleak:libncursesw.so\n";
}
