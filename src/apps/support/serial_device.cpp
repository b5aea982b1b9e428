// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/support/serial_device.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/serial/device_users.h"
#include "platform/visible_text.h"
#include "platform/serial/serial_devices.h"

namespace cat940 {
namespace {

constexpr const char* kPathAdvice =
    "Give the path of the serial device the transceiver is connected to, for example:\n"
    "    cat940 /dev/ttyUSB0\n"
    "or name it once in the environment: export CAT940_DEVICE=/dev/ttyUSB0\n";

// The variable is set already: it is mended where it is set, or overridden by an argument.
constexpr const char* kVariableAdvice =
    "Correct CAT940_DEVICE where it is set (your shell's profile, for example): it\n"
    "names the serial device the transceiver is connected to. Or give the device on\n"
    "the command line, which goes before CAT940_DEVICE:\n"
    "    cat940 /dev/ttyUSB0\n";

constexpr const char* kBuiltInNote =
    "No device was given and CAT940_DEVICE is not set: /dev/ttyS1 (COM2) is the one\n"
    "cat940 uses then.\n";

std::string PathAdvice(DeviceOrigin origin) {
  switch (origin) {
    case DeviceOrigin::kVariable:
      return kVariableAdvice;
    case DeviceOrigin::kBuiltIn:
      return std::string(kBuiltInNote) + kPathAdvice;
    case DeviceOrigin::kArgument:
      break;
  }
  return kPathAdvice;
}

constexpr const char* kShareAdvice =
    "End that program first. For other programs to share the rig with the\n"
    "panel, start cat940 with --share PORT and point them at Hamlib's NET\n"
    "rigctl (model 2) on that port.\n";

// A save or a load needs the line to itself, whoever holds it.
constexpr const char* kEndPanelAdvice =
    "End that cat940 first (Q quits the panel), then save or load the memory\n"
    "channels: they are read and written over the line it holds.\n";
constexpr const char* kEndProgramAdvice =
    "End that program first, then save or load the memory channels.\n";

// The serial adapters that are there, for the message about a device that is not.
std::string PresentDevicesNote() {
  const std::vector<std::string> present = PresentSerialDevices();
  if (present.empty()) {
    return "No USB serial adapter is plugged in (no /dev/ttyUSB*, /dev/ttyACM* or\n"
           "/dev/serial/by-id/*).\n";
  }
  std::string note = "Serial devices here:\n";
  for (const std::string& device : present) note += "    " + VisibleText(device) + "\n";
  return note;
}

const char* InUseAdvice(DeviceUse use, const std::string& holder) {
  if (use == DeviceUse::kPanel) return kShareAdvice;
  return holder == "cat940" ? kEndPanelAdvice : kEndProgramAdvice;
}

}  // namespace

std::string SerialDevice::Named() const {
  const std::string shown = VisibleText(device_);
  if (origin_ == DeviceOrigin::kVariable) return shown + " that " + kDeviceVariable + " names";
  return shown;
}

bool SerialDevice::StartLog(const std::optional<std::string>& path, const std::string& heading) {
  if (!path) return true;
  std::string why;
  log_ = LineLogFile::Open(*path, clock_, why);
  if (!log_) {
    std::fprintf(stderr, "cat940: cannot write the line log %s (%s).\n",
                 VisibleText(*path).c_str(), why.c_str());
    return false;
  }
  log_->Write("cat940", heading);
  logged_port_.emplace(posix_port_, *log_, "cat940");
  return true;
}

bool SerialDevice::Take(DeviceUse use) {
  // Before the device is opened, which could disturb the program that has it (opening a serial
  // device raises its DTR and RTS). The program's own terminal is held by its shell too: the
  // open says what it is. What no serial line can be is said first: someone holding /dev/null
  // does not make it the rig's line.
  if (NoSerialDevice(device_)) {
    TellRefusal({OpenOutcome::kNotATerminal, ""}, use);
    return false;
  }
  if (!IsOwnTerminalPath(device_)) {
    if (const std::optional<DeviceUser> user = OtherUserOf(device_)) {
      if (log_) {
        log_->Write("cat940", "open " + device_ + ": in use by " + user->name + " (pid " +
                                  std::to_string(user->pid) + ")");
      }
      std::fprintf(stderr, "cat940: the serial device %s is in use by %s (pid %d).\n%s",
                   Named().c_str(), VisibleText(user->name).c_str(), user->pid,
                   InUseAdvice(use, user->name));
      return false;
    }
  }
  const OpenResult result = use == DeviceUse::kPanel ? port().Reserve() : port().Open();
  if (result.ok()) return true;
  TellRefusal(result, use);
  return false;
}

void SerialDevice::TellRefusal(const OpenResult& result, DeviceUse use) const {
  const std::string named = Named();
  const char* device = named.c_str();
  const std::string advice = PathAdvice(origin_);
  switch (result.outcome) {
    case OpenOutcome::kOpened:
      return;
    case OpenOutcome::kMissing:
      std::fprintf(stderr, "cat940: the serial device %s is not there (%s).\n%s%s", device,
                   result.detail.c_str(), PresentDevicesNote().c_str(), advice.c_str());
      return;
    case OpenOutcome::kPermissionDenied:
      std::fprintf(stderr,
                   "cat940: you may not use the serial device %s (%s).\n"
                   "Add yourself to the group that owns it (usually dialout), then log out and\n"
                   "in again:\n"
                   "    sudo usermod -aG dialout $USER\n",
                   device, result.detail.c_str());
      return;
    case OpenOutcome::kNotATerminal:
      std::fprintf(stderr, "cat940: %s is not a serial device.\n%s", device, advice.c_str());
      return;
    case OpenOutcome::kOwnTerminal:
      std::fprintf(stderr,
                   "cat940: %s is the terminal cat940 runs in, not the serial line to the\n"
                   "transceiver: the panel's screen and keys would go out on the line.\n%s",
                   device, advice.c_str());
      return;
    case OpenOutcome::kInUse:
      // Held by a process this one may not look at (another user's), or locked by one: the
      // lock or the exclusive mode refused the open.
      std::fprintf(stderr, "cat940: the serial device %s is in use by another program.\n%s",
                   device,
                   use == DeviceUse::kPanel
                       ? kShareAdvice
                       : "End that program first (a cat940 panel on the device too), then save\n"
                         "or load the memory channels.\n");
      return;
    case OpenOutcome::kOtherError:
      break;
  }
  std::fprintf(stderr, "cat940: cannot open the serial device %s (%s).\n%s", device,
               result.detail.c_str(), advice.c_str());
}

}  // namespace cat940
