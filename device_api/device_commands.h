// The C++ side of the device library's commands: the list itself is the public
// device_api/kestro_v_commands.h (each command's result, export name, the name the program calls
// it by, its parameters and how they are passed on), from which kestro_v_api.h declares the
// exports. The exports, the library's session, the program's loader with its table and
// wrappers, and the tests are made from the list with the helpers below.
#pragma once

// The public header with the list, the exports it declares and the DeviceSensorType answers.
#include "device_api/kestro_v_api.h"
#include "device_api/kestro_v_commands.h"

// `, a, b` for an argument list `(a, b)`, nothing for `()`: passes a command's arguments on
// after another one.
#define KV_AFTER_FIRST(...) __VA_OPT__(, ) __VA_ARGS__

namespace kv::device {

// One function pointer per command; an empty one is an export the library lacks.
struct CommandTable {
#define KV_COMMAND_POINTER(result, name, method, parameters, arguments, builds) \
    result(*method) parameters = nullptr;
    KV_DEVICE_COMMANDS(KV_COMMAND_POINTER)
#undef KV_COMMAND_POINTER
};

}  // namespace kv::device
