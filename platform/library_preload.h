// Shared libraries the program opens later, opened ahead on a thread of their own while the
// toolkit starts. The loader's work (reading, relocating, running their set-up) is then done
// when the program asks for them, and its own dlopen only counts them once more.
#pragma once

#include <string>
#include <thread>
#include <vector>

namespace kv::platform {

class LibraryPreload {
  public:
    // Starts opening `files` (paths, or names the loader searches for), in this order.
    explicit LibraryPreload(std::vector<std::string> files);
    ~LibraryPreload();  // waits
    LibraryPreload(const LibraryPreload&) = delete;
    LibraryPreload& operator=(const LibraryPreload&) = delete;

    // Waits for the thread: before the program opens the libraries itself, and before
    // anything may change the environment or start a process (their set-up may read the
    // environment, and a process forked while the loader's lock is held can hang).
    void wait();

    // How many of the files were opened (after wait()). A file that does not open is left to
    // the program's own dlopen, which says why.
    size_t opened() const { return m_opened; }

  private:
    std::vector<std::string> m_files;
    size_t m_opened = 0;  // the thread's alone until it is joined
    std::thread m_thread;
};

}  // namespace kv::platform
