#include "platform/library_preload.h"

#include <dlfcn.h>

namespace kv::platform {

LibraryPreload::LibraryPreload(std::vector<std::string> files)
    : m_files(std::move(files)), m_thread([this] {
          // Opened with the flags the program opens them with, and never closed: closing
          // could unload a library before the program has opened it again.
          for (const std::string& file : m_files)
              if (dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) ++m_opened;
      }) {}

LibraryPreload::~LibraryPreload() {
    wait();
}

void LibraryPreload::wait() {
    if (m_thread.joinable()) m_thread.join();
}

}  // namespace kv::platform
