// Any bytes straight into one of the decoders of what the mouse sends: burst parsing, the
// settings block, a key-combination entry, the surface block, a macro store. The first byte
// picks the decoder (and the generation and sensor type), the rest is the block, zero-padded:
// each decoder sees whole inputs of its own instead of what survives a burst exchange. What
// was decoded is encoded back the way a save does, so the encoders meet hostile records too.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "device_api/device_facts.h"
#include "device_api/device_profile.h"
#include "device_api/wire_format.h"

namespace {

using namespace kv::device;

template <size_t N>
std::array<uint8_t, N> block_of(std::span<const uint8_t> input) {
    std::array<uint8_t, N> block{};
    std::copy_n(input.begin(), std::min(N, input.size()), block.begin());
    return block;
}

void fuzz_burst(std::span<const uint8_t> input) {
    // Whatever the reports hold, the data never runs past what was asked for.
    std::vector<uint8_t> out(input.empty() ? 0 : input[0], 0xEE);
    wire::parse_burst(input.subspan(std::min<size_t>(1, input.size())), out);
    size_t data_reports = 0;
    for (size_t r = 1; r + kInputReportSize <= input.size(); r += kInputReportSize)
        data_reports += input[r] == kDataReportId;
    const size_t filled = std::min(out.size(), data_reports * (kInputReportSize - 1));
    if (std::any_of(out.begin() + filled, out.end(), [](uint8_t b) { return b != 0; }))
        std::abort();  // bytes past the received data must read as zero
}

void fuzz_settings(std::span<const uint8_t> input, const Generation& gen, int sensor,
                   DeviceProfile& profile) {
    auto block = block_of<wire::kSettingsBlockSize>(input);
    wire::decode_settings(block, gen, sensor, profile);
    const auto before = block;
    wire::encode_settings(profile, gen, sensor, block);
    // The button slot records and the bytes no field stands for go back as they came.
    for (size_t i : {wire::settings_byte::kSlotRecords, wire::settings_byte::kTail}) {
        const size_t end = i == wire::settings_byte::kTail ? wire::kSettingsBlockSize
                                                           : wire::settings_byte::kCalibrationOn;
        if (!std::equal(before.begin() + i, before.begin() + end, block.begin() + i)) std::abort();
    }
}

// Seven device codes, then the key-combination block.
void fuzz_keys(std::span<const uint8_t> input, DeviceProfile& profile) {
    const auto codes = block_of<7>(input);
    const auto keys =
        block_of<wire::kKeyBlockSize>(input.subspan(std::min<size_t>(7, input.size())));
    for (size_t slot = 0; slot < codes.size(); ++slot) {
        DeviceButton& button = profile.buttons[slot];
        wire::entry_for_device_code(codes[slot], button);
        wire::decode_key_entry(
            std::span<const uint8_t, wire::kKeyEntrySize>{&keys[slot * wire::kKeyEntrySize],
                                                          wire::kKeyEntrySize},
            button);
        std::array<uint8_t, wire::kKeyEntrySize> again{};
        wire::encode_key_entry(button.extra, button.value, again);
        uint8_t code = 0;
        (void)wire::device_code_for(button.type, button.value, code);
    }
}

void fuzz_surface(std::span<const uint8_t> input, DeviceProfile& profile) {
    const auto block = block_of<wire::kSurfaceBlockKept>(input);
    wire::decode_surface(block, profile);
    std::array<uint8_t, wire::kSurfaceBlockUsed> again{};
    wire::encode_surface(profile, again);
}

void fuzz_macro_store(std::span<const uint8_t> input, DeviceProfile& profile) {
    const auto store = block_of<wire::kMacroChunkSize>(input);
    DeviceMacroBlock& block = profile.macro_blocks[0];
    const uint8_t mode = wire::decode_macro_store(store, block);
    if (block.event_count > wire::kMacroReadLimit) std::abort();  // a chunk holds no more
    (void)wire::encode_macro_store(block, mode);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto profile = std::make_unique<DeviceProfile>();
    if (size < 1) return 0;
    const uint8_t pick = data[0];
    const std::span<const uint8_t> input{data + 1, size - 1};
    const Generation& gen = pick & 0x80 ? kV1Generation : kCurrentGeneration;
    const int sensor = (pick >> 4) % 3;  // none, type 1, type 2
    std::memset(profile.get(), 0, sizeof *profile);
    switch (pick % 5) {
        case 0:
            fuzz_burst(input);
            break;
        case 1:
            fuzz_settings(input, gen, sensor, *profile);
            break;
        case 2:
            fuzz_keys(input, *profile);
            break;
        case 3:
            fuzz_surface(input, *profile);
            break;
        case 4:
            fuzz_macro_store(input, *profile);
            break;
    }
    return 0;
}
