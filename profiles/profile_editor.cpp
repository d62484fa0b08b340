/*
 * Edits the profile records of the store and remembers which of them have changes to save. A
 * setter collects its checks into one problem and hands it to change(), which refuses, finds the
 * value already there, or applies the edit. Before the first edit touch() keeps a copy of the
 * record in m_clean; a profile is dirty exactly while that copy exists, and discard() puts it
 * back. Edits of a macro list also refresh the store's working macro set, so that both show the
 * same list.
 */
#include "profiles/profile_editor.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "profiles/fixed_text.h"
#include "profiles/function_catalogue.h"
#include "profiles/macro_names.h"
#include "profiles/profile_defaults.h"
#include "profiles/working_macros.h"

namespace kv::profiles {

namespace {

namespace fn = function;

EditResult refused(std::string error) {
    return {std::move(error), {}};
}

// The problem must hold a value; callers test it before they come here.
EditResult refused(const Problem& problem) {
    return {*problem, {}};
}

// The first problem of a list of checks, or none.
Problem first(std::initializer_list<Problem> problems) {
    // The whole list has been evaluated by now, so a check cannot rely on an earlier one in the
    // same list having passed. The order only decides which message is given. Checks that read a
    // record therefore need the profile index tested in a separate step before them.
    for (const Problem& p : problems)
        if (p) return p;
    return std::nullopt;
}

// Indexes count from 0 and messages from 1: index 5 is reported as profile 6.
Problem check_profile_index(int profile) {
    if (is_profile_index(profile)) return std::nullopt;
    return "profile: there is no profile " + std::to_string(profile + 1) + " (profiles 1 to " +
           std::to_string(kProfileCount) + ")";
}

Problem check_macro_slot(const ProfileRecord& r, int slot) {
    const int kept = kept_macro_count(r);
    if (slot >= 0 && slot < kept) return std::nullopt;
    return "macros[" + std::to_string(slot + 1) + "]: the profile has " + std::to_string(kept) +
           " macros";
}

void add_note(std::string& notes, const std::string& note) {
    notes += (notes.empty() ? "" : "\n") + note;
}

// A profile keeps at most kProfileMacroSlots macros, and its buttons play only those: a longer
// list is cut, and a button playing a macro that is not kept falls back to its default
// function. Says what was changed; empty when nothing was.
std::string keep_only_kept_macros(ProfileRecord& r) {
    std::string notes;
    const int32_t count = r.macro_count;
    if (count > kProfileMacroSlots) {
        add_note(notes, "macros: " + std::to_string(count) + " macros, but a profile keeps " +
                            std::to_string(kProfileMacroSlots) + ": macros " +
                            std::to_string(kProfileMacroSlots + 1) + " to " +
                            std::to_string(count) + " were left out");
    }
    // The count must be settled before the buttons are looked at, because the loop below judges
    // each macro number against it.
    r.macro_count = kept_macro_count(r);
    const int kept = r.macro_count;
    for (int slot = 0; slot < static_cast<int>(kMouseButtons); ++slot) {
        if (r.button_function[slot] != fn::kMacro) continue;
        const int32_t number = r.button_param[slot];
        // The check serves as a plain test here: no problem means that the button's macro is kept,
        // and its message is not used.
        if (!check_played_macro(slot, number, kept)) continue;
        // A stored number 0 plays macro 1, so the note names macro 1. delete_macro reads 0 the
        // same way.
        add_note(notes, "buttons[" + std::to_string(slot + 1) + "]: played macro " +
                            std::to_string(number == 0 ? 1 : number) +
                            ", which the profile does not keep: it has its default function");
        r.button_function[slot] = DefaultFunctions[static_cast<size_t>(slot)];
        r.button_param[slot] = 0;
    }
    return notes;
}

// `now` with the list of `set`, cut to what a profile keeps; `note` says what was cut. Built
// apart, so that taking the list a profile has already can be seen to change nothing.
std::unique_ptr<ProfileRecord> with_macro_list(const ProfileRecord& now, const MacroSet& set,
                                               std::string& note) {
    // The copy lives on the heap because a record carries whole macros of 102,664 bytes each, too
    // much for the stack.
    auto taken = std::make_unique<ProfileRecord>(now);
    const int32_t count = usable_macro_count(set);
    std::memcpy(taken->macros, set.macros, sizeof taken->macros);
    // The set's count goes in uncut, up to 15, so that keep_only_kept_macros can see the surplus
    // and name it in the note.
    taken->macro_count = count;
    note = keep_only_kept_macros(*taken);
    const int32_t kept = taken->macro_count;
    // The copy above also brought in whatever the set holds after its last macro. Zeroing those
    // slots keeps stale bytes out of the profile and out of the callers' byte comparison.
    std::memset(&taken->macros[kept], 0, (kProfileMacroSlots - kept) * sizeof(MacroRecord));
    return taken;
}

// A view into the record, not a copy: it covers only the kept macros and shows later changes to
// them.
std::span<const MacroRecord> kept_list(const ProfileRecord& r) {
    return {r.macros, static_cast<size_t>(kept_macro_count(r))};
}

}  // namespace

ProfileEditor::ProfileEditor(ProfileStore& store, int sensor_type)
    : m_store(store), m_sensor_type(sensor_type) {}

ProfileEditor::~ProfileEditor() = default;

// Must be called before the first write to a record. Only the first call copies; later edits leave
// that copy alone, so discard() goes back to the last clean state and not just one edit back. The
// profile index must be valid.
ProfileRecord& ProfileEditor::touch(int profile) {
    ProfileRecord& r = m_store.profiles[profile];
    if (!m_clean[profile]) m_clean[profile] = std::make_unique<ProfileRecord>(r);
    return r;
}

// An edit that brings a profile back to its clean record leaves nothing to save.
void ProfileEditor::forget_clean_if_same(int profile) {
    // With a resolution changed from 800 to 1600 and back to 800, the bytes match again and the
    // profile stops being dirty. The comparison covers the whole record, so any other edit still
    // pending keeps the copy.
    const auto& clean = m_clean[profile];
    if (clean && std::memcmp(clean.get(), &m_store.profiles[profile], sizeof(ProfileRecord)) == 0)
        m_clean[profile].reset();
}

void ProfileEditor::show_macros(int profile) {
    load_macros_from_profile(m_store, profile);
}

// Refused with `problem` when there is one; made, and the profile marked dirty, only when the
// record does not hold the value already.
template <typename Holds, typename Apply>
EditResult ProfileEditor::change(int profile, const Problem& problem, Holds holds, Apply apply) {
    // The problem has to be tested first, since the next line indexes the store with `profile`.
    // Callers either include the index check in `problem` or have made it before the call.
    if (problem) return refused(problem);
    if (holds(std::as_const(m_store.profiles[profile]))) return {};
    // touch() runs before `apply` writes, so the clean copy holds the old value.
    apply(touch(profile));
    forget_clean_if_same(profile);
    return {};
}

// ---- buttons ---------------------------------------------------------------------------------

EditResult ProfileEditor::set_button_function(int profile, int slot, int32_t code) {
    // These checks stand apart from those passed to change(), because check_left_click_kept is
    // given the record and the index must be known to be good by then.
    if (auto p = first({check_profile_index(profile), check_button_slot(slot),
                        check_function_code(slot, code)}))
        return refused(p);
    // These two functions need a button_param as well, which this setter does not write;
    // set_button_macro and set_button_key set both together.
    if (code == fn::kMacro || code == fn::kSingleKey)
        return refused("buttons[" + std::to_string(slot + 1) +
                       "]: a macro or a key is given with its number or key");
    const ProfileRecord& now = m_store.profiles[profile];
    return change(
        profile, first({check_profile_switch(slot, code), check_left_click_kept(now, slot, code)}),
        [&](const ProfileRecord& r) { return r.button_function[slot] == code; },
        [&](ProfileRecord& r) { r.button_function[slot] = code; });
}

EditResult ProfileEditor::set_button_macro(int profile, int slot, int32_t number,
                                           std::optional<int32_t> play_mode) {
    if (auto p = first({check_profile_index(profile), check_button_slot(slot)})) return refused(p);
    const ProfileRecord& now = m_store.profiles[profile];
    // Without a play mode the button keeps the one it has, and that value is checked like a given
    // one. The braces copy the field out, because value_or takes its argument by reference.
    const int32_t repeat = play_mode.value_or(int32_t{now.macro_repeat[slot]});
    return change(
        profile,
        first({check_profile_switch(slot, fn::kMacro), check_left_click_kept(now, slot, fn::kMacro),
               check_played_macro(slot, number, kept_macro_count(now)),
               check_play_mode(slot, repeat)}),
        [&](const ProfileRecord& r) {
            // All three fields count, so giving the same macro with another play mode is still a
            // change.
            return r.button_function[slot] == fn::kMacro && r.button_param[slot] == number &&
                   r.macro_repeat[slot] == repeat;
        },
        [&](ProfileRecord& r) {
            r.button_function[slot] = fn::kMacro;
            r.button_param[slot] = number;
            r.macro_repeat[slot] = repeat;
        });
}

EditResult ProfileEditor::set_button_key(int profile, int slot, uint8_t vk, uint8_t modifiers) {
    if (auto p = first({check_profile_index(profile), check_button_slot(slot)})) return refused(p);
    const ProfileRecord& now = m_store.profiles[profile];
    // The key goes in the low byte and the modifiers in the next one: key 0x41 with modifiers 0x02
    // gives 0x0241.
    const int32_t param = int32_t{vk} | int32_t{modifiers} << 8;
    Problem unknown_key;
    if (!is_known_key(param)) {
        // A byte prints as four characters, such as 0x0A, so the text and its end fit in eight.
        char code[8];
        std::snprintf(code, sizeof code, "0x%02X", vk);
        unknown_key = "buttons[" + std::to_string(slot + 1) + "]: key code " + code +
                      " is not in the key table";
    }
    return change(
        profile,
        first({check_profile_switch(slot, fn::kSingleKey),
               check_left_click_kept(now, slot, fn::kSingleKey), unknown_key}),
        [&](const ProfileRecord& r) {
            return r.button_function[slot] == fn::kSingleKey && r.button_param[slot] == param;
        },
        [&](ProfileRecord& r) {
            r.button_function[slot] = fn::kSingleKey;
            r.button_param[slot] = param;
        });
}

// The button need not be playing a macro: the mode is stored for the slot whatever its function
// is.
EditResult ProfileEditor::set_macro_play_mode(int profile, int slot, int32_t play_mode) {
    if (auto p = first({check_profile_index(profile), check_button_slot(slot)})) return refused(p);
    return change(
        profile, check_play_mode(slot, play_mode),
        [&](const ProfileRecord& r) { return r.macro_repeat[slot] == play_mode; },
        [&](ProfileRecord& r) { r.macro_repeat[slot] = play_mode; });
}

// ---- settings of one profile -----------------------------------------------------------------

EditResult ProfileEditor::set_dpi(int profile, int level, int32_t x, int32_t y) {
    // Each level holds an X and Y pair: level 3 gives k = 4, with X at 4 and Y at 5. A bad level
    // gives a useless k, but the lambdas that use it run only after check_dpi has passed.
    const int k = 2 * (level - 1);
    return change(
        profile,
        first({check_profile_index(profile), check_dpi(level, 0, x, m_sensor_type),
               check_dpi(level, 1, y, m_sensor_type)}),
        [&](const ProfileRecord& r) { return r.dpi[k] == x && r.dpi[k + 1] == y; },
        [&](ProfileRecord& r) {
            r.dpi[k] = x;
            r.dpi[k + 1] = y;
        });
}

EditResult ProfileEditor::set_report_rate(int profile, int32_t hz) {
    return change(
        profile, first({check_profile_index(profile), check_report_rate(hz)}),
        [&](const ProfileRecord& r) { return r.report_rate == hz; },
        [&](ProfileRecord& r) { r.report_rate = hz; });
}

EditResult ProfileEditor::set_power_save(int profile, int32_t seconds) {
    return change(
        profile, first({check_profile_index(profile), check_power_save(seconds)}),
        [&](const ProfileRecord& r) { return r.power_save == seconds; },
        [&](ProfileRecord& r) { r.power_save = seconds; });
}

EditResult ProfileEditor::set_lift_off(int profile, int32_t level) {
    return change(
        profile, first({check_profile_index(profile), check_lift_off(level)}),
        [&](const ProfileRecord& r) { return r.lod_level == level; },
        [&](ProfileRecord& r) { r.lod_level = level; });
}

EditResult ProfileEditor::set_angle_snapping(int profile, int32_t level) {
    return change(
        profile, first({check_profile_index(profile), check_angle_snapping(level)}),
        [&](const ProfileRecord& r) { return r.angle_snap_level == level; },
        [&](ProfileRecord& r) { r.angle_snap_level = level; });
}

// The comparison is made on the full 32-bit value; the narrowing to int8_t comes only after
// check_angle_tuning has accepted it.
EditResult ProfileEditor::set_angle_tuning(int profile, int32_t degrees) {
    return change(
        profile, first({check_profile_index(profile), check_angle_tuning(degrees)}),
        [&](const ProfileRecord& r) { return r.angle_tuning == degrees; },
        [&](ProfileRecord& r) { r.angle_tuning = static_cast<int8_t>(degrees); });
}

EditResult ProfileEditor::set_acceleration(int profile, int32_t level) {
    return change(
        profile, first({check_profile_index(profile), check_acceleration(level)}),
        [&](const ProfileRecord& r) { return r.mouse_acceleration == level; },
        [&](ProfileRecord& r) { r.mouse_acceleration = static_cast<uint8_t>(level); });
}

EditResult ProfileEditor::set_ambient_light(int profile, int32_t seconds) {
    return change(
        profile, first({check_profile_index(profile), check_ambient_light(seconds)}),
        [&](const ProfileRecord& r) { return r.ambient_light == seconds; },
        [&](ProfileRecord& r) { r.ambient_light = seconds; });
}

// Choice and colour are compared together, so the same colour reached through another choice
// counts as a change and is stored.
EditResult ProfileEditor::set_led_colour(int profile, int32_t choice, const LedColour& rgb) {
    return change(
        profile, first({check_profile_index(profile), check_colour_choice(choice)}),
        [&](const ProfileRecord& r) {
            return r.led_colour_choice == choice && std::memcmp(r.led_rgb, rgb.data(), 3) == 0;
        },
        [&](ProfileRecord& r) {
            r.led_colour_choice = static_cast<uint8_t>(choice);
            std::memcpy(r.led_rgb, rgb.data(), 3);
        });
}

EditResult ProfileEditor::set_in_use(int profile, bool in_use) {
    // The flag is stored as exactly 0 or 1, so a record that holds another nonzero value is
    // rewritten to 1 when the profile is set in use.
    const uint8_t value = in_use ? 1 : 0;
    return change(
        profile, check_profile_index(profile),
        [&](const ProfileRecord& r) { return r.in_use == value; },
        [&](ProfileRecord& r) { r.in_use = value; });
}

// ---- surfaces --------------------------------------------------------------------------------

EditResult ProfileEditor::set_maker_pad(int profile, int index, const PadEntry& pad) {
    Problem no_such_pad;
    // The index shares a byte with kMakerPadBit, so it must stay below that bit; a larger one
    // would run into it when the two are combined.
    if (index < 0 || index >= kMakerPadBit)
        no_such_pad = "surface.selection: there is no maker surface " + std::to_string(index);
    // Worked out even for a refused index, but then never stored, as change() returns before using
    // it.
    const auto selection = static_cast<uint8_t>(kMakerPadBit | index);
    return change(
        profile, first({check_profile_index(profile), no_such_pad}),
        [&](const ProfileRecord& r) {
            return r.pad_selection == selection && std::memcmp(&r.maker_pad, &pad, sizeof pad) == 0;
        },
        [&](ProfileRecord& r) {
            r.pad_selection = selection;
            std::memcpy(&r.maker_pad, &pad, sizeof pad);
        });
}

EditResult ProfileEditor::set_pad_selection(int profile, uint8_t selection) {
    // Tested on its own first, because check_pad_selection is handed the record at this index.
    if (auto p = check_profile_index(profile)) return refused(p);
    return change(
        profile, check_pad_selection(m_store.profiles[profile], selection),
        [&](const ProfileRecord& r) { return r.pad_selection == selection; },
        [&](ProfileRecord& r) { r.pad_selection = selection; });
}

EditResult ProfileEditor::set_custom_pads(int profile, std::span<const PadEntry> pads) {
    const auto count = static_cast<int32_t>(pads.size());
    // The count must be accepted before the copy below, which writes into an array of
    // kCustomPadEntries.
    if (auto p = first({check_profile_index(profile), check_custom_pad_count(count)}))
        return refused(p);
    // Entries after the given ones stay zero. Going from three surfaces to one thus clears the
    // other two in the record, and comparing the whole array is reliable.
    PadEntry entries[kCustomPadEntries] = {};
    std::memcpy(entries, pads.data(), pads.size_bytes());
    return change(
        profile, std::nullopt,
        [&](const ProfileRecord& r) {
            return r.custom_pad_count == count &&
                   std::memcmp(r.custom_pads, entries, sizeof entries) == 0;
        },
        [&](ProfileRecord& r) {
            r.custom_pad_count = count;
            std::memcpy(r.custom_pads, entries, sizeof entries);
        });
}

// ---- the system pointer settings -------------------------------------------------------------

template <typename Holds, typename Apply>
EditResult ProfileEditor::change_all(const Problem& problem, Holds holds, Apply apply) {
    if (problem) return refused(problem);
    // The problem has been dealt with, so change() gets none and cannot refuse; its result carries
    // nothing. Profiles are compared one by one: if four hold the level already, only the fifth is
    // touched.
    for (int profile = 0; profile < kProfileCount; ++profile) change(profile, {}, holds, apply);
    return {};
}

EditResult ProfileEditor::set_wheel_speed(int32_t level) {
    return change_all(
        check_wheel_speed(level),
        [&](const ProfileRecord& r) { return r.wheel_speed_level == level; },
        [&](ProfileRecord& r) { r.wheel_speed_level = level; });
}

EditResult ProfileEditor::set_double_click(int32_t level) {
    return change_all(
        check_double_click(level),
        [&](const ProfileRecord& r) { return r.double_click_level == level; },
        [&](ProfileRecord& r) { r.double_click_level = level; });
}

EditResult ProfileEditor::set_pointer_speed(int32_t level) {
    return change_all(
        check_pointer_speed(level),
        [&](const ProfileRecord& r) { return r.pointer_speed_level == level; },
        [&](ProfileRecord& r) { r.pointer_speed_level = level; });
}

// ---- the profile's macro list ----------------------------------------------------------------

EditResult ProfileEditor::new_macro(int profile) {
    if (auto p = check_profile_index(profile)) return refused(p);
    const int n = kept_macro_count(m_store.profiles[profile]);
    // Refused before touch(), so that a full list does not make the profile dirty.
    if (n >= kProfileMacroSlots)
        return refused("macros: a profile keeps at most " + std::to_string(kProfileMacroSlots) +
                       " macros");
    ProfileRecord& w = touch(profile);
    // The slot index n is also the number of macros before it: with two macros the new one is slot
    // 2, named "Macro_3". The count is raised only later, so the list searched here does not
    // include the new slot.
    const std::string name = new_macro_name(kept_list(w), n);
    // Clears what an earlier macro may have left in the slot; the new macro starts with id 0 and
    // no events.
    std::memset(&w.macros[n], 0, sizeof(MacroRecord));
    set_fixed_text(w.macros[n].macro_name, name);
    w.macro_count = n + 1;
    show_macros(profile);
    return {};
}

EditResult ProfileEditor::rename_macro(int profile, int slot, std::string_view name) {
    if (auto p = check_profile_index(profile)) return refused(p);
    const ProfileRecord& r = m_store.profiles[profile];
    if (auto p = check_macro_slot(r, slot)) return refused(p);
    const std::string stored = unique_macro_name(kept_list(r), slot, name);
    // Compared after the name was cut and made unique, so entering the name the macro has already
    // touches nothing.
    if (fixed_text(r.macros[slot].macro_name) != stored) {
        set_fixed_text(touch(profile).macros[slot].macro_name, stored);
        show_macros(profile);
    }
    return {};
}

EditResult ProfileEditor::delete_macro(int profile, int slot) {
    if (auto p = check_profile_index(profile)) return refused(p);
    if (auto p = check_macro_slot(m_store.profiles[profile], slot)) return refused(p);
    // Taken before the buttons are changed, since they belong to the same record and discard()
    // must bring them back too.
    ProfileRecord& w = touch(profile);
    const int count = kept_macro_count(w);
    const int32_t number = slot + 1;
    for (int b = 0; b < static_cast<int>(kMouseButtons); ++b) {
        if (w.button_function[b] != fn::kMacro) continue;
        // Buttons refer to macros by number, so they have to follow the shift of the list. When
        // macro 2 is deleted, a button playing 3 gets 2, one playing 2 gets its default function,
        // and one playing 1 or holding 0 stays as it is.
        const int32_t played = w.button_param[b] == 0 ? 1 : w.button_param[b];
        if (played > number) {
            w.button_param[b] = played - 1;
        } else if (played == number) {
            w.button_function[b] = DefaultFunctions[static_cast<size_t>(b)];
            w.button_param[b] = 0;
        }
    }
    // With four macros and slot 1 deleted, two records move down by one; deleting the last macro
    // moves none.
    std::memmove(&w.macros[slot], &w.macros[slot + 1],
                 static_cast<size_t>(count - 1 - slot) * sizeof(MacroRecord));
    // After the move the old last slot still holds a second copy of the last macro, or the deleted
    // macro itself, so it is zeroed.
    std::memset(&w.macros[count - 1], 0, sizeof(MacroRecord));
    w.macro_count = count - 1;
    show_macros(profile);
    return {};
}

EditResult ProfileEditor::set_macro_events(int profile, int slot, const MacroRecord& events) {
    if (auto p = check_profile_index(profile)) return refused(p);
    const ProfileRecord& r = m_store.profiles[profile];
    if (auto p = first({check_macro_slot(r, slot), check_event_count(slot, events.event_count)}))
        return refused(p);
    const MacroRecord& now = r.macros[slot];
    // The whole event array is compared, not just the valid part, so different bytes after the
    // last valid event also count as a change.
    if (now.event_count == events.event_count &&
        std::memcmp(now.events, events.events, sizeof now.events) == 0)
        return {};
    // Only the count and the events are taken over; the macro keeps its own id and name.
    MacroRecord& w = touch(profile).macros[slot];
    w.event_count = events.event_count;
    std::memcpy(w.events, events.events, sizeof w.events);
    show_macros(profile);
    return {};
}

EditResult ProfileEditor::take_macro_list(int profile, const MacroSet& set) {
    if (auto p = check_profile_index(profile)) return refused(p);
    EditResult result;
    auto taken = with_macro_list(m_store.profiles[profile], set, result.note);
    if (std::memcmp(taken.get(), &m_store.profiles[profile], sizeof(ProfileRecord)) != 0) {
        // touch() saves the old record before the assignment replaces it.
        touch(profile) = *taken;
        forget_clean_if_same(profile);
    }
    // Done even when the profile did not change, because the working set may still hold another
    // list.
    show_macros(profile);
    return result;
}

// ---- whole records ---------------------------------------------------------------------------

EditResult ProfileEditor::reset(int profile) {
    if (auto p = check_profile_index(profile)) return refused(p);
    // reset_profile writes straight into the store, so the old state has to be copied beforehand.
    // Whether the reset changes anything is known only afterwards, which is why touch() is not
    // used.
    auto before = std::make_unique<ProfileRecord>(m_store.profiles[profile]);
    reset_profile(m_store, profile, m_sensor_type);
    // An existing clean copy is older than this reset and stays, so discard() also undoes the
    // edits made before it. Otherwise the copy from above becomes the clean one, provided the
    // reset changed something.
    if (!m_clean[profile] &&
        std::memcmp(before.get(), &m_store.profiles[profile], sizeof(ProfileRecord)) != 0)
        m_clean[profile] = std::move(before);
    return {};
}

void ProfileEditor::set_led_on(bool on) {
    // The light switch belongs to the store and not to a profile, so no profile becomes dirty.
    m_store.led_on = on ? 1 : 0;
}

bool ProfileEditor::is_dirty(int profile) const {
    // The index is tested first, so a bad one answers false without reaching the array.
    return is_profile_index(profile) && m_clean[profile] != nullptr;
}

bool ProfileEditor::any_dirty() const {
    for (const auto& kept : m_clean)
        if (kept) return true;
    return false;
}

void ProfileEditor::mark_clean(int profile) {
    // Drops the copy without touching the record: its present content becomes the state that the
    // next touch() saves.
    if (is_profile_index(profile)) m_clean[profile].reset();
}

EditResult ProfileEditor::take_record(int profile, const ProfileRecord& record) {
    if (auto p = check_profile_index(profile)) return refused(p);
    ProfileRecord& r = m_store.profiles[profile];
    // The caller may pass the store's own record, in which case only the trimming and the marking
    // below are done.
    if (&r != &record) r = record;
    EditResult result;
    // Trimmed before the profile is marked clean, so the cut list and the buttons put back to
    // default do not count as unsaved changes. The note tells the caller what was cut.
    result.note = keep_only_kept_macros(r);
    mark_clean(profile);
    return result;
}

void ProfileEditor::discard(int profile) {
    // Also covers a bad index, and ensures that there is a copy to read below.
    if (!is_dirty(profile)) return;
    // The record must be copied back before reset() frees the clean copy.
    m_store.profiles[profile] = *m_clean[profile];
    m_clean[profile].reset();
}

// ---- edits of the pages ----------------------------------------------------------------------

EditResult ProfileEditor::set_dpi_axis(int profile, int level, int axis, int32_t dpi) {
    // Axis 0 is X and 1 is Y: level 2 with axis 1 gives index 3. The other axis of the level keeps
    // its value.
    const int k = 2 * (level - 1) + axis;
    return change(
        profile, first({check_profile_index(profile), check_dpi(level, axis, dpi, m_sensor_type)}),
        [&](const ProfileRecord& r) { return r.dpi[k] == dpi; },
        [&](ProfileRecord& r) { r.dpi[k] = dpi; });
}

EditResult ProfileEditor::take_working_macros(int profile) {
    if (auto p = check_profile_index(profile)) return refused(p);
    EditResult result;
    // Works like take_macro_list, but the source is the store's own working set, so it is not
    // refreshed from the profile afterwards: macros that were cut from the profile stay in the
    // working set.
    auto taken = with_macro_list(m_store.profiles[profile], m_store.macro_set, result.note);
    if (std::memcmp(taken.get(), &m_store.profiles[profile], sizeof(ProfileRecord)) != 0) {
        touch(profile) = *taken;
        forget_clean_if_same(profile);
    }
    return result;
}

}  // namespace kv::profiles
