// SPDX-License-Identifier: GPL-3.0-or-later
// cat940: the TS-940S control panel on a serial line to the transceiver's computer interface.

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "apps/cat940_version.h"
#include "apps/support/memory_command.h"
#include "apps/support/panel_on_terminal.h"
#include "apps/support/serial_device.h"
#include "control/error_recovery.h"
#include "link/serial/serial_link.h"
#include "link/serial/serial_memory_channels.h"
#include "memory_file/memory_options.h"
#include "platform/clock.h"
#include "platform/serial/serial_devices.h"
#include "platform/terminal/tty_modes.h"
#include "platform/value_option.h"
#include "platform/visible_text.h"
#include "sharing/rig_sharing_server.h"
#include "sharing/share_option.h"

namespace {

// Turns the command line into one of two jobs: running the interactive panel or transferring the
// memory channels to or from a file. main takes the known options out of one argument list, so
// that what remains can only be --help, --version or a single device path, and then passes the
// chosen device to RunCat940 or RunMemoryFile. Both build a SerialDevice, start its log and only
// then take the device for their own use. Command line mistakes end with status 2, while a log,
// device or listening port that cannot be had ends with 1, as does an exception during either job.
constexpr int kUsageError = 2;
constexpr int kDeviceError = 1;

// Printed to stdout for --help, while kUsageHint goes to stderr after a mistake. The synopsis
// stands in both texts, so a new option has to be added to each.
constexpr const char* kUsage =
    "Usage: cat940 [--share [ADDRESS:]PORT [--share-vfo]] [--unattended] [--log FILE]\n"
    "              [--screen-reader[=terse|chatty]] [DEVICE]\n"
    "       cat940 --save-memories FILE [--log FILE] [DEVICE]\n"
    "       cat940 --load-memories FILE [--yes | --dry-run] [--log FILE] [DEVICE]\n"
    "       cat940 --help | --version\n"
    "\n"
    "The Kenwood TS-940S control panel. DEVICE is the serial device the transceiver's\n"
    "computer interface is connected to: the environment's CAT940_DEVICE unless given, or\n"
    "else /dev/ttyS1 (COM2); a USB serial adapter is usually /dev/ttyUSB0. The line runs at\n"
    "4800 baud, 8 data bits, no parity, 2 stop bits. Run it in a terminal of at least 80x25.\n"
    "Press any key at the title screen, Q to quit, Ctrl-\\ to end at once. Without\n"
    "F-keys, Esc then a digit is F1 to F9, Esc then 0 is F10.\n"
    "\n"
    "Options:\n"
    "      --share [ADDRESS:]PORT\n"
    "                 also serve the rigctld protocol on this TCP port, so that logging\n"
    "                 and digital-mode programs share the rig (Hamlib model 2, NET\n"
    "                 rigctl); ADDRESS is 127.0.0.1 unless given, IPv6 in brackets\n"
    "      --share-vfo\n"
    "                 with --share: serve it in rigctld's VFO mode, each command naming\n"
    "                 its VFO, for programs that address both VFOs by name\n"
    "      --unattended\n"
    "                 for a station nobody may be watching (the systemd unit): pass the\n"
    "                 title screen at once, and after a line failure try the rig again\n"
    "                 every 5 seconds until it answers; keys typed still act as usual\n"
    "      --screen-reader[=terse|chatty]\n"
    "                 plain lines for a screen reader or braille display instead of the\n"
    "                 full screen (also CAT940_SCREEN_READER=1); Ctrl-T says the status,\n"
    "                 Ctrl-R the last line again, Ctrl-V switches the verbosity\n"
    "      --log FILE write the line traffic, with times, to the end of FILE, for\n"
    "                 finding a cable or interface fault (see cat940(1))\n"
    "      --save-memories FILE\n"
    "                 read the 40 memory channels into FILE and end (no panel)\n"
    "      --load-memories FILE\n"
    "                 write the channels of FILE back to the rig, reading each one back,\n"
    "                 after showing what changes and asking; --yes does not ask,\n"
    "                 --dry-run only shows\n"
    "  -h, --help     print this text and exit\n"
    "      --version  print the version and exit\n"
    "\n"
    "The keys, exit statuses and messages are described in cat940(1).\n";

constexpr const char* kUsageHint =
    "Usage: cat940 [--share [ADDRESS:]PORT [--share-vfo]] [--unattended] [--log FILE]\n"
    "              [--screen-reader[=terse|chatty]] [DEVICE]\n"
    "       cat940 --save-memories FILE | --load-memories FILE [--yes | --dry-run] [DEVICE]\n"
    "Try 'cat940 --help' for more information.\n";

// The log's first line of a run: what runs on which device, and when by the calendar.
std::string LogHeading(const std::string& device) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  // The formatted date takes 23 characters and a terminating null, as in "2001-02-03 04:05:06
  // UTC", so it fits. A longer format needs a larger buffer, because strftime leaves the contents
  // unspecified when the result does not fit.
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return std::string("cat940 ") + cat940::kVersion + " on " + device + ", started " + date;
}

// The order of the locals matters, since they are destroyed in reverse: the link goes before the
// serial device whose port it uses, the sharing before its server, and the terminal modes last of
// all.
int RunCat940(const cat940::ChosenDevice& chosen,
              const std::optional<cat940::ListenAddress>& share,
              cat940::ShareMode share_mode, bool unattended,
              const std::optional<std::string>& log_path,
              const cat940::ScreenReaderOption& screen_reader) {
  // Taken before anything opens a device, and put back on every way out of here.
  const cat940::StandardTerminalModes terminal_modes;
  const std::string& device = chosen.path;
  cat940::SerialDevice serial_device(chosen);
  if (!serial_device.StartLog(log_path, LogHeading(device))) return kDeviceError;
  // Held from here on, so that nothing can take it while the title screen waits.
  if (!serial_device.Take(cat940::DeviceUse::kPanel)) return kDeviceError;

  // Rig sharing: the port is taken before the title, so that a port in use is told plainly.
  cat940::LineServer server;
  // Stays empty without --share. It is built in place only once the server is listening, and is
  // declared after the server because it is constructed on it.
  std::optional<cat940::RigSharingServer> sharing;
  if (share) {
    const cat940::ListenResult listening = server.Listen(*share);
    if (!listening.ok()) {
      std::fputs(cat940::ListenFailureMessage("cat940", *share, listening).c_str(), stderr);
      return kDeviceError;
    }
    // The address text is made from the port the server reports after listening, not from the one
    // in the option.
    cat940::ListenAddress bound = *share;
    bound.port = server.port();
    sharing.emplace(server, bound.Text(), share_mode);
  }

  cat940::SerialLink link(serial_device.port());
  // Set before the panel starts, so that the first line error already finds its handler.
  link.on_line_error = cat940::HandleLineError;
  // The callback captures this function's locals by reference, so it must not be kept beyond this
  // call.
  return cat940::RunPanelOnTerminal(cat940::Program::kLive, link, [&](cat940::Panel& panel) {
    panel.device_name = cat940::VisibleText(device);  // the title and the line notices show it
    panel.unattended = unattended;
    // The panel gets a plain pointer into the optional and does not own it. Without --share the
    // member is left as the panel set it up.
    if (sharing) panel.sharing = &*sharing;
  }, screen_reader, cat940::VisibleText(device));
}

// --save-memories and --load-memories: the memory reads and writes go straight to the device,
// opened as the panel opens it, after the same checks.
int RunMemoryFile(const cat940::ChosenDevice& chosen, const cat940::MemoryCommand& command,
                  const std::optional<std::string>& log_path) {
  const std::string& device = chosen.path;
  cat940::SerialDevice serial_device(chosen);
  if (!serial_device.StartLog(log_path, LogHeading(device))) return kDeviceError;
  cat940::SystemClock clock;
  // Lives outside the callback because the callback returns a pointer to its contents, which must
  // stay valid while the command runs.
  std::optional<cat940::SerialMemoryChannels> channels;
  // Taking the device is left to the moment RunMemoryCommand asks for the channels. A null pointer
  // tells it that the device could not be taken.
  return cat940::RunMemoryCommand(command, "cat940", device, [&]() -> cat940::MemoryChannels* {
    if (!serial_device.Take(cat940::DeviceUse::kMemories)) return nullptr;
    // emplace destroys any earlier object first, so a second call would invalidate the pointer
    // returned by the first.
    return &channels.emplace(serial_device.port(), clock);
  });
}

// Takes every FLAG out of the arguments; true when there was one.
bool TakeFlag(std::vector<std::string>& args, const std::string& flag) {
  // Only exact matches count: "--unattended" given twice is removed twice and yields true, while
  // "--unattended=1" stays in the list and is later refused as an unknown option.
  return std::erase(args, flag) > 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool unattended = TakeFlag(args, "--unattended");
  const cat940::ScreenReaderOption screen_reader =
      cat940::TakeScreenReaderOption(args, std::getenv("CAT940_SCREEN_READER"));
  if (!screen_reader.error.empty()) {
    std::fprintf(stderr, "cat940: %s\n", screen_reader.error.c_str());
    std::fputs(kUsageHint, stderr);
    return kUsageError;
  }
  const cat940::ShareOption share = cat940::TakeShareOption(args);
  const cat940::ValueOption log =
      cat940::TakeValueOption(args, "--log", "--log needs a FILE to write the line traffic to");
  // Only the first error is reported, that of --share before that of --log.
  for (const std::string& error : {share.error, log.error}) {
    if (error.empty()) continue;
    std::fprintf(stderr, "cat940: %s\n", cat940::VisibleText(error).c_str());
    std::fputs(kUsageHint, stderr);
    return kUsageError;
  }
  // Has to follow TakeShareOption, whose result tells it whether a sharing address was given.
  const cat940::MemoryOption memories = cat940::TakeMemoryOption(args, share.address.has_value());
  if (!memories.error.empty()) {
    std::fprintf(stderr, "cat940: %s\n", cat940::VisibleText(memories.error).c_str());
    std::fputs(kUsageHint, stderr);
    return kUsageError;
  }
  if (!cat940::MemoryFileApartFromLog(memories, log.value, "cat940")) return kUsageError;
  if (unattended && memories.command) {
    std::fputs("cat940: --unattended goes with the panel, not with --save-memories or "
               "--load-memories\n", stderr);
    std::fputs(kUsageHint, stderr);
    return kUsageError;
  }
  // Counts only when nothing else is left: "--log FILE --help" prints the help, but "--help
  // /dev/ttyS1" leaves two arguments and is refused below. Mistakes in the options taken out above
  // are reported first.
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
  // --help, -h and --version have already returned, so any other leading dash is an unknown
  // option. A device path that starts with a dash must therefore be written with a directory, such
  // as "./-name".
  if (args.size() == 1 && (args[0].empty() || args[0][0] == '-')) {
    std::fprintf(stderr, "cat940: %s '%s'\n",
                 args[0].empty() ? "empty device path" : "unknown option",
                 cat940::VisibleText(args[0]).c_str());
    std::fputs(kUsageHint, stderr);
    return kUsageError;
  }
  const char* named = std::getenv(cat940::kDeviceVariable);
  // A null first argument means no device was named on the command line, and the second is null
  // when the environment variable is unset.
  const cat940::ChosenDevice device =
      cat940::ChooseSerialDevice(args.size() == 1 ? &args[0] : nullptr, named);
  // By the time the handler prints, unwinding has destroyed the locals of the job, so the terminal
  // modes are back before the message appears.
  try {
    if (memories.command) return RunMemoryFile(device, *memories.command, log.value);
    return RunCat940(device, share.address, share.mode, unattended, log.value, screen_reader);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cat940: %s\n", e.what());
    return 1;
  }
}
