// The values a profile of this mouse can have. Every profile kestro-v writes passes here
// first, whether it comes from a command, a profile document or a .qvp file, so bad input
// never reaches the mouse. The rules are the program's (profiles/profile_rules.h); fields are
// named as in profile documents (see kestro-v(1)).
#pragma once

#include <string>
#include <vector>

#include "profiles/profile_store.h"

namespace kv::cli {

// One line per value out of its range; empty when the profile is fine. The record's own
// macros (its copy of slots 0..9) are checked as the ones its buttons play.
std::vector<std::string> check_profile(const profiles::ProfileRecord& record, int sensor_type);

}  // namespace kv::cli
