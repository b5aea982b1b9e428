// cat940: the TS-940S control panel on a serial line to the transceiver's computer interface.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "apps/cat940_version.h"
#include "apps/support/panel_on_terminal.h"
#include "control/error_recovery.h"
#include "link/serial/serial_link.h"
#include "platform/serial/posix_serial_port.h"
#include "platform/serial/serial_devices.h"
#include "platform/terminal/tty_modes.h"
#include "sharing/rig_sharing_server.h"
#include "sharing/share_option.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kDeviceError = 1;

constexpr const char* kUsage =
    "Usage: cat940 [--share [ADDRESS:]PORT] [DEVICE]\n"
    "       cat940 --help | --version\n"
    "\n"
    "The Kenwood TS-940S control panel. DEVICE is the serial device the transceiver's\n"
    "computer interface is connected to: the environment's CAT940_DEVICE unless given, or\n"
    "else /dev/ttyS1 (COM2); a USB serial adapter is usually /dev/ttyUSB0. The line runs at\n"
    "4800 baud, 8 data bits, no parity, 2 stop bits. Run it in a terminal of at least 80x25.\n"
    "Press any key at the title screen, Q to quit, Ctrl-\\ to end at once.\n"
    "\n"
    "Options:\n"
    "      --share [ADDRESS:]PORT\n"
    "                 also serve the rigctld protocol on this TCP port, so that logging\n"
    "                 and digital-mode programs share the rig (Hamlib model 2, NET\n"
    "                 rigctl); ADDRESS is 127.0.0.1 unless given, IPv6 in brackets\n"
    "  -h, --help     print this text and exit\n"
    "      --version  print the version and exit\n"
    "\n"
    "The keys, exit statuses and messages are described in cat940(1).\n";

constexpr const char* kUsageHint =
    "Usage: cat940 [--share [ADDRESS:]PORT] [DEVICE]\n"
    "Try 'cat940 --help' for more information.\n";

constexpr const char* kPathAdvice =
    "Give the path of the serial device the transceiver is connected to, for example:\n"
    "    cat940 /dev/ttyUSB0\n"
    "or name it once in the environment: export CAT940_DEVICE=/dev/ttyUSB0\n";

// The serial adapters that are there, for the message about a device that is not.
std::string PresentDevicesNote() {
  const std::vector<std::string> present = cat940::PresentSerialDevices();
  if (present.empty()) {
    return "No USB serial adapter is plugged in (no /dev/ttyUSB*, /dev/ttyACM* or\n"
           "/dev/serial/by-id/*).\n";
  }
  std::string note = "Serial devices here:\n";
  for (const std::string& device : present) note += "    " + device + "\n";
  return note;
}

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
      std::fprintf(stderr, "cat940: the serial device %s is not there (%s).\n%s%s",
                   device.c_str(), result.detail.c_str(), PresentDevicesNote().c_str(),
                   kPathAdvice);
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
    case cat940::OpenOutcome::kOwnTerminal:
      std::fprintf(stderr,
                   "cat940: %s is the terminal cat940 runs in, not the serial line to the\n"
                   "transceiver: the panel's screen and keys would go out on the line.\n%s",
                   device.c_str(), kPathAdvice);
      return false;
    case cat940::OpenOutcome::kOtherError:
      break;
  }
  std::fprintf(stderr, "cat940: cannot open the serial device %s (%s).\n%s", device.c_str(),
               result.detail.c_str(), kPathAdvice);
  return false;
}

int RunCat940(const std::string& device, const std::optional<cat940::ListenAddress>& share) {
  // Taken before anything opens a device, and put back on every way out of here.
  const cat940::StandardTerminalModes terminal_modes;
  cat940::PosixSerialPort port(device);
  if (!CheckDevice(port)) return kDeviceError;

  // Rig sharing: the port is taken before the title, so that a port in use is told plainly.
  cat940::LineServer server;
  std::optional<cat940::RigSharingServer> sharing;
  if (share) {
    const cat940::ListenResult listening = server.Listen(*share);
    if (!listening.ok()) {
      std::fputs(cat940::ListenFailureMessage("cat940", *share, listening).c_str(), stderr);
      return kDeviceError;
    }
    cat940::ListenAddress bound = *share;
    bound.port = server.port();
    sharing.emplace(server, bound.Text());
  }

  cat940::SerialLink link(port);
  link.on_line_error = cat940::HandleLineError;
  return cat940::RunPanelOnTerminal(cat940::Program::kLive, link, [&](cat940::Panel& panel) {
    panel.device_name = device;
    if (sharing) panel.sharing = &*sharing;
  });
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const cat940::ShareOption share = cat940::TakeShareOption(args);
  if (!share.error.empty()) {
    std::fprintf(stderr, "cat940: %s\n", share.error.c_str());
    std::fputs(kUsageHint, stderr);
    return kUsageError;
  }
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (args.size() == 1 && args[0] == "--version") {
    std::printf("cat940 %s\n", cat940::kVersion);
    return 0;
  }
  if (args.size() > 1) {
    std::fprintf(stderr, "cat940: give one serial device at most, not %zu arguments\n",
                 args.size());
    std::fputs(kUsageHint, stderr);
    return kUsageError;
  }
  if (args.size() == 1 && (args[0].empty() || args[0][0] == '-')) {
    std::fprintf(stderr, "cat940: %s '%s'\n",
                 args[0].empty() ? "empty device path" : "unknown option", args[0].c_str());
    std::fputs(kUsageHint, stderr);
    return kUsageError;
  }
  const char* named = std::getenv(cat940::kDeviceVariable);
  const std::string device = args.size() == 1 ? args[0] : cat940::DefaultSerialDevice(named);
  try {
    return RunCat940(device, share.address);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cat940: %s\n", e.what());
    return 1;
  }
}
