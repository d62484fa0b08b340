#include "cli/profile_edit.h"

#include <charconv>
#include <cstdio>

#include "cli/button_text.h"
#include "profiles/function_catalogue.h"

namespace kv::cli {

namespace {

std::optional<int> whole_number(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<ProfileEdit> number_setting(const std::vector<std::string>& args, std::string& error,
                                          std::function<void(profiles::ProfileRecord&, int)> set) {
    const auto value = args.size() == 2 ? whole_number(args[1]) : std::nullopt;
    if (!value) {
        error = args[0] + " takes one whole number";
        return std::nullopt;
    }
    return [set, v = *value](profiles::ProfileRecord& r) { set(r, v); };
}

std::optional<ProfileEdit> dpi_setting(const std::vector<std::string>& args, std::string& error) {
    const auto level = args.size() == 3 ? whole_number(args[1]) : std::nullopt;
    if (!level || *level < 1 || *level > 4) {
        error = "dpi takes a level 1 to 4 and a resolution XxY (or one value for both)";
        return std::nullopt;
    }
    const std::string& value = args[2];
    const size_t x_at = value.find_first_of("xX");
    const auto x = whole_number(value.substr(0, x_at));
    const auto y = x_at == std::string::npos ? x : whole_number(value.substr(x_at + 1));
    if (!x || !y) {
        error = "\"" + value + "\" is no resolution XxY, such as 1600x1600";
        return std::nullopt;
    }
    const int k = 2 * (*level - 1);
    return [k, x = *x, y = *y](profiles::ProfileRecord& r) {
        r.dpi[k] = x;
        r.dpi[k + 1] = y;
    };
}

std::optional<ProfileEdit> colour_setting(const std::vector<std::string>& args,
                                          std::string& error) {
    unsigned rgb[3];
    char end = 0;
    const std::string text = args.size() == 2 ? args[1] : "";
    if (text.size() != 7 || text[0] != '#' ||
        text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos ||
        std::sscanf(text.c_str(), "#%2x%2x%2x%c", &rgb[0], &rgb[1], &rgb[2], &end) != 3) {
        error = "\"" + text + "\" is no colour #RRGGBB";
        return std::nullopt;
    }
    return [rgb0 = rgb[0], rgb1 = rgb[1], rgb2 = rgb[2]](profiles::ProfileRecord& r) {
        r.led_rgb[0] = static_cast<uint8_t>(rgb0);
        r.led_rgb[1] = static_cast<uint8_t>(rgb1);
        r.led_rgb[2] = static_cast<uint8_t>(rgb2);
        r.led_colour_choice = 0x80;  // a colour of the user's own, as the colour window's palette
    };
}

std::optional<ProfileEdit> button_setting(const std::vector<std::string>& args,
                                          std::string& error) {
    const auto button = args.size() >= 3 ? whole_number(args[1]) : std::nullopt;
    if (!button || *button < 1 || *button > 7) {
        error = "button takes a button 1 to 7 and a function";
        return std::nullopt;
    }
    std::string text;
    for (size_t i = 2; i < args.size(); ++i) text += (i > 2 ? " " : "") + args[i];
    const int slot = *button - 1;
    const auto assignment = parse_button_function(text, slot, error);
    if (!assignment) return std::nullopt;
    if (slot == kProfileSwitchSlot && assignment->function != buttons::function::kProfileSelect) {
        error = "button 4 is the profile switch: the mouse always gives it Profile Select";
        return std::nullopt;
    }
    return [slot, a = *assignment](profiles::ProfileRecord& r) {
        r.button_function[slot] = a.function;
        if (a.param) r.button_param[slot] = *a.param;
        if (a.repeat) r.macro_repeat[slot] = *a.repeat;
    };
}

}  // namespace

std::optional<ProfileEdit> parse_profile_edit(const std::vector<std::string>& args,
                                              std::string& error) {
    using R = profiles::ProfileRecord;
    const std::string setting = args.empty() ? "" : args[0];
    if (setting == "dpi") return dpi_setting(args, error);
    if (setting == "button") return button_setting(args, error);
    if (setting == "colour" || setting == "color") return colour_setting(args, error);
    if (setting == "rate")
        return number_setting(args, error, [](R& r, int v) { r.report_rate = v; });
    if (setting == "liftoff")
        return number_setting(args, error, [](R& r, int v) { r.lod_level = v; });
    if (setting == "power-save")
        return number_setting(args, error, [](R& r, int v) { r.power_save = v; });
    if (setting == "ambient-light")
        return number_setting(args, error, [](R& r, int v) { r.ambient_light = v; });
    if (setting == "angle-snapping")
        return number_setting(args, error, [](R& r, int v) { r.angle_snap_level = v; });
    if (setting == "angle-tuning" || setting == "acceleration") {
        const auto value = args.size() == 2 ? whole_number(args[1]) : std::nullopt;
        const bool tuning = setting == "angle-tuning";
        // Checked here: these fields are narrower than a number, and a cut value could pass.
        if (!value || (tuning ? (*value < -30 || *value > 30) : (*value < 0 || *value > 10))) {
            error = setting + (tuning ? " takes -30 to 30 degrees" : " takes a level 0 to 10");
            return std::nullopt;
        }
        if (tuning) return [v = *value](R& r) { r.angle_tuning = static_cast<int8_t>(v); };
        return [v = *value](R& r) { r.mouse_acceleration = static_cast<uint8_t>(v); };
    }
    if (setting == "enabled") {
        if (args.size() != 2 || (args[1] != "on" && args[1] != "off")) {
            error = "enabled takes on or off";
            return std::nullopt;
        }
        return [on = args[1] == "on"](R& r) { r.in_use = on ? 1 : 0; };
    }
    error = setting.empty() ? "set needs a setting (" + std::string(kSettingNames) + ")"
                            : "unknown setting " + setting + " (" + kSettingNames + ")";
    return std::nullopt;
}

}  // namespace kv::cli
