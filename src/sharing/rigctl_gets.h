// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The answers to the commands that only read: from the status the panel has decoded and what it
// knows of the other VFO, never from the line, so that they are answered wherever the network
// is looked at.

#include <vector>

#include "panel/panel.h"
#include "sharing/rigctl_answer.h"
#include "sharing/rigctl_command.h"
#include "sharing/share_mode.h"

namespace cat940 {

// A get: its records, or a result other than kRigOk.
struct GetAnswer {
  int result = kRigOk;
  std::vector<AnswerRecord> records;
};

GetAnswer AnswerGet(const Panel& p, const CommandLine& line, ShareMode mode);

}  // namespace cat940
