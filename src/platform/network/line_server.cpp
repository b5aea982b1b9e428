// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/network/line_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace cat940 {
namespace {

// What one poll reads from one client at most, and how many connections it accepts at most,
// so that a flood cannot keep the caller busy.
constexpr std::size_t kReadChunk = 4096;
constexpr int kMaxAcceptsPerPoll = 32;
constexpr int kBacklog = 16;

// Takes the error as a value the caller saved from errno, since cleanup calls in between may
// overwrite errno.
ListenResult Failure(int error) {
  ListenOutcome outcome = ListenOutcome::kOtherError;
  switch (error) {
    case EADDRINUSE:
      outcome = ListenOutcome::kAddressInUse;
      break;
    case EACCES:
    case EPERM:
      outcome = ListenOutcome::kPermissionDenied;
      break;
    case EADDRNOTAVAIL:
    case EAFNOSUPPORT:
    case EINVAL:
      outcome = ListenOutcome::kBadAddress;
      break;
    default:
      break;
  }
  return {outcome, std::strerror(error)};
}

}  // namespace

LineServer::~LineServer() { Close(); }

// Closes the earlier listener and its clients first, so a failed call leaves nothing listening.
// The members are set only once bind and listen have both succeeded.
ListenResult LineServer::Listen(const ListenAddress& address) {
  Close();
  addrinfo hints{};
  hints.ai_family = address.ipv6() ? AF_INET6 : AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  // Numeric addresses only: no name is looked up, so the call cannot hang on a name server.
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV | AI_PASSIVE;
  addrinfo* found = nullptr;
  const std::string port_text = std::to_string(address.port);
  if (const int rc = getaddrinfo(address.host.c_str(), port_text.c_str(), &hints, &found);
      rc != 0 || found == nullptr) {
    return {ListenOutcome::kBadAddress, gai_strerror(rc)};
  }

  const int fd = socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    const int error = errno;
    freeaddrinfo(found);
    return Failure(error);
  }
  const int on = 1;
  // A restart right after the last run may bind at once, though old connections linger.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  // Without this an IPv6 wildcard address could also claim the IPv4 port and clash with a separate
  // IPv4 listener.
  if (found->ai_family == AF_INET6) setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
  const bool bound = bind(fd, found->ai_addr, found->ai_addrlen) == 0 && listen(fd, kBacklog) == 0;
  const int error = errno;
  freeaddrinfo(found);
  if (!bound) {
    close(fd);
    return Failure(error);
  }

  sockaddr_storage local{};
  socklen_t length = sizeof local;
  // Asks for the port really bound, because for port 0 the system picks one.
  getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length);
  port_ = local.ss_family == AF_INET6
              ? ntohs(reinterpret_cast<const sockaddr_in6*>(&local)->sin6_port)
              : ntohs(reinterpret_cast<const sockaddr_in*>(&local)->sin_port);
  listen_fd_ = fd;
  return {ListenOutcome::kListening, {}};
}

void LineServer::Poll() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  Poll(static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000);
}

// One pass that never waits: expire stale partial lines, read, send, accept, then remove. Until
// that last step clients are only marked failed, never erased, because the loop pairs clients_
// with fds by index.
void LineServer::Poll(std::int64_t now_ms) {
  now_ms_ = now_ms;
  if (!listening()) return;
  CloseUnfinished();
  std::vector<pollfd> fds;
  // The listening socket takes entry 0, so client i is found at entry i + 1.
  fds.push_back({listen_fd_, POLLIN, 0});
  for (const Client& c : clients_) {
    short events = 0;
    if (TakesInput(c)) events |= POLLIN;
    if (!c.output.empty()) events |= POLLOUT;
    fds.push_back({c.fd, events, 0});
  }
  // Even with no socket ready, clients just expired, or closing with nothing left to send, must be
  // removed.
  if (poll(fds.data(), fds.size(), 0) <= 0) {
    LetGoOfFinished();
    return;
  }

  // Clients first, by their place in the list taken for poll(); accepting adds to the end.
  for (std::size_t i = 0; i < clients_.size(); ++i) {
    const short got = fds[i + 1].revents;
    Client& c = clients_[i];
    // A hangup or error is read too, so that recv tells whether the input ended or the connection
    // failed.
    if (got & (POLLIN | POLLHUP | POLLERR)) ReadFrom(c);
    if (!c.failed && (got & POLLOUT)) SendQueued(c);
  }
  if (fds[0].revents & POLLIN) AcceptWaiting();
  LetGoOfFinished();
}

// Holds back a client with too many lines waiting: its data stays in the socket until TakeLine
// makes room. The count is looked at between reads, so one chunk may carry it past the limit.
bool LineServer::TakesInput(const Client& client) {
  return !client.input_ended && !client.closing && client.lines.size() < kMaxWaitingLines;
}

std::vector<int> LineServer::WaitDescriptors() const {
  std::vector<int> fds;
  if (!listening()) return fds;
  fds.push_back(listen_fd_);
  for (const Client& c : clients_) {
    // A client not being read is left out; its socket could stay readable and end every wait at
    // once.
    if (TakesInput(c)) fds.push_back(c.fd);
  }
  return fds;
}

void LineServer::AcceptWaiting() {
  for (int i = 0; i < kMaxAcceptsPerPoll; ++i) {
    const int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;  // nothing more waiting (or a connection that went away meanwhile)
    if (!MakeRoom()) {
      // A short line always fits a fresh connection's buffer.
      send(fd, full_refusal_.data(), full_refusal_.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
      close(fd);
      continue;
    }
    // Answers are short lines a client waits for: send each at once rather than hold it back
    // for more (Nagle), so a client that sends several commands gets every answer promptly.
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    clients_.push_back(Client{next_id_++, fd, {}, {}, {}});
  }
}

// With every place taken, a connection that has never sent a whole line goes first (the oldest
// of them: the list is in the order of connection), and otherwise the client heard from
// longest ago, so that idle or stalled connections cannot shut a new client out, nor push out
// one that talks. A held client is passed over.
bool LineServer::MakeRoom() {
  std::size_t open = 0;
  for (const Client& c : clients_) open += c.failed ? 0 : 1;
  if (open < kMaxClients) return true;
  const auto goes_before = [](const Client& c, const Client& other) {
    if (c.heard != other.heard) return !c.heard;
    return c.heard && c.last_heard_ms < other.last_heard_ms;
  };
  Client* first_to_go = nullptr;
  for (Client& c : clients_) {
    if (!c.failed && !c.held && (first_to_go == nullptr || goes_before(c, *first_to_go))) {
      first_to_go = &c;
    }
  }
  if (first_to_go == nullptr) return false;
  first_to_go->failed = true;
  return true;
}

void LineServer::Hold(ClientId id, bool held) {
  if (Client* c = Find(id)) c->held = held;
}

void LineServer::CloseUnfinished() {
  for (Client& c : clients_) {
    // The age runs from the first character of the line, so sending a character now and then does
    // not extend it.
    if (!c.partial.empty() && now_ms_ - c.partial_since_ms >= kUnfinishedLineMs) c.failed = true;
  }
}

void LineServer::ReadFrom(Client& client) {
  if (client.input_ended || client.closing) return;
  char buffer[kReadChunk];
  const ssize_t got = recv(client.fd, buffer, sizeof buffer, MSG_DONTWAIT);
  if (got > 0) {
    TakeInput(client, std::string_view(buffer, static_cast<std::size_t>(got)));
  } else if (got == 0) {
    // The end of input is no failure: the client may have closed only its sending side, so waiting
    // lines can still be taken and answered.
    client.input_ended = true;
  } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
    client.failed = true;
  }
}

void LineServer::TakeInput(Client& client, std::string_view data) {
  for (char ch : data) {
    if (ch == '\n') {
      if (!client.partial.empty() && client.partial.back() == '\r') client.partial.pop_back();
      client.lines.push_back(std::move(client.partial));
      client.partial.clear();
      client.last_heard_ms = now_ms_;
      client.heard = true;
      continue;
    }
    if (client.partial.empty()) client.partial_since_ms = now_ms_;
    client.partial += ch;
    // One more character is allowed for the "\r" of a "\r\n" line end.
    if (client.partial.size() > kMaxLineLength + 1 ||
        (client.partial.size() == kMaxLineLength + 1 && ch != '\r')) {
      client.failed = true;
      return;
    }
  }
}

// Sends until the queue is empty or the socket is full; the rest goes when Poll sees POLLOUT.
// MSG_NOSIGNAL turns a write to a vanished client into an error instead of SIGPIPE, which would
// end the program by default.
void LineServer::SendQueued(Client& client) {
  while (!client.output.empty()) {
    const ssize_t sent =
        send(client.fd, client.output.data(), client.output.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent > 0) {
      client.output.erase(0, static_cast<std::size_t>(sent));
      continue;
    }
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    client.failed = true;  // the client went away
    return;
  }
}

void LineServer::LetGoOfFinished() {
  // A client whose input has ended stays until its owner has answered it (CloseAfterSending).
  const auto finished = [](const Client& c) { return c.failed || (c.closing && c.output.empty()); };
  for (Client& c : clients_) {
    if (finished(c)) close(c.fd);
  }
  clients_.erase(std::remove_if(clients_.begin(), clients_.end(), finished), clients_.end());
}

// The pointer holds only until clients_ next changes, so callers keep the id instead.
LineServer::Client* LineServer::Find(ClientId id) {
  for (Client& c : clients_) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

const LineServer::Client* LineServer::Find(ClientId id) const {
  for (const Client& c : clients_) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

std::vector<ClientId> LineServer::Clients() const {
  std::vector<ClientId> ids;
  for (const Client& c : clients_) {
    if (!c.failed) ids.push_back(c.id);
  }
  return ids;
}

bool LineServer::HasLine(ClientId id) const {
  const Client* c = Find(id);
  return c != nullptr && !c->failed && !c->closing && !c->lines.empty();
}

bool LineServer::InputEnded(ClientId id) const {
  const Client* c = Find(id);
  return c != nullptr && c->input_ended;
}

// An empty string is a blank line the client sent; nullopt means there is no line to take.
std::optional<std::string> LineServer::TakeLine(ClientId id) {
  if (!HasLine(id)) return std::nullopt;
  Client& c = *Find(id);
  std::string line = std::move(c.lines.front());
  c.lines.pop_front();
  return line;
}

void LineServer::Send(ClientId id, std::string_view text) {
  Client* c = Find(id);
  if (c == nullptr || c->failed) return;
  c->output.append(text);
  SendQueued(*c);
  // Checked after the attempt to send, so only what the socket would not take counts against a
  // slow reader.
  if (c->output.size() > kMaxQueuedOutput) c->failed = true;
}

// Drops the lines not yet taken but keeps queued output, and a later Poll closes the socket once
// that has gone.
void LineServer::CloseAfterSending(ClientId id) {
  if (Client* c = Find(id)) {
    c->closing = true;
    c->lines.clear();
  }
}

// Closes at once, losing queued output. next_id_ runs on, so an old id cannot match a client of
// the next Listen.
void LineServer::Close() {
  for (const Client& c : clients_) close(c.fd);
  clients_.clear();
  if (listen_fd_ >= 0) close(listen_fd_);
  listen_fd_ = -1;
  port_ = 0;
}

}  // namespace cat940
