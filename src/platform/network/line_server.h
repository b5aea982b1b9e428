// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A TCP server for a line-by-line text protocol, on one thread: the listening socket and every
// client are non-blocking and looked at by Poll, which never waits. Each client's input is cut
// into lines; answers are queued and sent as fast as the client takes them, so a slow or silent
// client never holds up the program that polls.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/network/listen_address.h"

namespace cat940 {

enum class ListenOutcome { kListening, kAddressInUse, kPermissionDenied, kBadAddress, kOtherError };

struct ListenResult {
  ListenOutcome outcome = ListenOutcome::kOtherError;
  std::string detail;  // the system's own words, for the message
  bool ok() const { return outcome == ListenOutcome::kListening; }
};

// A client as long as it is connected; a later client never gets the same id.
using ClientId = std::uint64_t;

class LineServer {
 public:
  // At most this many clients at a time: with every place taken, a client that has never sent a
  // whole line gives way to a new one (the oldest such first), or else the one heard from
  // longest ago, so that connections that say nothing cannot push out one that talks. A client
  // held (Hold) never gives way; with every place held, the new connection is told so
  // (SetFullRefusal) and closed.
  static constexpr std::size_t kMaxClients = 8;
  // A client that leaves a line unfinished this long is closed.
  static constexpr std::int64_t kUnfinishedLineMs = 3000;
  // A client whose line grows longer than this (without its line end) is closed.
  static constexpr std::size_t kMaxLineLength = 1024;
  // A client that lets this much of its answers pile up unread is closed.
  static constexpr std::size_t kMaxQueuedOutput = 256 * 1024;
  // While this many of a client's lines wait to be taken, nothing more is read from it: the
  // socket's own buffer then holds the client back.
  static constexpr std::size_t kMaxWaitingLines = 32;

  LineServer() = default;
  ~LineServer();
  LineServer(const LineServer&) = delete;
  LineServer& operator=(const LineServer&) = delete;

  // Binds and listens. Port 0 takes any free port (see port()).
  ListenResult Listen(const ListenAddress& address);
  bool listening() const { return listen_fd_ >= 0; }
  // The port actually bound.
  int port() const { return port_; }

  // Accepts new clients, reads what they sent, sends what is queued and lets go of clients that
  // closed, failed or left a line unfinished too long. Never waits. now_ms is the caller's
  // clock (any origin, steadily rising); without it the system's monotonic clock is used.
  void Poll(std::int64_t now_ms);
  void Poll();
  // What a wait may wake on: the listening socket and the clients that Poll would read from.
  std::vector<int> WaitDescriptors() const;

  // The clients connected now, oldest first.
  std::vector<ClientId> Clients() const;
  bool HasLine(ClientId id) const;
  // The client has closed its sending side (a one-shot client: "printf 'f\n' | nc -N"). It is
  // kept, to be answered, until CloseAfterSending.
  bool InputEnded(ClientId id) const;
  // The client's oldest complete line, without its line end ("\n", or "\r\n").
  std::optional<std::string> TakeLine(ClientId id);
  // Queues text for the client and sends what its socket takes now.
  void Send(ClientId id, std::string_view text);
  // A held client keeps its place whatever connects (it holds something the program must not
  // let go of with it: the transmitter it keyed).
  void Hold(ClientId id, bool held);
  // The line a new connection is sent before it is closed when every place is held.
  void SetFullRefusal(std::string line) { full_refusal_ = std::move(line); }
  // Closes the client once everything queued for it has been sent; nothing more is read.
  void CloseAfterSending(ClientId id);
  // Closes every client and the listening socket.
  void Close();

 private:
  struct Client {
    ClientId id;
    int fd;
    std::string partial;             // the line being received
    std::deque<std::string> lines;   // complete lines not yet taken
    std::string output;              // queued, not yet sent
    bool input_ended = false;        // the client closed its side
    bool heard = false;              // it has sent a whole line
    bool held = false;               // never gives way to a new client
    bool closing = false;            // to be closed once output is sent
    bool failed = false;             // to be closed now
    std::int64_t last_heard_ms = 0;  // when it last completed a line
    std::int64_t partial_since_ms = 0;  // when the unfinished line began
  };

  // Poll reads from a client only while it may still send and its waiting lines leave room.
  static bool TakesInput(const Client& client);
  Client* Find(ClientId id);
  const Client* Find(ClientId id) const;
  void AcceptWaiting();
  // False when every place is held.
  bool MakeRoom();
  void ReadFrom(Client& client);
  void TakeInput(Client& client, std::string_view data);
  void CloseUnfinished();
  void SendQueued(Client& client);
  void LetGoOfFinished();

  int listen_fd_ = -1;
  int port_ = 0;
  ClientId next_id_ = 1;
  std::int64_t now_ms_ = 0;
  std::vector<Client> clients_;
  std::string full_refusal_;
};

}  // namespace cat940
