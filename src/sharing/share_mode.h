// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the port speaks: as rigctld's default mode, whose commands name no VFO, or as rigctld
// --vfo, whose commands name the VFO they are for (--share-vfo).

namespace cat940 {

enum class ShareMode {
  // \chk_vfo answers 0 and \dump_state declares no targetable VFO, so that Hamlib's front end
  // reaches the other VFO by selecting it around the command (or refuses), as with rigctld.
  kDefault,
  // \chk_vfo answers 1 and both VFOs' frequency and mode are targetable by name.
  kVfo,
};

}  // namespace cat940
