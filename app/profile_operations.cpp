#include "app/profile_operations.h"

#include <QDebug>
#include <QString>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "app/languages.h"
#include "app/profile_pictures.h"
#include "app/texts/localized_text.h"
#include "app/version_bar.h"
#include "profiles/device_conversion.h"
#include "profiles/pointer_levels.h"
#include "profiles/profile_defaults.h"
#include "profiles/profile_file.h"
#include "profiles/settings_file.h"
#include "profiles/working_macros.h"
#include "ui/button.h"
#include "ui/container.h"
#include "ui/paint_manager.h"
#include "ui/window.h"

namespace kv::app {

namespace {

inline constexpr const char* kSaveFailed = "Failed to save the profile !";
inline constexpr const char* kResetFailed = "Failed to reset the default profile !";
inline constexpr const char* kLedOption = "ledlightonoffoption";
// The mouse needs this long after a profile before it takes the next command.
inline constexpr std::chrono::milliseconds kAfterProfileWrite{250};

// The sensor panels of both pages: the first page for sensor type 1, the second for type 2.
constexpr std::array<const char*, 2> kSensorPanelTabs = {"TabSensorUI", "TabSensorPMUI"};

QString load_failure_text(const QString& failed_numbers) {
    return "\r\nFailed to load profile : \r\n\r\n  " + failed_numbers + ". \r\n";
}

}  // namespace

ProfileOperations::ProfileOperations(AppContext& app, MainState& state, ui::PaintManager& main)
    : m_app(app), m_state(state), m_main(main) {}

void ProfileOperations::add_page_refresh(std::function<void(int)> refresh) {
    m_page_refreshes.push_back(std::move(refresh));
}

void ProfileOperations::read_all_profiles() {
    m_state.sensor_type = m_app.device.sensor_type();
    profiles::reset_all_profiles(*m_app.store, m_app.firmware_version);
    const int remembered = profiles::remembered_profile_index(m_app.settings_file());

    QString failed;
    for (int number = profiles::kProfileCount; number >= 1; --number)
        if (!read_one_profile(number - 1)) failed += QString(" %1 ").arg(number);
    if (!failed.isEmpty()) m_app.notices->inform(load_failure_text(failed));

    m_state.sensor_type = m_app.device.sensor_type();
    select_sensor_panels(m_state.sensor_type);
    show_profile(remembered);

    if (auto* led = m_main.find<ui::Option>(kLedOption)) led->setSelected(true, false);
    if (m_app.device.open()) {
        m_app.device.set_led_black_out_off();
        m_app.device.close();
    }
    m_app.store->led_on = 1;
    m_app.device.set_current_profile_id(uint8_t(remembered));

    apply_language_layout(m_main, texts::language_index);
    m_main.window().update();
}

bool ProfileOperations::read_one_profile(int index) {
    if (!m_app.device.open()) return false;
    DeviceProfile& device = (*m_app.device_profiles)[index];
    std::memset(&device, 0, sizeof device);
    const bool read = m_app.device.read_profile(uint8_t(index), &device);
    // A failed read still converts the cleared record: the user is told which profiles failed.
    profiles::take_device_profile(
        *m_app.store, index, device,
        {m_state.sensor_type, m_app.firmware_version, m_app.pointer_settings});
    m_app.device.close();
    show_profile(index);
    return read;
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
    for (const auto& refresh : m_page_refreshes) refresh(index);
    refresh_version_bar(m_main, m_app);
}

void ProfileOperations::show_led_state() {
    const bool lit = m_app.store->led_on == 1;
    if (auto* led = m_main.find<ui::Option>(kLedOption)) led->setSelected(lit, false);
    if (!m_app.device.open()) return;
    if (lit)
        m_app.device.set_led_black_out_off();
    else
        m_app.device.set_led_black_out();
    m_app.device.close();
}

void ProfileOperations::click_profile_option(int index) {
    if (!profiles::is_profile_index(index)) return;
    if (index == m_state.shown_profile) {
        uint8_t& in_use = m_app.store->profiles[index].in_use;
        in_use = in_use ? 0 : 1;
    }
    show_profile(index);
}

bool ProfileOperations::write_one_profile(int index) {
    if (!m_app.device.open()) return false;
    DeviceProfile& device = (*m_app.device_profiles)[index];
    profiles::fill_device_profile(*m_app.store, index, m_state.sensor_type, device);
    const bool written = m_app.device.write_profile(uint8_t(index), &device);
    std::this_thread::sleep_for(kAfterProfileWrite);
    m_app.device.set_current_profile_id(uint8_t(index));
    m_app.device.close();

    if (written) {
        for (const std::string& setting : profiles::apply_pointer_settings(
                 m_app.store->profiles[index], *m_app.pointer_settings))
            qWarning().noquote() << "The system did not take the" << setting.c_str();
    }
    show_profile(index);
    return written;
}

bool ProfileOperations::store_profile(int index, const char* failure) {
    const auto path = profiles::profile_file_path(m_app.program_folder, index + 1);
    if (!write_one_profile(index)) {
        m_app.notices->inform(QString::fromUtf8(failure));
        return false;
    }
    // The mouse holds the profile; the file is its copy on disk and its failure is only logged.
    std::string error;
    if (!profiles::save_profile_file(*m_app.store, path, index, error))
        qWarning().noquote() << "Profile file not written:" << error.c_str();
    return true;
}

bool ProfileOperations::save_profile(int index) {
    if (!profiles::is_profile_index(index)) return false;
    return store_profile(index, kSaveFailed);
}

bool ProfileOperations::reset_profile_to_default(int index) {
    if (!profiles::is_profile_index(index)) return false;
    profiles::reset_profile(*m_app.store, index, m_app.device.sensor_type());
    return store_profile(index, kResetFailed);
}

}  // namespace kv::app
