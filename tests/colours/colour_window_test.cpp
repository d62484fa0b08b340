// The colour setting window on the program, offscreen, with the virtual mouse: opening in
// the mode of the stored choice, presets from the window's pixels, custom components, OK,
// Cancel, Enter, Escape and the window manager's close, and the LED switch.
#include <gtest/gtest.h>

#include <QTest>
#include <array>

#include "app/profile_operations.h"
#include "colours/color_setting_wnd.h"
#include "colours/colour_math.h"
#include "colours/colour_page.h"
#include "device_api/wire_format.h"
#include "host/popup_message_wnd.h"
#include "tests/colours/program_fixture.h"
#include "ui/button.h"
#include "ui/color_palette.h"
#include "ui/edit.h"

namespace fs = std::filesystem;
using kv::colours::CColorSettingWnd;
using kv::test::click;
using kv::test::settle;
namespace popup_bit = kv::host::popup_bit;

namespace {

// The centre of the mask's LED area in the generated skin's profile pictures, and a corner
// that keeps its colour.
QColor led_area_of(const fs::path& picture, const fs::path& mask) {
    const QImage m(QString::fromStdString(mask.string()));
    const QImage p(QString::fromStdString(picture.string()));
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x)
            if ((m.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF && qAlpha(p.pixel(x, y)) == 255)
                return p.pixelColor(x, y);
    return {};
}

struct ColourWindow : ::testing::Test {
    void SetUp() override {
        kv::test::write_rich_profile(program.bus, 1);
        ASSERT_TRUE(program.start());
        ASSERT_EQ(program.state().not_detected, 0);
    }
    // Shows profile `index` and clicks its colour option on the main control page.
    CColorSettingWnd* open(int index) {
        program.window()->show_profile(index);
        click(program.find(QString("profile%1clrsettingoption").arg(index + 1)));
        return program.popup<CColorSettingWnd>();
    }
    kv::ui::Control* in(CColorSettingWnd* w, const QString& name) {
        return w->manager().find(name);
    }
    QString text(CColorSettingWnd* w, const char* name) { return in(w, name)->text(); }
    kv::profiles::ProfileRecord& record(int index) {
        return program.context().store->profiles[index];
    }
    void type(CColorSettingWnd* w, const char* edit, const QString& value) {
        auto* e = w->manager().find<kv::ui::Edit>(edit);
        e->setText(value);
        e->notify("edit_return");  // what the edit sends when the user leaves it
    }
    QColor rgb(CColorSettingWnd* w) { return QColor(w->red(), w->green(), w->blue()); }
    // The three edits as the user reads them.
    QStringList fields(CColorSettingWnd* w) {
        return {text(w, "color_r_edit"), text(w, "color_g_edit"), text(w, "color_b_edit")};
    }
    static QStringList numbers(const QColor& c) {
        return {QString::number(c.red()), QString::number(c.green()), QString::number(c.blue())};
    }
    QColor preview(CColorSettingWnd* w) {
        return w->pixelColour(in(w, "color_custom_label")->position().center());
    }
    // Where the marker's centre is, and where it belongs for colour `c`.
    QPoint marker(CColorSettingWnd* w) {
        return in(w, "color_target_option")->position().topLeft() + QPoint(7, 7);
    }
    QPoint marker_for(CColorSettingWnd* w, const QColor& c) {
        return kv::colours::palette_point(c.red(), c.green(), c.blue(),
                                          in(w, "color_pannel_palette")->position());
    }
    void set_colour(int index, uint8_t choice, const QColor& c) {
        record(index).led_colour_choice = choice;
        record(index).led_rgb[0] = uint8_t(c.red());
        record(index).led_rgb[1] = uint8_t(c.green());
        record(index).led_rgb[2] = uint8_t(c.blue());
    }
    QColor stored(int index) {
        return QColor(record(index).led_rgb[0], record(index).led_rgb[1], record(index).led_rgb[2]);
    }
    QColor led_in_skin(int skin, int index, int picture) {
        const fs::path dir = program.skin(skin);
        return led_area_of(
            dir / QString("Profile0%1-%2.png").arg(index + 1).arg(picture).toStdString(),
            dir / "ProfileSetting.png");
    }

    kv::test::Program program;
};

TEST_F(ColourWindow, OnlyTheShownProfilesOptionOpensOneWindow) {
    program.window()->show_profile(0);
    click(program.find("kprofile2clrsettingoption"));
    click(program.find("profile3clrsettingoption"));
    EXPECT_EQ(program.popup<CColorSettingWnd>(), nullptr);

    CColorSettingWnd* w = open(0);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(program.state().popup_flags & popup_bit::kColour);
    EXPECT_EQ(program.context().popup_open, 1);
    // The main window ignores the mouse while the window is open.
    click(program.find("profile1clrsettingoption"));
    EXPECT_EQ(program.popup<CColorSettingWnd>(), w);
    QTest::keyClick(w, Qt::Key_Escape);
    settle();
    EXPECT_EQ(program.popup<CColorSettingWnd>(), nullptr);
    EXPECT_FALSE(program.state().popup_flags & popup_bit::kColour);
    EXPECT_EQ(program.context().popup_open, 0);
}

// Whatever the mode, the window opens on the colour the profile holds: in the edits, the
// preview and the marker over the palette.
TEST_F(ColourWindow, OpensInTheStoredModeShowingTheStoredColour) {
    const struct {
        const char* what;
        uint8_t choice;
        QColor colour;
        const char* frame;  // the preset's frame, selected; null in custom mode
    } cases[] = {
        {"red preset", 0, QColor(255, 0, 0), "default_colorframe01_option"},
        {"fourth preset", 3, QColor(0, 255, 0), "default_colorframe04_option"},
        {"custom blue", 0x80, QColor(0, 0, 255), nullptr},
        {"custom red", 0x80, QColor(255, 0, 0), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        set_colour(0, c.choice, c.colour);
        CColorSettingWnd* w = open(0);
        ASSERT_NE(w, nullptr);
        const bool custom = c.frame == nullptr;
        EXPECT_EQ(w->custom_mode(), custom);
        if (c.frame) {
            EXPECT_TRUE(w->manager().find<kv::ui::Option>(c.frame)->isSelected());
        }
        for (const char* edit : {"color_r_edit", "color_g_edit", "color_b_edit"})
            EXPECT_EQ(w->manager().find<kv::ui::Edit>(edit)->isReadOnly(), !custom) << edit;
        EXPECT_EQ(in(w, "default_color02_option")->isEnabled(), !custom);
        EXPECT_EQ(fields(w), numbers(c.colour));
        EXPECT_EQ(preview(w), c.colour);
        EXPECT_EQ(marker(w), marker_for(w, c.colour));
        QTest::keyClick(w, Qt::Key_Escape);
        settle();
    }
    // Pure red: the marker at the palette's left edge, half its height down.
    set_colour(0, 0x80, QColor(255, 0, 0));
    CColorSettingWnd* w = open(0);
    ASSERT_NE(w, nullptr);
    const QRect palette = in(w, "color_pannel_palette")->position();
    EXPECT_EQ(marker(w), QPoint(palette.left(), palette.top() + palette.height() / 2));
    QTest::keyClick(w, Qt::Key_Escape);
}

TEST_F(ColourWindow, StepsStayInRangeAndThePaletteSetsTheColour) {
    record(0).led_colour_choice = 0x80;
    record(0).led_rgb[0] = 255, record(0).led_rgb[1] = 0, record(0).led_rgb[2] = 10;
    CColorSettingWnd* w = open(0);
    ASSERT_NE(w, nullptr);
    click(in(w, "color_r_up_btn"));
    EXPECT_EQ(w->red(), 255);
    click(in(w, "color_g_dn_btn"));
    EXPECT_EQ(w->green(), 0);
    click(in(w, "color_b_up_btn"));
    EXPECT_EQ(w->blue(), 11);
    EXPECT_EQ(text(w, "color_b_edit"), "11");

    EXPECT_EQ(w->choice(), CColorSettingWnd::kCustomChoice);

    // The palette: a press picks its colour, the edits and the preview follow.
    auto* palette = w->manager().find<kv::ui::ColorPalette>("color_pannel_palette");
    QTest::mousePress(palette, Qt::LeftButton, {}, QPoint(palette->width() / 3, 30));
    QTest::mouseRelease(palette, Qt::LeftButton, {}, QPoint(palette->width() / 3, 30));
    settle();
    const QColor picked = QColor::fromRgba(palette->selectedColour());
    EXPECT_EQ(QColor(w->red(), w->green(), w->blue()), picked);
    EXPECT_EQ(text(w, "color_g_edit"), QString::number(picked.green()));
    QTest::keyClick(w, Qt::Key_Escape);
}

// Custom mode starts from the colour shown; a component typed changes that one only.
TEST_F(ColourWindow, SwitchingToCustomStartsFromTheColourShown) {
    const int index = 1;
    set_colour(index, 1, QColor(0, 0, 255));
    CColorSettingWnd* w = open(index);
    ASSERT_NE(w, nullptr);
    click(in(w, "customercoloroption"));
    ASSERT_TRUE(w->custom_mode());
    EXPECT_EQ(fields(w), QStringList({"0", "0", "255"}));
    type(w, "color_r_edit", "1");
    EXPECT_EQ(rgb(w), QColor(1, 0, 255));
    EXPECT_EQ(fields(w), QStringList({"1", "0", "255"}));
    click(in(w, "colorwnd_ok_btn"));
    EXPECT_EQ(program.popup<CColorSettingWnd>(), nullptr);
    EXPECT_EQ(stored(index), QColor(1, 0, 255));
    EXPECT_EQ(+record(index).led_colour_choice, 0x80);
    const auto* device = &(*program.context().device_profiles)[index];
    EXPECT_EQ(QColor(device->rgb[0], device->rgb[1], device->rgb[2]), QColor(1, 0, 255));
}

// After every entry, good or bad, the edits show the colour OK sends, and OK sends it.
TEST_F(ColourWindow, TheEditsShowTheColourOkSends) {
    set_colour(0, 0x80, QColor(255, 0, 10));
    CColorSettingWnd* w = open(0);
    ASSERT_NE(w, nullptr);
    const struct {
        const char* edit;
        const char* typed;
        QColor colour;  // held afterwards
    } entries[] = {
        {"color_r_edit", "12a", QColor(255, 0, 10)},  // no number: the edit shows 255 again
        {"color_g_edit", "300", QColor(255, 255, 10)}, {"color_b_edit", "", QColor(255, 255, 0)},
        {"color_r_edit", " 7", QColor(7, 255, 0)},     {"color_g_edit", "-5", QColor(7, 0, 0)},
        {"color_b_edit", "x", QColor(7, 0, 0)},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(QString("%1 \"%2\"").arg(e.edit, e.typed).toStdString());
        type(w, e.edit, e.typed);
        EXPECT_EQ(rgb(w), e.colour);
        EXPECT_EQ(fields(w), numbers(e.colour));
        EXPECT_EQ(preview(w), e.colour);
        EXPECT_EQ(marker(w), marker_for(w, e.colour));
    }
    // A good number beside a bad one: the good one is taken, the bad one put back.
    w->manager().find<kv::ui::Edit>("color_g_edit")->setText("40");
    type(w, "color_r_edit", "9z");
    EXPECT_EQ(rgb(w), QColor(7, 40, 0));
    EXPECT_EQ(fields(w), numbers(QColor(7, 40, 0)));
    click(in(w, "colorwnd_ok_btn"));
    EXPECT_EQ(stored(0), QColor(7, 40, 0));
}

TEST_F(ColourWindow, PresetOkTakesTheSwatchColourToTheMouseAndEveryPicture) {
    const int index = 1;
    const kv::emu::ProfileMemory before = program.mouse().state.profiles[index];
    CColorSettingWnd* w = open(index);
    ASSERT_NE(w, nullptr);
    click(in(w, "defaultcoloroption"));
    // The fourth swatch of the generated skin is green.
    click(in(w, "default_color04_option"));
    EXPECT_EQ(w->choice(), 3);
    EXPECT_EQ(QColor(w->red(), w->green(), w->blue()), QColor(0, 255, 0));
    click(in(w, "colorwnd_ok_btn"));

    EXPECT_EQ(program.popup<CColorSettingWnd>(), nullptr);
    EXPECT_FALSE(program.state().popup_flags & popup_bit::kColour);
    EXPECT_EQ(+record(index).led_rgb[1], 255);
    EXPECT_EQ(+record(index).led_rgb[0], 0);
    EXPECT_EQ(+record(index).led_colour_choice, 3);
    // The mouse holds the new colour and choice, and every other byte as it held it.
    // Worked out by hand: the colour is bytes 6..8 of the settings block, the choice byte 0 of
    // the surface block.
    kv::emu::ProfileMemory expected = before;
    expected.settings[6] = 0, expected.settings[7] = 255, expected.settings[8] = 0;
    expected.surface[0] = 3;
    const kv::emu::ProfileMemory& after = program.mouse().state.profiles[index];
    EXPECT_EQ(after.settings, expected.settings);
    EXPECT_EQ(after.surface, expected.surface);
    EXPECT_EQ(after.keys, before.keys);
    EXPECT_EQ(after.macros, before.macros);
    EXPECT_NE(after.settings, before.settings);
    EXPECT_EQ(program.mouse().state.active_profile, index + 1);
    for (int skin = 0; skin < 5; ++skin)
        for (int picture : {1, 2, 3, 5, 6, 7})
            EXPECT_EQ(led_in_skin(skin, index, picture), QColor(0, 255, 0)) << skin << picture;
}

// A confirmed colour is an unsaved edit of the profile, and it went to the mouse at once.
// Discard gives the profile, its pictures and the mouse the stored colour again.
TEST_F(ColourWindow, DiscardAfterOkGivesThePicturesAndTheMouseTheStoredColourBack) {
    const int index = 1;
    const auto colour_on_mouse = [&] {
        // Red, green and blue are bytes 6..8 of the settings block, the choice byte 0 of the
        // surface block.
        const kv::emu::ProfileMemory& m = program.mouse().state.profiles[index];
        return std::array<int, 4>{m.settings[6], m.settings[7], m.settings[8], m.surface[0]};
    };
    const auto before = colour_on_mouse();
    ASSERT_EQ(stored(index), QColor(1, 2, 3));
    CColorSettingWnd* w = open(index);
    ASSERT_NE(w, nullptr);
    click(in(w, "defaultcoloroption"));
    click(in(w, "default_color04_option"));
    click(in(w, "colorwnd_ok_btn"));
    EXPECT_TRUE(program.context().editor.is_dirty(index));
    EXPECT_TRUE(program.window()->profiles().unsaved().profile_has_unsaved_edits(index));
    ASSERT_EQ(colour_on_mouse(), (std::array<int, 4>{0, 255, 0, 3}));

    ASSERT_TRUE(program.window()->ask_about_unsaved_edits());
    auto* question = program.popup<kv::host::CPopupMessageWnd>();
    ASSERT_NE(question, nullptr);
    click(question->manager().find("popup_unsaved_discard_btn"));
    settle();
    EXPECT_FALSE(program.context().editor.is_dirty(index));
    EXPECT_EQ(stored(index), QColor(1, 2, 3));
    EXPECT_EQ(colour_on_mouse(), before);
    for (int skin = 0; skin < 5; ++skin)
        EXPECT_EQ(led_in_skin(skin, index, 2), QColor(1, 2, 3)) << skin;
}

TEST_F(ColourWindow, CancelKeepsTheStoredColourAndRedrawsIt) {
    const int index = 0;
    record(index).led_colour_choice = 0;
    record(index).led_rgb[0] = 12, record(index).led_rgb[1] = 34, record(index).led_rgb[2] = 56;
    const auto settings = program.mouse().state.profiles[index].settings;
    CColorSettingWnd* w = open(index);
    ASSERT_NE(w, nullptr);
    click(in(w, "default_color06_option"));
    click(in(w, "colorwnd_cancel_btn"));
    EXPECT_EQ(+record(index).led_colour_choice, 0);
    EXPECT_EQ(+record(index).led_rgb[0], 12);
    EXPECT_EQ(program.mouse().state.profiles[index].settings, settings);
    for (int skin = 0; skin < 5; ++skin)
        EXPECT_EQ(led_in_skin(skin, index, 2), QColor(12, 34, 56)) << skin;
    EXPECT_FALSE(program.state().popup_flags & popup_bit::kColour);
}

// Enter confirms what the edits show: a number still being typed is taken; text that is no
// number is put back and the window waits for another Enter.
TEST_F(ColourWindow, EnterConfirmsWhatTheEditsShowAndTheWindowManagersCloseCancels) {
    set_colour(0, 0x80, QColor(1, 2, 3));
    CColorSettingWnd* w = open(0);
    ASSERT_NE(w, nullptr);
    type(w, "color_g_edit", "77");
    w->manager().find<kv::ui::Edit>("color_b_edit")->setText("99");  // still being typed
    w->manager().find<kv::ui::Edit>("color_r_edit")->setText("4q");
    QTest::keyClick(w, Qt::Key_Return);
    settle();
    ASSERT_EQ(program.popup<CColorSettingWnd>(), w);
    EXPECT_EQ(fields(w), QStringList({"1", "77", "99"}));
    EXPECT_EQ(stored(0), QColor(1, 2, 3));
    QTest::keyClick(w, Qt::Key_Return);
    settle();
    EXPECT_EQ(program.popup<CColorSettingWnd>(), nullptr);
    EXPECT_EQ(stored(0), QColor(1, 77, 99));

    w = open(0);
    ASSERT_NE(w, nullptr);
    click(in(w, "color_r_up_btn"));
    w->close();  // Alt+F4
    settle();
    EXPECT_EQ(+record(0).led_rgb[0], 1);
    EXPECT_FALSE(program.state().popup_flags & popup_bit::kColour);
    EXPECT_EQ(program.context().popup_open, 0);
}

TEST_F(ColourWindow, TheLedSwitchTurnsTheMouseDarkAndLit) {
    auto* led = program.window()->manager().find<kv::ui::Option>("ledlightonoffoption");
    ASSERT_NE(led, nullptr);
    ASSERT_TRUE(led->isSelected());
    const size_t sent = program.mouse().feature_log.size();
    click(led);
    EXPECT_FALSE(program.mouse().state.led_on);
    EXPECT_EQ(+program.context().store->led_on, 0);
    int led_commands = 0;
    for (size_t i = sent; i < program.mouse().feature_log.size(); ++i)
        led_commands += program.mouse().feature_log[i][1] == kv::device::kCmdLed;
    EXPECT_EQ(led_commands, 1);
    click(led);
    EXPECT_TRUE(program.mouse().state.led_on);
    EXPECT_EQ(+program.context().store->led_on, 1);
}

}  // namespace
