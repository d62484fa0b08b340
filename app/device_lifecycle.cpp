#include "app/device_lifecycle.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <optional>
#include <utility>

#include "app/main_window.h"
#include "device_api/device_facts.h"
#include "host/popup_frame.h"

namespace kv::app {

namespace {

const QStringList kNoticeTitles = {QStringLiteral("Notice by Application"),
                                   platform::kNoticeCaption};

}  // namespace

bool is_mouse_interface(const platform::DeviceChange& change) {
    if (change.bus != "HID" || change.vendor != device::kVendorId) return false;
    for (const device::ProductInfo& product : device::kCurrentProducts)
        if (product.product_id == change.product) return true;
    return false;
}

bool close_open_notices() {
    std::vector<QPointer<QWidget>> open;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        const bool notice =
            qobject_cast<QMessageBox*>(w) && kNoticeTitles.contains(w->windowTitle());
        if (notice || dynamic_cast<host::PopupFrame*>(w)) open.push_back(w);
    }
    // Closing one may close or delete another (a popup's own box): each is looked at again.
    for (const QPointer<QWidget>& w : open)
        if (w) w->close();
    return !open.empty();
}

DeviceLifecycle::DeviceLifecycle(host::AppContext& app, CPelkaMainWnd& window)
    : m_app(app), m_window(window) {}

DeviceLifecycle::~DeviceLifecycle() = default;

void DeviceLifecycle::start(std::unique_ptr<platform::DeviceMonitor> monitor) {
    m_monitor = std::move(monitor);
    std::string error;
    if (!m_monitor->start([this](const platform::DeviceChange& c) { on_device_change(c); }, error))
        m_app.notices->warn(QString::fromLatin1(kCantRegisterText) + QString::fromStdString(error));
}

void DeviceLifecycle::on_device_change(const platform::DeviceChange& change) {
    if (!is_mouse_interface(change)) return;
    if (change.kind == platform::DeviceChange::Kind::removal) {
        if (!m_removal_pending) check_removal();
        return;
    }
    // The removal being checked decides first whether the mouse is missing at all.
    if (m_removal_pending) {
        m_arrival_during_removal = true;
        return;
    }
    if (m_window.state().not_detected && !m_arrival_pending) check_arrival();
}

void DeviceLifecycle::check_removal() {
    m_removal_pending = true;
    m_app.device_access.run<int>([](device::DeviceLibrary& d) { return d.reconnect_device(); },
                                 [this](int present) {
                                     m_removal_pending = false;
                                     // Still there: another of its interfaces went away, and the
                                     // mouse stays open.
                                     if (!present) not_detected();
                                     if (std::exchange(m_arrival_during_removal, false) &&
                                         m_window.state().not_detected && !m_arrival_pending)
                                         check_arrival();
                                 });
}

void DeviceLifecycle::not_detected() {
    host::MainState& state = m_window.state();
    state.not_detected = 1;
    // One notice says it: reads failing for the same reason say nothing more.
    m_window.profiles().stop_reading();
    if (!(state.popup_flags & host::popup_bit::kNotDetected))
        m_window.confirm(host::PageHost::Confirmation::not_detected,
                         m_window.manager().find("masterresetbtn"), QPoint(0, 0));
}

void DeviceLifecycle::check_arrival() {
    m_arrival_pending = true;
    host::DeviceAccess& access = m_app.device_access;
    access.run<int>([](device::DeviceLibrary& d) { return d.reconnect_device(); },
                    [this, &access](int reconnected) {
                        if (!reconnected) {
                            m_arrival_pending = false;
                            return;
                        }
                        // Without an answer the last version read stays.
                        access.read_firmware(
                            m_app.firmware_version, [this](std::optional<uint16_t>) { arrived(); },
                            {kFirmwareTries, kFirmwareRetryMs}, true);
                    });
}

void DeviceLifecycle::arrived() {
    m_arrival_pending = false;
    if (!m_window.state().not_detected) return;
    host::MainState& state = m_window.state();
    state.not_detected = 0;
    if (close_open_notices()) m_app.popup_open = 0;
    state.popup_flags = 0;
    // Edits made before the mouse went are kept through the read; then the user says what
    // becomes of them (Cancel leaves them marked, to be saved later).
    m_window.profiles().read_all_profiles([this] { m_window.ask_about_unsaved_edits(); });
}

}  // namespace kv::app
