#include "macros/mouse_names.h"

#include <QString>

#include "platform/raw_input.h"
#include "texts/text_tables.h"
#include "ui/utf8_text.h"

namespace kv::macros {

std::string_view mouse_name(MouseName name) {
    return texts::kMouseEventNames[static_cast<size_t>(name)][0];
}

std::optional<MouseName> mouse_name_of_button(int button) {
    using platform::RawInput;
    switch (button) {
        case RawInput::kLeft:
            return MouseName::left;
        case RawInput::kRight:
            return MouseName::right;
        case RawInput::kMiddle:
            return MouseName::middle;
        case RawInput::kBack:
            return MouseName::backward;
        case RawInput::kForward:
            return MouseName::forward;
        // The wheel directions have no case here, so wheel_up and wheel_down are never returned.
        default:
            return std::nullopt;
    }
}

std::string_view shown_mouse_name(std::string_view stored) {
    const QString text = ui::from_utf8(stored);
    for (const texts::LocalizedText& row : texts::kMouseEventNames) {
        for (size_t language = 0; language < 3; ++language) {
            const std::string_view candidate = row[language];
            if (text.compare(ui::from_utf8(candidate), Qt::CaseInsensitive) == 0)
                return texts::localized(row);
        }
    }
    return stored;
}

}  // namespace kv::macros
