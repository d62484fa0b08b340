// The macro manager page: its controls' set-up, the input it keeps from the main
// window while a macro is being recorded, and the macro-limit notice.
#pragma once

#include "host/page.h"
#include "host/page_host.h"

namespace kv::macros {

class MacroPage final : public host::Page {
  public:
    explicit MacroPage(host::PageHost& host) : m_host(host) {}

    host::PageRoutes routes() const override;
    void set_up() override;
    bool filter_input(const ui::Message& m) override;

  private:
    host::PageHost& m_host;
};

}  // namespace kv::macros
