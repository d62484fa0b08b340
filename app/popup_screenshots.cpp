/*
 * Opens the popups one after another for the shown profile, lets each paint, saves its picture and
 * takes it down. The calibration window opens over a button of the pad window and shares its
 * calibration data, so it is pictured only when the pad window shows, and the pad window is
 * dropped last.
 */
#include "app/popup_screenshots.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>

#include "app/main_window.h"
#include "calibration/calibration_wnd.h"
#include "calibration/pad_select_wnd.h"
#include "colours/color_setting_wnd.h"

namespace kv::app {

namespace {

void save_shot(host::PopupFrame* popup, const QString& folder, const char* file) {
    popup->saveScreenshot(QDir(folder).filePath(QString("%1.png").arg(file)));
}

// Taken down without a close, which would answer the opener.
void drop(host::PopupFrame* popup) {
    popup->hide();
    popup->deleteLater();
}

}  // namespace

void shoot_page_popups(host::AppContext& app, CPelkaMainWnd& main, const QString& folder,
                       const std::function<void()>& settle) {
    const int profile = main.state().shown_profile;
    // Profiles count from 0 but the option names from 1: profile 0 opens over
    // profile1clrsettingoption.
    auto* colour = new colours::CColorSettingWnd(
        app, main.manager().find(QString("profile%1clrsettingoption").arg(profile + 1)), profile);
    if (colour->show_at({})) {
        settle();
        save_shot(colour, folder, "colour_window");
    }
    // Outside the condition, so a window that would not show is deleted as well.
    drop(colour);

    auto shared = std::make_shared<calibration::CalibrationShared>();
    auto* pad = new calibration::CPadSelectWnd(app, main.manager().find("pad_liftofdistance_btn"),
                                               profile, main.state().sensor_type, shared);
    if (pad->show_at({})) {
        settle();
        save_shot(pad, folder, "pad_window");
        auto* run = new calibration::CCalibrationWnd(app, pad->manager().find("other_pad_btn"),
                                                     profile, shared);
        if (run->show_at({})) {
            // As a user does: a pad when there is none, Calibrate, then the button held down.
            if (ui::Control* edit = run->manager().find("new_pad_1_edit"); edit && !edit->isShown())
                run->manager().find("add_new_pad_btn")->notify("click");
            if (ui::Control* calibrate = run->manager().find("manual_calibrate_btn"))
                calibrate->notify("click");
            // The press goes straight to the window at its centre. No release follows, so the
            // button still counts as held when the picture is taken.
            const QPoint at = run->rect().center();
            QMouseEvent press(QEvent::MouseButtonPress, at, run->mapToGlobal(at), Qt::LeftButton,
                              Qt::LeftButton, {});
            QApplication::sendEvent(run, &press);
            settle();
            save_shot(run, folder, "calibration_running");
        }
        drop(run);
    }
    drop(pad);
    // The popups were hidden without a close, so the program-wide mark is cleared here by hand.
    app.popup_open = 0;
}

}  // namespace kv::app
