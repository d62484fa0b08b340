#include "macros/macro_recorder.h"

#include "macros/delay_text.h"
#include "macros/mouse_names.h"
#include "profiles/key_name_table.h"
#include "profiles/macro_events.h"

namespace kv::macros {

using platform::RawInput;

void MacroRecorder::start(DelayMode mode, int default_delay_ms) {
    m_mode = mode;
    m_default_delay_ms = default_delay_ms;
    m_timing_started = false;
    m_last = {};
}

void MacroRecorder::add_delay(std::chrono::microseconds time, std::vector<RecordedEvent>& out) {
    const std::chrono::microseconds since = time > m_last ? time - m_last : decltype(time){0};
    m_last = time;
    if (m_mode == DelayMode::measured) out.push_back({delay_text(since), row_kind::kDelay});
    if (m_mode == DelayMode::fixed)
        out.push_back({delay_text_ms(m_default_delay_ms), row_kind::kDelay});
}

std::vector<RecordedEvent> MacroRecorder::take(const RawInput& input, bool over_stop_button) {
    std::vector<RecordedEvent> out;
    if (input.kind == RawInput::Kind::key) {
        // Keys outside the key table (media keys and such) leave no trace, not even in timing.
        const buttons::KeyRecord* key = buttons::find_key_by_vk(input.virtual_key);
        if (!key) return out;
        if (m_timing_started) {
            add_delay(input.time, out);
        } else {
            m_timing_started = true;
            m_last = input.time;
        }
        out.push_back({std::string(buttons::key_name(*key)),
                       input.down ? row_kind::kKeyDown : row_kind::kKeyUp});
        return out;
    }

    std::string_view name;
    int kind = 0;
    if (input.kind == RawInput::Kind::wheel) {
        if (input.wheel_steps == 0) return out;
        const bool up = input.wheel_steps > 0;
        name = mouse_name(up ? MouseName::wheel_up : MouseName::wheel_down);
        kind = up ? row_kind::kWheelUpPress : row_kind::kWheelDownPress;
    } else {
        const std::optional<MouseName> button = mouse_name_of_button(input.button);
        if (!button) return out;
        if (input.button == RawInput::kLeft && over_stop_button) return out;
        name = mouse_name(*button);
        kind = input.down ? row_kind::kMouseDown : row_kind::kMouseUp;
    }
    const bool press = input.kind == RawInput::Kind::wheel || input.down;
    if (m_timing_started) {
        add_delay(input.time, out);
    } else {
        // A macro never starts with a mouse release (the release of a click begun before).
        m_timing_started = true;
        m_last = input.time;
        if (!press) return out;
    }
    out.push_back({std::string(name), kind});
    if (input.kind == RawInput::Kind::wheel) out.push_back({std::string(name), kind + 128});
    return out;
}

}  // namespace kv::macros
