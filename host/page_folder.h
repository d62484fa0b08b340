// What one page folder (buttons/, macros/, ...) gives the main window: the layout tags it
// owns, each a container that loads the folder's layout (a tab page's with its tab button),
// and its pages. A folder says this in
// its page_folder.cpp; the build's list of page folders adds it to the program.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "host/page.h"
#include "host/page_host.h"

namespace kv::host {

struct PageTag {
    const char* tag;         // the element name in a layout
    const char* class_name;  // the container's class name
    int layout_id;           // 0: a bare container
    bool pass_factory;       // the tag's own layout holds further program tags
    // The main window's tab that shows this page (its option in the main layout); null: the
    // tag is no tab page.
    const char* tab_button = nullptr;
    // The tab's name as the skin draws it: the word's English text, its msgid in texts/po. A
    // screen reader hears the word in the chosen language.
    const char* tab_name = nullptr;
};

struct PageFolder {
    std::vector<PageTag> tags;
    // The folder's pages on the main window, in the order they hear what the window routes.
    std::function<std::vector<std::unique_ptr<Page>>(PageHost&)> make_pages;
};

// make_pages of a folder whose pages need only the host, in the order given.
template <class... Pages>
std::vector<std::unique_ptr<Page>> pages_of(PageHost& host) {
    std::vector<std::unique_ptr<Page>> pages;
    (pages.push_back(std::make_unique<Pages>(host)), ...);
    return pages;
}

}  // namespace kv::host
