/*
 * Turns changes of the state file into device arrivals and removals. File and folder signals start
 * a short timer; when it runs out, look_again reads the mice, compares them with the last known
 * list and passes each difference to the handler. start must run first, as it sets up the watches,
 * the handler and the list to compare with.
 */
#include "app/virtual_mouse_monitor.h"

#include <QString>
#include <algorithm>
#include <stdexcept>

#include "device_api/device_facts.h"
#include "emulator/state_file.h"

namespace kv::app {

namespace {

constexpr int kSettleMs = 50;

QString qt_path(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

platform::DeviceChange change(platform::DeviceChange::Kind kind, const emu::MouseState& mouse) {
    return {kind, "HID", device::kVendorId, mouse.product_id};
}

}  // namespace

std::vector<platform::DeviceChange> plug_changes(const std::vector<emu::MouseState>& before,
                                                 const std::vector<emu::MouseState>& after) {
    using Kind = platform::DeviceChange::Kind;
    std::vector<platform::DeviceChange> changes;
    // A mouse is known by its place in the list, and a place beyond the end counts as unplugged.
    // If place 0 changes from one plugged product to another, the result is a removal and then an
    // arrival; if only `plugged` turns false, just the removal.
    for (size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
        const emu::MouseState* was = i < before.size() && before[i].plugged ? &before[i] : nullptr;
        const emu::MouseState* now = i < after.size() && after[i].plugged ? &after[i] : nullptr;
        // Another product in the same place is one mouse pulled out and another plugged in.
        if (was && (!now || now->product_id != was->product_id))
            changes.push_back(change(Kind::removal, *was));
        if (now && (!was || now->product_id != was->product_id))
            changes.push_back(change(Kind::arrival, *now));
    }
    return changes;
}

VirtualMouseMonitor::VirtualMouseMonitor(std::filesystem::path state_file)
    : m_state_file(std::move(state_file)) {
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &VirtualMouseMonitor::look_again);
    // Each signal starts the timer afresh, so a burst of writes leads to one read, 50 ms after the
    // last signal.
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_settle, qOverload<>(&QTimer::start));
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_settle,
            qOverload<>(&QTimer::start));
}

bool VirtualMouseMonitor::start(Handler handler, std::string& error) {
    // The folder is watched too: a writer renames a new file over the old one.
    const auto folder = m_state_file.parent_path().empty() ? std::filesystem::path(".")
                                                           : m_state_file.parent_path();
    if (!m_watcher.addPath(qt_path(folder))) {
        error = "cannot watch " + folder.string();
        return false;
    }
    // The result is not checked: the file may not exist yet, and look_again adds it later. Only
    // the folder's watch is required.
    m_watcher.addPath(qt_path(m_state_file));
    m_handler = std::move(handler);
    // Mice already plugged in now are the starting point and are not reported as arrivals.
    m_mice = read_mice();
    return true;
}

std::vector<emu::MouseState> VirtualMouseMonitor::read_mice() const {
    try {
        return emu::load_state_file(m_state_file);
    } catch (const std::runtime_error&) {
        return m_mice;  // gone or half-written: nothing changed as far as anyone can tell
    }
}

void VirtualMouseMonitor::look_again() {
    // The watcher drops a file that is removed or replaced, so its path has to be added again.
    if (!m_watcher.files().contains(qt_path(m_state_file)))
        m_watcher.addPath(qt_path(m_state_file));
    std::vector<emu::MouseState> mice = read_mice();
    const auto changes = plug_changes(m_mice, mice);
    m_mice = std::move(mice);
    for (const auto& c : changes)
        if (m_handler) m_handler(c);
}

}  // namespace kv::app
