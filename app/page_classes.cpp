/*
 * Joins the page folders' tags and the support page's into one table, built on first use and kept,
 * which the tab order, layout ids and factory all draw on. The factory looks a tag up there and
 * makes a LayoutPage, which builds its own layout into itself. An entry with pass_factory set
 * hands a copy of the factory on, so that layout can hold the program's tags too.
 */
#include "app/page_classes.h"

namespace kv::app {

namespace {

// The support page has no folder: the version bar serves its links.
constexpr host::PageTag kSupportTag{"PelkaSupport", "PelkaSupportUI", 215,
                                    false,          "techsupportbtn", "Support"};

// The program's tags: each folder's in the folders' order, then the support page's.
const std::vector<host::PageTag>& page_tags() {
    static const std::vector<host::PageTag> tags = [] {
        std::vector<host::PageTag> all;
        for (const host::PageFolder& folder : page_folders())
            all.insert(all.end(), folder.tags.begin(), folder.tags.end());
        all.push_back(kSupportTag);
        return all;
    }();
    return tags;
}

}  // namespace

const std::vector<host::PageTag>& tab_pages() {
    static const std::vector<host::PageTag> tabs = [] {
        std::vector<host::PageTag> pages;
        // Tags without a button take no index: if the first and third of three have one, the third
        // is tab 1, not 2.
        for (const auto& page : page_tags())
            if (page.tab_button) pages.push_back(page);
        return pages;
    }();
    return tabs;
}

int tab_index(const QString& button) {
    const std::vector<host::PageTag>& tabs = tab_pages();
    // The match is exact, case included.
    for (size_t i = 0; i < tabs.size(); ++i)
        if (button == QLatin1String(tabs[i].tab_button)) return int(i);
    return -1;
}

QList<int> page_layout_ids() {
    QList<int> ids;
    for (const auto& page : page_tags())
        if (page.layout_id != 0) ids.append(page.layout_id);
    return ids;
}

LayoutPage::LayoutPage(QString class_name, int layout_id, const ui::Factory& factory)
    : m_class_name(std::move(class_name)) {
    if (layout_id == 0) return;
    ui::LayoutBuilder builder;
    if (ui::Control* root = builder.buildResource(layout_id, factory)) add(root);
}

ui::Control* CDialogBuilderCallbackEx::operator()(const QString& tag) const {
    for (const auto& page : page_tags()) {
        // Should two entries share a tag, the earlier one wins.
        if (tag != QLatin1String(page.tag)) continue;
        const ui::Factory pass_on = page.pass_factory ? ui::Factory(*this) : ui::Factory{};
        return new LayoutPage(page.class_name, page.layout_id, pass_on);
    }
    return nullptr;
}

}  // namespace kv::app
