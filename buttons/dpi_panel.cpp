#include "buttons/dpi_panel.h"

#include "profiles/profile_defaults.h"
#include "ui/paint_manager.h"
#include "ui/slider.h"

namespace kv::buttons {

namespace {

constexpr int kLevels = 4;
constexpr const DpiScale* kScales[] = {&kDpiScale1, &kDpiScale2};
constexpr char kAxisLower[] = {'x', 'y'};
constexpr char kAxisUpper[] = {'X', 'Y'};

}  // namespace

QString DpiPanel::slider_name(const DpiScale& scale, int level, int axis) {
    return QString("%1_level%2_%3_slider").arg(scale.prefix).arg(level).arg(kAxisLower[axis]);
}

QString DpiPanel::label_name(const DpiScale& scale, int level, int axis) {
    return QString("%1_level%2_%3_label").arg(scale.prefix).arg(level).arg(kAxisLower[axis]);
}

QString DpiPanel::button_name(const DpiScale& scale, int level, int axis, int direction) {
    return QString("%1_L%2%3_%4_btn")
        .arg(scale.prefix)
        .arg(level)
        .arg(kAxisUpper[axis])
        .arg(direction > 0 ? "up" : "down");
}

DpiPanel::DpiPanel(host::PageHost& host) : m_host(host) {
    for (const DpiScale* scale : kScales)
        for (int level = 1; level <= kLevels; ++level)
            for (int axis = 0; axis < 2; ++axis) {
                m_targets.insert(slider_name(*scale, level, axis), {scale, level, axis, 0});
                for (int direction : {1, -1})
                    m_targets.insert(button_name(*scale, level, axis, direction),
                                     {scale, level, axis, direction});
            }
}

host::PageRoutes DpiPanel::routes() const {
    host::PageRoutes r;
    r.controls = m_targets.keys();
    return r;
}

void DpiPanel::notify(const ui::Notification& n) {
    if (!n.sender) return;
    const auto found = m_targets.constFind(n.sender->name());
    if (found == m_targets.constEnd()) return;
    const Target& t = *found;
    auto* slider = m_host.controls().find<ui::Slider>(slider_name(*t.scale, t.level, t.axis));
    if (!slider) return;
    if (t.direction == 0 && n.type == QLatin1String("valuechanged")) {
        set_dpi(t, snap_dpi(*t.scale, slider->value()));
    } else if (t.direction != 0 && n.type == QLatin1String("click")) {
        set_dpi(t, step_dpi(*t.scale, held_dpi(t.level, t.axis), t.direction));
    }
}

// The user moved the slider or pressed a button: the value goes to the profile and the controls.
// A value the profile editor refuses changes nothing, and the controls show what the profile
// holds.
void DpiPanel::set_dpi(const Target& t, const DpiPosition& at) {
    ui::PaintManager& pm = m_host.controls();
    ui::Control* label = pm.find(label_name(*t.scale, t.level, t.axis));
    if (!label) return;
    DpiPosition shown = at;
    if (!store_dpi(t.level, t.axis, at.dpi)) {
        shown.dpi = held_dpi(t.level, t.axis);
        shown.position = dpi_position(*t.scale, shown.dpi);
    }
    if (auto* slider = pm.find<ui::Slider>(slider_name(*t.scale, t.level, t.axis)))
        slider->setValue(shown.position);
    label->setText(QString::number(shown.dpi));
}

int32_t DpiPanel::held_dpi(int level, int axis) const {
    return m_host.app().editor.record(m_host.state().shown_profile).dpi[2 * (level - 1) + axis];
}

// Every change the panel makes to a profile, through the profile editor.
bool DpiPanel::store_dpi(int level, int axis, int32_t dpi) {
    return m_host.app().editor.set_dpi_axis(m_host.state().shown_profile, level, axis, dpi).ok();
}

// Shows what the profile holds and changes nothing: a value between two steps puts the slider
// between them, and the labels show the value itself.
void DpiPanel::show_profile(int index) {
    if (!profiles::is_profile_index(index)) return;
    const profiles::ProfileRecord& record = m_host.app().editor.record(index);
    const int sensor = m_host.state().sensor_type;
    ui::PaintManager& pm = m_host.controls();
    for (int level = 1; level <= kLevels; ++level) {
        for (int axis = 0; axis < 2; ++axis) {
            const int32_t dpi = record.dpi[2 * (level - 1) + axis];
            // The type 1 labels always show the record, whichever panel is in front.
            if (ui::Control* label = pm.find(label_name(kDpiScale1, level, axis)))
                label->setText(QString::number(dpi));
            const DpiScale* shown = sensor == profiles::kSensorType1   ? &kDpiScale1
                                    : sensor == profiles::kSensorType2 ? &kDpiScale2
                                                                       : nullptr;
            if (!shown) continue;
            if (auto* slider = pm.find<ui::Slider>(slider_name(*shown, level, axis)))
                slider->setValue(dpi_position(*shown, dpi));
            if (ui::Control* label = pm.find(label_name(*shown, level, axis)))
                label->setText(QString::number(dpi));
        }
    }
}

}  // namespace kv::buttons
