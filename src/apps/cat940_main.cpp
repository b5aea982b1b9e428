// cat940: the TS-940S control panel on a serial line to the transceiver's computer interface.

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "apps/cat940_version.h"
#include "apps/support/panel_on_terminal.h"
#include "control/error_recovery.h"
#include "link/serial/serial_link.h"
#include "platform/serial/posix_serial_port.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kDeviceError = 1;

constexpr const char* kUsage =
    "Usage: cat940 [DEVICE]\n"
    "       cat940 --help | --version\n"
    "\n"
    "The Kenwood TS-940S control panel. DEVICE is the serial device the transceiver's\n"
    "computer interface is connected to: /dev/ttyS1 (COM2) unless given; a USB serial\n"
    "adapter is usually /dev/ttyUSB0. The line runs at 4800 baud, 8 data bits, no parity,\n"
    "2 stop bits. Run it in a terminal of at least 80x25. Press any key at the title\n"
    "screen, Q to quit, Ctrl-\\ to end at once.\n"
    "\n"
    "Options:\n"
    "  -h, --help     print this text and exit\n"
    "      --version  print the version and exit\n"
    "\n"
    "The keys, exit statuses and messages are described in cat940(1).\n";

constexpr const char* kUsageHint =
    "Usage: cat940 [DEVICE]\n"
    "Try 'cat940 --help' for more information.\n";

constexpr const char* kPathAdvice =
    "Give the path of the serial device the transceiver is connected to, for example:\n"
    "    cat940 /dev/ttyUSB0\n";

// Opens the device once before the panel starts, so that a wrong path or a missing permission
// is told plainly on the terminal instead of as a device time-out. True when it can be used.
bool CheckDevice(cat940::PosixSerialPort& port) {
  const cat940::OpenResult result = port.Open();
  port.Close();
  const std::string device = port.Name();
  switch (result.outcome) {
    case cat940::OpenOutcome::kOpened:
      return true;
    case cat940::OpenOutcome::kMissing:
      std::fprintf(stderr, "cat940: the serial device %s is not there (%s).\n%s", device.c_str(),
                   result.detail.c_str(), kPathAdvice);
      return false;
    case cat940::OpenOutcome::kPermissionDenied:
      std::fprintf(stderr,
                   "cat940: you may not use the serial device %s (%s).\n"
                   "Add yourself to the group that owns it (usually dialout), then log out and\n"
                   "in again:\n"
                   "    sudo usermod -aG dialout $USER\n",
                   device.c_str(), result.detail.c_str());
      return false;
    case cat940::OpenOutcome::kNotATerminal:
      std::fprintf(stderr, "cat940: %s is not a serial device.\n%s", device.c_str(), kPathAdvice);
      return false;
    case cat940::OpenOutcome::kOtherError:
      break;
  }
  std::fprintf(stderr, "cat940: cannot open the serial device %s (%s).\n%s", device.c_str(),
               result.detail.c_str(), kPathAdvice);
  return false;
}

int RunCat940(const std::string& device) {
  cat940::PosixSerialPort port(device);
  if (!CheckDevice(port)) return kDeviceError;

  cat940::SerialLink link(port);
  link.on_line_error = cat940::HandleLineError;
  return cat940::RunPanelOnTerminal(cat940::Program::kLive, link,
                                    [&](cat940::Panel& panel) { panel.device_name = device; });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("cat940 %s\n", cat940::kVersion);
    return 0;
  }
  if (argc > 2) {
    std::fprintf(stderr, "cat940: give one serial device at most, not %d arguments\n", argc - 1);
    std::fputs(kUsageHint, stderr);
    return kUsageError;
  }
  if (argc == 2 && (argv[1][0] == '-' || argv[1][0] == '\0')) {
    std::fprintf(stderr, "cat940: %s '%s'\n",
                 argv[1][0] == '-' ? "unknown option" : "empty device path", argv[1]);
    std::fputs(kUsageHint, stderr);
    return kUsageError;
  }
  const std::string device = argc == 2 ? argv[1] : cat940::kDefaultSerialDevice;
  try {
    return RunCat940(device);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cat940: %s\n", e.what());
    return 1;
  }
}
