#include "tests/colours/program_fixture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "colours/profile_images.h"
#include "device_api/device_session.h"
#include "device_api/wire_format.h"
#include "device_exports/exports_backend.h"
#include "profiles/device_conversion.h"
#include "profiles/macro_events.h"
#include "profiles/profile_defaults.h"
#include "ui/control.h"

namespace fs = std::filesystem;

namespace kv::test {

namespace {

// The device queue of the program under test: settle() waits for its work.
host::DeviceAccess* g_device_access = nullptr;

// The pictures the program rewrites: copied, never linked.
bool rewritten_by_program(const std::string& file) {
    return file.rfind("Profile0", 0) == 0 || file == colours::kMaskPicture;
}

}  // namespace

ProgramOnVirtualMouse::ProgramOnVirtualMouse(uint16_t product) {
    bus.add_mouse(product);
    device::use_backend(&bus, &pause);
    const fs::path built = KV_PROGRAM_DIR;
    for (const char* skin : colours::kSkinFolders) {
        fs::create_directories(program_folder() / skin);
        for (const auto& entry : fs::directory_iterator(built / skin)) {
            const std::string file = entry.path().filename().string();
            const fs::path to = program_folder() / skin / file;
            if (rewritten_by_program(file))
                fs::copy_file(entry.path(), to);
            else
                fs::create_symlink(entry.path(), to);
        }
    }
    app::StartOptions options;
    options.program_folder = program_folder();
    options.instance_name = QString("kestro_pages_test_%1").arg(QCoreApplication::applicationPid());
    options.library_file = nullptr;  // the exports linked into this executable
    m_app = std::make_unique<app::CPelkaMiceApp>(options);
    m_app->set_notices(&notices);
    m_app->set_links(&links);
    m_app->set_pointer_settings(&pointer);
    m_app->context().device_access.set_pause(&pause);
    g_device_access = &m_app->context().device_access;
}

ProgramOnVirtualMouse::~ProgramOnVirtualMouse() {
    g_device_access = nullptr;
    m_app.reset();
    settle();  // popups closed with the main window are deleted
    device::use_backend(nullptr, nullptr);
}

bool ProgramOnVirtualMouse::start() {
    if (!m_app->start()) return false;
    window().grab();  // the first paint posts "windowinit", which reads the profiles
    settle();
    return !state().not_detected;
}

fs::path ProgramOnVirtualMouse::skin(int index) const {
    return program_folder() / colours::kSkinFolders[size_t(index)];
}

void click(ui::Control* control) {
    ASSERT_NE(control, nullptr);
    settle();  // the window holds clicks while the mouse works for it
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    settle();
}

void click_at(QWidget* window, const QPoint& point) {
    QWidget* target = window->childAt(point);
    if (!target) target = window;
    settle();
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, point));
    settle();
}

void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    if (g_device_access) {
        EXPECT_TRUE(QTest::qWaitFor([] { return g_device_access->idle(); }, 30'000));
    }
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

void write_rich_profile(emu::VirtualBus& bus, int index) {
    namespace rk = profiles::row_kind;
    device::CountingPause pause;
    device::DeviceSession session(bus, pause, device::kCurrentGeneration);
    ASSERT_EQ(session.open(), 1);
    const int sensor = session.sensor_type();
    auto store = profiles::allocate_profile_store();
    profiles::reset_all_profiles(*store, 120);
    profiles::MacroSet& set = store->macro_set;
    profiles::add_macro_event(set.macros[0], " A ", rk::kKeyDown, false, 0);
    profiles::add_macro_event(set.macros[0], "0.120", rk::kDelay, false, 0);
    profiles::add_macro_event(set.macros[0], " A ", rk::kKeyUp, false, 0);
    profiles::add_macro_event(set.macros[0], "Browser Forward   ", rk::kMouseDown, false, 0);
    for (int i = 0; i < 40; ++i)
        profiles::add_macro_event(set.macros[1], " B ", i % 2 ? rk::kKeyUp : rk::kKeyDown, false,
                                  0);
    set.macro_count = 2;
    profiles::ProfileRecord& r = store->profiles[index];
    r.button_function[1] = 15, r.button_param[1] = 1, r.macro_repeat[1] = 3;
    r.button_function[2] = 15, r.button_param[2] = 2, r.macro_repeat[2] = 242;
    r.button_function[5] = 16, r.button_param[5] = 0x41 | (0x02 << 8);  // Shift + A
    r.button_function[6] = 17;                                          // disabled
    r.dpi[2] = 1200, r.dpi[3] = 1300;
    r.led_rgb[0] = 1, r.led_rgb[1] = 2, r.led_rgb[2] = 3;
    r.custom_pad_count = 1;
    r.custom_pads[0].cal[0] = 0x21;
    r.custom_pads[0].name[0] = u'D';
    auto device = std::make_unique<DeviceProfile>();
    profiles::fill_device_profile(*store, index, sensor, *device);
    ASSERT_TRUE(session.write_profile(uint8_t(index), device.get()));
    session.close();
}

emu::ProfileMemory memory_with(const emu::ProfileMemory& before, int sensor_type,
                               const std::function<void(DeviceProfile&)>& change) {
    namespace wire = device::wire;
    auto profile = std::make_unique<DeviceProfile>();
    wire::decode_settings(std::span<const uint8_t, wire::kSettingsBlockSize>(before.settings),
                          device::kCurrentGeneration, sensor_type, *profile);
    wire::decode_surface(std::span<const uint8_t, wire::kSurfaceBlockKept>(before.surface),
                         *profile);
    change(*profile);
    emu::ProfileMemory after = before;
    wire::encode_settings(*profile, device::kCurrentGeneration, sensor_type,
                          std::span<uint8_t, wire::kSettingsBlockSize>(after.settings));
    wire::encode_surface(*profile, std::span<uint8_t, wire::kSurfaceBlockUsed>(
                                       after.surface.data(), wire::kSurfaceBlockUsed));
    return after;
}

QColor pixel(const fs::path& picture, const QPoint& at) {
    return QImage(QString::fromStdString(picture.string())).pixelColor(at);
}

}  // namespace kv::test
