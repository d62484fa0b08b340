#include "macros/macro_recorder.h"

#include <algorithm>
#include <optional>

#include "macros/delay_text.h"
#include "macros/mouse_names.h"
#include "profiles/key_name_table.h"
#include "profiles/macro_events.h"

namespace kv::macros {

using platform::RawInput;
namespace row_kind = profiles::row_kind;

namespace {

// One input as a macro takes it: a press, a release or a wheel step (a press and its release).
struct Seen {
    enum class What { press, release, step };
    std::string_view text;
    int row_kind;  // of the press or release; a step's release is row_kind + 128
    What what;
};

// Nothing for keys outside the key table, buttons a macro does not know, wheel input without
// a step and the left button over the stop button.
std::optional<Seen> seen_as(const RawInput& input, bool over_stop_button) {
    using What = Seen::What;
    if (input.kind == RawInput::Kind::key) {
        const profiles::KeyRecord* key = profiles::find_key_by_vk(input.virtual_key);
        if (!key) return std::nullopt;
        return Seen{profiles::key_name(*key), input.down ? row_kind::kKeyDown : row_kind::kKeyUp,
                    input.down ? What::press : What::release};
    }
    if (input.kind == RawInput::Kind::wheel) {
        if (input.wheel_steps == 0) return std::nullopt;
        const bool up = input.wheel_steps > 0;
        return Seen{mouse_name(up ? MouseName::wheel_up : MouseName::wheel_down),
                    up ? row_kind::kWheelUpPress : row_kind::kWheelDownPress, What::step};
    }
    const std::optional<MouseName> button = mouse_name_of_button(input.button);
    if (!button || (input.button == RawInput::kLeft && over_stop_button)) return std::nullopt;
    return Seen{mouse_name(*button), input.down ? row_kind::kMouseDown : row_kind::kMouseUp,
                input.down ? What::press : What::release};
}

int release_kind_of(int kind) {
    if (kind == row_kind::kKeyDown) return row_kind::kKeyUp;
    if (kind == row_kind::kMouseDown) return row_kind::kMouseUp;
    return kind;
}

}  // namespace

void MacroRecorder::start(DelayMode mode, int default_delay_ms) {
    m_mode = mode;
    m_default_delay_ms = default_delay_ms;
    m_timing_started = false;
    m_full = false;
    m_last = {};
    m_held.clear();
}

void MacroRecorder::add_delay(std::chrono::microseconds time, std::vector<RecordedEvent>& out) {
    const std::chrono::microseconds since = time > m_last ? time - m_last : decltype(time){0};
    m_last = time;
    if (m_mode == DelayMode::measured) out.push_back({delay_text(since), row_kind::kDelay});
    if (m_mode == DelayMode::fixed)
        out.push_back({delay_text_ms(m_default_delay_ms), row_kind::kDelay});
}

std::vector<RecordedEvent> MacroRecorder::take(const RawInput& input, bool over_stop_button,
                                               int room) {
    using What = Seen::What;
    if (m_full) return {};
    const std::optional<Seen> seen = seen_as(input, over_stop_button);
    if (!seen) return {};
    const Held key{std::string(seen->text), release_kind_of(seen->row_kind)};
    const auto held = std::find(m_held.begin(), m_held.end(), key);
    // Input left out leaves no trace, not even in timing.
    if (seen->what == What::release && held == m_held.end()) return {};

    std::vector<RecordedEvent> out;
    if (m_timing_started) {
        add_delay(input.time, out);
    } else {
        m_timing_started = true;
        m_last = input.time;
    }
    out.push_back({key.text, seen->row_kind});
    if (seen->what == What::step) out.push_back({key.text, seen->row_kind + 128});

    const bool newly_held = seen->what == What::press && held == m_held.end();
    const size_t owed = m_held.size() + (newly_held ? 1 : 0) - (seen->what == What::release);
    if (room < 0 || out.size() + owed > size_t(room)) {
        // No room for this input and the releases after it: the macro ends here.
        m_full = true;
        return release_held();
    }
    if (newly_held) m_held.push_back(key);
    if (seen->what == What::release) m_held.erase(held);
    if (out.size() + m_held.size() == size_t(room)) {
        // What is left is owed to the releases: nothing more can be taken.
        m_full = true;
        const std::vector<RecordedEvent> releases = release_held();
        out.insert(out.end(), releases.begin(), releases.end());
    }
    return out;
}

std::vector<RecordedEvent> MacroRecorder::release_held() {
    std::vector<RecordedEvent> out;
    for (auto h = m_held.rbegin(); h != m_held.rend(); ++h)
        out.push_back({h->text, h->release_kind});
    m_held.clear();
    return out;
}

}  // namespace kv::macros
