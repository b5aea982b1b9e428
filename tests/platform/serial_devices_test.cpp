// SPDX-License-Identifier: GPL-3.0-or-later
// The device used, and where it was named, and the serial devices listed when one is missing.

#include "platform/serial/serial_devices.h"

#include <gtest/gtest.h>

#include <pty.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace cat940 {
namespace {

TEST(ChooseSerialDevice, TheArgumentElseTheVariableUnlessMissingOrEmptyElseTheBuiltInOne) {
  const std::string argument = "/dev/ttyUSB1";
  const struct {
    // Null stands for no argument given, which is why the table holds a pointer and not a string.
    const std::string* argument;
    // Null stands for an unset variable and must end like an empty one: without an argument both
    // rows come to /dev/ttyS1 and kBuiltIn.
    const char* variable;
    std::string path;
    DeviceOrigin origin;
  } cases[] = {
      {&argument, "/dev/ttyUSB0", "/dev/ttyUSB1", DeviceOrigin::kArgument},
      {&argument, nullptr, "/dev/ttyUSB1", DeviceOrigin::kArgument},
      {nullptr, "/dev/ttyUSB0", "/dev/ttyUSB0", DeviceOrigin::kVariable},
      {nullptr, "/dev/serial/by-id/usb-FTDI if00", "/dev/serial/by-id/usb-FTDI if00",
       DeviceOrigin::kVariable},
      {nullptr, "", "/dev/ttyS1", DeviceOrigin::kBuiltIn},
      {nullptr, nullptr, "/dev/ttyS1", DeviceOrigin::kBuiltIn},
  };
  for (const auto& c : cases) {
    const ChosenDevice chosen = ChooseSerialDevice(c.argument, c.variable);
    // The first two rows expect the same path, so a failure names the variable, which tells them
    // apart.
    EXPECT_EQ(chosen.path, c.path) << (c.variable ? c.variable : "(unset)");
    EXPECT_EQ(chosen.origin, c.origin) << c.path;
  }
}

// A /dev of its own in a temporary folder.
class PresentSerialDevicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "cat940-dev-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer it is given, so the pattern must be a writable
    // string; it holds the folder's real name only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    std::filesystem::create_directories(root_ + "/dev");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  // The path starts with a slash, so it is joined to root_ as text. The / operator of
  // std::filesystem would drop root_ in front of an absolute path and reach for the machine's own
  // /dev.
  void Make(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(root_ + path).parent_path());
    // A regular file, not a device node: the listing has to go by name and place for these tests
    // to pass.
    std::ofstream(root_ + path).put('\n');
  }
  std::string root_;
};

TEST_F(PresentSerialDevicesTest, ListsAdaptersThenStableNamesEachSorted) {
  // Made out of order, so that a sorted result cannot come from the order of creation.
  for (const char* path : {"/dev/ttyUSB1", "/dev/ttyS0", "/dev/ttyACM0", "/dev/ttyUSB0",
                           "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0", "/dev/tty1",
                           "/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0"}) {
    Make(path);
  }
  // Sorting is within a kind, not over the whole list: ttyACM0 follows both ttyUSB names. The
  // ttyS, tty1 and by-path entries are left out.
  EXPECT_EQ(PresentSerialDevices(root_),
            (std::vector<std::string>{"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyACM0",
                                      "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0"}));
}

TEST_F(PresentSerialDevicesTest, NoAdapterGivesNone) {
  Make("/dev/ttyS0");
  Make("/dev/ttyS1");
  EXPECT_TRUE(PresentSerialDevices(root_).empty());
}

// The kernel's list of terminal drivers, as a machine with a USB adapter has it.
const std::string kDrivers =
    "/dev/tty             /dev/tty        5       0 system:/dev/tty\n"
    "/dev/console         /dev/console    5       1 system:console\n"
    "/dev/ptmx            /dev/ptmx       5       2 system\n"
    "usbserial            /dev/ttyUSB   188 0-511 serial\n"
    "serial               /dev/ttyS       4 64-111 serial\n"
    "pty_slave            /dev/pts      136 0-1048575 pty:slave\n"
    "pty_master           /dev/ptm      128 0-1048575 pty:master\n";

TEST(NoSerialDevice, TellsWhatNoLineCanBeWithoutOpeningIt) {
  // On Linux /dev/null is device 1:3 and /dev/zero 1:5, and no row of kDrivers has major number 1.
  EXPECT_TRUE(NoSerialDevice("/dev/null", kDrivers));
  EXPECT_TRUE(NoSerialDevice("/dev/zero", kDrivers));
  // This one is 5:2 and has a row of its own, so being in the list is not enough to count as a
  // possible line.
  EXPECT_TRUE(NoSerialDevice("/dev/ptmx", kDrivers));
  EXPECT_TRUE(NoSerialDevice("/dev/null"));  // by the kernel's own list
  EXPECT_FALSE(NoSerialDevice("/dev/tty", kDrivers));  // a terminal: the open says whose
  int master = -1, device = -1;
  char name[64] = {};
  // The name lies under /dev/pts and exists only while the master is open, so both ends stay open
  // until the checks on it are done.
  ASSERT_EQ(openpty(&master, &device, name, nullptr, nullptr), 0);
  EXPECT_FALSE(NoSerialDevice(name, kDrivers));
  EXPECT_FALSE(NoSerialDevice(name));
  ::close(master);
  ::close(device);
  // Not there, or no device at all: the open says what it is.
  EXPECT_FALSE(NoSerialDevice("/nonexistent/ttyUSB0", kDrivers));
  EXPECT_FALSE(NoSerialDevice("/etc/hostname", kDrivers));
}

}  // namespace
}  // namespace cat940
