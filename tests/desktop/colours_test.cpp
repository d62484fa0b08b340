// The colour window on a real desktop: a preset chosen with the pointer reaches the mouse's
// LED and the profile's pictures; a reset of the profile takes both back.
#include <QTest>
#include <filesystem>
#include <string>

#include "tests/desktop/x_desktop.h"

namespace fs = std::filesystem;

namespace kv::test {

namespace {

std::string rgb_of(const std::string& json) {
    const size_t at = json.find("\"colour\": \"");
    return at == std::string::npos ? std::string() : json.substr(at + 11, 7);
}

}  // namespace

TEST_F(Desktop, colour_preset_reaches_the_led_and_the_pictures_and_a_reset_takes_it_back) {
    start();
    // Only the shown profile's colour can be set: profile 2 is shown first.
    click_control("profile2option");
    ASSERT_TRUE(QTest::qWaitFor([&] { return config_ini().find("number=01") != std::string::npos; },
                                10000));
    const QRect option = control_rect("profile2option");
    ASSERT_TRUE(option.isValid());
    wait_ready(2);  // the pointer off the option, and the window drawn so
    const QImage factory_picture = grab(main_window(), option);
    const std::string factory_rgb = rgb_of(dump_json(2));
    ASSERT_FALSE(factory_rgb.empty());

    click_control("profile2clrsettingoption");
    const WId window = wait_popup();
    ASSERT_NE(window, WId(0));
    ASSERT_TRUE(wait_active(window)) << "the colour window did not take the keyboard";
    // Profile 2's colour is no swatch's: the window opens on the custom colour.
    click(window, {39, 59});    // the presets
    click(window, {283, 133});  // the third preset
    click(window, {400, 335});  // OK
    ASSERT_TRUE(wait_window_gone(window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rgb_of(dump_json(2)) != factory_rgb; }, 10000))
        << "the LED colour of profile 2 did not change";
    move_to(main_window(), {520, 690});
    ASSERT_TRUE(wait_changed(option, factory_picture, 5000))
        << "profile 2's picture kept its colour";

    click_control("profile2defaultbtn");
    const WId confirmation = wait_popup();
    ASSERT_NE(confirmation, WId(0));
    key("Return");
    ASSERT_TRUE(wait_window_gone(confirmation));
    EXPECT_TRUE(QTest::qWaitFor([&] { return rgb_of(dump_json(2)) == factory_rgb; }, 15000));
    move_to(main_window(), {520, 690});
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return grab(main_window(), option) == factory_picture; }, 5000))
        << "profile 2's picture did not go back";
}

}  // namespace kv::test

namespace kv::test {

namespace {

// In the calibration window: the text that says what the window waits for, and the Calibrate
// button (Recalibrate in its place after a run).
const QRect kCalibrationStatus(QPoint(28, 246), QPoint(448, 306) - QPoint(1, 1));
const QPoint kCalibrate(693, 290);
const QPoint kAnimation(693, 153);

}  // namespace

// A custom pad measured on the virtual mouse and named by typing, as a user does it: the pad
// window, the calibration window over it, a press held on the animation, the name typed.
TEST_F(Desktop, custom_pad_measured_and_named_reaches_the_mouse) {
    start();
    show_page("performancebtn", "pad_liftofdistance_btn");
    click_control("pad_liftofdistance_btn");
    const WId pads = wait_popup();
    ASSERT_NE(pads, WId(0));
    ASSERT_TRUE(wait_active(pads));
    click(pads, {303, 128});  // a pad of the user's own
    click(pads, {568, 128});  // "Calibration": none measured yet
    const WId calibration = wait_popup(5000, {pads});
    ASSERT_NE(calibration, WId(0));
    ASSERT_TRUE(wait_active(calibration)) << "the calibration window did not take the keyboard";
    click(calibration, {274, 67});  // add a pad
    click(calibration, {126, 67});  // its name
    key("ctrl+a");
    xdotool({"type", "--delay", "30", "Cloth"});
    key("Return");
    QImage status = grab(calibration, kCalibrationStatus);
    click(calibration, kCalibrate);
    ASSERT_TRUE(wait_changed(calibration, kCalibrationStatus, status)) << "not armed";
    move_to(calibration, kAnimation);  // the animation, held while the mouse measures
    status = grab(calibration, kCalibrationStatus);
    xdotool({"mousedown", "1"});
    ASSERT_TRUE(wait_changed(calibration, kCalibrationStatus, status)) << "no run";
    status = grab(calibration, kCalibrationStatus);
    QTest::qWait(1500);  // the user's sweep: the press held this long
    xdotool({"mouseup", "1"});
    ASSERT_TRUE(wait_changed(calibration, kCalibrationStatus, status, 10000))
        << "the mouse's answer was not shown";
    click(calibration, {125, 335});  // save
    ASSERT_TRUE(wait_window_gone(calibration));
    click(pads, {400, 323});  // OK
    ASSERT_TRUE(wait_window_gone(pads));
    // The mouse uses the new pad at once; its name goes to the mouse with the profile.
    std::string profile;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return (profile = dump_json(1)).find("\"selection\": \"custom 1\"") != std::string::npos; },
        15000))
        << profile;
    wait_ready();
    click_control("kprofile1savebtn");
    const WId confirmation = wait_popup();
    ASSERT_NE(confirmation, WId(0));
    key("Return");
    ASSERT_TRUE(wait_window_gone(confirmation));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return fs::exists(folder() / "profile" / "profile1.qvp"); }, 15000));
    profile = dump_json(1);
    EXPECT_NE(profile.find("\"name\": \"Cloth\""), std::string::npos) << profile;
}

}  // namespace kv::test

namespace kv::test {

// With a run armed, the calibration window waits for the press on the pad; a click on Save or
// Cancel is the button's, as the user means it, and measures nothing.
TEST_F(Desktop, calibration_buttons_clicked_while_armed_do_what_they_say) {
    start();
    show_page("performancebtn", "pad_liftofdistance_btn");
    click_control("pad_liftofdistance_btn");
    const WId pads = wait_popup();
    ASSERT_NE(pads, WId(0));
    ASSERT_TRUE(wait_active(pads));
    click(pads, {303, 128});  // a pad of the user's own
    click(pads, {568, 128});  // "Calibration"
    WId calibration = wait_popup(5000, {pads});
    ASSERT_NE(calibration, WId(0));
    ASSERT_TRUE(wait_active(calibration));
    click(calibration, {274, 67});  // add a pad
    QImage status = grab(calibration, kCalibrationStatus);
    click(calibration, kCalibrate);
    ASSERT_TRUE(wait_changed(calibration, kCalibrationStatus, status)) << "not armed";
    move_to(calibration, kAnimation);
    status = grab(calibration, kCalibrationStatus);
    xdotool({"mousedown", "1"});
    ASSERT_TRUE(wait_changed(calibration, kCalibrationStatus, status)) << "no run";
    status = grab(calibration, kCalibrationStatus);
    QTest::qWait(1500);  // the user's sweep: the press held this long
    xdotool({"mouseup", "1"});
    ASSERT_TRUE(wait_changed(calibration, kCalibrationStatus, status, 10000))
        << "the mouse's answer was not shown";
    status = grab(calibration, kCalibrationStatus);
    click(calibration, kCalibrate);  // Calibrate again: armed
    ASSERT_TRUE(wait_changed(calibration, kCalibrationStatus, status)) << "not armed again";
    click(calibration, {125, 335});  // Save
    ASSERT_TRUE(wait_window_gone(calibration)) << "Save started a run instead of saving";
    click(pads, {400, 323});  // OK: the measured pad
    ASSERT_TRUE(wait_window_gone(pads));
    std::string profile;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return (profile = dump_json(1)).find("\"selection\": \"custom 1\"") != std::string::npos; },
        15000))
        << profile;

    wait_ready();
    click_control("pad_liftofdistance_btn");
    const WId again = wait_popup();
    ASSERT_NE(again, WId(0));
    ASSERT_TRUE(wait_active(again));
    click(again, {568, 128});  // the custom pad, chosen already
    calibration = wait_popup(5000, {again});
    ASSERT_NE(calibration, WId(0));
    ASSERT_TRUE(wait_active(calibration));
    status = grab(calibration, kCalibrationStatus);
    click(calibration, kCalibrate);  // Calibrate: armed
    ASSERT_TRUE(wait_changed(calibration, kCalibrationStatus, status)) << "not armed";
    click(calibration, {295, 335});  // Cancel
    ASSERT_TRUE(wait_window_gone(calibration)) << "Cancel started a run instead of cancelling";
    click(again, {530, 323});  // Cancel in the pad window
    EXPECT_TRUE(wait_window_gone(again));
}

}  // namespace kv::test
