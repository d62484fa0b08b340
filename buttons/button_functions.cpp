/*
 * Turns a menu command into an outcome for one mouse button, and a stored function code back into
 * the text its box shows. Both directions go through the function catalogue, whose row number also
 * picks the localized name. Macros and single keys get their text from the macro set and the key
 * table instead. Everything here reads its arguments and returns a value, so the caller has to
 * store an outcome before the button text can reflect it.
 */
#include "buttons/button_functions.h"

#include <cstring>

#include "profiles/key_name_table.h"
#include "profiles/profile_rules.h"
#include "texts/text_tables.h"

namespace kv::buttons {

namespace {

// The row comes from the function catalogue, so kFunctionNames must keep the same row order.
std::string function_name(size_t row, uint8_t language) {
    return std::string(texts::localized(texts::kFunctionNames[row], language));
}

// A key's name without the blank the table keeps on each side.
std::string_view bare_name(const profiles::KeyRecord& key) {
    std::string_view name = profiles::key_name(key);
    // Cuts one character from each end, so " A " becomes "A"; a name shorter than two characters
    // is returned whole.
    if (name.size() >= 2) name = name.substr(1, name.size() - 2);
    return name;
}

// The modifiers in the order keyboards print them, named as the key table names their keys.
constexpr struct {
    uint8_t flags;  // either side
    uint8_t vk;
} kModifierKeys[] = {{profiles::modifier::kCtrl, 0x11},
                     {profiles::modifier::kShift, 0x10},
                     {profiles::modifier::kAlt, 0x12}};

}  // namespace

std::string macro_name(const profiles::MacroSet& macros, int index) {
    if (index < 0 || index >= profiles::kMacroSlots) return {};
    const char* name = macros.macros[index].macro_name;
    // The length is bounded because a name that fills its field has no terminating zero.
    return std::string(name, strnlen(name, sizeof macros.macros[index].macro_name));
}

bool loses_last_left_click(const profiles::ProfileRecord& record, int slot, int command_id) {
    if (command_id < command::kLeftClick || command_id > command::kLastMacro) return false;
    // The menu judges the entry, not the code it stores: any entry but "Left Click" gives the
    // button away, "Default" too (even where the default is Left Click).
    const int32_t kept = command_id == command::kLeftClick ? profiles::function::kLeftClick
                                                           : profiles::function::kNone;
    return profiles::check_left_click_kept(record, slot, kept).has_value();
}

Assignment apply_function_command(const profiles::ProfileRecord& record,
                                  const profiles::MacroSet& macros, int slot, int command_id,
                                  uint8_t language) {
    using Kind = Assignment::Kind;
    // Must come before the slot is used as an index: -1 becomes 0 here.
    slot = assignable_slot(slot);
    const int row = profiles::catalogue_row_for_command(command_id);
    const bool macro_entry =
        command_id >= command::kFirstMacro && command_id <= command::kLastMacro;
    if (!macro_entry && row < 0) return {};
    // Checked before any outcome is built, so default, single key and macro choices are all
    // subject to it.
    if (loses_last_left_click(record, slot, command_id)) return {Kind::refuse, 0, {}, 0};

    if (command_id == command::kDefault) {
        const int32_t code = profiles::DefaultFunctions[size_t(slot)];
        return {Kind::store, code,
                function_name(size_t(profiles::catalogue_row_for_code(code)), language)};
    }
    if (command_id == command::kSingleKey) return {Kind::open_single_key, 0, {}, 0};
    if (!macro_entry) {
        const int32_t code = profiles::FunctionCatalogue[size_t(row)].code;
        return {Kind::store, code, function_name(size_t(row), language)};
    }
    const int index = command_id - command::kFirstMacro;
    // Command 2043 gives index 2: with two macros it is ignored, with three it stores macro number
    // 3.
    if (index >= profiles::usable_macro_count(macros)) return {};
    return {Kind::store, profiles::function::kMacro, macro_name(macros, index), index + 1};
}

std::optional<std::string> button_text(const profiles::ProfileRecord& record,
                                       const profiles::MacroSet& macros, int slot,
                                       uint8_t language) {
    // The slot is not clamped here, so callers must pass a valid one.
    const int32_t code = record.button_function[slot];
    const int row = profiles::catalogue_row_for_code(code);
    if (row < 0) return std::nullopt;
    if (code == profiles::function::kMacro) {
        if (profiles::usable_macro_count(macros) < 1) return std::nullopt;
        // The parameter counts from 1: 3 shows the macro at index 2, while 0 or a number past the
        // usable macros shows the first.
        int index = record.button_param[slot] - 1;
        if (index < 0 || index >= profiles::kUsableMacros) index = 0;
        return macro_name(macros, index);
    }
    if (code == profiles::function::kSingleKey)
        return single_key_text(record.button_param[slot], language);
    return function_name(size_t(row), language);
}

std::string single_key_text(int32_t param, uint8_t language) {
    const profiles::KeyRecord* key = profiles::find_key_by_vk(uint8_t(param & 0xFF));
    if (!key) return kUnknownKeyText;
    // The low byte is the key and the next byte the modifiers; higher bits are dropped.
    const uint8_t modifiers = uint8_t(param >> 8);
    std::string keys;
    for (const auto& m : kModifierKeys)
        if (modifiers & m.flags)
            keys += std::string(bare_name(*profiles::find_key_by_vk(m.vk))) + "+";
    keys += bare_name(*key);
    return "  " + keys + "  " + std::string(texts::localized(texts::kKeyWord, language)) + " ";
}

}  // namespace kv::buttons
