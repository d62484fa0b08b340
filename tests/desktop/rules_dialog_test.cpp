// The rules dialog on a real desktop, as a user works it: opened from the main page, it takes the
// keyboard; a program typed and Enter adds its rule, a click and typing name a profile, Tab moves
// on and Enter saves; Escape and Alt+F4 close it writing nothing and give the window back.
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/desktop/x_desktop.h"
#include "tests/support/file_text.h"

namespace fs = std::filesystem;

namespace kv::test {

TEST_F(Desktop, rules_dialog_takes_clicks_typing_tab_enter_escape_and_alt_f4) {
    start();
    const fs::path config = folder().parent_path() / "config" / "kestro-v";
    const fs::path rules = config / "profile_rules";
    const fs::path names = config / "profile_names";

    click_control("rules_dialog_btn");
    WId dialog = wait_popup();
    ASSERT_NE(dialog, WId(0));
    ASSERT_TRUE(wait_active(dialog)) << "the rules dialog did not take the keyboard";
    EXPECT_EQ(window_class(dialog), "RulesDialogWnd");
    // The program's field has the keyboard when the dialog opens.
    xdotool({"type", "--delay", "30", "xeyes"});
    key("Return");              // adds the rule; the dialog stays
    click(dialog, {208, 378});  // profile 2's name
    xdotool({"type", "--delay", "30", "Aim"});
    key("Tab");     // on to profile 3's name
    key("Return");  // OK
    ASSERT_TRUE(wait_window_gone(dialog)) << "Enter did not save the dialog";
    EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(names); }, 5000));
    EXPECT_NE(read_text(rules).find("\nxeyes = 1\n"), std::string::npos) << read_text(rules);
    EXPECT_NE(read_text(names).find("2 = Aim"), std::string::npos) << read_text(names);

    const std::string rules_before = read_text(rules);
    for (const char* closing : {"Escape", "alt+F4"}) {
        SCOPED_TRACE(closing);
        wait_ready();  // the window takes the pointer again
        click_control("rules_dialog_btn");
        dialog = wait_popup();
        ASSERT_NE(dialog, WId(0)) << "the main window did not open the dialog again";
        ASSERT_TRUE(wait_active(dialog));
        xdotool({"type", "--delay", "30", "xclock"});
        key("Return");  // a rule added in the dialog only
        key(closing);
        ASSERT_TRUE(wait_window_gone(dialog));
        EXPECT_EQ(read_text(rules), rules_before);
    }
}

}  // namespace kv::test
