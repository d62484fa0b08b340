// The main control page: the seven button boxes of the mouse picture.
#pragma once

#include "host/page.h"
#include "host/page_host.h"

namespace kv::buttons {

class MainControlPage final : public host::Page {
  public:
    explicit MainControlPage(host::PageHost& host) : m_host(host) {}

    host::PageRoutes routes() const override { return {}; }
    void set_up() override;

  private:
    host::PageHost& m_host;
};

}  // namespace kv::buttons
