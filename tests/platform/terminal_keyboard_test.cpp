// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard for real: bytes as terminals send them, typed into a pseudo-terminal, read back as
// the panel's key texts.

#include <curses.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/break_request.h"
#include "platform/keyboard.h"
#include "platform/terminal/terminal_session.h"
#include "terminal_pty.h"
#include "support/case_names.h"

namespace cat940::testing {
namespace {

// A bound, not a pause: the longest delay typed in these tests is 400 ms, so a key that is still
// missing after 3000 ms fails its test instead of hanging it.
constexpr int kKeyWaitMs = 3000;
// Typed after each key: a key that left anything behind shows it before the sentinel.
constexpr char kSentinel[] = "z";

struct KeyboardOnPty {
  explicit KeyboardOnPty(const char* type)
      : session(TerminalOptions{pty.slave(), pty.slave(), type}) {}
  // Must stay declared before the session: members are built in this order and the session is
  // given the slave of this pseudo-terminal. On destruction the session ends first, while its
  // terminal still exists.
  PtyTerminal pty;
  TerminalSession session;
  Keyboard& keyboard() { return session.keyboard(); }
};

struct KeyCase {
  std::string what;
  std::string bytes;
  std::string key;  // empty: not a key of the panel, nothing is delivered
};

// The keys as the terminal's own entry says they are sent.
struct CapabilityKey {
  // The terminfo name, looked up with tigetstr in the entry of the terminal type under test.
  const char* capability;
  std::string key;
  // False lets a terminal type lack the capability, and the key is then skipped; true makes its
  // absence a failure.
  bool every_entry_has_it;
};

// F11 and F12 do not continue the run of F1 to F10: kf10 is 68, but kf11 is 133, so the code
// cannot be computed from the key's number throughout.
const CapabilityKey kCapabilityKeys[] = {
    {"kf1", ExtendedKey(59), true},   {"kf2", ExtendedKey(60), true},
    {"kf3", ExtendedKey(61), true},   {"kf4", ExtendedKey(62), true},
    {"kf5", ExtendedKey(63), true},   {"kf6", ExtendedKey(64), true},
    {"kf7", ExtendedKey(65), true},   {"kf8", ExtendedKey(66), true},
    {"kf9", ExtendedKey(67), true},   {"kf10", ExtendedKey(68), true},
    {"kcuu1", ExtendedKey(72), true}, {"kcub1", ExtendedKey(75), true},
    {"kcuf1", ExtendedKey(77), true}, {"kcud1", ExtendedKey(80), true},
    {"kLFT5", ExtendedKey(115), false}, {"kRIT5", ExtendedKey(116), false},
    {"kbs", "\b", true},              {"kent", "\r", false},
    {"kf11", ExtendedKey(133), true}, {"kf12", ExtendedKey(134), true},
    {"khome", ExtendedKey(71), true}, {"kend", ExtendedKey(79), true},
    {"kpp", ExtendedKey(73), true},   {"knp", ExtendedKey(81), true},
    {"kich1", ExtendedKey(82), true}, {"kdch1", ExtendedKey(83), true},
    {"kcbt", ExtendedKey(15), true},
};

// Keys whatever the entry says.
const std::vector<KeyCase> kLiteralKeys = {
    {"xterm Ctrl-Left", "\033[1;5D", ExtendedKey(115)},
    {"xterm Ctrl-Right", "\033[1;5C", ExtendedKey(116)},
    {"Up outside keypad mode", "\033[A", ExtendedKey(72)},
    {"VT220 F1", "\033[11~", ExtendedKey(59)},
    {"F11", "\033[23~", ExtendedKey(133)},
    {"F12", "\033[24~", ExtendedKey(134)},
    {"xterm Home", "\033[H", ExtendedKey(71)},
    {"xterm End", "\033[F", ExtendedKey(79)},
    {"xterm Home in keypad mode", "\033OH", ExtendedKey(71)},
    {"xterm End in keypad mode", "\033OF", ExtendedKey(79)},
    {"VT220 Home", "\033[1~", ExtendedKey(71)},
    {"VT220 End", "\033[4~", ExtendedKey(79)},
    {"rxvt Home", "\033[7~", ExtendedKey(71)},
    {"rxvt End", "\033[8~", ExtendedKey(79)},
    {"Page Up", "\033[5~", ExtendedKey(73)},
    {"Page Down", "\033[6~", ExtendedKey(81)},
    {"Insert", "\033[2~", ExtendedKey(82)},
    {"Delete", "\033[3~", ExtendedKey(83)},
    {"Shift-Tab", "\033[Z", ExtendedKey(15)},
    {"Enter", "\r", "\r"},
    {"Ctrl-J", "\n", "\r"},
    {"Esc", "\033", "\033"},
    {"Backspace as DEL", "\x7f", "\b"},
    {"Ctrl-H", "\b", "\b"},
    {"Ctrl-C", "\x03", "\x03"},
    {"Ctrl-S", "\x13", "\x13"},
    {"Ctrl-Q", "\x11", "\x11"},
    {"Ctrl-V", "\x16", "\x16"},
    {"lower case", "f", "f"},
    {"upper case", "Q", "Q"},
    {"digit", "7", "7"},
    {"point", ".", "."},
    {"star", "*", "*"},
    {"unknown function key", "\033[29~", ""},
    {"non-ASCII letter", "\xc3\xa9", ""},
};

class KeyMapping : public ::testing::TestWithParam<const char*> {};

TEST_P(KeyMapping, KeysOfTheEntryAndCommonSequencesGiveTheirKeyTexts) {
  // Comes before the lookups below, since tigetstr reads the entry of the terminal that curses has
  // set up.
  KeyboardOnPty terminal(GetParam());
  std::vector<KeyCase> cases;
  for (const CapabilityKey& k : kCapabilityKeys) {
    const char* sequence = tigetstr(k.capability);
    // tigetstr has two ways to say no: null for a capability the entry lacks, and -1 cast to a
    // pointer for a name that is no string capability there. Neither may be read as text.
    const bool present = sequence != nullptr && sequence != reinterpret_cast<char*>(-1);
    if (!present) {
      EXPECT_FALSE(k.every_entry_has_it) << GetParam() << " lacks " << k.capability;
      continue;
    }
    cases.push_back({k.capability, sequence, k.key});
  }
  cases.insert(cases.end(), kLiteralKeys.begin(), kLiteralKeys.end());

  for (const KeyCase& c : cases) {
    // Key and sentinel go out in one write, so the keyboard has to find the end of the key by
    // itself. For Esc the bytes are ESC z, which must come back as Esc and then z.
    terminal.pty.Type(c.bytes + kSentinel);
    if (!c.key.empty()) {
      EXPECT_EQ(Printable(terminal.keyboard().ReadKey(kKeyWaitMs)), Printable(c.key)) << c.what;
    }
    // For a case with an empty key this is the first read, so the sentinel must be the very next
    // thing delivered: after ESC [ 2 9 ~ neither a key nor a stray character may come before it.
    EXPECT_EQ(terminal.keyboard().ReadKey(kKeyWaitMs), kSentinel) << "after " << c.what;
  }
  EXPECT_EQ(Printable(terminal.keyboard().ReadKey(0)), "<none>");
}

INSTANTIATE_TEST_SUITE_P(TerminalTypes, KeyMapping,
                         ::testing::Values("xterm-256color", "tmux-256color", "screen", "linux"),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in a test
                           // name, so xterm-256color becomes xterm_256color.
                           std::string name = info.param;
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

// Not Alt-O: Esc O is the head of a cursor or function key's sequence.
TEST(Keyboard, AltWithALetterComesAsEscThenTheLetter) {
  KeyboardOnPty terminal("xterm-256color");
  // H and Z also end the sequences of Home and Shift-Tab, but there a [ comes between; straight
  // after Esc they are plain letters.
  for (const char* letter : {"f", "H", "Z"}) {
    terminal.pty.Type(std::string("\033") + letter);
    EXPECT_EQ(Printable(terminal.keyboard().ReadKey(kKeyWaitMs)), Printable("\033")) << letter;
    EXPECT_EQ(terminal.keyboard().ReadKey(kKeyWaitMs), letter);
  }
  EXPECT_EQ(Printable(terminal.keyboard().ReadKey(0)), "<none>");
}

// For keyboards without an F row: Esc and a digit at once (or Alt with the digit, which the
// terminal sends the same way) are F1 to F10.
TEST(Keyboard, EscFollowedAtOnceByADigitIsAFunctionKey) {
  KeyboardOnPty terminal("xterm-256color");
  // Digits 1 to 9 give 58 plus the digit, so 5 gives 63, the code kf5 has above. 0 stands for F10
  // and gives 68, not 58.
  const struct {
    const char* digit;
    int scan_code;
  } cases[] = {{"1", 59}, {"2", 60}, {"5", 63}, {"9", 67}, {"0", 68}};
  for (const auto& c : cases) {
    terminal.pty.Type(std::string("\033") + c.digit + kSentinel);
    EXPECT_EQ(Printable(terminal.keyboard().ReadKey(kKeyWaitMs)),
              Printable(ExtendedKey(c.scan_code)))
        << "Esc " << c.digit;
    // The sentinel coming next shows that the digit was used up by the function key and is not
    // delivered again as itself.
    EXPECT_EQ(terminal.keyboard().ReadKey(kKeyWaitMs), kSentinel) << "after Esc " << c.digit;
  }
  EXPECT_EQ(Printable(terminal.keyboard().ReadKey(0)), "<none>");
}

// Esc alone is Esc, and a digit typed well after it is that digit: cancelling a prompt and then
// typing a number gives no function key.
TEST(Keyboard, EscThenADigitLaterAreTwoKeys) {
  KeyboardOnPty terminal("xterm-256color");
  std::thread typist([&] {
    terminal.pty.Type("\033");
    // Has to outlast the keyboard's wait for the rest of a sequence, or Esc and 1 would be joined
    // into F1.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    terminal.pty.Type("1");
  });
  EXPECT_EQ(Printable(terminal.keyboard().ReadKey(kKeyWaitMs)), Printable("\033"));
  EXPECT_EQ(terminal.keyboard().ReadKey(kKeyWaitMs), "1");
  // Joined before this thread types again, so that two threads never write to the terminal at
  // once.
  typist.join();
  // The first Esc is followed by another Esc, not by a digit, and so stands alone; the second
  // takes the 2 and becomes F2, 58 + 2 = 60.
  terminal.pty.Type("\033\033" "2");  // Esc, then Esc with a digit
  EXPECT_EQ(Printable(terminal.keyboard().ReadKey(kKeyWaitMs)), Printable("\033"));
  EXPECT_EQ(Printable(terminal.keyboard().ReadKey(kKeyWaitMs)), Printable(ExtendedKey(60)));
  EXPECT_EQ(Printable(terminal.keyboard().ReadKey(0)), "<none>");
}

// Flushing and holding take Esc and its digit as one key, as they do a key's sequence.
TEST(Keyboard, EscWithADigitIsFlushedAndHeldWhole) {
  KeyboardOnPty terminal("xterm-256color");
  Keyboard& keyboard = terminal.keyboard();
  // An octal escape ends after three digits, so this is Esc followed by the character 3.
  terminal.pty.Type("\0333");
  // Without this the flush could run before the bytes have arrived, and Esc 3 would be read
  // afterwards as F3.
  ASSERT_TRUE(terminal.pty.WaitUntilTyped());
  keyboard.Flush();
  terminal.pty.Type("x");
  EXPECT_EQ(keyboard.ReadKey(kKeyWaitMs), "x") << "the digit of a flushed Esc 3 was left";
  terminal.pty.Type("\0337");
  ASSERT_TRUE(terminal.pty.WaitUntilTyped());
  // Typed before the hold, so the key must survive it. Were only the Esc set aside, the 7 would
  // count as typed while held, and the release would drop it.
  keyboard.Hold();
  keyboard.Release();
  EXPECT_EQ(Printable(keyboard.ReadKey(kKeyWaitMs)), Printable(ExtendedKey(65)));
  EXPECT_EQ(Printable(keyboard.ReadKey(0)), "<none>");
}

TEST(Keyboard, ReadKeyWithoutWaitingReturnsAtOnceWhenNoKeyIsThere) {
  KeyboardOnPty terminal("xterm-256color");
  // Taken after the session is set up, so that only the read is measured.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(terminal.keyboard().ReadKey(0), "");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
}

TEST(Keyboard, ReadKeyWaitsForAKeyTypedDuringTheWait) {
  KeyboardOnPty terminal("xterm-256color");
  std::thread typist([&] {
    // Gives the read below time to start waiting, so that the key arrives during the wait and not
    // before it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    terminal.pty.Type("\033OP");
  });
  EXPECT_EQ(Printable(terminal.keyboard().ReadKey(kKeyWaitMs)), Printable(ExtendedKey(59)));
  typist.join();
}

// A key's sequence in pieces further apart than the escape delay (a loaded machine, a remote
// session) is still that key; one that names no key gives none and leaves no letters.
struct LateCase {
  const char* what;
  const char* head;
  const char* tail;
  // Empty when the sequence names no key, so the read must then end without one.
  std::string key;
};

class LateSequence : public ::testing::TestWithParam<LateCase> {};

TEST_P(LateSequence, IsReadAsItsKey) {
  const LateCase& c = GetParam();
  KeyboardOnPty terminal("xterm-256color");
  std::thread typist([&] {
    terminal.pty.Type(c.head);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    terminal.pty.Type(c.tail);
  });
  // The x is typed only after this read: for the sequence of no key, an x already waiting would be
  // returned here in place of the expected empty text.
  EXPECT_EQ(Printable(terminal.keyboard().ReadKey(kKeyWaitMs)), Printable(c.key)) << c.what;
  // The read may end before the tail is out. Joining first keeps the x from landing inside the
  // sequence, between head and tail.
  typist.join();
  terminal.pty.Type("x");
  EXPECT_EQ(Printable(terminal.keyboard().ReadKey(kKeyWaitMs)), "x") << c.what;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LateCase. Without it a failure would show the raw bytes of the struct, pointers included.
void PrintTo(const LateCase& c, std::ostream* out) { *out << c.what; }

INSTANTIATE_TEST_SUITE_P(Cases, LateSequence,
                         ::testing::Values(LateCase{"F6 after ESC", "\033", "[17~", ExtendedKey(64)},
                                           LateCase{"Up after ESC [", "\033[", "A", ExtendedKey(72)},
                                           LateCase{"F1 after ESC O", "\033O", "P", ExtendedKey(59)},
                                           LateCase{"a sequence of no key", "\033[", "99~", ""}),
                         [](const auto& info) { return WordsName(info.param.what); });

// Keys split by the line: the head arrives, the discarding starts, the tail follows later.
struct SplitCase {
  const char* what;
  const char* head;
  const char* tail;
  // Counted from about the moment the discarding starts, since the typist is started only once the
  // head has arrived.
  int tail_after_ms;
  bool via_release;  // discarded by releasing a held keyboard instead of a flush
};

// The 120 ms tail is tried with both a flush and a release, as either must cope with a tail that
// comes after the escape delay.
const SplitCase kSplitCases[] = {
    {"whole keys only", "ab\033OA\033[21~\r", "", 0, false},
    {"Ctrl-Left cut before its last byte", "\033[1;5", "D", 5, false},
    {"Up cut after ESC O", "\033O", "A", 5, false},
    {"Up whose tail comes after the escape delay", "\033[", "A", 120, false},
    {"Up cut right after ESC", "\033", "[A", 50, false},
    {"F5 cut, released from hold", "\033[15", "~", 5, true},
    {"Up with a late tail, released from hold", "\033[", "A", 120, true},
};

void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.what; }

class SplitSequence : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitSequence, IsDiscardedWholeAndLeavesNoLetters) {
  const SplitCase& c = GetParam();
  KeyboardOnPty terminal("xterm-256color");
  Keyboard& keyboard = terminal.keyboard();
  // Held before the head is typed, so that the head counts as typed during the hold and is the
  // release's to drop.
  if (c.via_release) keyboard.Hold();
  terminal.pty.Type(c.head);
  ASSERT_TRUE(terminal.pty.WaitUntilTyped());
  // A thread of its own, because the tail has to come while this thread is busy discarding, or
  // just after. With ESC [ already dropped, an A arriving 120 ms later must still not come out as
  // a letter.
  std::thread typist([&] {
    if (*c.tail == '\0') return;
    std::this_thread::sleep_for(std::chrono::milliseconds(c.tail_after_ms));
    terminal.pty.Type(c.tail);
  });
  if (c.via_release) {
    keyboard.Release();
  } else {
    keyboard.Flush();
  }
  // The x must not overtake the tail, or it would be taken for part of the cut sequence.
  typist.join();
  terminal.pty.Type("x");
  EXPECT_EQ(Printable(keyboard.ReadKey(kKeyWaitMs)), "x") << c.what;
  EXPECT_EQ(Printable(keyboard.ReadKey(0)), "<none>") << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitSequence, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return WordsName(info.param.what); });

TEST(Keyboard, HoldAndReleaseDropExactlyTheKeysTypedWhileHeld) {
  KeyboardOnPty terminal("xterm-256color");
  Keyboard& keyboard = terminal.keyboard();
  terminal.pty.Type("a\033OB");  // before the hold: kept
  // Each wait for the typed bytes settles on which side of the hold they fall; without it a late
  // byte could change sides and the result would depend on timing.
  ASSERT_TRUE(terminal.pty.WaitUntilTyped());
  keyboard.Hold();
  terminal.pty.Type("b");
  ASSERT_TRUE(terminal.pty.WaitUntilTyped());
  // Nothing comes although keys from both sides of the hold are waiting: a and Down from before
  // it, b from during it.
  EXPECT_EQ(keyboard.ReadKey(50), "") << "a held keyboard delivers nothing";
  terminal.pty.Type("c\033OP");
  ASSERT_TRUE(terminal.pty.WaitUntilTyped());
  // Drops b, c and F1, and makes a and Down readable again in the order they were typed.
  keyboard.Release();
  terminal.pty.Type("d");
  EXPECT_EQ(keyboard.ReadKey(kKeyWaitMs), "a");
  EXPECT_EQ(Printable(keyboard.ReadKey(kKeyWaitMs)), Printable(ExtendedKey(80)));
  // Coming right after Down, the d shows that nothing typed during the hold was left between them.
  EXPECT_EQ(keyboard.ReadKey(kKeyWaitMs), "d");
  EXPECT_EQ(Printable(keyboard.ReadKey(0)), "<none>");
}

TEST(Keyboard, ReleasingAKeyboardThatIsNotHeldKeepsItsKeys) {
  KeyboardOnPty terminal("xterm-256color");
  Keyboard& keyboard = terminal.keyboard();
  terminal.pty.Type("k");
  ASSERT_TRUE(terminal.pty.WaitUntilTyped());
  // The title wait: release, then look for a key, until one comes.
  std::string key;
  // The count ends the loop if the key was lost: k is typed once, so a release that dropped it
  // would leave every later read empty.
  for (int polls = 0; key.empty() && polls < 1000; ++polls) {
    keyboard.Release();
    key = keyboard.ReadKey(1);
  }
  EXPECT_EQ(key, "k");
}

TEST(Keyboard, FlushDropsKeysTypedBeforeAHold) {
  KeyboardOnPty terminal("xterm-256color");
  Keyboard& keyboard = terminal.keyboard();
  terminal.pty.Type("a");
  ASSERT_TRUE(terminal.pty.WaitUntilTyped());
  keyboard.Hold();
  // The release would bring back an a set aside by the hold, so the flush has to reach the keys
  // kept from before the hold as well.
  keyboard.Flush();
  keyboard.Release();
  terminal.pty.Type("b");
  EXPECT_EQ(keyboard.ReadKey(kKeyWaitMs), "b");
}

}  // namespace
}  // namespace cat940::testing
