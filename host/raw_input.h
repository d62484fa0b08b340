// Raw keyboard and mouse input as pages take it; the platform layer produces it.
#pragma once

#include "platform/raw_input.h"

namespace kv::host {

using RawInput = platform::RawInput;

}  // namespace kv::host
