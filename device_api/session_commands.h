// The list's commands answered by a DeviceSession, as C-callable functions: the C exports of the
// shipped libraries and a virtual mouse inside the program are both made of them. Nothing may
// escape across the C boundary, so an exception becomes the command's failure, and so does a
// null output pointer, before the session sees it.
#pragma once

#include <type_traits>

#include "device_api/device_commands.h"
#include "device_api/device_session.h"

namespace kv::device {

template <typename Argument>
constexpr bool is_null_pointer(Argument argument) {
    if constexpr (std::is_pointer_v<Argument>)
        return argument == nullptr;
    else
        return false;
}

// `command` of the session `session()` gives, with `arguments`; 0 or false when an argument is a
// null pointer or when anything throws (the session included, as it is made on first use).
template <typename Result, typename... Parameters, typename... Arguments>
Result call_session(DeviceSession& (*session)(), Result (DeviceSession::*command)(Parameters...),
                    Arguments... arguments) {
    if ((is_null_pointer(arguments) || ...)) return Result{};
    try {
        return (session().*command)(arguments...);
    } catch (...) {
        return Result{};
    }
}

// Every command of the list over the session `Session()` gives.
template <DeviceSession& (*Session)()>
CommandTable session_commands() {
    CommandTable table;
#define KV_SESSION_ENTRY(result, name, method, parameters, arguments, builds)          \
    table.method = [] parameters -> result {                                           \
        return call_session(Session, &DeviceSession::method KV_AFTER_FIRST arguments); \
    };
    KV_DEVICE_COMMANDS(KV_SESSION_ENTRY)
#undef KV_SESSION_ENTRY
    return table;
}

}  // namespace kv::device
