// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/visible_text.h"

#include <cstddef>

namespace cat940 {
namespace {

void AppendEscape(std::string& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0f];
}

bool Continuation(unsigned char byte) { return (byte & 0xc0) == 0x80; }

// The length of the well-formed UTF-8 character at text[at], or 0.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if (!Continuation(byte(at + i))) return 0;
  }
  const unsigned char second = byte(at + 1);
  // Overlong forms, the surrogates and code points past U+10FFFF are not characters.
  if ((lead == 0xe0 && second < 0xa0) || (lead == 0xed && second > 0x9f) ||
      (lead == 0xf0 && second < 0x90) || (lead == 0xf4 && second > 0x8f)) {
    return 0;
  }
  // U+0080 to U+009F: the C1 control characters (CSI among them), as terminals take them.
  if (lead == 0xc2 && second <= 0x9f) return 0;
  return length;
}

}  // namespace

std::string VisibleText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte == '\\') {
      out += "\\\\";
      ++at;
    } else if (byte == 0x1b) {
      out += "\\e";
      ++at;
    } else if (byte < 0x20 || byte == 0x7f) {
      AppendEscape(out, byte);
      ++at;
    } else if (byte < 0x80) {
      out += static_cast<char>(byte);
      ++at;
    } else if (const std::size_t length = CharacterLength(text, at); length > 0) {
      out.append(text.substr(at, length));
      at += length;
    } else {
      AppendEscape(out, byte);
      ++at;
    }
  }
  return out;
}

}  // namespace cat940
