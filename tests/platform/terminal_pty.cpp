// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal_pty.h"

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace cat940::testing {

// Opens a pseudo-terminal pair and lets a thread collect what is written on the slave side. Drain
// appends to output_ under mutex_ and signals grown_; the waiting methods sleep on that condition
// and look at the text under the same lock. Type and Resize act on the master side directly from
// the caller's thread. The destructor wakes the thread through a pipe, joins it, and only then
// closes the descriptors.
PtyTerminal::PtyTerminal(int rows, int columns, bool drain) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty");
  if (pipe(stop_pipe_) != 0) throw std::runtime_error("pipe");
  if (drain) StartDraining();
}

void PtyTerminal::StartDraining() {
  // A second call finds the thread joinable and does nothing, so there is one reader at most.
  if (!drainer_.joinable()) drainer_ = std::thread([this] { Drain(); });
}

PtyTerminal::~PtyTerminal() {
  // Drain polls without a time limit; a byte in the stop pipe ends that poll even when the
  // terminal is silent.
  const char stop = 'x';
  (void)!write(stop_pipe_[1], &stop, 1);
  if (drainer_.joinable()) drainer_.join();
  for (int fd : {master_, slave_, stop_pipe_[0], stop_pipe_[1]}) close(fd);
}

void PtyTerminal::Drain() {
  char buffer[4096];
  for (;;) {
    pollfd fds[2] = {{master_, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) continue;
    // Looked at before the output, so that steady output cannot put off the end.
    if (fds[1].revents != 0) return;
    if (fds[0].revents == 0) continue;
    const ssize_t got = read(master_, buffer, sizeof buffer);
    // While the slave is closed, poll reports the hang-up at once each time; the pause keeps the
    // loop from spinning, and waiting on the stop pipe lets the destructor cut it short.
    if (got <= 0) {
      // The slave side is closed for now (EIO); look again a little later.
      poll(fds + 1, 1, 10);
      if (fds[1].revents != 0) return;
      continue;
    }
    std::lock_guard lock(mutex_);
    output_.append(buffer, static_cast<std::size_t>(got));
    grown_.notify_all();
  }
}

void PtyTerminal::Type(std::string_view bytes) {
  // write may take only part of the bytes; the rest goes in the next round.
  while (!bytes.empty()) {
    const ssize_t put = write(master_, bytes.data(), bytes.size());
    if (put <= 0) throw std::runtime_error("write to the pseudo-terminal failed");
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
}

bool PtyTerminal::WaitUntilTyped(int timeout_ms) {
  pollfd input{slave_, POLLIN, 0};
  // Polling leaves the bytes unread. In canonical mode the slave counts as readable only once a
  // whole line is there.
  return poll(&input, 1, timeout_ms) > 0;
}

void PtyTerminal::Resize(int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);
}

std::string PtyTerminal::Output() {
  std::lock_guard lock(mutex_);
  return output_;
}

bool PtyTerminal::WaitForOutput(const std::function<bool(const std::string&)>& condition,
                                int timeout_ms) {
  std::unique_lock lock(mutex_);
  // The condition is tested before the first sleep, so earlier output counts. It runs with mutex_
  // held and must not call Output(), which locks it again.
  return grown_.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                         [&] { return condition(output_); });
}

bool PtyTerminal::WaitForOutputContaining(std::string_view text, int timeout_ms) {
  return WaitForOutput(
      [text](const std::string& output) { return output.find(text) != std::string::npos; },
      timeout_ms);
}

std::size_t PtyTerminal::WaitForQuiet(int quiet_ms, int timeout_ms) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  std::unique_lock lock(mutex_);
  for (;;) {
    const std::size_t length = output_.size();
    // Growth restarts the quiet time, and the deadline is checked only after growth: with 150 and
    // 5000 ms the wait can last about 5150 ms.
    const bool grew = grown_.wait_for(lock, std::chrono::milliseconds(quiet_ms),
                                      [&] { return output_.size() != length; });
    if (!grew || Clock::now() > deadline) return output_.size();
  }
}

std::string Printable(std::string_view text) {
  std::string out;
  // Unsigned, so that bytes from 128 up do not turn negative: "\xc3" gives <195>, Esc gives <27>.
  for (unsigned char ch : text) {
    if (ch >= 32 && ch < 127) {
      out.push_back(static_cast<char>(ch));
    } else {
      out += "<" + std::to_string(ch) + ">";
    }
  }
  return out.empty() ? "<none>" : out;
}

}  // namespace cat940::testing
