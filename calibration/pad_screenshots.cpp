// The pad selection window, and the calibration window as it opens and with a run under way,
// for `--screenshot`.
#include <QApplication>
#include <QMouseEvent>

#include "calibration/calibration_wnd.h"
#include "calibration/pad_page.h"

namespace kv::calibration {

namespace {

// Taken down without a close, which would answer the opener.
void drop(host::PopupFrame* popup) {
    popup->hide();
    popup->deleteLater();
}

void shoot_pad_windows(host::ShotRun& run) {
    run.show_tab("performancebtn");
    host::PageHost& host = run.host;
    const int profile = host.state().shown_profile;
    auto* pad = new CPadSelectWnd(host.app(), host.controls().find("pad_liftofdistance_btn"),
                                  profile, host.state().sensor_type);
    if (pad->show_at({})) {
        run.settle();
        run.save(*pad, "pad_window");
        WorkingPadList pads{};
        load_working_pads(pads, host.app().editor.record(profile));
        auto* calibration =
            new CCalibrationWnd(host.app(), pad->manager().find("other_pad_btn"), pads, -1, {});
        if (calibration->show_at({})) {
            run.settle();
            run.save(*calibration, "calibration_idle");
            // As a user does: a pad when there is none, Calibrate, then the button held down.
            if (ui::Control* edit = calibration->manager().find("new_pad_1_edit");
                edit && !edit->isShown())
                calibration->manager().find("add_new_pad_btn")->notify("click");
            if (ui::Control* calibrate = calibration->manager().find("manual_calibrate_btn"))
                calibrate->notify("click");
            const QPoint at = calibration->rect().center();
            QMouseEvent press(QEvent::MouseButtonPress, at, calibration->mapToGlobal(at),
                              Qt::LeftButton, Qt::LeftButton, {});
            QApplication::sendEvent(calibration, &press);
            run.settle();
            run.save(*calibration, "calibration_running");
        }
        drop(calibration);
    }
    drop(pad);
    host.app().popup_open = 0;
}

}  // namespace

void PadPage::add_screenshots(host::Screenshots& shots) {
    shots.add("pad_window", shoot_pad_windows);
}

}  // namespace kv::calibration
