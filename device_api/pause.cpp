/*
 * Blocks the calling thread for at least the given milliseconds.
 */
#include "device_api/pause.h"

#include <chrono>
#include <thread>

namespace kv::device {

void RealPause::sleep_ms(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace kv::device
