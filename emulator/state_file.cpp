/*
 * Keeps the virtual mice in a line-based text file and guards changes to it with a lock file.
 * Loading checks the size, reads the whole text and parses it onto factory defaults; saving
 * formats the complete list again and then raises a counter held in the lock file. A
 * read-modify-write must hold one StateFileLock from before the load until after the save, as
 * update_state_file does. Problems surface as runtime_error, with the line number where a
 * particular line is at fault.
 */
#include "emulator/state_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "platform/file_image.h"

namespace kv::emu {

namespace {

constexpr const char* kMagic = "kestro-v-virtual-mouse";
// One formatted mouse takes roughly 58 KB, mostly its 35 macro stores of 1544 hex digits each, so
// 4 MiB leaves room for about 70 mice.
constexpr std::uintmax_t kMaxFileSize = 4u << 20;

// The member pointer lets format_state and parse_state share one table: a new row is both written
// and accepted without further code. most is the largest value the parser takes; the smallest is
// 0.
struct FaultKnob {
    std::string_view name;
    int Faults::*value;
    long most;
};
// A gap of more than a minute between reports is no test anyone wants to wait for.
constexpr FaultKnob kFaultKnobs[] = {
    {"fail_feature", &Faults::fail_feature, 1'000'000},
    {"wrong_report_id", &Faults::wrong_report_id, 1'000'000},
    {"drop_bursts", &Faults::drop_bursts, 1'000'000},
    {"short_bursts", &Faults::short_bursts, 1'000'000},
    {"fail_output", &Faults::fail_output, 1'000'000},
    {"report_gap_ms", &Faults::report_gap_ms, 60'000},
    {"unplug_after_reports", &Faults::unplug_after_reports, 1'000'000},
};

// Writes the high nibble first, so 0x5A becomes "5a"; from_hex relies on that order.
std::string to_hex(std::span<const uint8_t> bytes) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    s.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

// The length must match exactly, so a missing or truncated block is rejected rather than partly
// applied. A bad digit can throw after earlier bytes were stored, which does no harm in
// parse_state because the exception discards the whole list.
void from_hex(const std::string& hex, std::span<uint8_t> out, int line) {
    if (hex.size() != out.size() * 2)
        throw std::runtime_error("line " + std::to_string(line) + ": expected " +
                                 std::to_string(out.size()) + " bytes of hex");
    auto nibble = [line](char c) -> uint8_t {
        if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
        if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
        if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
        throw std::runtime_error("line " + std::to_string(line) + ": bad hex digit");
    };
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<uint8_t>(nibble(hex[2 * i]) << 4 | nibble(hex[2 * i + 1]));
}

// Base 0 accepts decimal, 0x hex and leading-zero octal, so "010" reads as 8. Both bounds are
// inclusive.
long read_number(std::istringstream& in, int line, long lo, long hi) {
    std::string word;
    if (!(in >> word))
        throw std::runtime_error("line " + std::to_string(line) + ": missing number");
    size_t used = 0;
    long v = 0;
    try {
        v = std::stol(word, &used, 0);
    } catch (const std::exception&) {
        // The word is never empty here, so 0 characters used fails the check below and reports an
        // unparsable number the same way as trailing junk such as "12x".
        used = 0;
    }
    if (used != word.size() || v < lo || v > hi)
        throw std::runtime_error("line " + std::to_string(line) + ": bad number '" + word + "'");
    return v;
}

}  // namespace

// The mouse line has to come first in each section, since parse_state starts a fresh factory mouse
// there and applies the following lines to it. The int() casts matter: a uint8_t would be streamed
// as a character.
std::string format_state(const std::vector<MouseState>& mice) {
    std::ostringstream out;
    out << kMagic << " 1\n";
    for (const auto& m : mice) {
        char product[8];
        std::snprintf(product, sizeof product, "0x%04x", m.product_id);
        out << "mouse " << product << "\n"
            << "config_only " << m.config_only << "\n"
            << "plugged " << m.plugged << "\n"
            << "firmware " << int(m.fw_major) << " " << int(m.fw_minor) << "\n"
            << "active_profile " << int(m.active_profile) << "\n"
            << "led " << m.led_on << "\n"
            << "lod " << int(m.lod) << "\n";
        for (const auto& step : m.calibration_run) {
            out << "calibration_step " << step.after_ms;
            for (uint8_t b : step.reply) out << " " << int(b);
            out << "\n";
        }
        for (const auto& knob : kFaultKnobs)
            out << "fault " << knob.name << " " << m.faults.*knob.value << "\n";
        // Profiles are numbered 1 to 5 in the file but macro stores 0 to 6; parse_state undoes
        // only the profile offset.
        for (int p = 0; p < 5; ++p) {
            const auto& mem = m.profiles[p];
            out << "settings " << p + 1 << " " << to_hex(mem.settings) << "\n"
                << "keys " << p + 1 << " " << to_hex(mem.keys) << "\n"
                << "surface " << p + 1 << " " << to_hex(mem.surface) << "\n";
            for (int s = 0; s < 7; ++s)
                out << "macro " << p + 1 << " " << s << " " << to_hex(mem.macros[s]) << "\n";
        }
    }
    return out.str();
}

// Each line is a key followed by its values. A key left out keeps its factory value, and a
// repeated one overwrites the earlier value, except that calibration steps accumulate in file
// order.
std::vector<MouseState> parse_state(const std::string& text) {
    std::istringstream lines(text);
    std::string line_text;
    std::vector<MouseState> mice;
    int line = 0;
    bool header = false;
    bool own_calibration_run = false;
    while (std::getline(lines, line_text)) {
        ++line;
        std::istringstream in(line_text);
        std::string key;
        // Blank and comment lines are skipped but still counted, so error messages match what an
        // editor shows. They may also precede the header.
        if (!(in >> key) || key[0] == '#') continue;
        if (!header) {
            if (key != kMagic)
                throw std::runtime_error("line " + std::to_string(line) +
                                         ": not a virtual mouse state file (it starts with \"" +
                                         kMagic + " 1\")");
            header = true;
            continue;
        }
        if (key == "mouse") {
            mice.push_back(factory_state(static_cast<uint16_t>(read_number(in, line, 0, 0xFFFF))));
            // Reset per mouse, so that the first step in each section clears that mouse's factory
            // run and later steps append.
            own_calibration_run = false;
            continue;
        }
        if (mice.empty())
            throw std::runtime_error("line " + std::to_string(line) + ": no mouse yet");
        MouseState& m = mice.back();
        auto number = [&](long lo, long hi) { return read_number(in, line, lo, hi); };
        if (key == "config_only") {
            m.config_only = number(0, 1);
        } else if (key == "plugged") {
            m.plugged = number(0, 1);
        } else if (key == "firmware") {
            m.fw_major = static_cast<uint8_t>(number(0, 255));
            m.fw_minor = static_cast<uint8_t>(number(0, 255));
        } else if (key == "active_profile") {
            m.active_profile = static_cast<uint8_t>(number(1, 5));
        } else if (key == "led") {
            m.led_on = number(0, 1);
        } else if (key == "lod") {
            m.lod = static_cast<uint8_t>(number(0, 255));
        } else if (key == "calibration_step" || key == "calibration_result") {
            // The steps of a mouse's section replace its factory run; the older one-line
            // result (flags and three bytes) is a run of one step.
            if (!own_calibration_run) m.calibration_run.clear();
            own_calibration_run = true;
            CalibrationStep step;
            if (key == "calibration_step") step.after_ms = static_cast<int>(number(0, 3'600'000));
            // The older form fills the first four reply bytes and leaves the other three, and
            // after_ms, at zero.
            const size_t bytes = key == "calibration_step" ? step.reply.size() : 4;
            for (size_t i = 0; i < bytes; ++i) step.reply[i] = static_cast<uint8_t>(number(0, 255));
            m.calibration_run.push_back(step);
        } else if (key == "fault") {
            std::string which;
            in >> which;
            const auto knob = std::find_if(std::begin(kFaultKnobs), std::end(kFaultKnobs),
                                           [&](const FaultKnob& k) { return k.name == which; });
            if (knob == std::end(kFaultKnobs))
                throw std::runtime_error("line " + std::to_string(line) + ": unknown fault '" +
                                         which + "'");
            m.faults.*knob->value = static_cast<int>(number(0, knob->most));
        } else if (key == "settings" || key == "keys" || key == "surface" || key == "macro") {
            // The profile number is consumed first, then for macros the store number, then the
            // hex; this must match the order format_state writes.
            auto& mem = m.profiles[number(1, 5) - 1];
            std::span<uint8_t> target;
            if (key == "settings") target = mem.settings;
            if (key == "keys") target = mem.keys;
            if (key == "surface") target = mem.surface;
            if (key == "macro") target = mem.macros[number(0, 6)];
            std::string hex;
            in >> hex;
            from_hex(hex, target, line);
        } else {
            throw std::runtime_error("line " + std::to_string(line) + ": unknown key '" + key +
                                     "'");
        }
    }
    // Reached without a header when the text is empty or holds only blank and comment lines. A
    // header alone is valid and gives an empty list.
    if (!header) throw std::runtime_error("not a virtual mouse state file");
    return mice;
}

std::vector<MouseState> load_state_file(const std::filesystem::path& path) {
    std::error_code ec;
    // The size is checked before the buffer is allocated, which bounds the memory used. If the
    // file shrinks before the read, the read comes up short and throws.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) throw std::runtime_error(path.string() + ": " + ec.message());
    if (size > kMaxFileSize) throw std::runtime_error(path.string() + ": larger than 4 MiB");
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(size)))
        throw std::runtime_error(path.string() + ": cannot read");
    // parse_state knows only line numbers, so the path is added here.
    try {
        return parse_state(text);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path.string() + ": " + e.what());
    }
}

// Locks a companion file named after the state file plus ".lock", not the state file itself. The
// constructor throws if it can't open or lock it, so a constructed object holds the lock.
StateFileLock::StateFileLock(const std::filesystem::path& state_file) : state_file_(state_file) {
    const std::string lock_path = state_file.string() + ".lock";
    std::string why;
    if (!lock_file_.open(lock_path, why))
        throw std::runtime_error("cannot use " + state_file.string() + ": " + why);
    if (!lock_file_.lock(why)) throw std::runtime_error("cannot lock " + lock_path + ": " + why);
}

StateFileLock::~StateFileLock() = default;  // closing the lock file releases the lock

// The number of saves counted so far. An empty lock file, or text that doesn't start with a
// number, counts as 0.
uint64_t StateFileLock::generation() const {
    const std::string text = lock_file_.read_text(23);
    return text.empty() ? 0 : std::strtoull(text.c_str(), nullptr, 10);
}

// The state is written before the counter is raised, so a new count means the new state is already
// in place. With an empty lock file the first save stores "1". If only the counter update fails,
// this throws although the state has been written.
void StateFileLock::save(const std::vector<MouseState>& mice) {
    const std::string text = format_state(mice);
    std::string error;
    if (!platform::write_file_atomically(
            state_file_, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, error))
        throw std::runtime_error(error);
    if (!lock_file_.replace_text(std::to_string(generation() + 1)))
        throw std::runtime_error("cannot count the save in " + state_file_.string() + ".lock");
}

void StateFileLock::remove_stale_temporaries() {
    platform::remove_stale_temporaries_of(state_file_);
    // Those of older builds: ".NAME.part-PID-N".
    const std::string prefix = "." + state_file_.filename().string() + ".part-";
    // A bare file name has an empty parent path, which can't be listed, so the current folder
    // stands in for it.
    const auto folder = state_file_.parent_path().empty() ? "." : state_file_.parent_path();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 tests only the start of the name. For "mice.txt" it matches names
        // beginning ".mice.txt.part-". Removal errors are ignored.
        if (name.rfind(prefix, 0) == 0) std::filesystem::remove(entry.path(), ec);
    }
}

void save_state_file(const std::filesystem::path& path, const std::vector<MouseState>& mice) {
    // The temporary lock lives until the end of the full expression, so it is held throughout the
    // save.
    StateFileLock(path).save(mice);
}

// Taking the lock before loading keeps another lock holder from saving in between and having its
// changes overwritten. If loading or change throws, nothing is saved and the lock is released. The
// file must already exist. change must not call save_state_file or update_state_file on the same
// path, since this lock is still held.
void update_state_file(const std::filesystem::path& path,
                       const std::function<void(std::vector<MouseState>&)>& change) {
    StateFileLock lock(path);
    std::vector<MouseState> mice = load_state_file(path);
    change(mice);
    lock.save(mice);
}

}  // namespace kv::emu
