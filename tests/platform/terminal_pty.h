// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pseudo-terminal for tests of the terminal layer: the session runs on the slave side; the
// test types on the master side and reads what the session wrote there.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace cat940::testing {

class PtyTerminal {
 public:
  // drain: read the output from the start. A test that forks starts the reading after the fork
  // instead: a child forked while another thread holds a lock (the allocator's) would hang.
  explicit PtyTerminal(int rows = 25, int columns = 80, bool drain = true);
  ~PtyTerminal();
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  int slave() const { return slave_; }
  void StartDraining();

  // Bytes as the terminal would send them for keys.
  void Type(std::string_view bytes);
  // Waits until typed bytes have reached the slave side (they may be read there).
  bool WaitUntilTyped(int timeout_ms = 5000);
  void Resize(int rows, int columns);

  // Everything written on the slave side so far.
  std::string Output();
  // Waits until the output satisfies the condition.
  bool WaitForOutput(const std::function<bool(const std::string&)>& condition,
                     int timeout_ms = 5000);
  bool WaitForOutputContaining(std::string_view text, int timeout_ms = 5000);
  // Waits until nothing more has been written for quiet_ms; returns the output's length.
  std::size_t WaitForQuiet(int quiet_ms = 150, int timeout_ms = 5000);

 private:
  void Drain();

  int master_ = -1;
  int slave_ = -1;
  int stop_pipe_[2] = {-1, -1};
  std::mutex mutex_;
  std::condition_variable grown_;
  std::string output_;
  std::thread drainer_;
};

// Key texts with their control and extended characters spelt out, for failure messages.
std::string Printable(std::string_view text);

}  // namespace cat940::testing
