// Scripted input devices: `struct input_event` records written into pipes that the evdev
// source reads as it reads /dev/input, so its decoding and timing code runs as in use.
#pragma once

#include <linux/input.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/qt/evdev_raw_input.h"

namespace kv::test {

// An event at `seconds` on the device's clock.
inline input_event input_at(double seconds, unsigned type, unsigned code, int value) {
    input_event e{};
    const long long us = static_cast<long long>(seconds * 1e6 + 0.5);
    e.input_event_sec = static_cast<decltype(e.input_event_sec)>(us / 1000000);
    e.input_event_usec = static_cast<decltype(e.input_event_usec)>(us % 1000000);
    e.type = static_cast<uint16_t>(type);
    e.code = static_cast<uint16_t>(code);
    e.value = value;
    return e;
}

// A key or button press or release followed by its report's synchronisation.
inline std::vector<input_event> key_at(double seconds, unsigned code, int value) {
    return {input_at(seconds, EV_KEY, code, value), input_at(seconds, EV_SYN, SYN_REPORT, 0)};
}

// One scripted device; the source reads the other end of its pipe.
class ScriptedDevice {
  public:
    ScriptedDevice() {
        if (::pipe(m_fds) != 0) m_fds[0] = m_fds[1] = -1;
    }
    ~ScriptedDevice() {
        if (m_fds[1] >= 0) ::close(m_fds[1]);
    }
    // The read end, for the source to own.
    int take_reader() { return std::exchange(m_fds[0], -1); }

    void write(const std::vector<input_event>& events) {
        write_bytes(events.data(), events.size() * sizeof(input_event));
    }
    void write_bytes(const void* data, size_t size) {
        const ssize_t n = ::write(m_fds[1], data, size);
        (void)n;
    }

    // Bytes written that the source has not read yet.
    int unread() const {
        int bytes = 0;
        return ::ioctl(m_fds[1], FIONREAD, &bytes) == 0 ? bytes : -1;
    }

  private:
    int m_fds[2];
};

// A source reading `devices` (none: a source that cannot read any device, saying `why`).
inline std::unique_ptr<platform::EvdevRawInput> scripted_source(
    std::vector<ScriptedDevice*> devices, std::string why = "scripted: no devices") {
    return std::make_unique<platform::EvdevRawInput>([devices, why](std::string& reason) {
        platform::EvdevRawInput::Streams streams;
        for (ScriptedDevice* d : devices)
            streams.push_back(platform::record_stream(d->take_reader()));
        if (streams.empty()) reason = why;
        return streams;
    });
}

}  // namespace kv::test
