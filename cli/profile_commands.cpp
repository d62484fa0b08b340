/*
 * Carries out the profile commands, with MouseProfile as the common path to the mouse. A command
 * that changes a profile calls read(), alters the record in the store, and then calls write(),
 * which checks the values and what the mouse can hold before sending anything. Dump and export
 * stop after read() and turn the record into text or a file. Input is parsed before the mouse is
 * asked, so wrong arguments or a bad file fail early. Each command returns an exit code and prints
 * its own messages.
 */
#include "cli/profile_commands.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iostream>
#include <iterator>
#include <memory>

#include "cli/held_profile.h"
#include "cli/profile_check.h"
#include "cli/profile_edit.h"
#include "cli/profile_json.h"
#include "cli/profile_text.h"
#include "cli/progress.h"
#include "platform/file_image.h"
#include "profiles/device_conversion.h"
#include "profiles/profile_defaults.h"
#include "profiles/profile_file.h"
#include "profiles/working_macros.h"

namespace kv::cli {

namespace {

using profiles::ProfileRecord;
using profiles::ProfileStore;

constexpr size_t kDocumentLimit = 4 << 20;  // far above any profile document

// The extension is compared in lower case, so "game.QVP" counts too. "-" has no extension, which
// is why standard input and output carry documents.
bool is_qvp(const std::string& file) {
    std::string ext = std::filesystem::path(file).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".qvp";
}

// An empty list prints nothing, so callers can pass notes without testing them. The text goes
// through %s, so a percent sign in it is harmless.
void print_lines(FILE* err, const std::string& lead, const std::vector<std::string>& lines) {
    for (const auto& line : lines)
        std::fprintf(err, "kestro-v: %s%s\n", lead.c_str(), line.c_str());
}

// One profile of the mouse as the program holds it: read, edited, checked and written.
class MouseProfile {
  public:
    // Commands count profiles from 1 and the store from 0, so profile 3 has index 2. The library
    // and options are held by reference and must outlive this object.
    MouseProfile(device::DeviceLibrary& lib, int number, const CommandOptions& options)
        : lib_(lib), index_(number - 1), options_(options) {}

    // False when no mouse answered (reported).
    bool read() {
        sensor_ = lib_.sensor_type();
        uint16_t firmware = 0;
        // A sensor type of 0 counts as no mouse, and the firmware is then not asked for. Both
        // values are needed below to interpret the device profile.
        if (sensor_ == 0 || !lib_.get_fw_info(&firmware)) return no_mouse();
        // The reset has to come before take_device_profile; done afterwards it would wipe what was
        // just read.
        profiles::reset_all_profiles(*store_, firmware);
        auto device = std::make_unique<DeviceProfile>();
        const auto slot = static_cast<uint8_t>(index_);
        if (!run_with_progress(
                "Reading profile " + std::to_string(index_ + 1),
                [&] { return lib_.read_profile(slot, device.get()); }, options_.err))
            return no_mouse();
        profiles::take_device_profile(*store_, index_, *device, {sensor_, firmware, nullptr});
        return true;
    }

    // The record and the sensor type mean something only after read() has returned true; until
    // then sensor_ is 0.
    ProfileStore& store() { return *store_; }
    ProfileRecord& record() { return store_->profiles[index_]; }
    int index() const { return index_; }
    int sensor_type() const { return sensor_; }

    // Checks the record, then writes it. `bad_input` is the exit code for values out of
    // range: a command's or a file's. `nearest` writes what the mouse can hold even when the
    // options do not ask for it (the program's own defaults).
    int write(int bad_input, bool nearest = false) {
        // The record's macros are what its buttons play: the conversion sends the working set.
        profiles::load_macros_from_profile(*store_, index_);
        // The real sensor's ranges apply here, and this runs for set, reset and import alike. Any
        // problem ends the write before the mouse is touched.
        const auto problems = check_profile(record(), sensor_);
        if (!problems.empty()) {
            print_lines(options_.err, "", problems);
            std::fprintf(options_.err, "kestro-v: nothing was written\n");
            return bad_input;
        }
        // Notes are printed and do not stop the write. Entries in `changed` are differences
        // between what was asked and what the mouse can hold, and they need consent through
        // --nearest or the caller.
        const HeldReport held = held_report(*store_, index_, sensor_);
        print_lines(options_.err, "note: ", held.notes);
        if (!held.changed.empty()) {
            if (!options_.nearest && !nearest) {
                std::fprintf(options_.err,
                             "kestro-v: the mouse cannot hold this profile as "
                             "asked:\n");
                print_lines(options_.err, "  ", held.changed);
                std::fprintf(options_.err,
                             "kestro-v: nothing was written; --nearest writes "
                             "what the mouse can hold\n");
                return exit_code::kCannotHold;
            }
            // With consent given, the same differences are still listed, so the user learns what
            // was altered.
            print_lines(options_.err, "written as the mouse holds it: ", held.changed);
        }
        // The transfer works on a separate device-side copy filled from the store. It lives on the
        // heap and must stay alive until run_with_progress returns, since the callback captures it
        // by reference.
        auto device = std::make_unique<DeviceProfile>();
        profiles::fill_device_profile(*store_, index_, sensor_, *device);
        const auto slot = static_cast<uint8_t>(index_);
        if (!run_with_progress(
                "Writing profile " + std::to_string(index_ + 1),
                [&] { return lib_.write_profile(slot, device.get()); }, options_.err)) {
            std::fprintf(options_.err, "kestro-v: the mouse did not take profile %d\n", index_ + 1);
            // A failed write shares its exit code with a mouse that did not answer; only the
            // message tells them apart.
            return exit_code::kNoMouse;
        }
        return exit_code::kOk;
    }

  private:
    bool no_mouse() {
        // The cli:: prefix is needed because this member hides the free function of the same name.
        // Returning false lets read() report and fail in one statement.
        cli::no_mouse(options_);
        return false;
    }

    device::DeviceLibrary& lib_;
    int index_;
    const CommandOptions& options_;
    int sensor_ = 0;
    std::unique_ptr<ProfileStore> store_ = profiles::allocate_profile_store();
};

}  // namespace

int no_mouse(const CommandOptions& options) {
    std::fprintf(options.err, "kestro-v: no Kestro V mouse answered\n");
    return exit_code::kNoMouse;
}

namespace {

// Returns the exit code so that a command can report and leave in one statement; apply_file
// ignores it and returns false instead.
int file_error(const CommandOptions& options, const std::string& file, const std::string& what) {
    std::fprintf(options.err, "kestro-v: %s: %s\n", file.c_str(), what.c_str());
    return exit_code::kBadFile;
}

// The whole of standard input, up to `limit` bytes and one more to tell it is longer.
platform::FileRead read_standard_input(size_t limit) {
    platform::FileRead read;
    // Standard input needs no opening. Without this flag import_command would report it as a file
    // that cannot be opened.
    read.opened = true;
    char buffer[4096];
    // The test is <=, so input of exactly `limit` bytes causes one more read, which tells whether
    // anything follows. The last chunk can overshoot by up to 4096 bytes, and the resize below
    // cuts it back.
    while (read.bytes.size() <= limit) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) break;
        read.bytes.insert(read.bytes.end(), buffer, buffer + n);
    }
    if (read.bytes.size() > limit) {
        read.truncated = true;
        read.bytes.resize(limit);
    }
    return read;
}

// The file's profile applied to `record`; false when the file is bad (reported).
bool apply_file(const std::string& file, const platform::FileRead& content, ProfileRecord& record,
                const CommandOptions& options) {
    if (is_qvp(file)) {
        // import_command reads a .qvp only up to the record's size, so a longer file can arrive
        // with a matching byte count. `truncated` is what gives it away, and the message then says
        // "more than".
        if (content.bytes.size() != sizeof(ProfileRecord) || content.truncated) {
            file_error(options, file,
                       "holds " + std::string(content.truncated ? "more than " : "") +
                           std::to_string(content.bytes.size()) + " bytes; a profile file holds " +
                           std::to_string(sizeof(ProfileRecord)));
            return false;
        }
        // The file is the record byte for byte; its name is the file's, not the mouse's.
        std::memcpy(&record, content.bytes.data(), sizeof(ProfileRecord));
        return true;
    }
    if (content.truncated) {
        file_error(options, file, "is larger than a profile document can be");
        return false;
    }
    // A document can have several faults; each is reported on its own line under the file's name.
    std::vector<std::string> problems;
    const std::string_view text(reinterpret_cast<const char*>(content.bytes.data()),
                                content.bytes.size());
    if (read_profile_document(text, record, problems)) return true;
    for (const auto& problem : problems) file_error(options, file, problem);
    return false;
}

}  // namespace

int dump_command(device::DeviceLibrary& lib, std::optional<int> number, bool json,
                 const CommandOptions& options) {
    if (!number) {
        uint8_t active = 0;
        if (!lib.get_current_profile_id(&active)) return no_mouse(options);
        // The mouse counts from 0 and MouseProfile expects 1 to 5, so an active id of 0 becomes
        // profile 1.
        number = active + 1;
    }
    MouseProfile profile(lib, *number, options);
    if (!profile.read()) return exit_code::kNoMouse;
    const std::string text = json ? profile_document(profile.record(), *number)
                                  : profile_text(profile.record(), *number);
    std::fputs(text.c_str(), options.out);
    return exit_code::kOk;
}

int set_command(device::DeviceLibrary& lib, int number, const std::vector<std::string>& args,
                const CommandOptions& options) {
    std::string error;
    // Parsing gives a function to run later, so a mistyped setting is refused without waiting for
    // the mouse.
    const auto edit = parse_profile_edit(args, error);
    if (!edit) {
        std::fprintf(options.err, "kestro-v: %s\n", error.c_str());
        return exit_code::kUsage;
    }
    MouseProfile profile(lib, number, options);
    if (!profile.read()) return exit_code::kNoMouse;
    profiles::ProfileEditor editor(profile.store(), profile.sensor_type());
    // The edit changes only the record in the store. If it is refused, returning here leaves the
    // mouse as it was.
    if (const auto made = (*edit)(editor, profile.index()); !made) {
        std::fprintf(options.err, "kestro-v: %s\nkestro-v: nothing was written\n",
                     made.error.c_str());
        return exit_code::kUsage;
    }
    // Values that fail the final check came from the command line, hence kUsage; import_command
    // passes kBadFile for the same case.
    return profile.write(exit_code::kUsage);
}

int reset_command(device::DeviceLibrary& lib, int number, const CommandOptions& options) {
    MouseProfile profile(lib, number, options);
    if (!profile.read()) return exit_code::kNoMouse;
    profiles::reset_profile(profile.store(), profile.index(), profile.sensor_type());
    // The defaults are the program's, not the user's: they go to the mouse as it holds them.
    return profile.write(exit_code::kUsage, true);
}

int export_command(device::DeviceLibrary& lib, int number, const std::string& file,
                   const CommandOptions& options) {
    MouseProfile profile(lib, number, options);
    if (!profile.read()) return exit_code::kNoMouse;
    std::string error;
    // A .qvp is saved from the store itself, while the other two outputs share one document text.
    if (is_qvp(file)) {
        if (!profiles::save_profile_file(profile.store(), file, profile.index(), error))
            return file_error(options, file, error);
        return exit_code::kOk;
    }
    const std::string document = profile_document(profile.record(), number);
    if (file == "-") {
        std::fputs(document.c_str(), options.out);
        return exit_code::kOk;
    }
    if (!platform::write_file_atomically(
            file, {reinterpret_cast<const uint8_t*>(document.data()), document.size()}, error))
        return file_error(options, file, error);
    return exit_code::kOk;
}

int import_command(device::DeviceLibrary& lib, int number, const std::string& file,
                   const CommandOptions& options) {
    // The limit follows the format: exactly one record for a .qvp, 4 << 20 = 4194304 bytes for a
    // document.
    const size_t limit = is_qvp(file) ? sizeof(ProfileRecord) : kDocumentLimit;
    const platform::FileRead content =
        file == "-" ? read_standard_input(limit) : platform::read_file_prefix(file, limit);
    if (!content.opened) return file_error(options, file, content.error);
    // The file is read whole before the mouse is asked anything, so a bad one costs no wait.
    {
        // A trial run on a blank record, freed at the end of this block. It catches faults in the
        // content without needing the mouse.
        auto scratch = std::make_unique<ProfileRecord>();
        if (!apply_file(file, content, *scratch, options)) return exit_code::kBadFile;
        // The widest ranges for now; those of this mouse's sensor are checked once it is known.
        const auto problems = check_profile(*scratch, 0);
        for (const auto& problem : problems) file_error(options, file, problem);
        if (!problems.empty()) return exit_code::kBadFile;
    }
    MouseProfile profile(lib, number, options);
    if (!profile.read()) return exit_code::kNoMouse;
    // The same content is applied again, now over the record read from the mouse, and write()
    // repeats the checks with the real sensor type.
    apply_file(file, content, profile.record(), options);
    return profile.write(exit_code::kBadFile);
}

}  // namespace kv::cli
