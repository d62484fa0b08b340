/*
 * Builds the macro page inside a real main window and drives it by control names, the way a user's
 * clicks would. The constructor prepares a temporary program folder and the shared language and
 * skin settings first, then hands the page its scripted dialogs and input and creates the window.
 * Clicks and text go through the window's control tree, and the row readers take what the lists
 * display rather than the stored data. Work given to device_access finishes later, so results that
 * depend on it need settle() first.
 */
#include "tests/macros/macro_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QTest>

#include "tests/macros/scripted_input.h"
#include "texts/localized_text.h"
#include "ui/list.h"

namespace fs = std::filesystem;

namespace kv::test {

// The path is worked out once, on the first call, which also creates the folder but not the file.
// The process id keeps test programs running at the same time apart.
const fs::path& mouse_state_file() {
    static const fs::path file = [] {
        const fs::path dir =
            fs::temp_directory_path() / ("kv_macros_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        return dir / "mouse.state";
    }();
    return file;
}

MacroFixture::MacroFixture(std::unique_ptr<platform::RawInputSource> input, bool with_library) {
    app.folders = platform::single_folder(fs::path(folder.path().toStdString()));
    fs::create_directories(app.folders.data / "profile");
    fs::create_directories(app.folders.data / "macro_files");
    for (const texts::LanguageInfo& language : texts::Languages)
        fs::create_symlink(fs::path(KV_PROGRAM_DIR) / language.skin_folder,
                           app.folders.data / language.skin_folder);
    app.notices = &notices;
    app.links = &links;
    app.pointer_settings = &pointer;
    // Language and skin folder are shared beyond this fixture, so both are set each time; an
    // earlier test's choice would otherwise carry over.
    texts::language_index = 0;
    ui::PaintManager::setSkinFolder(QString::fromStdString(
        (fs::path(folder.path().toStdString()) / texts::Languages[0].skin_folder).string()));
    if (with_library) {
        EXPECT_TRUE(app.device.bind(KV_PROGRAM_DIR));
        app.device.close();
    }
    if (!input) input = scripted_source({});
    window = std::make_unique<app::CPelkaMainWnd>(app);
    auto scripted = std::make_unique<platform::ScriptedFileDialogs>();
    // Ownership moves to the page below, so the plain pointer is taken first. It is valid only
    // while the window keeps the page.
    dialogs = scripted.get();
    auto macro_page =
        std::make_unique<macros::MacroPage>(*window, std::move(scripted), std::move(input));
    page = macro_page.get();
    window->add_page(std::move(macro_page));
    window->create();
    window->select_page(2);
}

bool MacroFixture::settle(int timeout_ms) {
    // qWaitFor keeps processing events while it waits, so work posted back to this thread can run.
    return QTest::qWaitFor([this] { return app.device_access.idle(); }, timeout_ms);
}

MacroFixture::~MacroFixture() {
    app.device_access.stop();  // no device job may outlive the window it reports to
    // Reset explicitly so that the window and its page are gone before the device is closed.
    window.reset();
    if (app.device.loaded()) app.device.close();
}

void MacroFixture::click(const QString& name) {
    ui::Control* c = controls().find(name);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_NE(c, nullptr) << name.toStdString();
    c->notify("click");
}

void MacroFixture::set_text(const QString& name, const QString& text) {
    ui::Control* c = controls().find(name);
    ASSERT_NE(c, nullptr) << name.toStdString();
    c->setText(text);
}

namespace {
// A row without the label still adds an empty string, so indexes in the result match the rows.
QStringList row_texts(ui::List* list, const QString& label) {
    QStringList texts;
    if (!list) return texts;
    for (int i = 0; i < list->count(); ++i) {
        ui::Control* c = label.isEmpty() ? nullptr : list->itemAt(i)->find(label);
        texts << (c ? c->text() : QString());
    }
    return texts;
}
}  // namespace

QStringList MacroFixture::event_rows() {
    return row_texts(controls().find<ui::List>("macro_item_list"), "macro_type_name");
}

QStringList MacroFixture::name_rows() {
    auto* list = controls().find<ui::List>("macro_name_list");
    QStringList texts;
    for (int i = 0; list && i < list->count(); ++i) {
        ui::Control* edit = list->itemAt(i)->find(macros::name_edit_name(i));
        texts << (edit ? edit->text() : QString("<no edit %1>").arg(i));
    }
    return texts;
}

void MacroFixture::add_macros(int count) {
    for (int i = 0; i < count; ++i) click("macro_new_btn");
}

void MacroFixture::select_macro(int row) {
    auto* list = controls().find<ui::List>("macro_name_list");
    ASSERT_TRUE(list && row < list->count());
    list->itemAt(row)->notify("itemclick", row);
}

void MacroFixture::select_event(int row) {
    auto* list = controls().find<ui::List>("macro_item_list");
    ASSERT_TRUE(list);
    // Selects through the list itself, whereas select_macro sends the row's click notification.
    list->selectItem(row, false);
}

}  // namespace kv::test
