// Streams of evdev records, one per file descriptor: the keyboards and mice under /dev/input
// read through libevdev, or plain records from a pipe (the seam scripted tests feed).
#pragma once

#include <linux/input.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kv::platform {

class InputEventStream {
  public:
    enum class Read { event, idle, ended };

    virtual ~InputEventStream() = default;
    // The descriptor to watch for readability; the stream owns and closes it.
    virtual int fd() const = 0;
    // The next event when one is there; `idle` when none is waiting; `ended` when the device
    // went away or the pipe was closed.
    virtual Read next(input_event& event) = 0;
};

// `struct input_event` records as they come from a pipe; takes ownership of `fd`.
std::unique_ptr<InputEventStream> record_stream(int fd);

// Every keyboard and mouse under `folder` (normally /dev/input) that can be read, through
// libevdev with monotonic time stamps. When none can be read, `why` says why in a sentence.
std::vector<std::unique_ptr<InputEventStream>> open_input_devices(
    const std::filesystem::path& folder, std::string& why);

}  // namespace kv::platform
