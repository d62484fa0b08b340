// What the whole program shares: its folders, the profile store with the editor
// every change to it goes through, the bound device library with the five device
// records, the device work queue and the desktop services. Popups hand their
// results to the page that opened them through a callback.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "device_api/device_library.h"
#include "device_api/device_profile.h"
#include "host/device_access.h"
#include "platform/pointer_settings.h"
#include "platform/program_folders.h"
#include "platform/qt/notices.h"
#include "profiles/profile_editor.h"
#include "profiles/profile_store.h"

namespace kv::host {

struct AppContext {
    // Where the skins and the device library are, and where the user's files are kept.
    platform::ProgramFolders folders;
    std::unique_ptr<profiles::ProfileStore> store = profiles::allocate_profile_store();
    // Pages and popups change profiles through it; it knows which have unsaved edits.
    profiles::ProfileEditor editor{*store};
    // Bound at start-up. Only the device work queue calls it; pages hand it jobs.
    device::DeviceLibrary device;
    DeviceAccess device_access{device};
    // The copies last read from or written to the mouse, one per profile.
    std::unique_ptr<std::array<DeviceProfile, 5>> device_profiles =
        std::make_unique<std::array<DeviceProfile, 5>>();
    uint16_t firmware_version = 100;  // the last one read; 100 (V1.00) when none answered

    // While 1 the main window ignores the mouse (a popup is open).
    uint8_t popup_open = 0;
    // While non-zero, macro recording owns the input.
    uint8_t recording = 0;

    // Never null while the program runs; tests put recorders here.
    platform::Notices* notices = nullptr;
    platform::LinkOpener* links = nullptr;
    platform::PointerSettings* pointer_settings = nullptr;

    std::filesystem::path settings_file() const { return folders.settings_file(); }
    // Writes one setting of config.ini on the file worker, after the file work queued before
    // it; a setting that cannot be written is said on standard error (the next start has the
    // old one).
    void store_setting(std::string_view key, int value);
};

}  // namespace kv::host
