#include "app/profile_operations.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QString>
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/languages.h"
#include "app/profile_pictures.h"
#include "app/version_bar.h"
#include "colours/profile_images.h"
#include "profiles/device_conversion.h"
#include "profiles/pointer_levels.h"
#include "profiles/profile_defaults.h"
#include "profiles/profile_file.h"
#include "profiles/settings_file.h"
#include "profiles/working_macros.h"
#include "texts/localized_text.h"
#include "ui/button.h"
#include "ui/container.h"
#include "ui/paint_manager.h"
#include "ui/window.h"

namespace kv::app {

namespace {

// The reads of the mouse's profiles (off unless asked for: QT_LOGGING_RULES="kv.profiles.debug=
// true"): "all profiles read" each time the program has read the mouse's five profiles, at the
// start and after the mouse came back.
Q_LOGGING_CATEGORY(profiles_log, "kv.profiles", QtWarningMsg)

inline constexpr const char* kSaveFailed = "Failed to save the profile !";
inline constexpr const char* kResetFailed = "Failed to reset the default profile !";
inline constexpr const char* kLedOption = "ledlightonoffoption";

// The sensor panels of both pages: the first page for sensor type 1, the second for type 2.
constexpr std::array<const char*, 2> kSensorPanelTabs = {"TabSensorUI", "TabSensorPMUI"};

QString load_failure_text(const QString& failed_numbers) {
    return "\r\nFailed to load profile : \r\n\r\n  " + failed_numbers + ". \r\n";
}

}  // namespace

ProfileOperations::ProfileOperations(host::AppContext& app, host::MainState& state,
                                     ui::PaintManager& main)
    : m_app(app), m_state(state), m_main(main), m_unsaved(app) {}

void ProfileOperations::open_and_read_all() {
    m_app.device_access.run<int>(
        [](device::DeviceLibrary& d) { return int(bool(host::OpenMouse(d))); },
        [this](int opened) {
            if (!opened) {
                m_state.not_detected = 1;
                return;
            }
            read_all_profiles();
        });
}

void ProfileOperations::read_all_profiles(std::function<void()> then) {
    host::DeviceAccess& device = m_app.device_access;
    const int round = ++m_round;
    m_round_done = std::move(then);
    const int remembered = profiles::remembered_profile_index(m_app.settings_file());
    m_unread = {0, 1, 2, 3, 4};
    m_failed_reads.clear();
    m_to_read.clear();
    for (int index = profiles::kProfileCount - 1; index >= 0; --index)
        if (index != remembered) m_to_read.push_back(index);

    device.run<int>([](device::DeviceLibrary& d) { return d.sensor_type(); },
                    [this, round](int sensor_type) {
                        if (round != m_round) return;
                        m_state.sensor_type = sensor_type;
                        m_app.editor.set_sensor_type(sensor_type);
                    });
    // The profiles' defaults follow the firmware: reset once it has answered, or not.
    device.read_firmware(
        m_app.firmware_version,
        [this, round](std::optional<uint16_t>) {
            if (round != m_round) return;
            // The user's edits outlast the mouse going away and coming back.
            std::vector<std::pair<int, std::unique_ptr<profiles::ProfileRecord>>> edited;
            for (int index : m_unsaved.unsaved_profiles())
                edited.emplace_back(
                    index, std::make_unique<profiles::ProfileRecord>(m_app.store->profiles[index]));
            profiles::reset_all_profiles(*m_app.store, m_app.firmware_version);
            for (int index = 0; index < profiles::kProfileCount; ++index) {
                const auto mine = std::find_if(edited.begin(), edited.end(),
                                               [index](const auto& e) { return e.first == index; });
                if (mine != edited.end())
                    m_app.store->profiles[index] = *mine->second;
                else
                    m_unsaved.keep(index);  // a record being read again is no edit
            }
            select_sensor_panels(m_state.sensor_type);
        },
        {}, true);
    read_one_profile(remembered, true, [this, round, remembered] {
        show_first_profile(remembered);
        read_next_in_background(round);
    });
}

void ProfileOperations::stop_reading() {
    ++m_round;
    m_round_done = nullptr;
    m_to_read.clear();
    m_failed_reads.clear();
}

void ProfileOperations::show_first_profile(int index) {
    m_app.store->led_on = 1;  // the mouse is lit when the profile is shown
    show_profile(index);
    m_app.device_access.run<bool>(
        [index](device::DeviceLibrary& d) { return d.set_current_profile_id(uint8_t(index)); });
    apply_language_layout(m_main, texts::language_index);
    m_main.window().update();
}

void ProfileOperations::read_next_in_background(int round) {
    if (round != m_round) return;
    if (m_to_read.empty()) {
        qCDebug(profiles_log) << "all profiles read";
        if (auto done = std::exchange(m_round_done, nullptr)) done();
        if (m_after_read_all) m_after_read_all();
        return;
    }
    const int index = m_to_read.front();
    m_to_read.erase(m_to_read.begin());
    read_one_profile(index, false, [this, round] {
        refresh_profile_pictures(m_main, m_app, m_state.shown_profile, m_state.sensor_type);
        read_next_in_background(round);
    });
}

void ProfileOperations::read_one_profile(int index, bool waited_for, std::function<void()> then) {
    using Finish = host::DeviceAccess::Finish;
    const int round = m_round;
    // The worker reads into a copy of its own; the records change on this thread only.
    auto job = [this, index, round, then = std::move(then)](device::DeviceLibrary& d) {
        auto read = std::make_shared<DeviceProfile>();
        int result = -1;
        if (const host::OpenMouse open(d); open)
            result = d.read_profile(uint8_t(index), read.get()) ? 1 : 0;
        return Finish([this, index, round, then, read, result] {
            if (round != m_round) return;
            take_profile(index, *read, result);
            if (then) then();
        });
    };
    if (waited_for)
        m_app.device_access.submit(std::move(job));
    else
        m_app.device_access.submit_background(std::move(job));
}

void ProfileOperations::take_profile(int index, const DeviceProfile& read, int result) {
    m_unread.erase(index);
    if (result != 1) m_failed_reads.insert(index);
    DeviceProfile& kept = (*m_app.device_profiles)[index];
    if (m_unsaved.profile_has_unsaved_edits(index)) {
        // The mouse came back while the user had changed this profile: the edits stay, and
        // what the mouse holds is what Discard gives back.
        if (result != 1) return;
        kept = read;
        const auto edited = std::make_unique<profiles::ProfileRecord>(m_app.store->profiles[index]);
        const auto working = std::make_unique<profiles::MacroSet>(m_app.store->macro_set);
        profiles::take_device_profile(
            *m_app.store, index, kept,
            {m_state.sensor_type, m_app.firmware_version, m_app.pointer_settings});
        m_app.store->macro_set = *working;
        m_unsaved.keep_read(index, m_app.store->profiles[index]);
        m_app.store->profiles[index] = *edited;
        unsaved_changed();
        if (m_unread.empty()) report_failed_reads();
        return;
    }
    if (result == 1) {
        kept = read;
        // Taking a profile unpacks its macros through the working set, which holds the shown
        // profile's, perhaps edited by now: the others are read while the user works. Showing a
        // profile fills the set from its record again.
        const auto working = std::make_unique<profiles::MacroSet>(m_app.store->macro_set);
        profiles::take_device_profile(
            *m_app.store, index, kept,
            {m_state.sensor_type, m_app.firmware_version, m_app.pointer_settings});
        m_app.store->macro_set = *working;
    } else if (result == 0) {
        // What the mouse did not send whole is no profile: saved, a half-read record would
        // blank the mouse's. The user is told; the profile starts from its defaults.
        std::memset(&kept, 0, sizeof kept);
        profiles::reset_profile(*m_app.store, index, m_state.sensor_type);
    }
    // Read, the profile holds nothing the user changed.
    m_unsaved.keep(index);
    unsaved_changed();
    if (m_unread.empty()) report_failed_reads();
}

void ProfileOperations::report_failed_reads() {
    if (m_failed_reads.empty()) return;
    QString numbers;
    for (auto index = m_failed_reads.rbegin(); index != m_failed_reads.rend(); ++index)
        numbers += QString(" %1 ").arg(*index + 1);
    m_failed_reads.clear();
    m_app.notices->inform(load_failure_text(numbers));
}

void ProfileOperations::select_sensor_panels(int sensor_type) {
    if (sensor_type != profiles::kSensorType1 && sensor_type != profiles::kSensorType2) return;
    for (const char* name : kSensorPanelTabs)
        if (auto* tabs = m_main.find<ui::TabLayout>(name))
            tabs->selectItem(sensor_type == profiles::kSensorType1 ? 0 : 1);
}

void ProfileOperations::show_profile(int index) {
    if (!profiles::is_profile_index(index)) return;
    if (is_unread(index)) {
        const auto queued = std::find(m_to_read.begin(), m_to_read.end(), index);
        if (queued != m_to_read.end()) {
            // Read now, ahead of the others; the user waits for it.
            m_to_read.erase(queued);
            read_one_profile(index, true, [this, index] { show_profile(index); });
        } else {
            // Being read already: shown right after, the user waiting in line.
            const int round = m_round;
            m_app.device_access.submit([this, round, index](device::DeviceLibrary&) {
                return host::DeviceAccess::Finish([this, round, index] {
                    if (round == m_round) show_profile(index);
                });
            });
        }
        return;
    }
    profiles::load_macros_from_profile(*m_app.store, index);
    refresh_pages(index);
    show_led_state();
    m_state.shown_profile = uint8_t(index);
}

void ProfileOperations::refresh_pages(int index) {
    refresh_profile_pictures(m_main, m_app, index, m_state.sensor_type);
    m_app.store_setting(profiles::kProfileNumberKey, index);
    if (m_page_refresh) m_page_refresh(index);
    refresh_version_bar(m_main, m_app);
}

void ProfileOperations::show_led_state() {
    const bool lit = m_app.store->led_on == 1;
    if (auto* led = m_main.find<ui::Option>(kLedOption)) led->setSelected(lit, false);
    m_app.device_access.apply_led(lit);
}

void ProfileOperations::click_profile_option(int index) {
    if (!profiles::is_profile_index(index)) return;
    if (index == m_state.shown_profile)
        m_app.editor.set_in_use(index, m_app.store->profiles[index].in_use == 0);
    show_profile(index);
}

void ProfileOperations::write_one_profile(int index, Done done) {
    DeviceProfile& kept = (*m_app.device_profiles)[index];
    // The shown profile's macros are edited in the working set: its record takes them when it
    // is written. The conversion itself leaves the store as it is.
    if (index == m_state.shown_profile) profiles::store_macros_into_profile(*m_app.store, index);
    profiles::fill_device_profile(*m_app.store, index, m_state.sensor_type, kept);
    // The worker writes a copy of its own: the records change on this thread only.
    auto device = std::make_shared<const DeviceProfile>(kept);
    host::DeviceAccess& access = m_app.device_access;
    access.run<int>(
        [index, device, &access](device::DeviceLibrary& d) {
            const auto held = access.hold_mouse();  // not in the middle of kestro-v's change
            const host::OpenMouse open(d);
            if (!open) return -1;
            const bool written = d.write_profile(uint8_t(index), device.get());
            access.pause_after_write();
            d.set_current_profile_id(uint8_t(index));
            return written ? 1 : 0;
        },
        [this, index, done = std::move(done)](int result) {
            if (result < 0) return done(false);
            if (result == 1) {
                for (const std::string& setting : profiles::apply_pointer_settings(
                         m_app.store->profiles[index], *m_app.pointer_settings))
                    qWarning().noquote() << "The system did not take the" << setting.c_str();
            }
            show_profile(index);
            done(result == 1);
        });
}

void ProfileOperations::store_profile(int index, const char* failure, Done done) {
    write_one_profile(index, [this, index, failure, done = std::move(done)](bool written) {
        if (!written) {
            m_app.notices->inform(QString::fromUtf8(failure));
            if (done) done(false);
            return;
        }
        // The mouse holds the profile; the file is its copy on disk and its failure is only
        // logged. Written by the file worker from a copy; the user waits for it as for the save.
        const auto path = profiles::profile_file_path(m_app.folders.data, index + 1);
        auto copy = std::make_shared<profiles::ProfileRecord>(m_app.store->profiles[index]);
        m_app.device_access.submit_file_job(
            [this, index, path, copy, done] {
                const auto scratch = profiles::allocate_profile_store();
                scratch->profiles[index] = *copy;
                std::string error;
                const bool written = profiles::save_profile_file(*scratch, path, index, error);
                if (!written) qWarning().noquote() << "Profile file not written:" << error.c_str();
                // The record is named after its file once the file holds it.
                if (written) *copy = scratch->profiles[index];
                return host::DeviceAccess::Finish([this, index, copy, written, done] {
                    if (written) {
                        auto& name = m_app.store->profiles[index].name;
                        std::memcpy(name, copy->name, sizeof name);
                    }
                    m_unsaved.keep(index);
                    unsaved_changed();
                    if (m_saved) m_saved();
                    if (done) done(true);
                });
            },
            true);
    });
}

void ProfileOperations::discard_edits(int index) {
    if (!m_unsaved.profile_has_unsaved_edits(index)) return;
    const auto dropped = std::make_unique<profiles::ProfileRecord>(m_app.store->profiles[index]);
    m_unsaved.discard(index);
    if (m_discarded) m_discarded(index, *dropped);
    unsaved_changed();
    if (index == m_state.shown_profile)
        show_profile(index);
    else
        refresh_profile_pictures(m_main, m_app, m_state.shown_profile, m_state.sensor_type);
}

void ProfileOperations::save_profile(int index, Done done) {
    if (!profiles::is_profile_index(index)) {
        if (done) done(false);
        return;
    }
    store_profile(index, kSaveFailed, std::move(done));
}

// The profile's pictures in every skin take the colour the reset gave it.
void ProfileOperations::redraw_pictures(int index) {
    const uint8_t* rgb = m_app.store->profiles[index].led_rgb;
    colours::start_composing(m_app.device_access, *m_app.notices,
                             {m_app.folders.skins, m_app.folders.user_pictures()}, index,
                             {rgb[0], rgb[1], rgb[2]});
}

void ProfileOperations::reset_profile_to_default(int index, Done done) {
    if (!profiles::is_profile_index(index)) {
        if (done) done(false);
        return;
    }
    m_app.device_access.run<int>([](device::DeviceLibrary& d) { return d.sensor_type(); },
                                 [this, index, done = std::move(done)](int sensor_type) mutable {
                                     m_app.editor.set_sensor_type(sensor_type);
                                     m_app.editor.reset(index);
                                     redraw_pictures(index);
                                     store_profile(index, kResetFailed, std::move(done));
                                 });
}

}  // namespace kv::app
