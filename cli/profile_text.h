// A profile as text a person reads: the values with the names `kestro-v set` takes.
#pragma once

#include <string>

#include "profiles/profile_store.h"

namespace kv::cli {

// "V1.05" for 105.
std::string firmware_text(int version);

// Profile `number` (1..5) of the record, as `kestro-v dump` prints it.
std::string profile_text(const profiles::ProfileRecord& record, int number);

}  // namespace kv::cli
