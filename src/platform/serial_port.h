// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A serial line to the transceiver's interface, as the link needs it. The real one is a termios
// device (serial/posix_serial_port.h); tests use a double in virtual time.

#include <string>

namespace cat940 {

// One character on the line: 11 bits (start, 8 data, 2 stop) at 4800 baud, in microseconds.
inline constexpr int kCharacterTimeUs = 11'000'000 / 4800;

enum class OpenOutcome {
  kOpened,
  kMissing,
  kPermissionDenied,
  kNotATerminal,
  kOwnTerminal,  // the program's own terminal (its standard input, output or error, or /dev/tty)
  kInUse,        // another program holds the device
  kOtherError,
};

struct OpenResult {
  OpenOutcome outcome = OpenOutcome::kOtherError;
  std::string detail;  // the system's own words, for the message
  bool ok() const { return outcome == OpenOutcome::kOpened; }
};

// What one read took off the line.
struct ReadResult {
  std::string chars;
  bool line_error = false;  // framing error, overrun or break since the last read
  bool overflow = false;    // characters were lost to a full receive buffer
};

// The device disappeared under an open port (an adapter pulled out, the line hung up).
struct PortGone {};

class SerialPort {
 public:
  virtual ~SerialPort() = default;
  // Opens the line at 4800 baud, 8 data bits, no parity, 2 stop bits, DTR and RTS on, for this
  // program alone.
  virtual OpenResult Open() = 0;
  // Takes the device for this program alone without setting up the line yet, so that nothing
  // else can open it meanwhile (cat940 holds it while its title screen waits); Open then sets
  // up the device held. A port with nothing to hold opens at once.
  virtual OpenResult Reserve() { return Open(); }
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // The name of the device, for messages.
  virtual std::string Name() const = 0;

  // CTS and DSR both on (a line without modem-status lines counts as ready). Throws PortGone.
  virtual bool ReadyToSend() = 0;
  // Hands one character to the line. Throws PortGone.
  virtual void Write(char ch) = 0;
  // Returns when every character handed over has left for the line. Throws PortGone.
  virtual void Drain() = 0;

  // How many received characters are waiting. Throws PortGone.
  virtual int Waiting() = 0;
  // Takes up to max_chars waiting characters, with the line errors seen since the last read.
  // Throws PortGone.
  virtual ReadResult Read(int max_chars) = 0;
  // The descriptor that becomes readable when characters arrive, for the panel's waits; -1 when
  // there is none (a closed port, a double in virtual time).
  virtual int ReadableDescriptor() const { return -1; }
};

}  // namespace cat940
