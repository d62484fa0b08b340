// The lift-off and surface button of the performance page and the pad selection
// window's answers.
#pragma once

#include "host/main_state.h"
#include "host/page.h"

namespace kv::calibration {

class PadPage final : public host::Page {
  public:
    host::PageRoutes routes() const override;
};

}  // namespace kv::calibration
