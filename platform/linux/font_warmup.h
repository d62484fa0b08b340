// Reading the system's font configuration takes longer than anything else before the first
// text is laid out, and the toolkit does it on the user-interface thread the first time a
// font is used. Started at once, it runs on a thread of its own while the toolkit connects to
// the display; the toolkit then finds it done.
#pragma once

#include <thread>

namespace kv::platform {

class FontWarmup {
  public:
    FontWarmup();
    ~FontWarmup();
    FontWarmup(const FontWarmup&) = delete;
    FontWarmup& operator=(const FontWarmup&) = delete;

    // Waits until the configuration is read. Call before the first font is used: two
    // threads reading it at once would both do the work.
    void wait();

  private:
    std::thread m_thread;
};

}  // namespace kv::platform
