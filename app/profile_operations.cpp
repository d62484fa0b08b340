#include "app/profile_operations.h"

#include <QDebug>
#include <QString>
#include <cstring>
#include <memory>
#include <string>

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
    : m_app(app), m_state(state), m_main(main) {}

void ProfileOperations::open_and_read_all() {
    m_app.device_access.run<int>(
        [](device::DeviceLibrary& d) {
            d.close();
            return d.open();
        },
        [this](int opened) {
            if (!opened) {
                m_state.not_detected = 1;
                return;
            }
            read_all_profiles();
        });
}

void ProfileOperations::read_all_profiles() {
    host::DeviceAccess& device = m_app.device_access;
    const int remembered = profiles::remembered_profile_index(m_app.settings_file());
    device.run<int>([](device::DeviceLibrary& d) { return d.sensor_type(); },
                    [this](int sensor_type) {
                        m_state.sensor_type = sensor_type;
                        profiles::reset_all_profiles(*m_app.store, m_app.firmware_version);
                    });

    auto failed = std::make_shared<QString>();
    for (int number = profiles::kProfileCount; number >= 1; --number) {
        read_one_profile(number - 1, [failed, number](bool read) {
            if (!read) *failed += QString(" %1 ").arg(number);
        });
    }

    device.run<int>([](device::DeviceLibrary& d) { return d.sensor_type(); },
                    [this, failed, remembered](int sensor_type) {
                        if (!failed->isEmpty()) m_app.notices->inform(load_failure_text(*failed));
                        m_state.sensor_type = sensor_type;
                        select_sensor_panels(m_state.sensor_type);
                        show_profile(remembered);
                        if (auto* led = m_main.find<ui::Option>(kLedOption))
                            led->setSelected(true, false);
                        m_app.store->led_on = 1;
                    });
    device.apply_led(true);
    device.run<bool>([remembered](device::DeviceLibrary& d) {
        return d.set_current_profile_id(uint8_t(remembered));
    });
    device.submit([this](device::DeviceLibrary&) {
        return host::DeviceAccess::Finish([this] {
            apply_language_layout(m_main, texts::language_index);
            m_main.window().update();
        });
    });
}

void ProfileOperations::read_one_profile(int index, Done done) {
    DeviceProfile* device = &(*m_app.device_profiles)[index];
    m_app.device_access.run<int>(
        [index, device](device::DeviceLibrary& d) {
            if (!d.open()) return -1;
            std::memset(device, 0, sizeof *device);
            const bool read = d.read_profile(uint8_t(index), device);
            d.close();
            return read ? 1 : 0;
        },
        [this, index, device, done = std::move(done)](int result) {
            if (result < 0) return done(false);
            // A failed read still converts the cleared record: the user is told which profiles
            // failed.
            profiles::take_device_profile(
                *m_app.store, index, *device,
                {m_state.sensor_type, m_app.firmware_version, m_app.pointer_settings});
            show_profile(index);
            done(result == 1);
        });
}

void ProfileOperations::select_sensor_panels(int sensor_type) {
    if (sensor_type != profiles::kSensorType1 && sensor_type != profiles::kSensorType2) return;
    for (const char* name : kSensorPanelTabs)
        if (auto* tabs = m_main.find<ui::TabLayout>(name))
            tabs->selectItem(sensor_type == profiles::kSensorType1 ? 0 : 1);
}

void ProfileOperations::show_profile(int index) {
    if (!profiles::is_profile_index(index)) return;
    profiles::load_macros_from_profile(*m_app.store, index);
    refresh_pages(index);
    show_led_state();
    m_state.shown_profile = uint8_t(index);
}

void ProfileOperations::refresh_pages(int index) {
    refresh_profile_pictures(m_main, m_app, index);
    std::string error;
    profiles::write_setting(m_app.settings_file(), profiles::kProfileNumberKey, index, error);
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
    if (index == m_state.shown_profile) {
        uint8_t& in_use = m_app.store->profiles[index].in_use;
        in_use = in_use ? 0 : 1;
    }
    show_profile(index);
}

void ProfileOperations::write_one_profile(int index, Done done) {
    DeviceProfile* device = &(*m_app.device_profiles)[index];
    profiles::fill_device_profile(*m_app.store, index, m_state.sensor_type, *device);
    host::DeviceAccess& access = m_app.device_access;
    access.run<int>(
        [index, device, &access](device::DeviceLibrary& d) {
            if (!d.open()) return -1;
            const bool written = d.write_profile(uint8_t(index), device);
            access.pause_after_write();
            d.set_current_profile_id(uint8_t(index));
            d.close();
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
        // logged.
        const auto path = profiles::profile_file_path(m_app.program_folder, index + 1);
        std::string error;
        if (!profiles::save_profile_file(*m_app.store, path, index, error))
            qWarning().noquote() << "Profile file not written:" << error.c_str();
        if (done) done(true);
    });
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
    colours::ComposeProfileImages(m_app.program_folder, *m_app.notices, index,
                                  {rgb[0], rgb[1], rgb[2]});
}

void ProfileOperations::reset_profile_to_default(int index, Done done) {
    if (!profiles::is_profile_index(index)) {
        if (done) done(false);
        return;
    }
    m_app.device_access.run<int>([](device::DeviceLibrary& d) { return d.sensor_type(); },
                                 [this, index, done = std::move(done)](int sensor_type) mutable {
                                     profiles::reset_profile(*m_app.store, index, sensor_type);
                                     redraw_pictures(index);
                                     store_profile(index, kResetFailed, std::move(done));
                                 });
}

}  // namespace kv::app
