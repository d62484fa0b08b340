/*
 * Loads the device library at run time, fills a table of function pointers from it and forwards
 * every command through that table. Both forms of bind end in note_missing, which records the
 * empty entries; the command methods test the same entries at each call. Lookup, missing notes and
 * wrappers all expand from one command list, so they cannot drift apart. Before the first
 * successful bind, commands return zero values.
 */
#include "device_api/device_library.h"

#ifdef _WIN32
#include <windows.h>

#include <system_error>
#else
#include <dlfcn.h>
#endif

namespace kv::device {

namespace {

// The system's loader: a library file, or the running program itself for a null file; null
// with the loader's words in `why`.
void* open_library(const std::filesystem::path* file, std::string& why) {
#ifdef _WIN32
    HMODULE module = file ? LoadLibraryW(file->c_str()) : GetModuleHandleW(nullptr);
    if (!module)
        why = (file ? file->string() : std::string("the program itself")) + ": " +
              std::system_category().message(static_cast<int>(GetLastError()));
    return reinterpret_cast<void*>(module);
#else
    void* handle = dlopen(file ? file->c_str() : nullptr, file ? RTLD_NOW | RTLD_LOCAL : RTLD_NOW);
    if (!handle) {
        // Read straight after the failed dlopen, since a later dl call may replace the text; it
        // can be null, hence the fallback to the file's name.
        const char* error = dlerror();
        why = error ? error : (file ? file->c_str() : "the program itself");
    }
    return handle;
#endif
}

void* find_export(void* handle, const char* name) {
#ifdef _WIN32
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
#else
    return dlsym(handle, name);
#endif
}

template <typename Fn>
void look_up(void* handle, const char* name, Fn& slot) {
    // Fn is deduced from the table entry, so the untyped address takes that command's exact
    // signature; an absent export leaves null.
    slot = reinterpret_cast<Fn>(find_export(handle, name));
}

}  // namespace

bool DeviceLibrary::bind(const std::filesystem::path& program_dir, const char* file_name) {
    load_error_.clear();
    looked_for_ = file_name ? file_name : "the program itself";
    looked_first_ = file_name ? (program_dir / file_name).string() : looked_for_;
    auto try_open = [this](const std::filesystem::path* file) {
        std::string why;
        handle_ = open_library(file, why);
        if (handle_) return;
        if (!load_error_.empty()) load_error_ += "; ";
        load_error_ += why;
    };
    if (file_name) {
        const std::filesystem::path beside = program_dir / file_name;
        try_open(&beside);
        // Then through the normal library search.
        const std::filesystem::path bare = file_name;
        // A bare name without a folder makes the system loader search its own places.
        if (!handle_) try_open(&bare);
    } else {
        try_open(nullptr);
    }
    if (!handle_) return false;
    // Drops the words of a failed first try when the second one succeeded.
    load_error_.clear();
    loaded_ = true;

#define KV_LOOK_UP(result, name, method, parameters, arguments, builds) \
    look_up(handle_, #name, table_.method);
    KV_DEVICE_COMMANDS(KV_LOOK_UP)
#undef KV_LOOK_UP
    note_missing();
    return true;
}

void DeviceLibrary::bind(const CommandTable& commands) {
    load_error_.clear();
    loaded_ = true;
    // The table is copied, so the caller's own need not outlive this call.
    table_ = commands;
    note_missing();
}

void DeviceLibrary::note_missing() {
    missing_.clear();
#define KV_NOTE_MISSING(result, name, method, parameters, arguments, builds) \
    if (!table_.method) missing_.push_back("Load " #name " Fail !\n");
    KV_DEVICE_COMMANDS(KV_NOTE_MISSING)
#undef KV_NOTE_MISSING
}

std::string DeviceLibrary::load_failure() const {
    return "the device library " + looked_for_ + " did not load (looked for " + looked_first_ +
           ", then on the library path): " + load_error_;
}

#define KV_CALL_ENTRY(result, name, method, parameters, arguments, builds) \
    result DeviceLibrary::method parameters {                              \
        return table_.method ? table_.method arguments : result{};         \
    }
// For an empty entry, result{} yields 0 or false and the arguments stay untouched.
KV_DEVICE_COMMANDS(KV_CALL_ENTRY)
#undef KV_CALL_ENTRY

int DeviceLibrary::reconnect_device() {
    close();
    return open();
}

}  // namespace kv::device
