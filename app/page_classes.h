// The program's own layout tags: each page and sensor panel is a container
// that loads its own layout, made by the factory the main layout is built with.
// The page folders name their tags; the support page's is the program's own.
#pragma once

#include <QList>
#include <QString>
#include <vector>

#include "host/page_folder.h"
#include "ui/container.h"
#include "ui/layout_builder.h"

namespace kv::app {

// Every page folder of the build, in the order their pages join the main window.
const std::vector<host::PageFolder>& page_folders();

class LayoutPage final : public ui::Container {
  public:
    // Builds `layout_id` into itself, passing `factory` on to the page's layout; a missing
    // layout (the support page has none) leaves the page empty.
    LayoutPage(QString class_name, int layout_id, const ui::Factory& factory);
    QString className() const override { return m_class_name; }

  private:
    QString m_class_name;
};

// The pages the main window's tabs show, each page folder's in the folders' order and the support
// page's last: the order of the main layout's Tabs.
const std::vector<host::PageTag>& tab_pages();
// The index in the main layout's Tabs of the page that tab button `button` shows; -1 when it is
// no tab button.
int tab_index(const QString& button);

// The layouts of the main window's pages and panels, as built with the main layout.
QList<int> page_layout_ids();

// The main window's factory: page and panel tags to their classes; any other tag gives null.
// Used as a ui::Factory: loadLayout(219, CDialogBuilderCallbackEx{}).
struct CDialogBuilderCallbackEx {
    ui::Control* operator()(const QString& tag) const;
};

}  // namespace kv::app
