/*
 * Turns a profile record into an indented JSON document and reads such a document back over a
 * record. Writing goes field by field through small helpers that give bytes and codes a readable
 * form. Reading parses the text first, while a FieldTrail follows the parser to name the place of
 * a number it cannot hold, and then walks the tree with a Reader. The read_ helpers share the
 * Reader's problem list and the record: a bad value adds a line and the walk goes on, so good
 * values are stored before the outcome is known.
 */
#include "cli/profile_json.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "cli/button_text.h"
#include "cli/macro_text.h"
#include "cli/utf16.h"
#include "profiles/fixed_text.h"
#include "profiles/device_codes.h"
#include "profiles/function_catalogue.h"
#include "profiles/profile_rules.h"

namespace kv::cli {

namespace {

using Json = nlohmann::ordered_json;
using profiles::ProfileRecord;

using profiles::kCustomColour;
constexpr uint8_t kMakerBit = profiles::kMakerPadBit;
constexpr uint8_t kCalibrationOff = profiles::kPadOff;

// Seven characters and the terminating NUL fill the eight bytes exactly: 255, 128, 0 gives
// "#FF8000".
std::string colour_text(const uint8_t rgb[3]) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", rgb[0], rgb[1], rgb[2]);
    return text;
}

// Named selections stay text, and the bare digits of an unnamed one become a JSON number. The test
// relies on the names starting with a lowercase letter, as digits sort below 'a'; a name starting
// with a capital would be written as a number.
Json selection_json(uint8_t selection) {
    const std::string text = surface_selection_text(selection);
    if (text.empty() || text[0] < 'a') return selection;
    return text;
}

Json bytes_json(const uint8_t b[3]) {
    return Json::array({b[0], b[1], b[2]});
}

// An event that read_event cannot decode is still written, as an object holding just "unreadable"
// and the reason, so the export goes on. read_event_json has no such form: reading that document
// back reports "unreadable" as unknown and "mouse" and "action" as missing.
Json event_json(const profiles::MacroEvent& stored) {
    std::string error;
    const auto event = read_event(stored, error);
    if (!event) return Json{{"unreadable", error}};
    switch (event->kind) {
        case EventKind::delay:
            return Json{{"delay_ms", event->delay_ms}};
        case EventKind::key:
            return Json{{"key", event->name}, {"action", event->down ? "down" : "up"}};
        case EventKind::mouse:
            break;
    }
    return Json{{"mouse", event->name}, {"action", event->down ? "down" : "up"}};
}

// Reading: each step names its field in the problems and goes on, so one pass reports all.
class Reader {
  public:
    // The caller's own list, not a copy: whether it is empty at the end decides the result of
    // read_profile_document.
    std::vector<std::string>& problems;

    void fail(const std::string& field, const std::string& text) {
        problems.push_back(field + ": " + text);
    }

    // The object's fields must be exactly `names`, with those of `optional` where they are.
    bool fields(const std::string& field, const Json& j, std::initializer_list<const char*> names,
                std::initializer_list<const char*> optional = {}) {
        // Callers index the object by name right after a true result. The library's const
        // operator[] has no defined result for a missing key, so a false here must keep them from
        // doing so.
        if (!j.is_object()) {
            fail(field, "must be an object");
            return false;
        }
        // Both loops run to their end, so a misspelt key gives two lines: the wrong name as
        // unknown and the right one as missing.
        bool ok = true;
        std::set<std::string> wanted(names.begin(), names.end());
        wanted.insert(optional.begin(), optional.end());
        for (const auto& [key, value] : j.items()) {
            if (!wanted.count(key)) {
                fail(join(field, key), "unknown field");
                ok = false;
            }
        }
        for (const char* name : names) {
            if (!j.contains(name)) {
                fail(join(field, name), "missing");
                ok = false;
            }
        }
        return ok;
    }

    // Both bounds are inclusive. `highest` must not be negative, because it is cast to unsigned
    // for the first comparison. A number written with a fraction, such as 1.0, is refused even
    // when it is whole.
    std::optional<long long> integer(const std::string& field, const Json& j, long long lowest,
                                     long long highest) {
        if (!j.is_number_integer()) {
            fail(field, "must be a whole number");
            return std::nullopt;
        }
        // The parser keeps non-negative integers as unsigned 64-bit values, and the largest of
        // them do not fit a long long. 18446744073709551615 would come out as -1, so it is
        // compared as unsigned before the conversion.
        const bool huge = j.is_number_unsigned() &&
                          j.get<unsigned long long>() > static_cast<unsigned long long>(highest);
        // For a huge value `highest` is a mere placeholder that avoids the conversion; `huge`
        // still refuses it, and the message prints the document's own number through dump().
        const long long value = huge ? highest : j.get<long long>();
        if (huge || value < lowest || value > highest) {
            fail(field, (huge ? j.dump() : std::to_string(value)) + " is out of range " +
                            std::to_string(lowest) + " to " + std::to_string(highest));
            return std::nullopt;
        }
        return value;
    }

    std::optional<std::string> string(const std::string& field, const Json& j) {
        if (!j.is_string()) {
            fail(field, "must be a text");
            return std::nullopt;
        }
        return j.get<std::string>();
    }

    // The bounds are inclusive. The result points at `j` itself, so it is valid as long as the
    // document is; null means the problem has already been reported.
    const Json* array(const std::string& field, const Json& j, size_t least, size_t most) {
        if (!j.is_array()) {
            fail(field, "must be a list");
            return nullptr;
        }
        if (j.size() < least || j.size() > most) {
            fail(field, least == most ? "must hold " + std::to_string(least) + " entries"
                                      : "must hold " + std::to_string(least) + " to " +
                                            std::to_string(most) + " entries");
            return nullptr;
        }
        return &j;
    }

    // The top level passes an empty field, which must not leave a leading dot.
    static std::string join(const std::string& field, const std::string& key) {
        return field.empty() ? key : field + "." + key;
    }
    // Problems count from 1 while the code counts from 0: index 1 of "dpi" is shown as "dpi[2]".
    static std::string at(const std::string& field, size_t i) {
        return field + "[" + std::to_string(i + 1) + "]";
    }
};

// Bounds that make the later casts to int32_t lossless; they say nothing of which values a setting
// may take.
constexpr long long kI32Min = std::numeric_limits<int32_t>::min();
constexpr long long kI32Max = std::numeric_limits<int32_t>::max();

// Each byte is stored by itself: [10, 300, 30] sets the first and third, leaves the second as it
// was and reports it as entry [2].
void read_bytes3(Reader& r, const std::string& field, const Json& j, uint8_t out[3]) {
    if (!r.array(field, j, 3, 3)) return;
    for (size_t i = 0; i < 3; ++i)
        if (const auto v = r.integer(Reader::at(field, i), j[i], 0, 255))
            out[i] = static_cast<uint8_t>(*v);
}

void read_colour(Reader& r, const Json& j, ProfileRecord& record) {
    const auto text = r.string("colour", j);
    if (!text) return;
    unsigned rgb[3];
    char end = 0;
    // The digits are checked before sscanf because %2x alone would also take blanks, a sign or
    // "0x". "#1A2B3C" gives 26, 43 and 60; the final %c must find nothing, so exactly three items
    // are converted.
    if (text->size() != 7 || (*text)[0] != '#' ||
        text->find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos ||
        std::sscanf(text->c_str(), "#%2x%2x%2x%c", &rgb[0], &rgb[1], &rgb[2], &end) != 3) {
        r.fail("colour", "\"" + *text + "\" is no colour #RRGGBB");
        return;
    }
    for (int i = 0; i < 3; ++i) record.led_rgb[i] = static_cast<uint8_t>(rgb[i]);
}

void read_colour_choice(Reader& r, const Json& j, ProfileRecord& record) {
    // The counterpart of profile_document, which writes "custom" when the kCustomColour bit is set
    // and the number otherwise.
    if (j.is_string() && j.get<std::string>() == "custom") {
        record.led_colour_choice = kCustomColour;
    } else if (j.is_number_integer()) {
        if (const auto v = r.integer("colour_choice", j, 0, 6))
            record.led_colour_choice = static_cast<uint8_t>(*v);
    } else {
        r.fail("colour_choice", "must be \"custom\" or a preset 0 to 6");
    }
}

void read_dpi(Reader& r, const Json& j, ProfileRecord& record) {
    if (!r.array("dpi", j, 4, 4)) return;
    // The levels lie flat in the record as x, y pairs: the third level, index 2, fills dpi[4] and
    // dpi[5]. A level with wrong fields is skipped whole, but a bad x does not keep y from being
    // read.
    for (size_t level = 0; level < 4; ++level) {
        const std::string field = Reader::at("dpi", level);
        if (!r.fields(field, j[level], {"x", "y"})) continue;
        if (const auto x = r.integer(field + ".x", j[level]["x"], kI32Min, kI32Max))
            record.dpi[2 * level] = static_cast<int32_t>(*x);
        if (const auto y = r.integer(field + ".y", j[level]["y"], kI32Min, kI32Max))
            record.dpi[2 * level + 1] = static_cast<int32_t>(*y);
    }
}

// The way back from surface_selection_text. A number is taken as the raw byte; a negative one is
// held as signed by the parser and so fails the unsigned test.
std::optional<uint8_t> parse_selection(const Json& j) {
    if (j.is_number_integer()) {
        if (j.is_number_unsigned() && j.get<unsigned long long>() <= 255)
            return static_cast<uint8_t>(j.get<unsigned long long>());
        return std::nullopt;
    }
    if (!j.is_string()) return std::nullopt;
    const std::string text = j.get<std::string>();
    if (text == "off") return kCalibrationOff;
    int n = 0;
    char end = 0;
    // The %c catches leftover text: "maker 3" converts one item and passes, "maker 3x" converts
    // two and fails. Names count from 1 and the stored bits from 0, so "maker 3" stores 2 beside
    // the maker bit.
    if (std::sscanf(text.c_str(), "maker %d%c", &n, &end) == 1 && n >= 1 && n <= 128)
        return static_cast<uint8_t>(kMakerBit | (n - 1));
    // A custom pad is stored as its plain index, without the maker bit: "custom 2" becomes 1.
    if (std::sscanf(text.c_str(), "custom %d%c", &n, &end) == 1 && n >= 1 &&
        n <= profiles::kCustomPads)
        return static_cast<uint8_t>(n - 1);
    return std::nullopt;
}

void read_surface(Reader& r, const Json& j, ProfileRecord& record) {
    if (!r.fields("surface", j, {"selection", "maker_calibration", "custom_pads"})) return;
    if (const auto selection = parse_selection(j["selection"])) {
        record.pad_selection = *selection;
    } else {
        r.fail("surface.selection", "must be \"off\", \"maker N\", \"custom N\" or 0 to 255");
    }
    read_bytes3(r, "surface.maker_calibration", j["maker_calibration"], record.maker_pad.cal);
    const Json* pads = r.array("surface.custom_pads", j["custom_pads"], 0, profiles::kCustomPads);
    if (!pads) return;
    // Cleared only once the list is accepted, so that a shorter list leaves no old pads behind.
    // The list's length was checked against kCustomPads, which keeps `k` inside the array.
    std::memset(record.custom_pads, 0, sizeof record.custom_pads);
    record.custom_pad_count = static_cast<int32_t>(pads->size());
    for (size_t k = 0; k < pads->size(); ++k) {
        const std::string field = Reader::at("surface.custom_pads", k);
        const Json& pad = (*pads)[k];
        if (!r.fields(field, pad, {"name", "calibration"})) continue;
        if (const auto name = r.string(field + ".name", pad["name"])) {
            if (!utf16_from_utf8(*name, record.custom_pads[k].name, 256))
                r.fail(field + ".name", "must be UTF-8 text of at most 255 characters");
        }
        read_bytes3(r, field + ".calibration", pad["calibration"], record.custom_pads[k].cal);
    }
}

void read_buttons(Reader& r, const Json& j, ProfileRecord& record) {
    // The position in the list is the slot, so the list must be complete: a shorter one could not
    // tell which button it leaves out.
    if (!r.array("buttons", j, profiles::kMouseButtons, profiles::kMouseButtons)) return;
    for (size_t slot = 0; slot < profiles::kMouseButtons; ++slot) {
        const std::string field = Reader::at("buttons", slot);
        const auto text = r.string(field, j[slot]);
        if (!text) continue;
        std::string error;
        const auto assignment = parse_button_function(*text, static_cast<int>(slot), error);
        if (!assignment) {
            r.fail(field, error);
            continue;
        }
        record.button_function[slot] = assignment->function;
        // An assignment without a parameter or repeat stores 0, so that the values of the slot's
        // former function do not stay beside the new one.
        record.button_param[slot] = assignment->param.value_or(0);
        record.macro_repeat[slot] = assignment->repeat.value_or(0);
    }
}

// The keys present choose the form: "delay_ms" first, then "key", otherwise "mouse". An object
// with both "key" and "mouse" is refused for the unknown "mouse", and a value that is no object
// takes the mouse form, where fields() reports it.
std::optional<EventText> read_event_json(Reader& r, const std::string& field, const Json& j) {
    if (j.is_object() && j.contains("delay_ms")) {
        if (!r.fields(field, j, {"delay_ms"})) return std::nullopt;
        // The upper bound is 16777215 ms, about 4 hours 40 minutes.
        const auto ms = r.integer(field + ".delay_ms", j["delay_ms"], 0, 0xFFFFFF);
        if (!ms) return std::nullopt;
        return EventText{EventKind::delay, "", false, static_cast<uint32_t>(*ms)};
    }
    const bool key = j.is_object() && j.contains("key");
    if (!r.fields(field, j, {key ? "key" : "mouse", "action"})) return std::nullopt;
    const auto name = r.string(field + (key ? ".key" : ".mouse"), j[key ? "key" : "mouse"]);
    const auto action = r.string(field + ".action", j["action"]);
    // Tested after both reads, so that a bad name and a bad action are reported in the same pass.
    if (!name || !action) return std::nullopt;
    if (*action != "down" && *action != "up") {
        r.fail(field + ".action", "must be \"down\" or \"up\"");
        return std::nullopt;
    }
    return EventText{key ? EventKind::key : EventKind::mouse, *name, *action == "down"};
}

void read_macros(Reader& r, const Json& j, ProfileRecord& record) {
    const Json* list = r.array("macros", j, 0, profiles::kProfileMacroSlots);
    if (!list) return;
    // As with the pads, old macros must not show through behind a shorter list or a shorter run of
    // events.
    std::memset(record.macros, 0, sizeof record.macros);
    record.macro_count = static_cast<int32_t>(list->size());
    for (size_t m = 0; m < list->size(); ++m) {
        const std::string field = Reader::at("macros", m);
        const Json& macro = (*list)[m];
        profiles::MacroRecord& stored = record.macros[m];
        if (!r.fields(field, macro, {"name", "events"})) continue;
        if (const auto name = r.string(field + ".name", macro["name"])) {
            // The limit counts bytes, not characters: 128 two-byte letters make 256 bytes and are
            // refused. A JSON text can carry a NUL through an escape, so that is tested too.
            if (name->size() > 255 || name->find('\0') != std::string::npos)
                r.fail(field + ".name", "must be text of at most 255 bytes");
            else
                profiles::set_fixed_text(stored.macro_name, *name);
        }
        const Json* events = r.array(field + ".events", macro["events"], 0, profiles::kMaxEvents);
        if (!events) continue;
        // The count includes events refused below; the problem lines they add mark the record as
        // one to throw away.
        stored.event_count = static_cast<int32_t>(events->size());
        for (size_t e = 0; e < events->size(); ++e) {
            const std::string event_field = Reader::at(field + ".events", e);
            const auto event = read_event_json(r, event_field, (*events)[e]);
            std::string error;
            if (event && !write_event(*event, stored.events[e], error)) r.fail(event_field, error);
        }
    }
}

// Where the parser is in the document, as the Reader names fields ("dpi[2].x"), so that a
// number the parser itself cannot hold is refused with its field like any other bad value.
class FieldTrail {
  public:
    // Driven by the parser's callback. The result tells the library to keep the value it has just
    // read; false would drop it from the tree.
    bool step(Json::parse_event_t event, const Json& parsed) {
        using Event = Json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                // Must come before the push: the new object or list is an element of the list
                // around it, and after the push a list would count itself as its own first
                // element.
                count_element();
                frames_.push_back({event == Event::array_start, 0, ""});
                break;
            case Event::object_end:
            case Event::array_end:
                if (!frames_.empty()) frames_.pop_back();
                break;
            case Event::key:
                if (!frames_.empty()) frames_.back().key = parsed.get<std::string>();
                break;
            case Event::value:
                count_element();
                break;
        }
        return true;
    }

    // The field whose value is being read now.
    std::string field() const {
        // Built from the outermost frame inwards. When the x of the second DPI level is too large,
        // the frames hold the key "dpi", a list with two elements begun and the key "x", which
        // gives "dpi[2].x".
        std::string out;
        for (size_t i = 0; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            // The innermost list has not counted the element it is reading yet.
            const bool reading = i + 1 == frames_.size();
            // An outer list has already counted the element the parser is inside, so one is taken
            // off to get its index. An innermost list that has counted two elements is reading the
            // one at index 2, shown as [3].
            if (f.list)
                out = Reader::at(out, f.elements - (reading ? 0 : 1));
            else
                out = Reader::join(out, f.key);
        }
        return out.empty() ? "the document" : out;
    }

  private:
    // One open object or list. A list uses `elements` and an object uses `key`; the other member
    // stays at its initial value.
    struct Frame {
        bool list;
        size_t elements;  // elements of a list begun so far
        std::string key;  // the key of an object whose value is read
    };
    // Values inside an object are named by their key and not counted, and a value at the top level
    // has no frame at all.
    void count_element() {
        if (!frames_.empty() && frames_.back().list) ++frames_.back().elements;
    }
    std::vector<Frame> frames_;
};

// "1e400", or its first digits and an ellipsis when it is long.
std::string number_shown(const std::string& what) {
    // The library's message has the number in single quotes. Without a pair of quotes both
    // searches give the same position, and the general wording is used.
    const size_t open = what.find('\''), close = what.rfind('\'');
    std::string number = open < close ? what.substr(open + 1, close - open - 1) : "the number";
    // A number of 25 digits is shown as its first 20 and the ellipsis, while one of 24 is still
    // shown whole.
    if (number.size() > 24) number = number.substr(0, 20) + "...";
    return number;
}

}  // namespace

// "off" is tested first, so its value is not read as a maker or custom pad whatever bits it has.
// The low seven bits count from 0: 2 beside the maker bit gives "maker 3". parse_selection must
// change together with these names.
std::string surface_selection_text(uint8_t selection) {
    if (selection == kCalibrationOff) return "off";
    if (selection & kMakerBit) return "maker " + std::to_string((selection & 0x7F) + 1);
    if (selection < profiles::kCustomPads) return "custom " + std::to_string(selection + 1);
    return std::to_string(selection);
}

std::string profile_document(const ProfileRecord& record, int number) {
    Json doc;
    doc[std::string(kDocumentKey)] = kDocumentVersion;
    doc["profile"] = number;
    doc["in_use"] = record.in_use == 1;
    // The unary plus hands Json a promoted copy of the value instead of a reference to the
    // record's field.
    doc["report_rate"] = +record.report_rate;
    // The mouse's own code beside the rate, for scripts that compare with what it reports.
    doc["rate_code"] = +profiles::rate_code_for_hz(record.report_rate);
    Json dpi = Json::array();
    for (int level = 0; level < 4; ++level)
        dpi.push_back({{"x", +record.dpi[2 * level]}, {"y", +record.dpi[2 * level + 1]}});
    doc["dpi"] = dpi;
    doc["power_save"] = +record.power_save;
    doc["ambient_light"] = +record.ambient_light;
    doc["colour"] = colour_text(record.led_rgb);
    if (record.led_colour_choice & kCustomColour)
        doc["colour_choice"] = "custom";
    else
        doc["colour_choice"] = +record.led_colour_choice;
    doc["lift_off"] = +record.lod_level;
    doc["angle_snapping"] = +record.angle_snap_level;
    doc["angle_tuning"] = +record.angle_tuning;
    doc["acceleration"] = +record.mouse_acceleration;

    Json pads = Json::array();
    const int32_t pad_count = record.custom_pad_count;
    // The count comes from the record and may not fit the array: one too large stops at
    // kCustomPads, and a negative one gives an empty list. The macros below are bounded in the
    // same way.
    for (int k = 0; k < pad_count && k < profiles::kCustomPads; ++k)
        pads.push_back({{"name", utf8_from_utf16(record.custom_pads[k].name, 256)},
                        {"calibration", bytes_json(record.custom_pads[k].cal)}});
    doc["surface"] = {{"selection", selection_json(record.pad_selection)},
                      {"maker_calibration", bytes_json(record.maker_pad.cal)},
                      {"custom_pads", pads}};

    Json buttons_list = Json::array();
    for (int slot = 0; slot < static_cast<int>(profiles::kMouseButtons); ++slot)
        buttons_list.push_back(button_function_text(record, slot));
    doc["buttons"] = buttons_list;

    Json macro_list = Json::array();
    const int32_t macro_count = record.macro_count;
    for (int m = 0; m < macro_count && m < profiles::kProfileMacroSlots; ++m) {
        const profiles::MacroRecord& macro = record.macros[m];
        Json events = Json::array();
        for (int e = 0; e < profiles::valid_event_count(macro); ++e)
            events.push_back(event_json(macro.events[e]));
        macro_list.push_back(
            {{"name", std::string(profiles::fixed_text(macro.macro_name))}, {"events", events}});
    }
    doc["macros"] = macro_list;
    // Names from files may hold bytes that are no UTF-8: they are replaced, never a failure.
    return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool read_profile_document(std::string_view text, ProfileRecord& record,
                           std::vector<std::string>& problems) {
    Json doc;
    // Declared outside the try block, so that the handler can still ask where the parser stood
    // when it threw.
    FieldTrail trail;
    try {
        doc = Json::parse(text, [&trail](int, Json::parse_event_t event, Json& parsed) {
            return trail.step(event, parsed);
        });
    } catch (const Json::out_of_range& e) {
        // A number too large for any field (1e400, or hundreds of digits).
        problems.push_back(trail.field() + ": " + number_shown(e.what()) +
                           " is too large a number");
        return false;
    } catch (const Json::parse_error& e) {
        const std::string what = e.what();
        // Cuts off the library's own bracketed prefix with the exception's name and number, which
        // ends at the first "] ".
        const size_t at = what.find("] ");
        problems.push_back("not a JSON document: " +
                           (at == std::string::npos ? what : what.substr(at + 2)));
        return false;
    }
    Reader r{problems};
    // Missing or unknown fields do not stop the reading, so that the values present are checked in
    // the same pass; only a document that is no object ends it, as nothing can be looked up by
    // name. kDocumentKey.data() serves as a C string only because the view covers a whole literal
    // with its NUL.
    if (!r.fields("", doc,
                  {kDocumentKey.data(), "in_use", "report_rate", "dpi", "power_save",
                   "ambient_light", "colour", "colour_choice", "lift_off", "angle_snapping",
                   "angle_tuning", "acceleration", "surface", "buttons", "macros"},
                  {"profile", "rate_code"})) {
        if (!doc.is_object()) return false;
    }
    const std::string version_key(kDocumentKey);
    if (doc.contains(version_key) && doc[version_key] != kDocumentVersion)
        r.fail(version_key, "this kestro-v reads version " + std::to_string(kDocumentVersion));

    // A missing field is passed over in silence: if it is required, fields() has already reported
    // it.
    auto each = [&](const char* name, auto&& read) {
        if (doc.contains(name)) read(doc[name]);
    };
    each("in_use", [&](const Json& j) {
        if (j.is_boolean())
            record.in_use = j.get<bool>() ? 1 : 0;
        else
            r.fail("in_use", "must be true or false");
    });
    // `store` runs only for a value within the bounds, so the bounds given must fit the type it
    // casts to: -128 to 127 for the int8_t of angle_tuning, 0 to 255 for the uint8_t of
    // acceleration.
    auto int_field = [&](const char* name, long long lowest, long long highest, auto store) {
        each(name, [&](const Json& j) {
            if (const auto v = r.integer(name, j, lowest, highest)) store(*v);
        });
    };
    int_field("report_rate", kI32Min, kI32Max,
              [&](long long v) { record.report_rate = static_cast<int32_t>(v); });
    // Where the document came from says nothing of where it goes: the command names that.
    each("profile", [&](const Json& j) { r.integer("profile", j, 1, profiles::kProfileCount); });
    // Must stay after report_rate, because the code is compared with the one worked out from the
    // rate just stored in the record. The code itself is checked and not stored.
    each("rate_code", [&](const Json& j) {
        const auto code = r.integer("rate_code", j, 0, 255);
        const int wanted = profiles::rate_code_for_hz(record.report_rate);
        if (code && *code != wanted)
            r.fail("rate_code", std::to_string(*code) + " is not the code of report_rate " +
                                    std::to_string(record.report_rate) + " (that is " +
                                    std::to_string(wanted) +
                                    "; leave rate_code out to go by report_rate)");
    });
    each("dpi", [&](const Json& j) { read_dpi(r, j, record); });
    int_field("power_save", kI32Min, kI32Max,
              [&](long long v) { record.power_save = static_cast<int32_t>(v); });
    int_field("ambient_light", kI32Min, kI32Max,
              [&](long long v) { record.ambient_light = static_cast<int32_t>(v); });
    each("colour", [&](const Json& j) { read_colour(r, j, record); });
    each("colour_choice", [&](const Json& j) { read_colour_choice(r, j, record); });
    int_field("lift_off", kI32Min, kI32Max,
              [&](long long v) { record.lod_level = static_cast<int32_t>(v); });
    int_field("angle_snapping", kI32Min, kI32Max,
              [&](long long v) { record.angle_snap_level = static_cast<int32_t>(v); });
    int_field("angle_tuning", -128, 127,
              [&](long long v) { record.angle_tuning = static_cast<int8_t>(v); });
    int_field("acceleration", 0, 255,
              [&](long long v) { record.mouse_acceleration = static_cast<uint8_t>(v); });
    each("surface", [&](const Json& j) { read_surface(r, j, record); });
    each("buttons", [&](const Json& j) { read_buttons(r, j, record); });
    each("macros", [&](const Json& j) { read_macros(r, j, record); });
    // The list must be empty when the function is called: lines already in it would make a good
    // document count as failed.
    return problems.empty();
}

}  // namespace kv::cli
