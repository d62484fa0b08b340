// The names a screen reader hears for the program's controls: the skins' words in the chosen
// language, picked by the controls' layout names.
#include "app/accessible_names.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSet>

#include "app/main_window.h"
#include "app/page_classes.h"
#include "layouts/layouts.h"
#include "profiles/profile_store.h"
#include "texts/localized_text.h"
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/label.h"
#include "ui/window.h"

namespace kv::app {
namespace {

class AccessibleNames : public ::testing::Test {
  protected:
    void SetUp() override { layouts::init(); }
    void TearDown() override { texts::language_index = 0; }
};

TEST_F(AccessibleNames, ControlsAreNamedInTheChosenLanguage) {
    const struct {
        const char* control;
        uint8_t language;
        const char* name;
        const char* description;
    } cases[] = {
        {"kprofile3savebtn", 3, "Speichern", "Profil 3"},
        {"profile2clrsettingoption", 3, "LED-Farbe von Profil 2", ""},
        {"laser2_level4_y_slider", 3, "Stufe 4 Y", ""},
        {"laser_L1X_up_btn", 0, "Level 1 X +", ""},
        {"power_save_60s_98_option", 0, "60 s", "Power save"},
        {"ambient_light_no_option", 3, "Aus", "Umgebungslicht"},
        {"usb_rate_500_option", 0, "500 Hz", "USB report rate"},
        {"default_colorframe07_option", 4, "Готовые цвета 7", ""},
        {"colorwnd_ok_btn", 1, "確定", ""},
        {"msgbox_close_btn", 2, "关闭", ""},
        {"maincontrolbtn", 3, "Tastenbelegung", ""},
        {"keyboardnotdetectedlabel", 0,
         "Kestro V mouse not detected. Please connect the mouse to a USB port.", ""},
        {"somebodyelsesbtn", 0, "", ""},  // not the program's: no name of ours
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        texts::language_index = c.language;
        ui::Button control;
        control.setName(c.control);
        const ui::AccessibleFacts facts = accessible_facts(control, nullptr);
        EXPECT_EQ(facts.name, QString::fromUtf8(c.name));
        EXPECT_EQ(facts.description, QString::fromUtf8(c.description));
    }
}

TEST_F(AccessibleNames, NamesTellWhatThePicturesShow) {
    // A function box: the button it belongs to, and the function it has.
    ui::Button box;
    box.setName("button_5_btn");
    box.setText("DPI Level Switch");
    EXPECT_EQ(accessible_facts(box, nullptr).name, "DPI button");
    EXPECT_EQ(accessible_facts(box, nullptr).description, "DPI Level Switch");

    // A profile picture is drawn in the profile's LED colour.
    auto store = profiles::allocate_profile_store();
    store->profiles[1].led_rgb[0] = 0x00;
    store->profiles[1].led_rgb[1] = 0xFF;
    store->profiles[1].led_rgb[2] = 0x80;
    ui::Option profile;
    profile.setName("kprofile2option");
    const ui::AccessibleFacts facts = accessible_facts(profile, store.get());
    EXPECT_EQ(facts.name, "Profile 2");
    EXPECT_EQ(facts.description, "LED colour #00FF80");
    EXPECT_EQ(facts.role, QAccessible::RadioButton);

    // The unsaved-changes question names the profile its picture asks about.
    ui::Label question;
    question.setName("unsavedchangeslabel");
    ASSERT_TRUE(question.setAttribute("bkimage", "file='UnsavedProfile4_Dialog.png'"));
    EXPECT_EQ(accessible_facts(question, nullptr).name,
              "Profile 4 has changes that are not saved. Save them before going on?");

    // The DPI a step slider stands for is the number shown beside it.
    ui::Window window;
    ASSERT_TRUE(window.loadLayout(234));
    window.manager().find<ui::Control>("laser_level3_y_label")->setText("1600");
    const auto* slider = window.manager().find<ui::Control>("laser_level3_y_slider");
    EXPECT_EQ(accessible_facts(*slider, nullptr).value, "1600");
}

// Each tab is named by the word its page registers, in every language: a name the skins have,
// and no two tabs alike.
TEST_F(AccessibleNames, EveryTabIsNamedByItsPagesWordInEveryLanguage) {
    ASSERT_FALSE(tab_pages().empty());
    for (uint8_t language = 0; language < texts::kLanguageCount; ++language) {
        texts::language_index = language;
        QSet<QString> names;
        for (const host::PageTag& page : tab_pages()) {
            SCOPED_TRACE(testing::Message() << page.tab_button << " in language " << int(language));
            ui::Option tab;
            tab.setName(page.tab_button);
            const ui::AccessibleFacts facts = accessible_facts(tab, nullptr);
            EXPECT_FALSE(facts.name.isEmpty());
            EXPECT_EQ(facts.role, QAccessible::PageTab);
            EXPECT_FALSE(names.contains(facts.name));
            names.insert(facts.name);
        }
    }
}

// Every control the keyboard reaches, in every window and in every language, has a name.
TEST_F(AccessibleNames, EveryControlThatTakesTheKeyboardHasAName) {
    install_accessible_names(nullptr);
    const int popups[] = {177, 179, 212, 216, 220, 221, 222, 238};
    for (uint8_t language = 0; language < texts::kLanguageCount; ++language) {
        texts::language_index = language;
        std::vector<std::unique_ptr<ui::Window>> windows;
        windows.push_back(std::make_unique<ui::Window>());
        ASSERT_TRUE(windows[0]->loadLayout(CPelkaMainWnd::kLayoutId, CDialogBuilderCallbackEx{}));
        for (int id : popups) {
            windows.push_back(std::make_unique<ui::Window>());
            ASSERT_TRUE(windows.back()->loadLayout(id)) << id;
        }
        for (const auto& window : windows) {
            for (ui::Control* c : window->findChildren<ui::Control*>()) {
                const bool keyboard =
                    (c->focusPolicy() & Qt::TabFocus) || qobject_cast<ui::Edit*>(c);
                if (!keyboard || c->name().isEmpty()) continue;
                QAccessibleInterface* face = QAccessible::queryAccessibleInterface(c);
                ASSERT_NE(face, nullptr);
                EXPECT_FALSE(face->text(QAccessible::Name).isEmpty())
                    << c->name().toStdString() << " in language " << int(language);
            }
        }
    }
    ui::installAccessibility({});
}

}  // namespace
}  // namespace kv::app
