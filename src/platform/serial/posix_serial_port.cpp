// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/serial/posix_serial_port.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

namespace cat940 {
namespace {

// The kernel's "ioctl not supported by this driver", which can reach user space from some
// drivers instead of ENOTTY.
constexpr int kNoIoctlCommand = 515;

// An ioctl that the device does not have (a pseudo-terminal has no modem lines).
bool NotSupported(int error) {
  return error == ENOTTY || error == EINVAL || error == kNoIoctlCommand;
}

// Errors that mean the device is no longer there.
bool DeviceGone(int error) {
  return error == EIO || error == ENXIO || error == ENODEV || error == EBADF || error == EPIPE;
}

OpenOutcome OutcomeOf(int error) {
  switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO: return OpenOutcome::kMissing;
    case EACCES:
    case EPERM: return OpenOutcome::kPermissionDenied;
    case ENOTTY: return OpenOutcome::kNotATerminal;
    case EBUSY: return OpenOutcome::kInUse;  // held in exclusive mode by another program
    default: return OpenOutcome::kOtherError;
  }
}

OpenResult Failed(int error) { return {OutcomeOf(error), std::strerror(error)}; }

bool SameDevice(const struct stat& a, const struct stat& b) {
  if (S_ISCHR(a.st_mode) && S_ISCHR(b.st_mode)) return a.st_rdev == b.st_rdev;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The terminal the program runs in, under any name: the device of its standard input, output or
// error, /dev/tty itself, or its controlling terminal (tcgetsid answers only for that one).
// Configuring it as the serial line would turn the panel's own screen and keyboard into the
// line: the status queries printed over the screen, the keys read as replies.
bool IsOwnTerminalDevice(const struct stat& device) {
  for (int own : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    struct stat theirs {};
    if (::fstat(own, &theirs) == 0 && SameDevice(device, theirs)) return true;
  }
  struct stat controlling {};
  return ::stat("/dev/tty", &controlling) == 0 && SameDevice(device, controlling);
}

bool IsOwnTerminal(int fd) {
  struct stat device {};
  if (::fstat(fd, &device) != 0) return false;
  return IsOwnTerminalDevice(device) || ::tcgetsid(fd) != -1;
}

constexpr auto kCharacterTime = std::chrono::microseconds(kCharacterTimeUs);

constexpr int kWriteRetries = 5;
constexpr int kWritePollMs = 1000;

}  // namespace

bool IsOwnTerminalPath(const std::string& path) {
  struct stat device {};
  return ::stat(path.c_str(), &device) == 0 && IsOwnTerminalDevice(device);
}

OpenResult PosixSerialPort::Reserve() {
  Close();
  fd_ = ::open(device_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) return Failed(errno);
  if (!::isatty(fd_)) {
    Close();
    return Failed(ENOTTY);
  }
  // Before anything is changed on it.
  if (IsOwnTerminal(fd_)) {
    Close();
    return {OpenOutcome::kOwnTerminal, "the terminal this program runs in"};
  }
  const OpenResult result = TakeExclusively();
  if (!result.ok()) Close();
  return result;
}

OpenResult PosixSerialPort::Open() {
  if (fd_ < 0 || set_up_) {
    const OpenResult held = Reserve();
    if (!held.ok()) return held;
  }
  const OpenResult result = Configure();
  if (!result.ok()) Close();
  set_up_ = result.ok();
  return result;
}

OpenResult PosixSerialPort::TakeExclusively() {
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return {OpenOutcome::kInUse, "locked by another program"};
    return Failed(errno);
  }
  // Some drivers have no exclusive mode; the lock still keeps careful programs out.
  ::ioctl(fd_, TIOCEXCL);
  return {OpenOutcome::kOpened, ""};
}

OpenResult PosixSerialPort::Configure() {
  termios settings{};
  if (::tcgetattr(fd_, &settings) != 0) return Failed(errno);
  ::cfmakeraw(&settings);
  settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | IGNBRK | BRKINT | INPCK);
  settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CRTSCTS | HUPCL);
  settings.c_cflag |= CS8 | CSTOPB | CLOCAL | CREAD;
  settings.c_cc[VMIN] = 0;
  settings.c_cc[VTIME] = 0;
  ::cfsetispeed(&settings, B4800);
  ::cfsetospeed(&settings, B4800);
  if (::tcsetattr(fd_, TCSANOW, &settings) != 0) return Failed(errno);
  ::tcflush(fd_, TCIOFLUSH);

  // DTR and RTS on, and kept on.
  int lines = TIOCM_DTR | TIOCM_RTS;
  has_modem_lines_ = ::ioctl(fd_, TIOCMBIS, &lines) == 0;

  // Low latency: without it a USB adapter holds received characters back for 16 ms.
  serial_struct serial{};
  low_latency_ = false;
  if (::ioctl(fd_, TIOCGSERIAL, &serial) == 0) {
    serial.flags |= ASYNC_LOW_LATENCY;
    low_latency_ = ::ioctl(fd_, TIOCSSERIAL, &serial) == 0;
  }

  serial_icounter_struct counts{};
  has_error_counters_ = ::ioctl(fd_, TIOCGICOUNT, &counts) == 0;
  frame_ = counts.frame;
  overrun_ = counts.overrun;
  brk_ = counts.brk;
  buf_overrun_ = counts.buf_overrun;
  overflow_seen_ = false;
  return {OpenOutcome::kOpened, ""};
}

void PosixSerialPort::Close() {
  // The exclusive mode belongs to the device, not to this descriptor: a pseudo-terminal whose
  // other end stays open keeps it after the close, and would refuse the next open, this
  // program's own reopen after a time-out included. The lock goes with the descriptor.
  if (fd_ >= 0) ::ioctl(fd_, TIOCNXCL);
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  set_up_ = false;
}

bool PosixSerialPort::ReadyToSend() {
  if (fd_ < 0) throw PortGone{};
  int status = 0;
  if (::ioctl(fd_, TIOCMGET, &status) != 0) {
    if (NotSupported(errno)) return true;
    throw PortGone{};
  }
  return (status & TIOCM_CTS) && (status & TIOCM_DSR);
}

void PosixSerialPort::Write(char ch) {
  if (fd_ < 0) throw PortGone{};
  for (int attempt = 0; attempt < kWriteRetries; ++attempt) {
    const ssize_t n = ::write(fd_, &ch, 1);
    if (n == 1) {
      if (!has_modem_lines_) line_free_ = std::max(line_free_, LineClock::now()) + kCharacterTime;
      return;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) throw PortGone{};
    pollfd out{fd_, POLLOUT, 0};
    if (::poll(&out, 1, kWritePollMs) > 0 && (out.revents & (POLLHUP | POLLERR | POLLNVAL))) {
      throw PortGone{};
    }
  }
  throw PortGone{};  // the driver took nothing for seconds
}

void PosixSerialPort::Drain() {
  if (fd_ < 0) throw PortGone{};
  while (::tcdrain(fd_) != 0) {
    if (errno != EINTR) throw PortGone{};
  }
  if (!has_modem_lines_) std::this_thread::sleep_until(line_free_);
}

void PosixSerialPort::ThrowIfHungUp() {
  if (fd_ < 0) throw PortGone{};
  pollfd in{fd_, POLLIN, 0};
  if (::poll(&in, 1, 0) > 0 && (in.revents & (POLLHUP | POLLERR | POLLNVAL))) throw PortGone{};
}

int PosixSerialPort::Waiting() {
  ThrowIfHungUp();
  int waiting = 0;
  if (::ioctl(fd_, FIONREAD, &waiting) != 0) {
    if (DeviceGone(errno)) throw PortGone{};
    return 0;
  }
  if (waiting > kReceiveBufferSize) overflow_seen_ = true;
  return waiting;
}

ReadResult PosixSerialPort::Read(int max_chars) {
  ThrowIfHungUp();
  ReadResult result;
  if (Waiting() > kReceiveBufferSize) overflow_seen_ = true;
  if (max_chars > 0) {
    result.chars.resize(static_cast<std::size_t>(max_chars));
    const ssize_t n = ::read(fd_, result.chars.data(), result.chars.size());
    if (n < 0) {
      if (errno != EAGAIN && errno != EINTR) throw PortGone{};
      result.chars.clear();
    } else {
      result.chars.resize(static_cast<std::size_t>(n));
    }
  }
  CheckErrorCounters(result);
  result.overflow = result.overflow || overflow_seen_;
  overflow_seen_ = false;
  return result;
}

void PosixSerialPort::CheckErrorCounters(ReadResult& result) {
  if (!has_error_counters_) return;
  serial_icounter_struct counts{};
  if (::ioctl(fd_, TIOCGICOUNT, &counts) != 0) {
    if (DeviceGone(errno)) throw PortGone{};
    return;
  }
  result.line_error = counts.frame != frame_ || counts.overrun != overrun_ || counts.brk != brk_;
  result.overflow = counts.buf_overrun != buf_overrun_;
  frame_ = counts.frame;
  overrun_ = counts.overrun;
  brk_ = counts.brk;
  buf_overrun_ = counts.buf_overrun;
}

}  // namespace cat940
