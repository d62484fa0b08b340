// The program's job runner, the one way it reaches the mouse and its own files off the
// window's thread: pieces of work handed to it, each followed by what to do with its result on
// the user-interface thread. Device work runs in the order given on one worker thread, never
// two library calls at once, so the window keeps painting through the protocol's pauses; file
// work (the profile pictures, profile files) runs in its own order on a second worker, so that
// neither waits for the other.
#pragma once

#include <QObject>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "device_api/device_library.h"
#include "device_api/pause.h"
#include "platform/mouse_hold.h"

namespace kv::host {

// The mouse opened for as long as this lives, and closed on every way out of the job.
class OpenMouse {
  public:
    explicit OpenMouse(device::DeviceLibrary& library)
        : m_library(library), m_open(library.open() != 0) {}
    ~OpenMouse() {
        if (m_open) m_library.close();
    }
    OpenMouse(const OpenMouse&) = delete;
    OpenMouse& operator=(const OpenMouse&) = delete;
    explicit operator bool() const { return m_open; }

  private:
    device::DeviceLibrary& m_library;
    bool m_open;
};

// How often a firmware read asks the mouse, and how long apart.
struct FirmwareRetries {
    int tries = 1;
    int retry_ms = 0;
};

class DeviceAccess {
  public:
    // What a job hands back to run on the user-interface thread; may be empty.
    using Finish = std::function<void()>;
    // Runs on the worker thread: it may touch the library and its own data, nothing of the
    // windows or the store.
    using Job = std::function<Finish(device::DeviceLibrary&)>;
    // Runs on the file worker: files and images (QImage, never QPixmap) of its own.
    using FileJob = std::function<Finish()>;

    // Create on the user-interface thread: finishes are delivered to it.
    explicit DeviceAccess(device::DeviceLibrary& library);
    ~DeviceAccess();
    DeviceAccess(const DeviceAccess&) = delete;
    DeviceAccess& operator=(const DeviceAccess&) = delete;

    // The protocol's pauses go through this seam (tests count them instead of waiting).
    void set_pause(device::Pause* pause) { m_pause = pause; }
    device::Pause& pause() { return *m_pause; }

    // Queues `job`; its Finish runs on the user-interface thread once it is done. The user waits
    // for it: the main window holds the pages' input until the finish has run.
    void submit(Job job);
    // The same for work the user need not wait for (profiles nobody looks at yet).
    void submit_background(Job job);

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

    // File work; the user waits for it only when `waited_for`.
    void submit_file_job(FileJob job, bool waited_for = false);

    // `work` runs between one open and one close of the mouse; `done` gets its result, or
    // `failed` without `work` running when the mouse does not open.
    template <class R>
    void run_open(std::function<R(device::DeviceLibrary&)> work, R failed,
                  std::function<void(R)> done = {}) {
        run<R>(
            [work = std::move(work), failed = std::move(failed)](device::DeviceLibrary& d) {
                const OpenMouse open(d);
                return open ? work(d) : failed;
            },
            std::move(done));
    }

    // The firmware version, read from the mouse in `tries` attempts `retry_ms` apart (each one
    // opens and closes it). On the user-interface thread a version read becomes `remembered`
    // (which stays as it was when the mouse never answered), then `done` gets what was read.
    // The user waits for it when `waited_for`.
    void read_firmware(uint16_t& remembered, std::function<void(std::optional<uint16_t>)> done = {},
                       FirmwareRetries retries = {}, bool waited_for = false);

    // Lights the LED or turns it dark. Nobody waits for the light: the pages stay usable while
    // it is set, and it keeps its place in the queue among the other jobs.
    void apply_led(bool lit);

    // Work that reads a profile, changes it and writes it back (or writes a profile) holds the
    // mouse while it does, so that another process (kestro-v) changing the mouse at the same time
    // loses no change and has none of its own lost: the file all processes hold it through. With
    // no file, the mouse is not held.
    void set_hold_file(std::filesystem::path file) { m_hold_file = std::move(file); }
    const std::filesystem::path& hold_file() const { return m_hold_file; }
    // Called inside a job: held until the result is destroyed; null when there is no hold file.
    // When the hold file cannot be used the work goes on unheld (said on standard error).
    std::unique_ptr<platform::MouseHold> hold_mouse() const;

    // The mouse needs this long after a profile write before it takes the next command.
    static constexpr int kAfterProfileWriteMs = 250;
    // Called by a job right after a profile write.
    void pause_after_write() { m_pause->sleep_ms(kAfterProfileWriteMs); }

    // True while a job the user waits for is queued or running, or its finish has not run.
    bool busy() const { return m_waited_for > 0; }
    // True when no job at all is outstanding.
    bool idle() const { return m_outstanding == 0; }
    // Told on the user-interface thread whenever busy() changes.
    void set_busy_listener(std::function<void(bool)> listener) {
        m_busy_listener = std::move(listener);
    }

    // Drops the queued device jobs and the finishes not yet run, waits for the running jobs,
    // runs the file jobs still queued (a setting or a file the user changed is written before
    // the program ends) and ends the workers: afterwards the library is the caller's. No finish
    // runs after this.
    void stop();

  private:
    struct Entry {
        std::function<Finish()> work;
        bool waited_for;
    };
    // One worker thread and the work queued for it, in order.
    struct Line {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<Entry> queue;
        bool stopping = false;
        bool runs_queue_out = false;  // at stop, what is queued still runs
        std::thread worker;
    };

    void enqueue(Line& line, std::function<Finish()> work, bool waited_for);
    void work_loop(Line& line);
    void stop_line(Line& line);
    void complete(const Finish& finish, bool waited_for);

    device::DeviceLibrary& m_library;
    std::filesystem::path m_hold_file;
    std::unique_ptr<device::Pause> m_real_pause;
    device::Pause* m_pause;

    Line m_device_line;
    Line m_file_line;

    // User-interface thread only.
    QObject m_receiver;  // finishes are posted to it
    int m_waited_for = 0;
    int m_outstanding = 0;
    bool m_working = false;  // as last said on the log: between a "working" and an "idle"
    bool m_stopped = false;
    std::function<void(bool)> m_busy_listener;
};

}  // namespace kv::host
