// Fonts are what takes longest before the first text is laid out: the system's font
// configuration is read, then the toolkit lists every installed font, both on the
// user-interface thread the first time a font is used. Here both run on a thread of their own
// while the program starts: the configuration while the toolkit connects to the display, the
// toolkit's list once the application object exists. The toolkit guards its font list, so a
// font used meanwhile waits for the list rather than making it twice.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace kv::platform {

class FontWarmup {
  public:
    FontWarmup();  // before the application object
    ~FontWarmup();
    FontWarmup(const FontWarmup&) = delete;
    FontWarmup& operator=(const FontWarmup&) = delete;

    // The application object exists: the toolkit's font list can be made.
    void toolkit_ready();
    // Waits for the thread; call before the application object goes, and before anything
    // may start a process: a process forked while this thread holds an allocator's or the
    // font library's lock can hang before it runs its program, and its parent with it.
    void wait();

  private:
    enum class Next { wait, list_fonts, stop };
    void run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    Next m_next = Next::wait;
    std::thread m_thread;
};

}  // namespace kv::platform
