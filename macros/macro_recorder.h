// What a recording makes of raw input: the events to append to the macro, with the pauses
// between inputs as delays (measured, left out, or a fixed default). Pure: no controls, no
// clock of its own, no copy of what was typed beyond the events it returns.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/raw_input.h"

namespace kv::macros {

struct RecordedEvent {
    std::string text;  // the stored text: key name, English mouse name or delay seconds
    int row_kind;      // macros::row_kind
};

class MacroRecorder {
  public:
    enum class DelayMode { measured = 0, ignored = 1, fixed = 2 };

    void start(DelayMode mode, int default_delay_ms);

    // The events one input adds, in order; none for input a macro does not take. A left button
    // input `over_stop_button` is the click that ends the recording and is left out.
    std::vector<RecordedEvent> take(const platform::RawInput& input, bool over_stop_button);

  private:
    // The delay since the last recorded input (none for the first), then `input`'s time is last.
    void add_delay(std::chrono::microseconds time, std::vector<RecordedEvent>& out);

    DelayMode m_mode = DelayMode::measured;
    int m_default_delay_ms = 0;
    bool m_timing_started = false;
    std::chrono::microseconds m_last{0};
};

}  // namespace kv::macros
