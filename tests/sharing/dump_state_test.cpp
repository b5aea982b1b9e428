// SPDX-License-Identifier: GPL-3.0-or-later
// \dump_state's "key=value" lines as Hamlib's NET rigctl reads them (netrigctl_open, 4.5 and
// 4.6): every key its reader knows, once; no line its reader calls invalid; the granularity
// lists by bit number.

#include "sharing/dump_state.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace cat940::testing {
namespace {

// The keys netrigctl_open takes after the positional lines: Hamlib 4.5's, then those 4.6 adds.
const std::vector<std::string> kKeysHamlibReads = {
    "vfo_ops",      "ptt_type",     "targetable_vfo",  "has_set_vfo", "has_get_vfo",
    "has_set_freq", "has_get_freq", "has_set_conf",    "has_get_conf", "has_power2mW",
    "has_mW2power", "timeout",      "rig_model",       "rigctld_version", "ctcss_list",
    "dcs_list",     "agc_levels",   "has_get_ant",     "has_set_ant", "level_gran",
    "parm_gran",    "hamlib_version"};

// The settings part: from vfo_ops= up to "done", the line Hamlib's reader stops at.
std::vector<std::string> SettingLines() {
  const std::string text = DumpStateText(ShareMode::kDefault);
  std::istringstream in(text.substr(text.find("\nvfo_ops=") + 1));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line) && line != "done";) lines.push_back(line);
  return lines;
}

std::map<std::string, std::string> Settings() {
  std::map<std::string, std::string> values;
  for (const std::string& line : SettingLines()) {
    const auto equals = line.find('=');
    values[line.substr(0, equals)] = equals == std::string::npos ? "" : line.substr(equals + 1);
  }
  return values;
}

TEST(DumpState, CarriesEveryKeyHamlibReadsOnceAndNoOther) {
  const std::vector<std::string> lines = SettingLines();
  const std::map<std::string, std::string> values = Settings();
  EXPECT_EQ(lines.size(), values.size()) << "a key written twice";
  for (const std::string& key : kKeysHamlibReads) EXPECT_EQ(values.count(key), 1u) << key;
  EXPECT_EQ(values.size(), kKeysHamlibReads.size());
  const std::string text = DumpStateText(ShareMode::kDefault);
  EXPECT_EQ(text.substr(text.size() - 5), "done\n");
}

// Hamlib reads each line with sscanf("%31[^=]=%1023[^\t\n]") into a buffer of 1024: a line
// without a value, with a tab or longer than that is "invalid" to it, or read in pieces.
TEST(DumpState, EveryLineIsOneHamlibTakesWhole) {
  for (const std::string& line : SettingLines()) {
    const auto equals = line.find('=');
    ASSERT_NE(equals, std::string::npos) << line;
    EXPECT_LE(equals, 31u) << line;
    EXPECT_GT(line.size(), equals + 1) << "no value: " << line;
    EXPECT_EQ(line.find('\t'), std::string::npos) << line;
    EXPECT_LT(line.size() + 1, 1024u) << line.substr(0, equals);
  }
}

// Each level and parameter by its bit number, 0 to 63, in order, with minimum, maximum and
// step 0: the TS-940S as served has none.
TEST(DumpState, GranularitiesNameEveryBitWithNothingToSet) {
  const std::map<std::string, std::string> values = Settings();
  for (const char* key : {"level_gran", "parm_gran"}) {
    std::istringstream entries(values.at(key));
    int bit = 0;
    for (std::string entry; std::getline(entries, entry, ';'); ++bit) {
      EXPECT_EQ(entry, std::to_string(bit) + "=0,0,0") << key;
    }
    EXPECT_EQ(bit, 64) << key;
    EXPECT_EQ(values.at(key).back(), ';') << key;
  }
}

}  // namespace
}  // namespace cat940::testing
