// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/utf8_locale.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>
#include <initializer_list>

namespace cat940 {
namespace {

// Tries the environment's locale and then the fixed fallbacks, asking after each successful switch
// whether the character set now in force is UTF-8.
bool CodesetIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace

bool UseUtf8Locale() {
  std::setlocale(LC_ALL, "");
  if (CodesetIsUtf8()) return true;
  // A locale that is not installed makes setlocale return null, and the next name is tried.
  for (const char* fallback : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
    if (std::setlocale(LC_CTYPE, fallback) != nullptr && CodesetIsUtf8()) return true;
  }
  return false;
}

}  // namespace cat940
