// SPDX-License-Identifier: GPL-3.0-or-later
// In rigctld's default mode Hamlib reads the VFO not in use by switching there and back: the
// panel answers such a read from what it knows of that VFO without moving the rig, and carries a
// "V" out only when the client means it. In virtual time against the virtual TS-940S (and the
// demo's simulated rig), with clients on real loopback sockets.

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "shared_panel.h"

namespace cat940::testing {
namespace {

// What a Hamlib client's open sends (rigctl -m 2 ... f, the Python bindings' open, fldigi,
// WSJT-X): both VFOs read, the rig never switched.
TEST(ChosenVfo, HamlibsOpenReadsBothVfosWithoutSwitchingTheRig) {
  struct Case {
    const char* name;
    const char* front_panel;
    const char* sent;
    const char* heard;
  };
  for (const Case& c : {
           Case{"VFO A in use", "", "v\nf\nV VFOB\nf\nV VFOA\ns\nm\n",
                "VFOA\n14200000\nRPRT 0\n7050000\nRPRT 0\n0\nVFOA\nUSB\n0\n"},
           Case{"VFO B in use", "FN1;", "v\nf\nV VFOA\nf\nm\nv\nV VFOB\ns\nm\n",
                "VFOB\n7050000\nRPRT 0\n14200000\nUSB\n0\nVFOA\nRPRT 0\n0\nVFOB\nLSB\n0\n"},
           Case{"the memory function", "FN2;", "v\nV VFOA\nf\nV MEM\nV VFOB\nf\nV MEM\nv\n",
                "MEM\nRPRT 0\n14200000\nRPRT 0\nRPRT 0\n7050000\nRPRT 0\nMEM\n"},
       }) {
    SCOPED_TRACE(c.name);
    SharedRig r;
    r.presenter.At(1500, [&r, &c] { r.rig.FrontPanel(c.front_panel); });
    std::unique_ptr<LoopbackClient> client;
    r.presenter.At(1900, [&r] { r.port.ClearSent(); });
    r.ConnectAt(2000, client, c.sent);
    r.RunUntil(4000);

    ASSERT_TRUE(client);
    EXPECT_EQ(client->ReceivedOnceThere(c.heard), c.heard);
    EXPECT_EQ(r.port.sent().find("FN"), std::string::npos) << r.port.sent();
  }
}

TEST(ChosenVfo, TheDemosReadOfTheOtherVfoLeavesItsRigAlone) {
  SharedDemo r;
  std::unique_ptr<LoopbackClient> client;
  r.ConnectAt(2000, client, "V VFOB\nf\nm\nV VFOA\nv\n");
  bool switched = false;
  r.presenter.watch = [&r, &switched] { switched = switched || r.p.FunctionCode != 0; };
  r.RunUntil(3000);

  ASSERT_TRUE(client);
  const std::string heard = "RPRT 0\n14140000\nUSB\n0\nRPRT 0\nVFOA\n";
  EXPECT_EQ(client->ReceivedOnceThere(heard), heard);
  EXPECT_FALSE(switched);
}

// A "V" that is not undone at once, or that a set follows, or whose client goes, switches the
// rig as the V key does.
TEST(ChosenVfo, AVfoTheClientMeansIsSwitchedTo) {
  struct Case {
    const char* name;
    const char* sent;
    bool close_after;
    const char* heard;
    const char* went_out;  // in this order
    Function function_after;
  };
  for (const Case& c : {
           Case{"left standing", "V VFOB\n", false, "RPRT 0\n", "FN1;", Function::kVfoB},
           Case{"the client gone", "V VFOB\nq\n", true, "RPRT 0\nRPRT 0\n", "FN1;",
                Function::kVfoB},
           Case{"a set on it", "V VFOB\nF 7060000\nV VFOA\nf\n", false,
                "RPRT 0\nRPRT 0\nRPRT 0\n14200000\n", "FN1;FB00007060000;FN0;", Function::kVfoA},
       }) {
    SCOPED_TRACE(c.name);
    SharedRig r;
    std::unique_ptr<LoopbackClient> client;
    r.presenter.At(1900, [&r] { r.port.ClearSent(); });
    r.ConnectAt(2000, client, c.sent);
    if (c.close_after) r.presenter.At(2100, [&client] { client->Close(); });
    std::string sent_at_2400;
    r.presenter.At(2400, [&r, &sent_at_2400] { sent_at_2400 = r.port.sent(); });
    r.RunUntil(4000);

    ASSERT_TRUE(client);
    if (!c.close_after) {
      EXPECT_EQ(client->ReceivedOnceThere(c.heard), c.heard);
    }
    // The VFO and frequency commands, in their order.
    std::string commands;
    const std::string sent = r.port.sent();
    for (std::size_t at = sent.find('F'); at != std::string::npos; at = sent.find('F', at + 1)) {
      if (at > 0 && sent[at - 1] == 'I') continue;  // the status query's IF
      commands += sent.substr(at, sent.find(';', at) - at + 1);
    }
    EXPECT_EQ(commands, c.went_out);
    EXPECT_EQ(r.rig.state().function, c.function_after);
    if (std::string(c.name) == "left standing") {
      EXPECT_EQ(sent_at_2400.find("FN"), std::string::npos);  // not before it has stood
    }
  }
  SharedRig r;
  std::unique_ptr<LoopbackClient> client;
  r.ConnectAt(2000, client, "V VFOB\nF 7060000\n");
  r.RunUntil(4000);
  EXPECT_EQ(r.rig.state().vfo_b.freq_hz, 7'060'000);
  EXPECT_EQ(r.rig.state().vfo_a.freq_hz, 14'200'000);
}

}  // namespace
}  // namespace cat940::testing
