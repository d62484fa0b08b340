/*
 * Hands out evdev records one at a time from non-blocking descriptors. open_input_devices opens
 * the event nodes of a folder, keeps the keyboards and mice and wraps each in a DeviceStream,
 * which reads through libevdev; record_stream wraps a pipe in a RecordStream, which puts raw
 * records together itself. Call next until it returns something other than Read::event: libevdev
 * may already have taken further events off the descriptor, which then no longer shows as
 * readable.
 */
#include "platform/linux/input_event_stream.h"

#include <fcntl.h>
#include <libevdev/libevdev.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace kv::platform {

namespace {

class RecordStream final : public InputEventStream {
  public:
    explicit RecordStream(int fd) : m_fd(fd) {
        // Adds O_NONBLOCK to the flags already set, so that next returns idle on an empty pipe
        // instead of waiting in read.
        fcntl(m_fd, F_SETFL, fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    }
    ~RecordStream() override { ::close(m_fd); }
    int fd() const override { return m_fd; }

    Read next(input_event& event) override {
        // A record may arrive in pieces; keep what came until it is whole.
        while (m_have < sizeof(input_event)) {
            // Asks only for the missing bytes: with 10 of 24 bytes there, it reads at most 14, so
            // the buffer never holds part of a second record.
            const ssize_t n = ::read(m_fd, m_buffer + m_have, sizeof(input_event) - m_have);
            if (n > 0) {
                m_have += static_cast<size_t>(n);
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) return Read::idle;
            // A read of 0 means the pipe's writers have closed it; an unfinished record in the
            // buffer is dropped.
            return Read::ended;
        }
        // The byte buffer need not be aligned for an input_event, hence a copy and no cast.
        std::memcpy(&event, m_buffer, sizeof event);
        m_have = 0;
        return Read::event;
    }

  private:
    int m_fd;
    unsigned char m_buffer[sizeof(input_event)];
    size_t m_have = 0;
};

class DeviceStream final : public InputEventStream {
  public:
    DeviceStream(int fd, libevdev* device) : m_fd(fd), m_device(device) {}
    ~DeviceStream() override {
        // libevdev_free leaves the descriptor open, so it is closed separately, once the device
        // using it is gone.
        libevdev_free(m_device);
        ::close(m_fd);
    }
    int fd() const override { return m_fd; }

    Read next(input_event& event) override {
        int rc = libevdev_next_event(m_device, LIBEVDEV_READ_FLAG_NORMAL, &event);
        if (rc == LIBEVDEV_READ_STATUS_SYNC) {
            // The kernel dropped events: what was lost is lost; skip the state resync, which
            // holds no presses to record, and go on with what comes after it.
            while (rc == LIBEVDEV_READ_STATUS_SYNC)
                rc = libevdev_next_event(m_device, LIBEVDEV_READ_FLAG_SYNC, &event);
            // The resync has overwritten `event`, whose content counts only together with
            // Read::event.
            return Read::idle;
        }
        if (rc == LIBEVDEV_READ_STATUS_SUCCESS) return Read::event;
        // libevdev returns errors as negative errno values. An unplugged device gives -ENODEV and
        // so ends the stream.
        if (rc == -EAGAIN || rc == -EINTR) return Read::idle;
        return Read::ended;
    }

  private:
    int m_fd;
    libevdev* m_device;
};

bool is_keyboard_or_mouse(const libevdev* device) {
    // One typical code for each kind is enough; a power button's node, for example, has none of
    // the three.
    return libevdev_has_event_code(device, EV_KEY, KEY_A) ||
           libevdev_has_event_code(device, EV_KEY, BTN_LEFT) ||
           libevdev_has_event_code(device, EV_REL, REL_WHEEL);
}

}  // namespace

std::unique_ptr<InputEventStream> record_stream(int fd) {
    return std::make_unique<RecordStream>(fd);
}

std::vector<std::unique_ptr<InputEventStream>> open_input_devices(
    const std::filesystem::path& folder, std::string& why) {
    std::vector<std::unique_ptr<InputEventStream>> streams;
    std::vector<std::filesystem::path> nodes;
    std::error_code error;
    // With an error code passed in, a folder that cannot be opened gives an empty loop instead of
    // an exception, and `why` is set below.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().filename().string().rfind("event", 0) == 0) nodes.push_back(entry.path());
    }
    // Directory order is unspecified. Names sort as text, so event10 comes before event2.
    std::sort(nodes.begin(), nodes.end());

    int denied = 0;
    for (const auto& node : nodes) {
        const int fd = ::open(node.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            // Serves only to choose the reason given below, which is left unset as soon as one
            // device could be opened.
            if (errno == EACCES || errno == EPERM) ++denied;
            continue;
        }
        libevdev* device = nullptr;
        if (libevdev_new_from_fd(fd, &device) != 0) {
            ::close(fd);
            continue;
        }
        if (!is_keyboard_or_mouse(device)) {
            libevdev_free(device);
            ::close(fd);
            continue;
        }
        // libevdev's default is the real-time clock, which jumps when the system time is set and
        // would spoil the intervals between events.
        libevdev_set_clock_id(device, CLOCK_MONOTONIC);
        streams.push_back(std::make_unique<DeviceStream>(fd, device));
    }
    if (streams.empty()) {
        // Whoever is told of the group must also be told what it gives away.
        why = denied > 0 ? "the keyboards and mice under " + folder.string() +
                               " may not be read by this user. Members of the \"input\" group "
                               "may read them, but joining that group lets every program the "
                               "user runs read every keyboard, typed passwords included"
                         : "no keyboard or mouse can be read under " + folder.string();
    }
    return streams;
}

}  // namespace kv::platform
