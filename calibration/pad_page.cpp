#include "calibration/pad_page.h"

namespace kv::calibration {

host::PageRoutes PadPage::routes() const {
    host::PageRoutes r;
    for (const char* answer : {"pad_select_ok_btn", "pad_select_exit_btn", "pad_select_cancel_btn",
                               "pad_select_close_btn"})
        r.answers.emplace_back(answer, host::popup_bit::kPad);
    return r;
}

}  // namespace kv::calibration
