// Which pictures the profile options show: factory-settings set, changed set or switched-off
// set, read from what the controls actually draw in a skin of one colour per picture.
#include "app/profile_pictures.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEnterEvent>

#include "emulator/mouse_state.h"
#include "profiles/device_conversion.h"
#include "profiles/profile_defaults.h"
#include "tests/app/app_fixture.h"
#include "texts/localized_text.h"
#include "ui/control.h"

namespace {

using kv::test::AppFixture;
using kv::test::shown_picture;

// Every profile at its defaults for the sensor, in the store and in the copies "from the mouse".
void factory_profiles(AppFixture& f, int sensor_type) {
    kv::profiles::reset_all_profiles(*f.app.store, 120);
    for (int index = 0; index < 5; ++index) {
        kv::profiles::reset_profile(*f.app.store, index, sensor_type);
        kv::profiles::fill_device_profile(*f.app.store, index, sensor_type,
                                          (*f.app.device_profiles)[index]);
    }
}

void hover(kv::ui::Control* control) {
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(control, &enter);
}

void expect_options_show(AppFixture& f, int index, const char* file) {
    for (const char* prefix : {"profile", "kprofile"}) {
        const QString name = QString("%1%2option").arg(prefix).arg(index + 1);
        EXPECT_EQ(shown_picture(f.main().find(name)), file) << name.toStdString();
    }
}

TEST(ProfilePictures, SetByFactorySettingsChangesAndInUse) {
    AppFixture f;
    kv::test::write_test_skin(f.app.folders.skins / kv::texts::Languages[0].skin_folder);
    factory_profiles(f, 1);
    auto& copies = *f.app.device_profiles;
    copies[2].dpi[5] += 100;  // one DPI value of profile 3 changed
    f.app.store->profiles[3].in_use = 0;
    copies[4].ambient_light = 0;

    struct Case {
        int shown, index;
        const char* file;  // what both options of the profile show
    };
    const Case cases[] = {
        {0, 0, "Profile01-3.png"},  // shown: selected picture of the factory set
        {0, 1, "Profile02-1.png"},  // factory settings
        {0, 2, "Profile03-5.png"},  // changed DPI
        {0, 3, "Profile04-4.png"},  // switched off
        {0, 4, "Profile05-5.png"},  // changed ambient light
        {2, 0, "Profile01-1.png"},
        {2, 2, "Profile03-7.png"},  // shown: selected picture of the changed set
        {3, 3, "Profile04-4.png"},  // switched off, even when shown
    };
    for (const Case& c : cases) {
        kv::app::refresh_profile_pictures(f.main(), f.app, c.shown, 1);
        SCOPED_TRACE(c.shown);
        expect_options_show(f, c.index, c.file);
    }
    // Under the mouse pointer: the hot pictures of each set.
    kv::app::refresh_profile_pictures(f.main(), f.app, 0, 1);
    const std::pair<const char*, const char*> hot[] = {{"profile2option", "Profile02-2.png"},
                                                       {"kprofile3option", "Profile03-6.png"},
                                                       {"profile4option", "Profile04-4.png"}};
    for (const auto& [name, file] : hot) {
        hover(f.main().find(name));
        EXPECT_EQ(shown_picture(f.main().find(name)), file) << name;
    }
}

TEST(ProfilePictures, FactorySetNeedsAKnownSensor) {
    AppFixture f;
    kv::test::write_test_skin(f.app.folders.skins / kv::texts::Languages[0].skin_folder);
    factory_profiles(f, 1);
    kv::app::refresh_profile_pictures(f.main(), f.app, 4, 0);  // no mouse: sensor type 0
    expect_options_show(f, 0, "Profile01-5.png");

    kv::app::ChooseProfileImages(f.main(), f.app, 0, 2);  // sensor type 2: other defaults
    expect_options_show(f, 0, "Profile01-5.png");
    factory_profiles(f, 2);
    kv::app::ChooseProfileImages(f.main(), f.app, 0, 2);
    expect_options_show(f, 0, "Profile01-1.png");
}

TEST(ProfilePictures, OnlyTheShownProfilesButtonsLightUp) {
    AppFixture f;
    kv::test::write_test_skin(f.app.folders.skins / kv::texts::Languages[0].skin_folder);
    kv::app::refresh_profile_pictures(f.main(), f.app, 1, 1);
    struct Case {
        const char* control;
        const char* file;
    };
    const Case cases[] = {
        {"profile2savebtn", "ProfileSavebutton2.png"},
        {"kprofile2defaultbtn", "ProfileDefaultbutton2.png"},
        {"profile2clrsettingoption", "ColorSettingbutton2.png"},
        {"profile1savebtn", "ProfileSavebutton1.png"},
        {"kprofile3defaultbtn", "ProfileDefaultbutton1.png"},
        {"profile5clrsettingoption", "ColorSettingbutton1.png"},
    };
    for (const Case& c : cases) {
        kv::ui::Control* control = f.main().find(c.control);
        ASSERT_NE(control, nullptr) << c.control;
        hover(control);
        EXPECT_EQ(shown_picture(control), c.file) << c.control;
    }
}

}  // namespace
