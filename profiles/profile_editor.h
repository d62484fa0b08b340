// Every change to the profiles goes through here, from the pages and from kestro-v alike. Each
// setter checks its value with the profile rules: a refused value changes nothing and the result
// names the field. A profile is marked dirty only when a setter really changes one of its values
// (and clean again when a setting is set back as it was);
// its record as it was before (as last read, loaded or saved) is kept until it is clean again,
// so that its edits can be discarded.
//
// Macros: each profile keeps its own list of at most kProfileMacroSlots macros in its record.
// The working macro set shows the list of the profile the macro page edits; every macro edit
// leaves the working set equal to the edited profile's list.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "profiles/default_colours.h"
#include "profiles/profile_rules.h"
#include "profiles/profile_store.h"

namespace kv::profiles {

struct EditResult {
    std::string error;  // why the edit was refused; empty when it was made
    std::string note;   // what the user should know about an edit that was made (a cut)

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

class ProfileEditor {
  public:
    // `sensor_type` decides the DPI range and the defaults of a reset; 0 while no mouse is known.
    explicit ProfileEditor(ProfileStore& store, int sensor_type = 0);
    ~ProfileEditor();
    ProfileEditor(const ProfileEditor&) = delete;
    ProfileEditor& operator=(const ProfileEditor&) = delete;

    void set_sensor_type(int sensor_type) { m_sensor_type = sensor_type; }
    int sensor_type() const { return m_sensor_type; }
    const ProfileStore& store() const { return m_store; }
    const ProfileRecord& record(int profile) const { return m_store.profiles[profile]; }
    // The working macro set: the list the macro page edits before take_working_macros puts it
    // into the shown profile. Profiles themselves change only through the setters below.
    MacroSet& working_macros() { return m_store.macro_set; }

    // ---- buttons (`slot` 0..6) ----
    // A function without parameter (Left Click ... Disable, none); the parameter stays.
    EditResult set_button_function(int profile, int slot, int32_t code);
    // Macro `number` (1-based) of the profile's own list; `play_mode` when given
    // (1..99 times, kPlayHeld, kPlayToggle).
    EditResult set_button_macro(int profile, int slot, int32_t number,
                                std::optional<int32_t> play_mode = std::nullopt);
    // A key of the key table (vk 0: none chosen) with modifier flags.
    EditResult set_button_key(int profile, int slot, uint8_t vk, uint8_t modifiers);
    EditResult set_macro_play_mode(int profile, int slot, int32_t play_mode);

    // ---- settings of one profile ----
    EditResult set_dpi(int profile, int level, int32_t x, int32_t y);  // level 1..4
    EditResult set_report_rate(int profile, int32_t hz);
    EditResult set_power_save(int profile, int32_t seconds);
    EditResult set_lift_off(int profile, int32_t level);
    EditResult set_angle_snapping(int profile, int32_t level);
    EditResult set_angle_tuning(int profile, int32_t degrees);
    EditResult set_acceleration(int profile, int32_t level);
    EditResult set_ambient_light(int profile, int32_t seconds);
    // A preset 0..6 (with the RGB it shows) or kCustomColour with the user's RGB.
    EditResult set_led_colour(int profile, int32_t choice, const LedColour& rgb);
    EditResult set_in_use(int profile, bool in_use);

    // ---- surfaces ----
    // Maker surface `index` with its calibration bytes and name.
    EditResult set_maker_pad(int profile, int index, const PadEntry& pad);
    // A custom surface of the list (0..4) or kPadOff.
    EditResult set_pad_selection(int profile, uint8_t selection);
    // The profile's custom surfaces, at most kCustomPads; later entries are cleared.
    EditResult set_custom_pads(int profile, std::span<const PadEntry> pads);

    // ---- the system pointer settings: every profile carries the same level ----
    EditResult set_wheel_speed(int32_t level);    // 1..10
    EditResult set_double_click(int32_t level);   // 0..10
    EditResult set_pointer_speed(int32_t level);  // 0..10

    // ---- the profile's macro list ----
    // Appends an empty macro named "Macro_<n>"; refused when the profile keeps
    // kProfileMacroSlots macros already.
    EditResult new_macro(int profile);
    // Stores `name`, with "*" appended while another macro of the list has it; an empty name
    // clears it. The name as stored is in the record.
    EditResult rename_macro(int profile, int slot, std::string_view name);
    // Deletes macro `slot` (0-based): the later macros move up one number; the profile's buttons
    // that played it fall back to their default function, those playing a later one follow it.
    EditResult delete_macro(int profile, int slot);
    // Replaces the events of macro `slot`; its name stays.
    EditResult set_macro_events(int profile, int slot, const MacroRecord& events);
    // Replaces the list with a set read from a file. A set of more macros than a profile keeps
    // is cut, said in the note; buttons playing a macro that is no longer there fall back to
    // their default function.
    EditResult take_macro_list(int profile, const MacroSet& set);

    // The profile's defaults for the sensor type (see reset_profile).
    EditResult reset(int profile);

    // The global LED switch; it belongs to no profile.
    void set_led_on(bool on);

    // ---- unsaved edits ----
    bool is_dirty(int profile) const;
    bool any_dirty() const;
    // After a save or a read: the record as it is now is the profile's.
    void mark_clean(int profile);
    // Takes a whole record as read or loaded: the profile is clean. A record keeping more macros
    // than a profile can is cut as take_macro_list does, said in the note.
    EditResult take_record(int profile, const ProfileRecord& record);
    // Puts back the record as it was when the profile was last clean.
    void discard(int profile);
    // (Neither of these two touches the working set: showing the profile loads its macros.)

    // ---- edits of the pages ----
    // One axis of DPI level `level` (1..4), `axis` 0 for X and 1 for Y; the other stays.
    EditResult set_dpi_axis(int profile, int level, int axis, int32_t dpi);
    // The working set, as the macro page edits it in place, becomes the profile's list as
    // take_macro_list takes a set; the working set itself stays as it is, with any macros past
    // those a profile keeps.
    EditResult take_working_macros(int profile);

  private:
    // Before a profile's first change: its record is kept and the profile marked dirty.
    ProfileRecord& touch(int profile);
    void forget_clean_if_same(int profile);
    template <typename Holds, typename Apply>
    EditResult change(int profile, const Problem& problem, Holds holds, Apply apply);
    template <typename Holds, typename Apply>
    EditResult change_all(const Problem& problem, Holds holds, Apply apply);
    void show_macros(int profile);

    ProfileStore& m_store;
    int m_sensor_type;
    std::array<std::unique_ptr<ProfileRecord>, kProfileCount> m_clean;  // kept while dirty
};

}  // namespace kv::profiles
