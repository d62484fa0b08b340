/*
 * Runs fontconfig's FcInit on a separate thread, which wait or the destructor joins.
 */
#include "platform/linux/font_warmup.h"

#include <fontconfig/fontconfig.h>

namespace kv::platform {

FontWarmup::FontWarmup() : m_thread([] { FcInit(); }) {}

FontWarmup::~FontWarmup() {
    wait();
}

void FontWarmup::wait() {
    if (m_thread.joinable()) m_thread.join();
}

}  // namespace kv::platform
