// The one way the program reaches the mouse: pieces of device work handed to a
// queue, each followed by what to do with its result on the user-interface
// thread. Work runs in the order given and never two library calls at once.
// The work itself may wait out the protocol's pauses; the window must not.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "device_api/device_library.h"
#include "device_api/pause.h"

namespace kv::host {

class DeviceAccess {
  public:
    // What a job hands back to run on the user-interface thread; may be empty.
    using Finish = std::function<void()>;
    using Job = std::function<Finish(device::DeviceLibrary&)>;

    explicit DeviceAccess(device::DeviceLibrary& library);

    // The protocol's pauses go through this seam (tests count them instead of waiting).
    void set_pause(device::Pause* pause) { m_pause = pause; }
    device::Pause& pause() { return *m_pause; }

    // Queues `job`; its Finish runs on the user-interface thread once it is done.
    void submit(Job job);

    // `work` runs between one open and one close of the mouse; `done` gets its result, or
    // false without `work` running when the mouse does not open.
    void with_open_device(std::function<bool(device::DeviceLibrary&)> work,
                          std::function<void(bool)> done = {});

    // `work` runs as it is (it opens the mouse itself or needs no open mouse); `done` gets
    // its result.
    template <class R>
    void run(std::function<R(device::DeviceLibrary&)> work, std::function<void(R)> done = {}) {
        submit([work = std::move(work), done = std::move(done)](device::DeviceLibrary& d) {
            R result = work(d);
            return Finish([done, result = std::move(result)] {
                if (done) done(result);
            });
        });
    }

    // Lights the LED or turns it dark.
    void apply_led(bool lit, std::function<void(bool)> done = {});

    // The mouse needs this long after a profile write before it takes the next command.
    static constexpr int kAfterProfileWriteMs = 250;
    // Called by a job right after a profile write.
    void pause_after_write() { m_pause->sleep_ms(kAfterProfileWriteMs); }

  private:
    device::DeviceLibrary& m_library;
    std::unique_ptr<device::Pause> m_real_pause;
    device::Pause* m_pause;
};

}  // namespace kv::host
