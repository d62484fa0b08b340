// The DPI panel of the main control page, one per sensor type: four levels, each with an X and a
// Y slider, their up and down buttons and value labels. Every change the user makes is stored in
// the shown profile's `dpi` at once, through the profile editor; showing a profile stores nothing.
#pragma once

#include <QHash>

#include "buttons/slider_levels.h"
#include "host/page.h"
#include "host/page_host.h"

namespace kv::buttons {

class DpiPanel final : public host::Page {
  public:
    explicit DpiPanel(host::PageHost& host);

    host::PageRoutes routes() const override;
    void notify(const ui::Notification& n) override;
    void show_profile(int index) override;

    // Control names of a level (1..4) and axis (0 X, 1 Y) on a panel.
    static QString slider_name(const DpiScale& scale, int level, int axis);
    static QString label_name(const DpiScale& scale, int level, int axis);
    static QString button_name(const DpiScale& scale, int level, int axis, int direction);

  private:
    struct Target {
        const DpiScale* scale;
        int level;      // 1..4
        int axis;       // 0 X, 1 Y
        int direction;  // buttons: +1 up, -1 down; sliders: 0
    };
    void set_dpi(const Target& t, const DpiPosition& at);
    // What the shown profile holds for a level (1..4) and axis, and the one write of the panel
    // (false when the profile editor refused the value).
    int32_t held_dpi(int level, int axis) const;
    bool store_dpi(int level, int axis, int32_t dpi);

    host::PageHost& m_host;
    QHash<QString, Target> m_targets;
};

}  // namespace kv::buttons
