// The calibration folder in the main window: the lift-off and surface button with the pad
// selection and calibration windows. Its page class is a bare container.
#include "host/page_folder.h"

#include "calibration/pad_page.h"

namespace kv::calibration {

host::PageFolder page_folder() {
    return {{{"PelkaCalibration", "PelkaCalibrationUI", 0, false}}, host::pages_of<PadPage>};
}

}  // namespace kv::calibration
