// The version bar: both versions in the current language, V1.00 when no mouse answers, and the
// link buttons handing the current language's address to the desktop (never a shell).
#include "app/version_bar.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "emulator/mouse_state.h"
#include "tests/app/app_fixture.h"
#include "texts/localized_text.h"
#include "ui/control.h"

namespace {

using kv::test::AppFixture;
namespace texts = kv::texts;

// A control that is missing gives its name in the text, so the comparison fails with a readable
// message instead of reading through a null pointer.
QString label(AppFixture& f, const char* name) {
    kv::ui::Control* c = f.main().find(name);
    return c ? c->text() : QString("<missing %1>").arg(name);
}

// One fixture serves the three cases in order, so what an earlier case left in the context is
// still there for the next one.
TEST(VersionBar, FirmwareVersionOfTheMouse) {
    struct Case {
        bool mouse;
        uint8_t major, minor;
        const char* shown;
    };
    // The minor number takes two digits: 1 and 5 show as V1.05, 2 and 10 as V2.10. The zeros in
    // the last row are never read, as no mouse is attached there.
    const Case cases[] = {
        {true, 1, 5, "Current FirmWare Version : V1.05"},
        {true, 2, 10, "Current FirmWare Version : V2.10"},
        {false, 0, 0, "Current FirmWare Version : V1.00"},
    };
    AppFixture f(true);
    for (const Case& c : cases) {
        auto mouse = kv::emu::factory_state(0x1016);
        mouse.fw_major = c.major;
        mouse.fw_minor = c.minor;
        kv::test::attach_mice(c.mouse ? std::vector{mouse} : std::vector<kv::emu::MouseState>{});
        kv::app::refresh_version_bar(f.main(), f.app);
        ASSERT_TRUE(f.settle());
        EXPECT_EQ(label(f, "main_fw_version_label"), c.shown);
    }
    // 2 * 100 + 10 from the second case. The third case shows V1.00 on the label but must not
    // overwrite this number, which is why the case without a mouse comes last.
    EXPECT_EQ(f.app.firmware_version, 210);  // the last version read stays known
}

TEST(VersionBar, LabelsInEveryLanguageWithoutMouse) {
    // clang-format off
    const char* expected[][2] = {
        {"Current GUI SoftWare Version : V1.20", "Current FirmWare Version : V1.00"},
        {"目前GUI軟體版本 ： V1.20",              "目前韌體版本 ： V1.00"},
        {"目前GUI软件版本 ： V1.20",              "目前固件版本 ： V1.00"},
        {"Aktuelle GUI-Software-Version: V1.20", "Aktuelle Firmware-Version : V1.00"},
        {"GUI версия по умолчанию :  V1.20",     "Текущая версия прошивки :  V1.00"},
    };
    // clang-format on
    AppFixture f;  // no library bound: every device call fails
    kv::app::set_up_version_bar(f.main(), f.app);
    // The bar is set up once and then only refreshed, so a refresh alone must bring both labels
    // into the new language.
    for (uint8_t language = 0; language < 5; ++language) {
        texts::language_index = language;
        kv::app::refresh_version_bar(f.main(), f.app);
        ASSERT_TRUE(f.settle());
        EXPECT_EQ(label(f, "main_sf_version_label"), QString::fromUtf8(expected[language][0]));
        EXPECT_EQ(label(f, "main_fw_version_label"), QString::fromUtf8(expected[language][1]));
    }
    kv::ui::Control* support = f.main().find("techsupportbtn");
    ASSERT_NE(support, nullptr);
    EXPECT_FALSE(support->isEnabled());
}

TEST(VersionBar, LinksOpenTheCurrentLanguagesAddress) {
    // The build's lists, five addresses each in language order, blanks kept.
    const QStringList support = QString(KV_SUPPORT_URLS).split('|');
    const QStringList home = QString(KV_HOME_URLS).split('|');
    const QStringList social = QString(KV_SOCIAL_URLS).split('|');
    // The lists are indexed by language up to 4 below, so a list of another length has to stop the
    // test here.
    ASSERT_EQ(support.size(), 5);
    ASSERT_EQ(home.size(), 5);
    ASSERT_EQ(social.size(), 5);

    AppFixture f;
    // The first and the last language, which catches a list that is shifted or cut at either end.
    for (uint8_t language : {uint8_t(0), uint8_t(4)}) {
        texts::language_index = language;
        // The recorder adds to its list with every link opened, so it is emptied before each
        // round.
        f.links.opened.clear();
        EXPECT_TRUE(kv::app::open_support_link("main_web_link_btn", f.app));
        EXPECT_TRUE(kv::app::open_support_link("main_qv_link_btn", f.app));
        EXPECT_TRUE(kv::app::open_support_link("main_fw_link_btn", f.app));
        EXPECT_EQ(f.links.opened,
                  QStringList({support[language], home[language], social[language]}));
    }
    // A language added after the lists' five takes English's addresses.
    texts::language_index = 5;
    f.links.opened.clear();
    EXPECT_TRUE(kv::app::open_support_link("main_web_link_btn", f.app));
    EXPECT_TRUE(kv::app::open_support_link("main_qv_link_btn", f.app));
    EXPECT_TRUE(kv::app::open_support_link("main_fw_link_btn", f.app));
    EXPECT_EQ(f.links.opened, QStringList({support[0], home[0], social[0]}));
    // The language is a global that outlives this fixture, so English is put back.
    texts::language_index = 0;
    f.links.opened.clear();
    // A name that belongs to no link button is refused with false, and nothing reaches the
    // desktop.
    EXPECT_FALSE(kv::app::open_support_link("quitbtn", f.app));
    EXPECT_TRUE(f.links.opened.isEmpty());
}

}  // namespace
