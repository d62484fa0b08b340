// Runs a long call of the device library while a terminal shows that something happens.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace kv::cli {

// Runs `work` on its own thread. While it runs, and only when `out` is a terminal, `out` shows
// `label` with the seconds elapsed, redrawn in place; the line is cleared at the end.
bool run_with_progress(const std::string& label, const std::function<bool()>& work, FILE* out);

}  // namespace kv::cli
