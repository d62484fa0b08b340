// What a recording makes of raw input: the events to append to the macro, with the pauses
// between inputs as delays (measured, left out, or a fixed default). Pure: no controls, no
// clock of its own, no copy of what was typed beyond the events it returns.
//
// A macro only holds what was pressed while it was recorded: a release whose press it did not
// take (the Enter that answered a notice, a button held since before the start) is left out.
// The keys and buttons it holds are released at its end, and room is kept for those releases,
// so a macro cut at its size limit never leaves anything held.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/raw_input.h"

namespace kv::macros {

struct RecordedEvent {
    std::string text;  // the stored text: key name, English mouse name or delay seconds
    int row_kind;      // profiles::row_kind
};

class MacroRecorder {
  public:
    enum class DelayMode { measured = 0, ignored = 1, fixed = 2 };

    void start(DelayMode mode, int default_delay_ms);

    // The events one input adds, in order, to a macro with `room` free places; none for input a
    // macro does not take. A left button input `over_stop_button` is the click that ends the
    // recording and is left out. When the input and the releases still owed no longer fit, the
    // releases of everything held are returned instead (or after the input that filled the
    // macro) and the recorder is full().
    std::vector<RecordedEvent> take(const platform::RawInput& input, bool over_stop_button,
                                    int room);

    // True once the macro has no room for more input: the recording must end.
    bool full() const { return m_full; }

    // The releases of the keys and buttons still held, the last pressed first; afterwards
    // nothing is held. For the end of a recording.
    std::vector<RecordedEvent> release_held();

  private:
    // A key or button pressed during this recording and not yet released.
    struct Held {
        std::string text;
        int release_kind;
        bool operator==(const Held&) const = default;
    };

    // The delay since the last recorded input (none for the first), then `input`'s time is last.
    void add_delay(std::chrono::microseconds time, std::vector<RecordedEvent>& out);

    DelayMode m_mode = DelayMode::measured;
    int m_default_delay_ms = 0;
    bool m_timing_started = false;
    bool m_full = false;
    std::chrono::microseconds m_last{0};
    std::vector<Held> m_held;  // in press order
};

}  // namespace kv::macros
