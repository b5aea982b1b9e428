// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The presenter writes the line-drawing characters as Unicode, so the C library must speak UTF-8.

namespace cat940 {

// Takes the locale of the environment; when its character set is not UTF-8, switches the
// character classification to C.UTF-8. Returns false when no UTF-8 locale could be had.
bool UseUtf8Locale();

}  // namespace cat940
