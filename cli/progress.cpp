/*
 * Runs a blocking call on a second thread while the calling thread redraws a spinner line. Without
 * a terminal, the call runs directly on the caller's thread and nothing is printed.
 */
#include "cli/progress.h"

#include <unistd.h>

#include <chrono>
#include <future>

namespace kv::cli {

bool run_with_progress(const std::string& label, const std::function<bool()>& work, FILE* out) {
    if (!isatty(fileno(out))) return work();
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    auto result = std::async(std::launch::async, work);
    static constexpr const char kSpinner[] = "|/-\\";
    // Work that ends within the first 100 ms draws no spinner.
    for (int tick = 0; result.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready;
         ++tick) {
        const double seconds = std::chrono::duration<double>(clock::now() - start).count();
        std::fprintf(out, "\r%s %c %.1f s", label.c_str(), kSpinner[tick % 4], seconds);
        std::fflush(out);
    }
    std::fprintf(out, "\r\033[K");
    std::fflush(out);
    // Rethrows an exception from `work`, after the line is cleared.
    return result.get();
}

}  // namespace kv::cli
