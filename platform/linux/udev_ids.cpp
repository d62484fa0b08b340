/*
 * Reads vendor and product ids out of three kinds of udev text and combines them with an action
 * and a subsystem into a DeviceChange. The functions keep no state and open no device. Text of the
 * wrong shape gives nullopt, which change_for accepts and passes on, so a caller needs no check in
 * between.
 */
#include "platform/linux/udev_ids.h"

#include <charconv>

namespace kv::platform::udev {

namespace {

// A whole field of hexadecimal digits that fits 16 bits.
std::optional<uint16_t> hex16(std::string_view text) {
    // Eight digits always fit the 32-bit `value`, so padded fields work: "00001234" gives 0x1234,
    // while "00010000" is above 0xFFFF and refused.
    if (text.empty() || text.size() > 8) return std::nullopt;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // from_chars stops at the first character that is no digit and still reports success; without
    // the test of `end`, "12G4" would pass as 0x12.
    if (error != std::errc() || end != text.data() + text.size() || value > 0xFFFF)
        return std::nullopt;
    return uint16_t(value);
}

bool is_hex(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789abcdefABCDEF") == text.npos;
}

}  // namespace

// "0003:00001234:0000ABCD" gives 0x1234 and 0xABCD. The first field must be hexadecimal but is not
// kept.
std::optional<Ids> parse_hid_id(std::string_view hid_id) {
    const size_t first = hid_id.find(':');
    // Without a first ':' the start wraps round to 0 and this search finds nothing either; the
    // test below covers both.
    const size_t second = hid_id.find(':', first + 1);
    if (first == hid_id.npos || second == hid_id.npos || !is_hex(hid_id.substr(0, first)))
        return std::nullopt;
    const auto vendor = hex16(hid_id.substr(first + 1, second - first - 1));
    const auto product = hex16(hid_id.substr(second + 1));
    if (!vendor || !product) return std::nullopt;
    return Ids{*vendor, *product};
}

std::optional<Ids> hid_ids_from_path(std::string_view devpath) {
    // The nearest segment shaped BBBB:VVVV:PPPP.NNNN above the node.
    while (!devpath.empty()) {
        const size_t slash = devpath.rfind('/');
        const std::string_view segment =
            slash == devpath.npos ? devpath : devpath.substr(slash + 1);
        // Four groups of 4 digits and three separators make 19 characters. The length is tested
        // first, so the indexes and substr calls after it stay in range.
        if (segment.size() == 19 && segment[4] == ':' && segment[9] == ':' && segment[14] == '.' &&
            is_hex(segment.substr(0, 4)) && is_hex(segment.substr(15))) {
            const auto vendor = hex16(segment.substr(5, 4));
            const auto product = hex16(segment.substr(10, 4));
            if (vendor && product) return Ids{*vendor, *product};
        }
        if (slash == devpath.npos) break;
        // Drops the last segment and tries the one above: for
        // "/x/0003:1234:ABCD.0001/hidraw/hidraw0" the third try matches.
        devpath = devpath.substr(0, slash);
    }
    return std::nullopt;
}

// Fields need no padding, and what follows a second '/' is ignored: "12/3/100" gives 0x12 and 0x3,
// as does "12/3".
std::optional<Ids> parse_usb_product(std::string_view product) {
    const size_t first = product.find('/');
    if (first == product.npos) return std::nullopt;
    const size_t second = product.find('/', first + 1);
    const auto vendor = hex16(product.substr(0, first));
    const auto id = hex16(
        product.substr(first + 1, second == product.npos ? product.npos : second - first - 1));
    if (!vendor || !id) return std::nullopt;
    return Ids{*vendor, *id};
}

std::optional<DeviceChange> change_for(std::string_view action, std::string_view subsystem,
                                       std::optional<Ids> ids) {
    if (!ids) return std::nullopt;
    DeviceChange change{DeviceChange::Kind::arrival, "", ids->vendor, ids->product};
    if (action == "add") {
        change.kind = DeviceChange::Kind::arrival;
    } else if (action == "remove") {
        change.kind = DeviceChange::Kind::removal;
    } else {
        // Actions such as "change" or "bind" concern a device that has neither come nor gone.
        return std::nullopt;
    }
    if (subsystem == "hidraw") {
        change.bus = "HID";
    } else if (subsystem == "usb") {
        change.bus = "USB";
    } else {
        return std::nullopt;
    }
    return change;
}

}  // namespace kv::platform::udev
