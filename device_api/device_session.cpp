/*
 * Turns the short commands and the profile transfers into HID reports for one mouse, held as two
 * connections: requests and short replies pass through feature_handle, bursts and images through
 * data_handle. Short commands run through set_command or query, which open the mouse on demand. A
 * profile read asks for one block after another with read_block and then joins the blocks per
 * button; a profile write builds a settings image, sends it and follows it with the macro images.
 * Probing the sensor type closes both handles, so the transfers do it before ensure_open.
 */
#include "device_api/device_session.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "device_api/wire_format.h"

namespace kv::device {

using wire::FeatureReport;

namespace {
// Byte may be const or not, so reading and writing share the one offset rule: slot 2 starts at
// byte 2 * kKeyEntrySize. The slot is not checked here and must lie inside the key block.
template <typename Byte>
std::span<Byte, wire::kKeyEntrySize> key_entry(Byte* keys, size_t slot) {
    return std::span<Byte, wire::kKeyEntrySize>{keys + wire::kKeyEntrySize * slot,
                                                wire::kKeyEntrySize};
}
}  // namespace

// Only references are kept, so all three objects must outlive the session. Nothing is opened until
// a command needs the mouse.
DeviceSession::DeviceSession(Transport& transport, Pause& pause, const Generation& generation)
    : transport_(transport), pause_(pause), generation_(generation) {}

DeviceSession::~DeviceSession() = default;

// ---- discovery ----------------------------------------------------------------

std::unique_ptr<Connection> DeviceSession::find_collection(uint16_t product, uint16_t usage_page,
                                                           uint16_t usage) {
    for (const auto& info : transport_.enumerate()) {
        // Both collections of a mouse share vendor and product; the usage page and usage tell them
        // apart.
        if (info.vendor_id != kVendorId || info.product_id != product ||
            info.usage_page != usage_page || info.usage != usage)
            continue;
        if (auto conn = transport_.open(info.path)) return conn;
        // A path that cannot be opened is skipped.
    }
    return nullptr;
}

// Keeps both handles or neither: a mouse with just one collection open counts as not open, and the
// half that did open is released again.
bool DeviceSession::open_pair(uint16_t product) {
    feature_handle = find_collection(product, kConfigUsagePage, kConfigUsage);
    data_handle = find_collection(product, kDataUsagePage, kDataUsage);
    if (feature_handle && data_handle) return true;
    feature_handle.reset();
    data_handle.reset();
    return false;
}

int DeviceSession::open() {
    // The order of generation_.products decides which mouse is used when several are connected.
    for (const auto& product : generation_.products)
        if (open_pair(product.product_id)) return 1;
    return 0;
}

int DeviceSession::close() {
    feature_handle.reset();
    data_handle.reset();
    return 1;
}

// Finds the type by opening products in order until one gives both handles, and reports 0 when
// none does. The session ends up closed even if it was open before, so a caller that goes on
// talking to the mouse must reopen it.
int DeviceSession::probe_sensor_type() {
    int type = 0;
    for (const auto& product : generation_.products) {
        if (open_pair(product.product_id)) {
            type = product.sensor_type;
            break;
        }
    }
    close();
    return type;
}

int DeviceSession::sensor_type() {
    return probe_sensor_type();
}

bool DeviceSession::ensure_open() {
    return is_open() || open() == 1;
}

// ---- feature reports -------------------------------------------------------------

bool DeviceSession::send_feature(const uint8_t report[8]) {
    // The pause follows successful attempts too, so the next report is spaced from this one.
    // Callers make sure beforehand that feature_handle is set.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const bool ok = feature_handle->send_feature({report, kFeatureReportSize});
        pause_.sleep_ms(kReportPauseMs);
        if (ok) return true;
    }
    return false;
}

bool DeviceSession::get_feature(uint8_t report[8]) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Cleared and primed again for each attempt, so bytes from a failed one cannot show up in
        // a later reply; byte 0 has to hold the report ID before the call.
        std::fill_n(report, kFeatureReportSize, 0);
        report[0] = kFeatureReportId;
        const bool ok = feature_handle->get_feature({report, kFeatureReportSize});
        pause_.sleep_ms(kReportPauseMs);
        if (ok) return true;
    }
    return false;
}

// True means the transport accepted the report; no reply is read back.
bool DeviceSession::set_command(uint8_t code, uint8_t param) {
    if (!ensure_open()) return false;
    const FeatureReport report = wire::feature_report(code, {param});
    return send_feature(report.data());
}

// The reply is meaningful only when this returns true. Its payload starts at byte 1, after the
// report ID.
bool DeviceSession::query(uint8_t code, uint8_t reply[8]) {
    if (!ensure_open()) return false;
    const FeatureReport request = wire::feature_report(code);
    return send_feature(request.data()) && get_feature(reply);
}

// ---- short commands --------------------------------------------------------------

bool DeviceSession::get_fw_info(uint16_t* version) {
    uint8_t reply[8];
    // The output stays untouched on failure. Reply bytes 1 and 2 holding 1 and 23 give 123; the
    // largest possible result, 255 * 100 + 255 = 25755, fits 16 bits.
    if (!query(kCmdGetFirmware, reply)) return false;
    *version = static_cast<uint16_t>(reply[1] * 100 + reply[2]);
    return true;
}

bool DeviceSession::get_fw_version(int32_t* version) {
    uint8_t reply[8];
    if (!query(kCmdGetFirmware, reply)) return false;
    *version = reply[1] * 100 + reply[2];
    return true;
}

bool DeviceSession::get_current_profile_id(uint8_t* index) {
    uint8_t reply[8];
    // The mouse counts from 1, so a reply of 3 becomes index 2. The test for 0 keeps the
    // subtraction from wrapping to 255.
    if (!query(kCmdGetActiveProfile, reply)) return false;
    *index = reply[1] > 0 ? static_cast<uint8_t>(reply[1] - 1) : 0;
    return true;
}

bool DeviceSession::set_current_profile_id(uint8_t index) {
    // Index 4 is sent as 5. An index out of range selects the first profile instead of failing,
    // unlike in the profile transfers.
    return set_command(kCmdSetActiveProfile,
                       index < kProfiles ? static_cast<uint8_t>(index + 1) : 1);
}

bool DeviceSession::set_led_black_out() {
    return set_command(kCmdLed, 0x00);
}
bool DeviceSession::set_led_black_out_off() {
    return set_command(kCmdLed, 0xFF);
}

bool DeviceSession::set_pad_calibration_control(uint8_t control) {
    return set_command(kCmdCalibrationControl, control);
}

bool DeviceSession::get_pad_calibration_data(uint8_t out[7]) {
    uint8_t reply[8];
    if (!query(kCmdCalibrationData, reply)) return false;
    std::memcpy(out, reply + 1, 7);
    return true;
}

bool DeviceSession::set_lod_percent(uint8_t value) {
    return set_command(kCmdSetLiftOff, value);
}

// ---- bursts and images -------------------------------------------------------------

// Sends a read request and fetches its acknowledgement; false when the request failed.
bool DeviceSession::request_block(const uint8_t request[8]) {
    // Reports left over from a burst that came late are not part of this one.
    uint8_t stale[kInputReportSize];
    // A timeout of 0 takes just what is already queued; the loop ends on 0 (empty) and on -1
    // (device gone). It must run before the request goes out, since later reports may belong to
    // the new burst.
    while (data_handle->read_input(stale, 0) > 0) {
    }

    if (!send_feature(request)) return false;
    const uint8_t command = request[1];
    const bool settings_read = command == kCmdReadSettings || command == kCmdReadKeys;
    // The result is ignored: a backend that cannot queue 512 reports, such as the hidapi one,
    // carries on with its own queue.
    if (!settings_read || generation_.sets_buffers_for_settings_reads)
        data_handle->set_input_buffers(512);

    uint8_t ack[8] = {kFeatureReportId};
    // Settings and key reads need the acknowledgement and retry it. Its content is not examined in
    // either case.
    if (settings_read) {
        if (!get_feature(ack)) return false;
    } else {
        (void)feature_handle->get_feature(ack);  // one attempt; its result does not matter
    }
    return true;
}

// Reads one burst of `want` bytes report by report, within the per-report and overall
// limits; false when it did not arrive whole.
bool DeviceSession::read_burst(std::span<uint8_t> reports) {
    using Clock = std::chrono::steady_clock;
    // A steady clock keeps the limit right when the system time is changed.
    const auto deadline = Clock::now() + std::chrono::milliseconds(kBurstTotalLimitMs);
    for (size_t got = 0; got < reports.size(); got += kInputReportSize) {
        // Rounds down to whole milliseconds, so less than 1 ms left counts as expired. With 40 ms
        // left and a larger per-report limit, the wait below is 40 ms.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        const int timeout = static_cast<int>(std::min<long long>(left, kBurstReportLimitMs));
        // No report in time and a lost device both end the burst. A short report still takes up a
        // full kInputReportSize slot, which keeps the following ones aligned.
        if (data_handle->read_input(reports.subspan(got, kInputReportSize), timeout) <= 0)
            return false;
    }
    return true;
}

// One request and its burst. A burst that does not arrive whole is asked for once more;
// false when the request failed or the burst was lost both times, never a block of zeros.
bool DeviceSession::read_block(const uint8_t request[8], size_t keep, uint8_t* out) {
    // The command in request[1] must be one that burst_shape knows, because the result is used
    // unchecked.
    const BurstShape* shape = burst_shape(request[1]);
    std::vector<uint8_t> reports(static_cast<size_t>(shape->reports) * kInputReportSize);
    for (int ask = 0; ask < kBurstAsks; ++ask) {
        // A failed request ends the read at once, as send_feature has already retried it; only a
        // lost burst leads to a second ask.
        if (!request_block(request)) return false;
        // This wait comes before read_burst sets its deadline and so does not use up the burst's
        // time.
        pause_.sleep_ms(kBurstWaitMs);
        std::fill(reports.begin(), reports.end(), 0);
        if (read_burst(reports)) {
            // out is first written here, once the burst is whole, so a failed read leaves the
            // caller's buffer as it was.
            wire::parse_burst(reports, {out, keep});
            return true;
        }
    }
    return false;
}

bool DeviceSession::send_image(const uint8_t image[512]) {
    if (!data_handle) return true;
    const std::span<const uint8_t, wire::kImageSize> img{image, wire::kImageSize};
    for (int k = 0; k < wire::kOutputReportsPerImage; ++k) {
        const wire::OutputReport report = wire::image_report(img, k);
        bool sent = false;
        // Each report has its own attempts, and the image is given up at the first report that
        // uses them all.
        for (int attempt = 0; attempt < kAttempts && !sent; ++attempt) {
            sent = data_handle->write_output(report);
            pause_.sleep_ms(kReportPauseMs);
        }
        if (!sent) return false;
    }
    return true;
}

// ---- profile transfer ------------------------------------------------------------------

bool DeviceSession::read_profile(uint8_t index, DeviceProfile* p) {
    if (index >= kProfiles) return false;  // the mouse would ignore it and we would report success
    // Must come before ensure_open, because the probe leaves the session closed. Generations that
    // do not probe use 0.
    const int sensor = generation_.probes_sensor_type ? probe_sensor_type() : 0;
    if (!ensure_open()) return false;
    const uint8_t number = static_cast<uint8_t>(index + 1);

    uint8_t settings[wire::kSettingsBlockSize];
    // The temporary report lives until the end of the full expression, so its data() stays valid
    // throughout read_block.
    if (!read_block(wire::feature_report(kCmdReadSettings, {number}).data(), sizeof settings,
                    settings))
        return false;
    wire::decode_settings(settings, generation_, sensor, *p);

    uint8_t keys[wire::kKeyBlockSize] = {};
    if (!read_block(wire::feature_report(kCmdReadKeys, {number}).data(), sizeof keys, keys))
        return false;

    // The surface block carries the custom surfaces: without it a save would wipe them.
    uint8_t surface[wire::kSurfaceBlockKept];
    bool surface_ok = false;
    // There is no early exit: the last read decides. With two reads, a failure followed by a
    // success is accepted, the reverse is not. A count of 0 would make every profile read fail.
    for (int i = 0; i < generation_.surface_reads; ++i) {
        surface_ok =
            read_block(wire::feature_report(kCmdReadSurface, {number, 0x00, 0x18, 0x10}).data(),
                       sizeof surface, surface);
    }
    if (!surface_ok) return false;
    wire::decode_surface(surface, *p);

    std::vector<uint8_t> macros(wire::kMacroChunkSize * wire::kMacroChunks, 0);
    // Chunk c lands at kMacroChunkSize * c, so the store number in a button's slot can later index
    // this buffer directly.
    for (uint8_t c = 0; c < wire::kMacroChunks; ++c) {
        const auto request = wire::feature_report(kCmdReadMacroChunk, {number, c, 0x18, 0x10});
        if (!read_block(request.data(), wire::kMacroChunkSize, &macros[wire::kMacroChunkSize * c]))
            return false;
    }

    // i is the button's place in the record, s its slot on the mouse; settings and keys are
    // addressed by s, the record by i.
    for (size_t i = 0; i < kButtonSlot.size(); ++i) {
        const uint8_t s = kButtonSlot[i];
        const uint8_t* slot = &settings[wire::slot_record_at(s)];
        const uint8_t code = slot[wire::slot_byte::kCode];
        DeviceButton& entry = p->buttons[i];
        wire::entry_for_device_code(code, entry);
        if (code == wire::kCodeKey) {
            wire::decode_key_entry(key_entry(keys, s), entry);
        } else if (code == wire::kCodeMacro) {
            entry.extra = slot[wire::slot_byte::kMacroNumber];
            const uint8_t store = slot[wire::slot_byte::kMacroStore];
            // The store number comes from the mouse and is checked before it is used as an offset.
            // Out of range, the macro is not decoded and its number is still kept.
            if (store < wire::kMacroChunks) {
                entry.value = wire::decode_macro_store(
                    std::span<const uint8_t, wire::kMacroChunkSize>{
                        &macros[wire::kMacroChunkSize * store], wire::kMacroChunkSize},
                    p->macro_blocks[i]);
            }
        }
    }
    return true;
}

bool DeviceSession::write_profile(uint8_t index, const DeviceProfile* p) {
    if (index >= kProfiles) return false;
    const int sensor = generation_.probes_sensor_type ? probe_sensor_type() : 0;
    if (!ensure_open()) return false;
    const uint8_t number = static_cast<uint8_t>(index + 1);

    // With read-back, a byte that neither encode_settings nor the button loop sets keeps the
    // mouse's value; without it, that byte is sent as zero.
    uint8_t settings[wire::kSettingsBlockSize] = {};
    if (generation_.write_reads_back &&
        !read_block(wire::feature_report(kCmdReadSettings, {number}).data(), sizeof settings,
                    settings))
        return false;
    wire::encode_settings(*p, generation_, sensor, settings);

    uint8_t keys[wire::kKeyBlockSize] = {};
    for (size_t i = 0; i < kButtonSlot.size(); ++i) {
        const uint8_t s = kButtonSlot[i];
        uint8_t* slot = &settings[wire::slot_record_at(s)];
        const DeviceButton& entry = p->buttons[i];
        uint8_t code;
        // An entry without a device code leaves the slot's code byte as it stands.
        if (wire::device_code_for(entry.type, entry.value, code))
            slot[wire::slot_byte::kCode] = code;
        if (entry.type == DEVICE_ENTRY_MACRO) {
            slot[wire::slot_byte::kMacroStore] = s;  // a button plays the store of its own slot
            slot[wire::slot_byte::kMacroNumber] = entry.extra;
        }
        // Buttons of other types leave their key entry zero, since the key block is not read back.
        if (entry.type == DEVICE_ENTRY_KEY)
            wire::encode_key_entry(entry.extra, entry.value, key_entry(keys, s));
    }

    uint8_t surface[wire::kSurfaceBlockUsed];
    wire::encode_surface(*p, surface);

    // The image builders get the 0-based index, the read requests above the 1-based number.
    const wire::Image image = wire::settings_image(index, settings, surface, keys);
    if (!send_image(image.data())) return false;
    pause_.sleep_ms(kAfterSettingsImageMs);

    // Macros follow the settings image, two images per macro button: three such buttons make 1 + 6
    // = 7 images in all. A failure here comes after the settings have been sent.
    for (size_t i = 0; i < kButtonSlot.size(); ++i) {
        const DeviceButton& entry = p->buttons[i];
        if (entry.type != DEVICE_ENTRY_MACRO) continue;
        const wire::MacroStore store = wire::encode_macro_store(p->macro_blocks[i], entry.value);
        for (uint8_t chunk = 0; chunk < 2; ++chunk) {
            const wire::Image img = wire::macro_image(index, kButtonSlot[i], chunk, store);
            if (!send_image(img.data())) return false;
            pause_.sleep_ms(kAfterMacroImageMs);
        }
    }
    return true;
}

}  // namespace kv::device
