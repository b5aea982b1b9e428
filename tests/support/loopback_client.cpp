// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/loopback_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace cat940::testing {

// Connects to a server over IPv4, or over IPv6 when the address holds a colon, and reads without
// blocking. Each query drains the socket first and adds to received_, so the text returned is
// everything since the connection began, not just the newest part. A failed connect leaves fd_ at
// -1, and later calls then leave the socket alone.
LoopbackClient::LoopbackClient(int port, const char* address) {
  const bool ipv6 = std::string(address).find(':') != std::string::npos;
  fd_ = socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return;
  int rc = -1;
  if (ipv6) {
    sockaddr_in6 to{};
    to.sin6_family = AF_INET6;
    to.sin6_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET6, address, &to.sin6_addr);
    rc = connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to);
  } else {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, address, &to.sin_addr);
    rc = connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to);
  }
  if (rc != 0) Close();
}

LoopbackClient::~LoopbackClient() { Close(); }

void LoopbackClient::Send(const std::string& text) {
  // Without MSG_NOSIGNAL, writing to a connection the server has closed would raise SIGPIPE and
  // end the test process.
  if (fd_ >= 0) (void)send(fd_, text.data(), text.size(), MSG_NOSIGNAL);
}

void LoopbackClient::Drain() {
  if (fd_ < 0) return;
  char buffer[4096];
  for (;;) {
    const ssize_t got = recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got > 0) {
      received_.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    // A result of 0 is end of file; EAGAIN, EWOULDBLOCK and EINTR only mean that there is nothing
    // to read now.
    if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) closed_ = true;
    return;
  }
}

std::string LoopbackClient::Received() {
  Drain();
  return received_;
}

std::string LoopbackClient::ReceivedOnceThere(const std::string& expected) {
  std::string got;
  // A mismatch, including extra text, costs 200 tries with 1 ms sleeps, at least 0.2 s.
  for (int i = 0; i < 200 && (got = Received()) != expected; ++i) usleep(1000);
  return got;
}

bool LoopbackClient::ClosedByServer() {
  Drain();
  return closed_;
}

void LoopbackClient::ShutdownSending() {
  if (fd_ >= 0) shutdown(fd_, SHUT_WR);
}

void LoopbackClient::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

}  // namespace cat940::testing
