// SPDX-License-Identifier: GPL-3.0-or-later
// Sharing the rig, in virtual time, with clients on real loopback sockets: cat940's whole panel
// over the serial link and the port double against the virtual TS-940S, and cat940demo's on its
// simulated transceiver. A client's set reaches the rig (its line, or the simulated replies) and
// the panel's screen; a silent client holds nothing up.

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "link/formats.h"
#include "sharing/rigctl_values.h"
#include "shared_panel.h"

namespace cat940::testing {
namespace {

TEST(ShareScenario, AClientsFrequencyReachesTheRigAndTheScreen) {
  SharedRig r;
  std::unique_ptr<LoopbackClient> client;
  r.ConnectAt(2000, client, "F 7050000.000000\nf\n+\\get_mode\n");
  r.RunUntil(4000);

  ASSERT_TRUE(client);
  EXPECT_EQ(client->Received(), "RPRT 0\n7050000\nget_mode:\nMode: USB\nPassband: 0\nRPRT 0\n");
  EXPECT_NE(r.port.sent().find("FA00007050000;\rLK;HD;MS;IF;\r"), std::string::npos);
  EXPECT_EQ(r.rig.state().vfo_a.freq_hz, 7'050'000);
  EXPECT_EQ(r.Text(5, 27, 10), "  7.050.00");
  EXPECT_EQ(r.Text(5, 53, 16), "V-A  7.050.00 US");
  EXPECT_EQ(r.Text(24, 1, 25), "Sharing on 127.0.0.1:4532");
}

// A set the panel pictures at once, then an offset set whose steps let that picture go: both
// reach the rig, and the client is answered from what they left.
TEST(ShareScenario, AnOffsetSetRightAfterAFrequencySet) {
  SharedRig r;
  std::unique_ptr<LoopbackClient> client;
  r.ConnectAt(2000, client, "F 14100000\nJ 500\nf\nj\n");
  r.RunUntil(6000);

  ASSERT_TRUE(client);
  const std::string expected = "RPRT 0\nRPRT 0\n14100000\n500\n";
  EXPECT_EQ(client->ReceivedOnceThere(expected), expected);
  EXPECT_EQ(r.rig.state().vfo_a.freq_hz, 14'100'000);
  EXPECT_EQ(r.rig.state().offset_hz, 500);
}

// A set behind the client's own long offset set waits for it, not against the limit of a set
// that waits for a pass: it goes out once the offset is there.
TEST(ShareScenario, ASetBehindTheClientsOwnLongSetIsCarriedOut) {
  SharedRig r;
  std::unique_ptr<LoopbackClient> client;
  r.ConnectAt(2000, client, "J 2000\nF 14100000\nf\n");
  r.RunUntil(9000);

  ASSERT_TRUE(client);
  const std::string expected = "RPRT 0\nRPRT 0\n14100000\n";
  EXPECT_EQ(client->ReceivedOnceThere(expected), expected);
  EXPECT_EQ(r.rig.state().offset_hz, 2000);
  EXPECT_EQ(r.rig.state().vfo_a.freq_hz, 14'100'000);
}

// The device went away and the panel resumed with the rig still off (behind a device without
// modem lines, so only silent): clients hear that the rig cannot be reached, not the values of
// before, until it answers again.
TEST(ShareScenario, AfterAResumeWithTheRigStillOffClientsHearItCannotBeReached) {
  SharedRig r;
  r.port.WithoutModemLines();
  r.presenter.At(2000, [&r] { r.port.Vanish(); });
  r.presenter.At(2500, [&r] {
    r.rig.SwitchOff();
    r.port.Reappear();
  });
  r.keyboard.TypeAt(3000, " ");  // resumes at the error prompt
  std::unique_ptr<LoopbackClient> client;
  r.ConnectAt(6500, client, "f\n");
  r.RunUntil(7000);

  ASSERT_TRUE(client);
  EXPECT_EQ(client->ReceivedOnceThere("RPRT -5\n"), "RPRT -5\n");
}

TEST(ShareScenario, ModePttAndVfoFollowOnThePanel) {
  SharedRig r;
  std::unique_ptr<LoopbackClient> client;
  r.ConnectAt(2000, client, "M CW 0\nV VFOB\nT 1\nt\nv\nm\n");
  r.RunUntil(6000);

  ASSERT_TRUE(client);
  EXPECT_EQ(client->Received(), "RPRT 0\nRPRT 0\nRPRT 0\n1\nVFOB\nLSB\n0\n");
  EXPECT_TRUE(r.rig.state().transmit);
  EXPECT_EQ(r.rig.state().vfo_a.mode, 3);
  EXPECT_EQ(r.rig.state().function, Function::kVfoB);
  EXPECT_EQ(r.Text(7, 7, 4), "SEND");
  EXPECT_EQ(r.Text(4, 25, 12), " VFO-B      ");
  EXPECT_EQ(r.Text(5, 27, 10), "  7.050.00");  // VFO B's frequency
}

// The operator turns the dial of the VFO in use, then goes back to the other one at the rig: the
// VFO left is answered as the rig last reported it, both ways round.
TEST(ShareScenario, TheVfoNotInUseIsAnsweredAsTheRigLastReportedIt) {
  struct Dial {
    const char* name;
    std::string there, turned, back;
    const char* asked;
    const char* heard;
  };
  for (const Dial& dial :
       {Dial{"VFO B", "FN1;", "FB00007060000;", "FN0;", "i\n", "7060000\n"},
        Dial{"VFO A", "FN0;", "FA00014230000;", "FN1;", "i\n", "14230000\n"}}) {
    SCOPED_TRACE(dial.name);
    SharedRig r;
    if (dial.there == "FN0;") r.rig.FrontPanel("FN1;");  // VFO B in use before the start
    r.presenter.At(2000, [&r, &dial] { r.rig.FrontPanel(dial.there); });
    r.presenter.At(2500, [&r, &dial] { r.rig.FrontPanel(dial.turned); });
    r.presenter.At(3000, [&r, &dial] { r.rig.FrontPanel(dial.back); });
    std::unique_ptr<LoopbackClient> client;
    r.ConnectAt(4000, client, dial.asked);
    r.RunUntil(5000);
    ASSERT_TRUE(client);
    EXPECT_EQ(client->ReceivedOnceThere(dial.heard), dial.heard);
  }
}

// While the rig transmits (keyed at the rig itself here), a client's frequency goes out and
// the rig takes it, still transmitting; a mode, which the panel's M key would not set then, is
// refused and sends nothing.
TEST(ShareScenario, WhileTheRigTransmitsAFrequencyGoesOutAndAModeIsRefused) {
  SharedRig r;
  r.rig.FrontPanel("TX;");
  std::unique_ptr<LoopbackClient> client;
  r.presenter.At(1900, [&] { r.port.ClearSent(); });
  r.ConnectAt(2000, client, "F 14074500\nM LSB 0\nf\n");
  r.RunUntil(3000);

  ASSERT_TRUE(client);
  EXPECT_EQ(client->ReceivedOnceThere("RPRT 0\nRPRT -9\n14074500\n"),
            "RPRT 0\nRPRT -9\n14074500\n");
  EXPECT_NE(r.port.sent().find("FA00014074500;"), std::string::npos);
  EXPECT_EQ(r.port.sent().find("MD"), std::string::npos);
  EXPECT_EQ(r.rig.state().vfo_a.freq_hz, 14'074'500);
  EXPECT_TRUE(r.rig.state().transmit);
  EXPECT_EQ(r.Text(7, 7, 4), "SEND");
}

// The rig switched off for 10 seconds behind a device without modem lines (ts940sim's,
// socat's, ser2net's: the line stands, the rig is only silent). From the moment the panel
// reports it silent (3 s), a client's commands wait for it, neither the old values nor an
// error, even one read right then; when it answers again they are answered from it and a set
// goes out.
TEST(ShareScenario, ClientsRideThroughATenSecondOutage) {
  SharedRig r;
  r.port.WithoutModemLines();
  r.presenter.At(2000, [&r] { r.rig.SwitchOff(); });
  std::unique_ptr<LoopbackClient> client;
  std::string silent_at_connect, during;
  r.presenter.At(5200, [&] {
    silent_at_connect = r.p.rig.silent ? "silent" : "answering";
    client = std::make_unique<LoopbackClient>(r.server.port());
    client->Send("f\nF 7060000\nf\n");
  });
  r.presenter.At(11'900, [&] {
    usleep(20'000);
    during = client->Received();
  });
  r.presenter.At(12'000, [&r] {
    r.rig.SwitchOn();
    r.rig.FrontPanel("FA00014230000;");  // turned at the rig meanwhile
  });
  r.RunUntil(14'200);

  ASSERT_TRUE(client);
  EXPECT_EQ(silent_at_connect, "silent");
  EXPECT_EQ(during, "");
  const std::string expected = "14230000\nRPRT 0\n7060000\n";
  EXPECT_EQ(client->ReceivedOnceThere(expected), expected);
  EXPECT_EQ(r.rig.state().vfo_a.freq_hz, 7'060'000);
}

// A longer outage: a command waits up to the limit after it was read, then is a time-out, below
// the 10 s Hamlib's clients wait; nothing goes out to the silent rig.
TEST(ShareScenario, ACommandThatWaitedTooLongForTheRigIsATimeOut) {
  SharedRig r;
  r.port.WithoutModemLines();
  r.presenter.At(2000, [&r] { r.rig.SwitchOff(); });
  r.presenter.At(5900, [&] { r.port.ClearSent(); });
  std::unique_ptr<LoopbackClient> client;
  r.ConnectAt(6000, client, "F 7060000\n");
  std::string before_limit;
  r.presenter.At(6000 + RigSharingServer::kSilentRigWaitMs - 100, [&] {
    usleep(20'000);
    before_limit = client->Received();
  });
  r.RunUntil(6000 + RigSharingServer::kSilentRigWaitMs + 500);

  ASSERT_TRUE(client);
  EXPECT_EQ(before_limit, "");
  EXPECT_EQ(client->ReceivedOnceThere("RPRT -5\n"), "RPRT -5\n");
  EXPECT_EQ(r.port.sent().find("FA"), std::string::npos);
  EXPECT_EQ(r.rig.state().vfo_a.freq_hz, 14'200'000);
}

// Out of the memory function to the other VFO than the one it was entered from: the panel
// follows the rig there and stays there.
TEST(ShareScenario, OutOfTheMemoryFunctionToTheOtherVfo) {
  SharedRig r;
  std::unique_ptr<LoopbackClient> client;
  r.ConnectAt(2000, client, "V MEM\nv\nV VFOB\nv\n");
  r.presenter.At(4000, [&] { client->Send("v\nf\n"); });
  r.RunUntil(6000);

  ASSERT_TRUE(client);
  const std::string expected = "RPRT 0\nMEM\nRPRT 0\nVFOB\nVFOB\n7050000\n";
  EXPECT_EQ(client->ReceivedOnceThere(expected), expected);
  EXPECT_EQ(r.rig.state().function, Function::kVfoB);
  EXPECT_FALSE(r.p.MemoryModeOn);
  EXPECT_EQ(r.p.FunctionCode, 1);
  EXPECT_EQ(r.Text(4, 25, 12), " VFO-B      ");
  EXPECT_EQ(r.Text(5, 27, 10), "  7.050.00");
}

TEST(ShareScenario, ASilentClientHoldsNothingUp) {
  SharedRig r;
  std::unique_ptr<LoopbackClient> silent;
  r.ConnectAt(1500, silent, "F 70");  // half a line, then nothing; it reads nothing either
  r.presenter.At(2000, [&] { r.rig.FrontPanel("FA00014210000;"); });
  r.RunUntil(3000);

  EXPECT_EQ(r.Text(5, 27, 10), " 14.210.00");
  EXPECT_EQ(r.rig.state().vfo_a.freq_hz, 14'210'000);
  ASSERT_TRUE(silent);
  EXPECT_EQ(silent->Received(), "");
}

TEST(ShareScenario, VfoBIsTunedWhileVfoAIsInUse) {
  SharedRig r;
  std::unique_ptr<LoopbackClient> client;
  r.ConnectAt(2000, client, "F VFOB 7060000.000000\nf VFOB\nf VFOA\nM VFOB USB 0\n+m Sub\n");
  r.RunUntil(5000);

  ASSERT_TRUE(client);
  const std::string expected =
      "RPRT 0\n7060000\n14200000\nRPRT 0\nget_mode: Sub\nMode: USB\nPassband: 0\nRPRT 0\n";
  EXPECT_EQ(client->ReceivedOnceThere(expected), expected);
  EXPECT_NE(r.port.sent().find("FB00007060000;"), std::string::npos);
  EXPECT_EQ(r.rig.state().vfo_b.freq_hz, 7'060'000);
  EXPECT_EQ(r.rig.state().vfo_b.mode, 2);
  // VFO A and the VFO in use are as they were; the VFO box follows as it does after F.
  EXPECT_EQ(r.rig.state().vfo_a.freq_hz, 14'200'000);
  EXPECT_EQ(r.rig.state().vfo_a.mode, 2);
  EXPECT_EQ(r.rig.state().function, Function::kVfoA);
  EXPECT_EQ(r.Text(5, 27, 10), " 14.200.00");
  EXPECT_EQ(r.Text(4, 53, 16), "V-B  7.060.00 US");
}

TEST(ShareScenario, TheSplitFrequencyIsTheOtherVfos) {
  SharedRig r;
  std::unique_ptr<LoopbackClient> client;
  r.ConnectAt(2000, client, "S 1 VFOB\nI 7074000\ni\ns\n");
  r.RunUntil(5000);

  ASSERT_TRUE(client);
  const std::string expected = "RPRT 0\nRPRT 0\n7074000\n1\nVFOB\n";
  EXPECT_EQ(client->ReceivedOnceThere(expected), expected);
  EXPECT_TRUE(r.rig.state().split);
  EXPECT_EQ(r.rig.state().vfo_b.freq_hz, 7'074'000);
  EXPECT_EQ(r.rig.state().vfo_a.freq_hz, 14'200'000);
}

// A large offset goes to the rig a piece at a time: meanwhile the panel polls, takes keys and
// answers another client's gets, and the offset steps from where it is. The set is answered
// once a status reply shows the rig at the offset asked for, never before.
TEST(ShareScenario, ALongOffsetSetLetsTheRestGoOn) {
  SharedRig r;
  r.rig.FrontPanel("RU;RU;RU;");  // 30 Hz already
  std::unique_ptr<LoopbackClient> setter, getter;
  r.ConnectAt(2000, setter, "J 4000\nj\n");
  std::string getter_heard_at_3000;
  r.presenter.At(2600, [&] {
    getter = std::make_unique<LoopbackClient>(r.server.port());
    getter->Send("f\n");
  });
  r.presenter.At(3000, [&] { getter_heard_at_3000 = getter->Received(); });
  r.keyboard.TypeAt(2800, "L");  // the frequency lock, while the steps go on
  // Whatever the setter has heard while the rig was not yet at 4000 Hz.
  std::string heard_before_there;
  int offset_seen = 0;
  r.presenter.watch = [&] {
    if (setter && r.rig.state().offset_hz != 4000) {
      heard_before_there += setter->Received();
      offset_seen = r.rig.state().offset_hz;
    }
  };
  r.RunUntil(16000);

  ASSERT_TRUE(setter && getter);
  EXPECT_EQ(heard_before_there, "");
  EXPECT_GT(offset_seen, 3000);  // the watch saw the steps on their way
  EXPECT_EQ(getter_heard_at_3000, "14200000\n");
  EXPECT_EQ(setter->ReceivedOnceThere("RPRT 0\n4000\n"), "RPRT 0\n4000\n");
  EXPECT_EQ(r.rig.state().offset_hz, 4000);
  EXPECT_TRUE(r.rig.state().lock);
  // 397 steps up from 30 Hz, no clear; status queries between the pieces.
  const std::string sent = r.port.sent();
  std::size_t steps = 0;
  for (std::size_t at = sent.find("RU;"); at != std::string::npos; at = sent.find("RU;", at + 1)) {
    ++steps;
  }
  EXPECT_EQ(steps, 397u);
  EXPECT_EQ(sent.find("RC;"), std::string::npos);
  const std::size_t first = sent.find("RU;"), last = sent.rfind("RU;");
  EXPECT_NE(sent.substr(first, last - first).find("LK;HD;MS;IF;"), std::string::npos);
  EXPECT_EQ(r.Text(5, 45, 6), " 4.000");
}

// An offset that cannot get there within a client's time-out (J 5000 from 0 takes about 10 s)
// is answered that it is not there, and goes on to the end.
TEST(ShareScenario, AnOffsetSetLongerThanAClientWaitsIsAnsweredThatItIsNotThere) {
  SharedRig r;
  std::unique_ptr<LoopbackClient> client;
  r.ConnectAt(2000, client, "J 5000\n");
  std::string heard;
  int offset_when_answered = 0;
  r.presenter.watch = [&] {
    if (client && heard.empty()) {
      heard = client->Received();
      offset_when_answered = r.rig.state().offset_hz;
    }
  };
  r.RunUntil(16000);

  ASSERT_TRUE(client);
  EXPECT_EQ(heard, "RPRT -5\n");
  EXPECT_GT(offset_when_answered, 0);
  EXPECT_LT(offset_when_answered, 5000);
  EXPECT_EQ(r.rig.state().offset_hz, 5000);
}

// The offset the screen shows, in hertz.
long long ShownOffsetHz(const Panel& p) { return OffsetHertz(p.screen.Text(5, 45, 6)); }

// A client that goes before its long offset set is answered (killed, or a script's nc that
// does not wait) leaves the set going on to its end, where a client asked the rig to be, and
// row 16 says so while it goes on; in both programs.
template <typename Shared>
void AClientGoneBeforeItsAnswer(const char* program) {
  SCOPED_TRACE(program);
  Shared r;
  std::unique_ptr<LoopbackClient> client;
  r.ConnectAt(2000, client, "J 2000\n");
  long long at_close = -1, at_notice = -1;
  r.presenter.watch = [&] {
    // Once the steps show on the screen.
    if (client && at_close < 0 && ShownOffsetHz(r.p) > 0) {
      at_close = ShownOffsetHz(r.p);
      client->Close();
    }
    if (at_notice < 0 && r.p.screen.RowText(16).find(
                             "A network client has gone: its offset set goes on to 2.000.") !=
                             std::string::npos) {
      at_notice = ShownOffsetHz(r.p);
    }
  };
  r.RunUntil(14000);

  EXPECT_GT(at_close, 0);
  EXPECT_LT(at_close, 2000);
  EXPECT_GE(at_notice, at_close);  // told while the steps went on
  EXPECT_LT(at_notice, 2000);
  EXPECT_EQ(ShownOffsetHz(r.p), 2000);
  EXPECT_EQ(r.p.screen.RowText(16).find("A network client"), std::string::npos);  // gone again
  if constexpr (Shared::kProgram == Program::kLive) {
    EXPECT_EQ(r.rig.state().offset_hz, 2000);
  }
}

TEST(ShareScenario, AClientGoneBeforeItsOffsetSetsAnswerLeavesItGoingOnAndRow16SaysSo) {
  AClientGoneBeforeItsAnswer<SharedRig>("cat940");
  AClientGoneBeforeItsAnswer<SharedDemo>("cat940demo");
}

// Hamlib's rigctl hears RPRT -5 at 9 s (not there yet), then ends; the set goes on to the
// offset asked for and row 16 says so. A client that stays until its answer is told, and row 16
// says nothing.
TEST(ShareScenario, AfterTheNineSecondAnswerTheSetGoesOnAndItsGoneClientIsToldOfOnRow16) {
  for (const bool leaves : {true, false}) {
    SCOPED_TRACE(leaves ? "leaves after RPRT -5" : "stays");
    SharedRig r;
    std::unique_ptr<LoopbackClient> client;
    r.ConnectAt(2000, client, leaves ? "J -5000\n" : "J -1000\n");
    std::string heard, row16;  // row 16 the first time it speaks of a network client
    int offset_at_notice = 0;
    r.presenter.watch = [&] {
      if (client && heard.empty() && !(heard = client->Received()).empty() && leaves) {
        client->Close();
      }
      if (row16.empty() && r.p.screen.RowText(16).find("A network client") != std::string::npos) {
        row16 = r.p.screen.RowText(16);
        offset_at_notice = r.rig.state().offset_hz;
      }
    };
    r.RunUntil(16000);

    EXPECT_EQ(heard, leaves ? "RPRT -5\n" : "RPRT 0\n");
    if (leaves) {
      EXPECT_NE(row16.find("A network client has gone: its offset set goes on to -5.000."),
                std::string::npos)
          << row16;
      EXPECT_GT(offset_at_notice, -5000);
    } else {
      EXPECT_EQ(row16, "");
    }
    EXPECT_EQ(r.rig.state().offset_hz, leaves ? -5000 : -1000);
  }
}

// Steps the rig does not all take: the client hears that its offset did not get there.
TEST(ShareScenario, AnOffsetTheRigDidNotTakeWhollyIsAnsweredAsAFailure) {
  SharedRig r;
  std::unique_ptr<LoopbackClient> client;
  r.ConnectAt(2000, client, "J 300\n");
  // The operator's Down at the rig's front panel, amid the steps.
  r.presenter.At(2150, [&r] { r.rig.FrontPanel("RD;RD;"); });
  r.RunUntil(5000);

  ASSERT_TRUE(client);
  EXPECT_EQ(r.rig.state().offset_hz, 280);
  EXPECT_EQ(client->ReceivedOnceThere("RPRT -6\n"), "RPRT -6\n");
}

// The line is read between the steps: a rig (or noise) that never falls silent overflows
// nothing and ends nothing while a client's offset goes out.
TEST(ShareScenario, ALongOffsetSetOnALineThatNeverFallsSilent) {
  SharedRig r;
  std::unique_ptr<LoopbackClient> client;
  r.presenter.At(1900, [&] { r.port.StartStreaming("LK0;HD0;"); });
  r.ConnectAt(2000, client, "J 700\n");
  EXPECT_TRUE(r.RunUntil(20000));

  ASSERT_TRUE(client);
  // The rig took the steps, but no whole status reply shows it: not told it got there.
  EXPECT_EQ(client->ReceivedOnceThere("RPRT -5\n"), "RPRT -5\n");
  EXPECT_EQ(r.rig.state().offset_hz, 700);
}

TEST(ShareScenario, TheDemosVfoBIsTunedWhileVfoAIsInUse) {
  SharedDemo r;
  std::unique_ptr<LoopbackClient> client;
  r.ConnectAt(2000, client, "F VFOB 7060000\nf VFOB\nM VFOB CW 0\nm VFOB\nv\n");
  r.RunUntil(3000);

  ASSERT_TRUE(client);
  const std::string expected = "RPRT 0\n7060000\nRPRT 0\nCW\n0\nVFOA\n";
  EXPECT_EQ(client->ReceivedOnceThere(expected), expected);
  EXPECT_EQ(SliceOf(r.Stored(1), kReplyFrequencySlice), "00007060000");
  EXPECT_EQ(CharAt(r.Stored(1), reply::kMode), '3');
  EXPECT_EQ(SliceOf(r.Stored(0), kReplyFrequencySlice), "00003762500");
  EXPECT_EQ(r.Text(4, 53, 16), "V-B  7.060.00 CW");
}

TEST(ShareScenario, TheDemosFrequencyAndModeFromAClientReachTheSimulatedRigAndTheScreen) {
  SharedDemo r;
  std::unique_ptr<LoopbackClient> client;
  r.ConnectAt(2000, client, "F 7050000\nf\nM CW 0\n+m\n");
  r.RunUntil(3000);

  ASSERT_TRUE(client);
  EXPECT_EQ(client->Received(), "RPRT 0\n7050000\nRPRT 0\nget_mode:\nMode: CW\nPassband: 0\nRPRT 0\n");
  EXPECT_EQ(SliceOf(r.Stored(0), kReplyFrequencySlice), "00007050000");
  EXPECT_EQ(CharAt(r.Stored(0), reply::kMode), '3');
  EXPECT_EQ(r.Text(5, 27, 10), "  7.050.00");
  EXPECT_EQ(r.Text(5, 53, 16), "V-A  7.050.00 CW");
  EXPECT_EQ(r.Text(9, 23, 2), "CW");
  EXPECT_EQ(r.Text(24, 1, 25), "Sharing on 127.0.0.1:4532");
}

TEST(ShareScenario, TheDemoOutOfTheMemoryFunctionToTheOtherVfo) {
  SharedDemo r;
  std::unique_ptr<LoopbackClient> client;
  r.ConnectAt(2000, client, "V MEM\nv\nV VFOB\nv\n");
  r.presenter.At(2500, [&] { client->Send("v\nf\n"); });
  r.RunUntil(3000);

  ASSERT_TRUE(client);
  const std::string expected = "RPRT 0\nMEM\nRPRT 0\nVFOB\nVFOB\n14140000\n";
  EXPECT_EQ(client->ReceivedOnceThere(expected), expected);
  EXPECT_FALSE(r.p.MemoryModeOn);
  EXPECT_EQ(r.p.FunctionCode, 1);
  EXPECT_EQ(r.Text(4, 25, 12), " VFO-B      ");
  EXPECT_EQ(r.Text(5, 27, 10), " 14.140.00");
}

TEST(ShareScenario, TheDemosPttAndVfoFollowOnThePanel) {
  SharedDemo r;
  std::unique_ptr<LoopbackClient> client;
  r.ConnectAt(2000, client, "T 1\nt\nV VFOB\nT 0\nV VFOB\nv\nf\n");
  r.RunUntil(3000);

  ASSERT_TRUE(client);
  // V VFOB while transmitting is refused, as the V key is.
  EXPECT_EQ(client->Received(), "RPRT 0\n1\nRPRT -9\nRPRT 0\nRPRT 0\nVFOB\n14140000\n");
  EXPECT_EQ(CharAt(r.Stored(0), reply::kTransmit), '0');
  EXPECT_EQ(r.p.FunctionCode, 1);
  EXPECT_EQ(r.Text(11, 7, 3), "RCV");
  EXPECT_EQ(r.Text(4, 25, 12), " VFO-B      ");
  EXPECT_EQ(r.Text(5, 27, 10), " 14.140.00");
}

}  // namespace
}  // namespace cat940::testing
