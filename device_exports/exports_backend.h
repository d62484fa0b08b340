// Which transport the C exports use. By default: the virtual mouse when
// KESTRO_V_EMULATOR names a state file outside the process, else the machine's HID devices.
#pragma once

#include "device_api/hid_transport.h"
#include "device_api/pause.h"

namespace kv::device {

// Points the exports at another transport and pause (tests); the library
// starts closed on it. Passing nullptr for both returns to the default.
void use_backend(Transport* transport, Pause* pause);

}  // namespace kv::device
