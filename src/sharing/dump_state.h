#pragma once
// The answer to \dump_state: what a Hamlib client (the "NET rigctl" model 2) learns about the rig
// when it connects.

#include <string>

namespace cat940 {

std::string DumpStateText();

}  // namespace cat940
