// The performance page: report rate, the three system pointer settings (kept equal in all five
// profiles), power save and ambient light, angle snapping, acceleration, and on sensor type 2 the
// lift-off distance, which the mouse takes at once. Everything else waits for the profile's save.
#pragma once

#include <cstdint>

#include "host/page.h"
#include "host/page_host.h"

namespace kv::buttons {

class PerformancePage final : public host::Page {
  public:
    // The settings of the option groups and of the level sliders (defined with their controls).
    enum class OptionField;
    enum class LevelField;

    explicit PerformancePage(host::PageHost& host) : m_host(host) {}

    host::PageRoutes routes() const override;
    void notify(const ui::Notification& n) override;
    void show_profile(int index) override;
    void add_screenshots(host::Screenshots& shots) override;

  private:
    void option_selected(const QString& name);
    void slider_moved(const QString& name);
    // The page's only writes to the profiles; false when the profile editor refused the value.
    bool store_option(OptionField field, int32_t value);
    bool store_level(LevelField field, int level);

    host::PageHost& m_host;
};

}  // namespace kv::buttons
