// The DPI panel of the main control page, one per sensor type: four levels, each with an X and a
// Y slider, their up and down buttons and value labels. Every change is stored in the shown
// profile's `dpi` at once.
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
    void show_dpi(const Target& t, const DpiPosition& at);

    host::PageHost& m_host;
    QHash<QString, Target> m_targets;
};

}  // namespace kv::buttons
