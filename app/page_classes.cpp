/*
 * Turns layout tags into containers that fill themselves while the main layout is being built. The
 * factory looks a tag up in one table and makes a LayoutPage, whose constructor runs a builder of
 * its own and adds the root it gets. page_layout_ids reads the same table, so a new row reaches
 * both.
 */
#include "app/page_classes.h"

#include <array>

namespace kv::app {

namespace {

struct PageTag {
    const char* tag;
    const char* class_name;
    int layout_id;      // 0: a bare container
    bool pass_factory;  // the page's own layout holds further program tags
};

// clang-format off
constexpr std::array<PageTag, 9> kPageTags{{
    {"PelkaMainControl", "PelkaMainControlUI", 213, true},
    {"PelkaPerformance", "PelkaPerformanceUI", 214, true},
    {"PelkaMacro",       "PelkaMacroManageUI", 211, false},
    {"PelkaSupport",     "PelkaSupportUI",     215, false},
    {"PelkaCalibration", "PelkaCalibrationUI", 0,   false},
    {"Sensor3360",       "MC_Sensor3360UI",    234, false},
    {"Sensor9800",       "MC_Sensor9800UI",    235, false},
    {"Sensor3360pm",     "PM_Sensor3360UI",    236, false},
    {"Sensor9800pm",     "PM_Sensor9800UI",    237, false},
}};
// clang-format on

}  // namespace

QList<int> page_layout_ids() {
    QList<int> ids;
    for (const auto& page : kPageTags)
        if (page.layout_id != 0) ids.append(page.layout_id);
    return ids;
}

LayoutPage::LayoutPage(QString class_name, int layout_id, const ui::Factory& factory)
    : m_class_name(std::move(class_name)) {
    // PelkaCalibration has layout 0: it stays an empty container, and page_layout_ids leaves it
    // out.
    if (layout_id == 0) return;
    ui::LayoutBuilder builder;
    if (ui::Control* root = builder.buildResource(layout_id, factory)) add(root);
}

ui::Control* CDialogBuilderCallbackEx::operator()(const QString& tag) const {
    for (const auto& page : kPageTags) {
        if (tag != QLatin1String(page.tag)) continue;
        // PelkaMainControl builds layout 213 with this factory again, so the table's tags inside
        // it resolve too; PelkaMacro builds 211 with an empty one.
        const ui::Factory pass_on = page.pass_factory ? ui::Factory(*this) : ui::Factory{};
        return new LayoutPage(page.class_name, page.layout_id, pass_on);
    }
    return nullptr;
}

}  // namespace kv::app
