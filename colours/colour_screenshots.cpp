// The colour window over the shown profile's colour option, for `--screenshot`.
#include "colours/colour_page.h"

namespace kv::colours {

void ColourPage::add_screenshots(host::Screenshots& shots) {
    shots.add("colour_window", [](host::ShotRun& run) {
        run.show_tab("maincontrolbtn");
        host::PageHost& host = run.host;
        const int profile = host.state().shown_profile;
        auto* colour = new CColorSettingWnd(
            host.app(), host.controls().find(QString("profile%1clrsettingoption").arg(profile + 1)),
            profile);
        if (colour->show_at({})) {
            run.settle();
            run.save(*colour, "colour_window");
        }
        // Taken down without a close, which would answer the opener.
        colour->hide();
        colour->deleteLater();
        host.app().popup_open = 0;
    });
}

}  // namespace kv::colours
