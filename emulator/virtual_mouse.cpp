/*
 * Plays the firmware side of the mouse protocol. A command in set_feature changes the stored
 * state, prepares the reply that get_feature hands out, or queues a timed burst of input reports
 * on every subscribed handle. Output reports are gathered into a 512-byte image, which is checked
 * and then copied into a profile. Fault counters in the state can make these steps fail on
 * purpose. Changes to the stored state are announced through on_change, while the reply, the
 * partial image, the calibration start and the queues live in memory only.
 */
#include "emulator/virtual_mouse.h"

#include <algorithm>

#include "device_api/device_facts.h"
#include "device_api/wire_format.h"

namespace kv::emu {

namespace wire = kv::device::wire;
using namespace kv::device;

namespace {
constexpr uint8_t kStrayReportId = 8;
constexpr uint8_t kStartCalibration = 3;
constexpr uint8_t kNoCalibrationResult = 0x08;

// Profile numbers on the wire are 1..5; anything else addresses no profile.
ProfileMemory* profile_for(MouseState& s, uint8_t number) {
    return number >= 1 && number <= 5 ? &s.profiles[number - 1] : nullptr;
}
}  // namespace

// The step of the calibration run that answers now; null with no run or before its first step.
const CalibrationStep* VirtualMouse::calibration_step() const {
    if (!calibration_started_) return nullptr;
    const auto elapsed = std::chrono::steady_clock::now() - *calibration_started_;
    const CalibrationStep* current = nullptr;
    // The last step whose time has come wins, so the steps must be in rising order of time. With
    // steps at 0, 500 and 1200 ms, 700 ms after the start gives the one at 500.
    for (const auto& step : state.calibration_run)
        if (elapsed >= std::chrono::milliseconds(step.after_ms)) current = &step;
    return current;
}

void VirtualMouse::power_off() {
    reply_ = {7};
    image_.fill(0);
    image_reports_ = 0;
    calibration_started_.reset();
    // Dropping expired queues first is what lets the next line use lock() without a null check.
    std::erase_if(queues_, [](const auto& q) { return q.expired(); });
    for (const auto& weak : queues_) weak.lock()->clear();
}

// Commands and reply reads draw on the same counter: with fail_feature at 2, a failed command and
// a failed read after it use it up.
bool VirtualMouse::take_fault() {
    return take_counted(state.faults.fail_feature);
}

void VirtualMouse::changed() {
    if (on_change) on_change();
}

// A counter of 2 gives true twice, then false. Each use counts as a change, so the lower value is
// saved and the fault is not repeated from the file.
bool VirtualMouse::take_counted(int& counter) {
    if (counter <= 0) return false;
    --counter;
    changed();
    return true;
}

void VirtualMouse::send_burst(std::span<const uint8_t> data, int reports) {
    // A dropped burst returns before the queues are touched, so it uses up no other fault and
    // leaves earlier input waiting.
    if (take_counted(state.faults.drop_bursts)) return;
    if (take_counted(state.faults.short_bursts)) reports /= 2;
    std::vector<InputReport> burst;
    // The stray report goes in front and takes the first arrival time; the data reports follow
    // complete, one gap later.
    if (take_counted(state.faults.wrong_report_id))
        burst.push_back({kStrayReportId, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
    for (int r = 0; r < reports; ++r) {
        InputReport rep{kDataReportId};
        for (size_t i = 0; i < 7; ++i) {
            // Each report carries seven data bytes after its id: data byte 17 is byte 4 of report
            // 2, counting from zero. Past the end of the data the report is filled with zeros.
            const size_t at = static_cast<size_t>(r) * 7 + i;
            rep[i + 1] = at < data.size() ? data[at] : 0;
        }
        burst.push_back(rep);
    }
    const auto now = std::chrono::steady_clock::now();
    const auto gap = std::chrono::milliseconds(state.faults.report_gap_ms);
    std::erase_if(queues_, [](const auto& q) { return q.expired(); });
    for (const auto& weak : queues_) {
        auto queue = weak.lock();
        queue->clear();  // a new request ends a burst still under way
        // With a gap of 5 ms the reports arrive 0, 5, 10 ms and so on after the request.
        for (size_t r = 0; r < burst.size(); ++r)
            queue->push_back({burst[r], now + gap * static_cast<int>(r)});
    }
}

bool VirtualMouse::set_feature(std::span<const uint8_t> report) {
    if (!state.plugged) return unplugged();
    if (report.size() < kFeatureReportSize || report[0] != kFeatureReportId) return false;
    if (take_fault()) return false;

    std::array<uint8_t, 8> r{};
    std::copy_n(report.begin(), 8, r.begin());
    // Reports refused above, or failed by a fault, never reach the log.
    feature_log.push_back(r);
    reply_ = r;  // the acknowledgement of a command is its own echo

    // Byte 2 is looked up as a profile number whatever the command; only the commands that need a
    // profile use the result. Reads of an unknown profile are answered from a blank one instead of
    // failing.
    ProfileMemory* profile = profile_for(state, r[2]);
    static const ProfileMemory kBlank{};
    const ProfileMemory& mem = profile ? *profile : kBlank;
    switch (r[1]) {
        case kCmdLed:
            state.led_on = r[2] != 0;
            changed();
            break;
        case kCmdReadSettings:
            send_burst(mem.settings, burst_shape(r[1])->reports);
            break;
        case kCmdReadKeys:
            send_burst(mem.keys, burst_shape(r[1])->reports);
            break;
        case kCmdReadSurface:
            send_burst(mem.surface, burst_shape(r[1])->reports);
            break;
        case kCmdReadMacroChunk: {
            static const std::array<uint8_t, 772> kEmpty{};
            // Stores are numbered 0 to 6; a higher number reads as zeros. Only the first chunk's
            // worth of a store is sent.
            const auto& store = r[3] < 7 ? mem.macros[r[3]] : kEmpty;
            send_burst(std::span(store).first(wire::kMacroChunkSize), burst_shape(r[1])->reports);
            break;
        }
        case kCmdGetActiveProfile:
            // The bytes not listed become zero, so nothing of the echoed command is left in the
            // reply.
            reply_ = {kFeatureReportId, state.active_profile};
            break;
        case kCmdGetFirmware:
            reply_ = {kFeatureReportId, state.fw_major, state.fw_minor};
            break;
        case kCmdCalibrationControl:
            // Any control value ends the current run, and the start value then begins a new one
            // from zero. The run is not part of the stored state, so no change is announced.
            calibration_started_.reset();
            if (r[2] == kStartCalibration) calibration_started_ = std::chrono::steady_clock::now();
            break;
        case kCmdCalibrationData:
            // This reply stands when no run is active or its first step is still to come.
            reply_ = {kFeatureReportId, kNoCalibrationResult};
            if (const CalibrationStep* step = calibration_step())
                std::copy(step->reply.begin(), step->reply.end(), reply_.begin() + 1);
            break;
        case kCmdSetLiftOff:
            state.lod = r[2];
            changed();
            break;
        case kCmdSetActiveProfile:
            // A number outside 1 to 5 leaves the active profile as it was, but the transfer still
            // succeeds.
            if (profile) {
                state.active_profile = r[2];
                changed();
            }
            break;
        default:
            break;
    }
    return true;
}

bool VirtualMouse::get_feature(std::span<uint8_t> report) {
    if (!state.plugged) return unplugged();
    if (report.size() < kFeatureReportSize) return false;
    if (take_fault()) return false;
    // The reply is not used up: reading again gives the same bytes until another command or a
    // power-off replaces them.
    std::copy(reply_.begin(), reply_.end(), report.begin());
    return true;
}

bool VirtualMouse::output_report(std::span<const uint8_t> report) {
    if (!state.plugged) return unplugged();
    if (report.size() != kOutputReportSize || report[0] != kDataReportId) return false;
    // A report failed here is not counted towards the image, so the sender can repeat it without
    // shifting the rest.
    if (take_counted(state.faults.fail_output)) return false;
    // The first test must come first, as it does the counting and tells a counter that just
    // reached 0 from one that was never set. With 3 set, the third report pulls the plug.
    const bool pulled =
        take_counted(state.faults.unplug_after_reports) && state.faults.unplug_after_reports == 0;
    // Reports are counted: nine of them make one image.
    const size_t from = static_cast<size_t>(image_reports_) * (kOutputReportSize - 1);
    // The bound on the image size drops whatever the last report carries beyond byte 511.
    for (size_t i = 1; i < kOutputReportSize && from + i - 1 < image_.size(); ++i)
        image_[from + i - 1] = report[i];
    if (++image_reports_ == wire::kOutputReportsPerImage) {
        image_reports_ = 0;
        apply_image(image_);
        image_.fill(0);
    }
    // Comes after the image is applied, so an image completed by this very report is still stored.
    if (pulled) {
        // This report still arrived; the next finds the mouse gone.
        state.plugged = false;
        power_off();
    }
    return true;
}

bool VirtualMouse::unplugged() {
    power_off();
    return false;
}

void VirtualMouse::apply_image(const std::array<uint8_t, 512>& img) {
    // The checksum is stored low byte first: 0x34 then 0x12 means 0x1234.
    const uint16_t sum = static_cast<uint16_t>(img[1] | (img[2] << 8));
    const bool known = img[0] == wire::kSettingsImageTag || img[0] == wire::kMacroImageTag;
    // Images number profiles from 0 to 4, while commands use 1 to 5. A rejected image changes no
    // memory and shows only in the counter, since output_report still returns true.
    if (!known || sum != wire::image_checksum(img) || img[3] > 4) {
        ++images_rejected;
        return;
    }
    ProfileMemory& mem = state.profiles[img[3]];
    if (img[0] == wire::kSettingsImageTag) {
        std::copy_n(&img[wire::kImageSettingsAt], mem.settings.size(), mem.settings.begin());
        // Only the used part of the surface block is replaced; any bytes after it keep their old
        // values.
        std::copy_n(&img[wire::kImageSurfaceAt], wire::kSurfaceBlockUsed, mem.surface.begin());
        std::copy_n(&img[wire::kImageKeysAt], mem.keys.size(), mem.keys.begin());
    } else {
        // A macro store takes two images. Chunk 0 fills its start and chunk 1 the rest, and
        // writing one leaves the other as it was.
        const uint8_t slot = img[4], chunk = img[5];
        if (slot > 6 || chunk > 1) {
            ++images_rejected;
            return;
        }
        auto& store = mem.macros[slot];
        if (chunk == 0)
            std::copy_n(&img[6], wire::kMacroChunk0Bytes, store.begin());
        else
            std::copy_n(&img[6], store.size() - wire::kMacroChunk0Bytes,
                        store.begin() + wire::kMacroChunk0Bytes);
    }
    ++images_accepted;
    changed();
}

}  // namespace kv::emu
