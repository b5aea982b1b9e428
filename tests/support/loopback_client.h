// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A TCP client that never waits to read, on the loopback address, for tests of the servers.

#include <string>

namespace cat940::testing {

class LoopbackClient {
 public:
  explicit LoopbackClient(int port, const char* address = "127.0.0.1");
  ~LoopbackClient();
  LoopbackClient(const LoopbackClient&) = delete;
  LoopbackClient& operator=(const LoopbackClient&) = delete;

  bool connected() const { return fd_ >= 0; }
  void Send(const std::string& text);
  // What has arrived so far, without waiting.
  std::string Received();
  // What has arrived once it is the expected text, or after a short real-time wait: a panel
  // running in virtual time is far ahead of the loopback socket, whose small segments the
  // kernel may still hold back for a moment.
  std::string ReceivedOnceThere(const std::string& expected);
  // The server closed the connection (read end of file or a reset), without waiting.
  bool ClosedByServer();
  // Stops sending, or reading as well.
  void ShutdownSending();
  void Close();

 private:
  void Drain();
  int fd_ = -1;
  std::string received_;
  bool closed_ = false;
};

}  // namespace cat940::testing
