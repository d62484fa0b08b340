// The LED switch and the colour setting window's answers.
#pragma once

#include "host/page.h"
#include "host/page_host.h"

namespace kv::colours {

class ColourPage final : public host::Page {
  public:
    explicit ColourPage(host::PageHost& host) : m_host(host) {}

    host::PageRoutes routes() const override;
    void notify(const ui::Notification& n) override;

  private:
    host::PageHost& m_host;
};

}  // namespace kv::colours
