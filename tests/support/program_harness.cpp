#include "tests/support/program_harness.h"

#include <gtest/gtest.h>

#include <QTest>

#include "colours/profile_images.h"
#include "device_exports/exports_backend.h"
#include "emulator/state_file.h"
#include "profiles/settings_file.h"
#include "tests/support/queued_work.h"
#include "tests/support/run_program.h"
#include "ui/control.h"

namespace fs = std::filesystem;

namespace kv::test {

namespace {

// The program under test: settle() waits for its work.
Program* g_program = nullptr;

// The pictures the program rewrites (recolouring, a reset): copied, never linked.
bool rewritten_by_program(const std::string& file) {
    // A search limited to position 0 is a prefix test. A write through a link would change the
    // built picture that other tests use.
    return file.rfind("Profile", 0) == 0;
}

}  // namespace

const fs::path& mouse_state_file() {
    // One directory per process, created on first use and removed at exit. It is declared before
    // the path because the path is made from it.
    static QTemporaryDir dir;
    static const fs::path file = fs::path(dir.path().toStdString()) / "mouse.state";
    return file;
}

void attach(const std::vector<emu::MouseState>& mice) {
    emu::save_state_file(mouse_state_file(), mice);
}

ProgramSetup in_process(uint16_t product) {
    // Sets just the product and relies on ProgramSetup's default for the kind of mouse.
    ProgramSetup setup;
    setup.product = product;
    return setup;
}

ProgramSetup shipped_library(const char* library_file) {
    ProgramSetup setup;
    setup.mouse = ProgramSetup::Mouse::shipped_library;
    setup.library_file = library_file;
    return setup;
}

Program::Program(ProgramSetup setup) : m_setup(std::move(setup)) {
    const fs::path built = KV_PROGRAM_DIR;
    const bool in_process = m_setup.mouse == ProgramSetup::Mouse::in_process;
    if (in_process) {
        bus.add_mouse(m_setup.product);
        device::use_backend(&bus, &pause);
    } else {
        for (const char* library : {"libkestro_v_api.so", "libdevice_api_v1.so"})
            fs::create_symlink(built / library, program_folder() / library);
    }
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
    // The process id keeps test processes that run at the same time from sharing an instance name.
    options.instance_name = QString("kestro_test_%1").arg(QCoreApplication::applicationPid());
    if (in_process) {
        options.library_file = nullptr;  // the exports linked into this executable
    } else {
        // The library finds the virtual mouse as it would for any caller: named outside.
        options.library_file = m_setup.library_file;
        set_environment("KESTRO_V_EMULATOR", mouse_state_file().string());
    }
    options.pages = m_setup.pages;
    // Runs after the options above are filled in, so a test can override them.
    if (m_setup.adjust) m_setup.adjust(options);
    m_options = options;
    m_app = std::make_unique<app::CPelkaMiceApp>(options);
    m_app->set_notices(&notices);
    m_app->set_links(&links);
    m_app->set_pointer_settings(&pointer);
    // Written before start(), but after the application exists, since its context supplies the
    // settings path.
    if (m_setup.language) {
        std::string error;
        EXPECT_TRUE(profiles::write_setting(context().settings_file(), profiles::kLanguageKey,
                                            *m_setup.language, error))
            << error;
    }
    if (in_process) m_app->context().device_access.set_pause(&pause);
    if (m_setup.scripted_monitor) {
        // The application takes ownership; m_monitor remains a plain pointer for the test to
        // drive.
        auto owned = std::make_unique<platform::ManualDeviceMonitor>();
        m_monitor = owned.get();
        m_app->set_device_monitor(std::move(owned));
    }
    g_program = this;
}

// The pointer is cleared first so that the free settle() no longer reaches this object. The
// backend goes last, once the application that uses it is gone.
Program::~Program() {
    g_program = nullptr;
    m_app.reset();
    run_queued_work();  // popups closed with the main window are deleted
    if (m_setup.mouse == ProgramSetup::Mouse::in_process) device::use_backend(nullptr, nullptr);
}

// False means either that the application did not start or that its first work did not finish in
// time.
bool Program::start() {
    if (!m_app->start()) return false;
    window()->grab();  // the first paint posts "windowinit", which reads the profiles
    return settle();
}

bool Program::settle(int timeout_ms) {
    // Queued work may start device work, so it runs before the wait. The second run handles what
    // the device work left behind.
    run_queued_work();
    const bool idle =
        QTest::qWaitFor([this] { return m_app->context().device_access.idle(); }, timeout_ms);
    run_queued_work();
    return idle;
}

void Program::click(const QString& name) {
    ui::Control* control = find(name);
    ASSERT_NE(control, nullptr) << name.toStdString();
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    EXPECT_TRUE(settle());
}

// The result is in window coordinates, as click_at() expects. The control must exist.
QPoint Program::centre_of(const QString& name) {
    ui::Control* control = find(name);
    return control->mapTo(window(), control->rect().center());
}

fs::path Program::skin(int index) const {
    return program_folder() / colours::kSkinFolders[size_t(index)];
}

void click(ui::Control* control) {
    ASSERT_NE(control, nullptr);
    settle();  // the window holds clicks while the mouse works for it
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    settle();
}

void click_at(QWidget* window, const QPoint& point) {
    // childAt() gives null where no child lies, and then the window itself takes the click. The
    // point is mapped because mouseClick() wants the target's own coordinates.
    QWidget* target = window->childAt(point);
    if (!target) target = window;
    settle();
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, point));
    settle();
}

// Without a Program there is no device work to wait for, so tests of single controls can use the
// same click helpers.
void settle() {
    if (g_program)
        EXPECT_TRUE(g_program->settle());
    else
        run_queued_work();
}

}  // namespace kv::test
