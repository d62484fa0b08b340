#include "buttons/button_functions.h"

#include <cstring>

#include "profiles/key_name_table.h"
#include "texts/text_tables.h"

namespace kv::buttons {

namespace {

constexpr int kFixedTextSlot = 3;  // the profile switch button keeps its printed text

std::string function_name(size_t row, uint8_t language) {
    return std::string(texts::localized(texts::kFunctionNames[row], language));
}

// " %s Key " on a button just assigned, " %s %s " with the language's word when shown again.
std::string assigned_key_text(const KeyRecord* key) {
    return key ? " " + std::string(key_name(*key)) + " Key " : kUnknownKeyText;
}

}  // namespace

std::string macro_name(const macros::MacroSet& macros, int index) {
    if (index < 0 || index >= macros::kMacroSlots) return {};
    const char* name = macros.macros[index].macro_name;
    return std::string(name, strnlen(name, sizeof macros.macros[index].macro_name));
}

bool loses_last_left_click(const profiles::ProfileRecord& record, int slot, int command_id) {
    if (command_id < command::kLeftClick || command_id > command::kLastMacro) return false;
    if (command_id == command::kLeftClick) return false;
    if (record.button_function[slot] != function::kLeftClick) return false;
    for (int other = 0; other < int(kMouseButtons); ++other)
        if (other != slot && record.button_function[other] == function::kLeftClick) return false;
    return true;
}

Assignment apply_function_command(profiles::ProfileRecord& record, const macros::MacroSet& macros,
                                  int slot, int command_id, uint8_t language) {
    using Kind = Assignment::Kind;
    slot = assignable_slot(slot);
    const int row = catalogue_row_for_command(command_id);
    const bool macro_entry =
        command_id >= command::kFirstMacro && command_id <= command::kLastMacro;
    if (!macro_entry && row < 0) return {};
    if (loses_last_left_click(record, slot, command_id)) return {Kind::refuse, {}, 0};

    if (command_id == command::kDefault) {
        const int32_t code = DefaultFunctions[size_t(slot)];
        record.button_function[slot] = code;
        return {Kind::stored, function_name(size_t(catalogue_row_for_code(code)), language), 0};
    }
    if (command_id == command::kSingleKey) return {Kind::open_single_key, {}, 0};
    if (!macro_entry) {
        record.button_function[slot] = FunctionCatalogue[size_t(row)].code;
        return {Kind::stored, function_name(size_t(row), language), 0};
    }
    const int index = command_id - command::kFirstMacro;
    if (index >= macros::usable_macro_count(macros)) return {};
    record.button_function[slot] = function::kMacro;
    record.button_param[slot] = index + 1;
    return {Kind::stored, macro_name(macros, index), index + 1};
}

std::optional<std::string> button_text(const profiles::ProfileRecord& record,
                                       const macros::MacroSet& macros, int slot, uint8_t language) {
    const int32_t code = record.button_function[slot];
    const int row = catalogue_row_for_code(code);
    if (row < 0) return std::nullopt;
    if (code == function::kMacro) {
        if (macros::usable_macro_count(macros) < 1) return std::nullopt;
        int index = record.button_param[slot] - 1;
        if (index < 0 || index >= macros::kUsableMacros) index = 0;
        return macro_name(macros, index);
    }
    if (code == function::kSingleKey) {
        const KeyRecord* key = find_key_by_vk(uint8_t(record.button_param[slot] & 0xFF));
        if (!key) return std::string(kUnknownKeyText);
        return " " + std::string(key_name(*key)) + " " +
               std::string(texts::localized(texts::kKeyWord, language)) + " ";
    }
    if (slot == kFixedTextSlot) return std::nullopt;
    return function_name(size_t(row), language);
}

std::string store_single_key(profiles::ProfileRecord& record, int slot, uint8_t vk,
                             uint8_t modifiers) {
    slot = assignable_slot(slot);
    record.button_function[slot] = function::kSingleKey;
    record.button_param[slot] = int32_t(vk) | int32_t(modifiers) << 8;
    return assigned_key_text(find_key_by_vk(vk));
}

}  // namespace kv::buttons
