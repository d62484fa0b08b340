// HID devices plugged in, as udev announces them (no Qt): the profile agent tries the mouse
// again when one arrives. Which device it was does not matter; the agent asks the mouse.
#pragma once

#include <string>

struct udev;
struct udev_monitor;

namespace kv::platform {

class HidrawArrivalWatch {
  public:
    HidrawArrivalWatch() = default;
    ~HidrawArrivalWatch();
    HidrawArrivalWatch(const HidrawArrivalWatch&) = delete;
    HidrawArrivalWatch& operator=(const HidrawArrivalWatch&) = delete;

    bool start(std::string& error);
    int fd() const;
    // True when a hidraw node arrived since the last call.
    bool take_arrivals();

  private:
    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
};

}  // namespace kv::platform
