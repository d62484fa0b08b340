/*
 * Turns the arguments of the set command into a ProfileEdit, a function that makes the change once
 * a profile has been read. parse_profile_edit picks a parser by the setting's name, and that
 * parser checks the form of the arguments and returns a lambda holding the parsed values. The
 * lambda calls the matching ProfileEditor setter, whose EditResult can still refuse the change. On
 * bad arguments the parsers return nullopt with the reason in `error`.
 */
#include "cli/profile_edit.h"

#include <charconv>
#include <cstdio>

#include "cli/button_text.h"
#include "profiles/function_catalogue.h"

namespace kv::cli {

namespace {

namespace fn = profiles::function;
using profiles::EditResult;
using profiles::ProfileEditor;
using NumberSetter = EditResult (ProfileEditor::*)(int, int32_t);

// The number must fill the whole text: "12x", " 5", "+5" and "" fail, and so does a value too
// large for int. "-3" is accepted, so range checks belong to later steps.
std::optional<int> whole_number(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Shared by the settings that take one number; `set` names the editor method to call. args[0] can
// be read in the error message because the caller has already matched it as the setting's name.
std::optional<ProfileEdit> number_setting(const std::vector<std::string>& args, std::string& error,
                                          NumberSetter set) {
    const auto value = args.size() == 2 ? whole_number(args[1]) : std::nullopt;
    if (!value) {
        error = args[0] + " takes one whole number";
        return std::nullopt;
    }
    // The value is captured by copy, since the edit runs after this function has returned.
    return [set, v = *value](ProfileEditor& editor, int index) { return (editor.*set)(index, v); };
}

std::optional<ProfileEdit> dpi_setting(const std::vector<std::string>& args, std::string& error) {
    const auto level = args.size() == 3 ? whole_number(args[1]) : std::nullopt;
    // The count of arguments is tested first, so args[1] and args[2] exist wherever they are read.
    if (!level || *level < 1 || *level > 4) {
        error = "dpi takes a level 1 to 4 and a resolution XxY (or one value for both)";
        return std::nullopt;
    }
    const std::string& value = args[2];
    const size_t x_at = value.find_first_of("xX");
    // In "1600x1200" the x is at 4, giving 1600 before it and 1200 after it. Without an x, substr
    // takes the whole text and y copies x, so "800" means 800 by 800. "800x" fails, because the
    // part after the x is empty.
    const auto x = whole_number(value.substr(0, x_at));
    const auto y = x_at == std::string::npos ? x : whole_number(value.substr(x_at + 1));
    if (!x || !y) {
        error = "\"" + value + "\" is no resolution XxY, such as 1600x1600";
        return std::nullopt;
    }
    return [level = *level, x = *x, y = *y](ProfileEditor& editor, int index) {
        return editor.set_dpi(index, level, x, y);
    };
}

std::optional<ProfileEdit> colour_setting(const std::vector<std::string>& args,
                                          std::string& error) {
    unsigned rgb[3];
    char end = 0;
    const std::string text = args.size() == 2 ? args[1] : "";
    // The digit test is needed because %2x alone would also take signs and spaces, as in
    // "#+1+2+3". "#ff8000" gives 255, 128 and 0. Two hex digits are at most 255, so the casts
    // below lose nothing.
    if (text.size() != 7 || text[0] != '#' ||
        text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos ||
        std::sscanf(text.c_str(), "#%2x%2x%2x%c", &rgb[0], &rgb[1], &rgb[2], &end) != 3) {
        error = "\"" + text + "\" is no colour #RRGGBB";
        return std::nullopt;
    }
    const profiles::LedColour colour = {static_cast<uint8_t>(rgb[0]), static_cast<uint8_t>(rgb[1]),
                                        static_cast<uint8_t>(rgb[2])};
    // A colour of the user's own, as the colour window's palette gives.
    return [colour](ProfileEditor& editor, int index) {
        return editor.set_led_colour(index, profiles::kCustomColour, colour);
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
    // The function may span several arguments; they are joined again with single spaces, so it
    // need not be quoted in the shell.
    for (size_t i = 2; i < args.size(); ++i) text += (i > 2 ? " " : "") + args[i];
    // People count buttons from 1 and the record from 0, so button 7 is slot 6.
    const int slot = *button - 1;
    const auto assignment = parse_button_function(text, slot, error);
    if (!assignment) return std::nullopt;
    // Known before the mouse is asked anything.
    if (const auto problem = profiles::check_profile_switch(slot, assignment->function)) {
        error = *problem;
        return std::nullopt;
    }
    return [slot, a = *assignment](ProfileEditor& editor, int index) {
        // Macros and keys need their own setters because they carry a parameter; a macro without a
        // number means macro 1.
        if (a.function == fn::kMacro)
            return editor.set_button_macro(index, slot, a.param.value_or(1), a.repeat);
        if (a.function == fn::kSingleKey) {
            // The parameter packs two bytes, low byte first: 0x0204 is passed on as 4 and then 2.
            const int32_t param = a.param.value_or(0);
            return editor.set_button_key(index, slot, static_cast<uint8_t>(param),
                                         static_cast<uint8_t>(param >> 8));
        }
        return editor.set_button_function(index, slot, a.function);
    };
}

}  // namespace

std::optional<ProfileEdit> parse_profile_edit(const std::vector<std::string>& args,
                                              std::string& error) {
    // With no arguments the name is empty, matches no setting and reaches the message at the end,
    // which then asks for a setting instead of calling one unknown.
    const std::string setting = args.empty() ? "" : args[0];
    if (setting == "dpi") return dpi_setting(args, error);
    if (setting == "button") return button_setting(args, error);
    if (setting == "colour" || setting == "color") return colour_setting(args, error);
    if (setting == "rate") return number_setting(args, error, &ProfileEditor::set_report_rate);
    if (setting == "liftoff") return number_setting(args, error, &ProfileEditor::set_lift_off);
    if (setting == "power-save") return number_setting(args, error, &ProfileEditor::set_power_save);
    if (setting == "ambient-light")
        return number_setting(args, error, &ProfileEditor::set_ambient_light);
    if (setting == "angle-snapping")
        return number_setting(args, error, &ProfileEditor::set_angle_snapping);
    if (setting == "angle-tuning")
        return number_setting(args, error, &ProfileEditor::set_angle_tuning);
    if (setting == "acceleration")
        return number_setting(args, error, &ProfileEditor::set_acceleration);
    if (setting == "enabled") {
        // Only the exact words on and off are accepted, so the comparison in the lambda's capture
        // can treat anything but "on" as off.
        if (args.size() != 2 || (args[1] != "on" && args[1] != "off")) {
            error = "enabled takes on or off";
            return std::nullopt;
        }
        return [on = args[1] == "on"](ProfileEditor& editor, int index) {
            return editor.set_in_use(index, on);
        };
    }
    error = setting.empty() ? "set needs a setting (" + std::string(kSettingNames) + ")"
                            : "unknown setting " + setting + " (" + kSettingNames + ")";
    return std::nullopt;
}

}  // namespace kv::cli
