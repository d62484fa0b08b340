// Facts about the mouse and the two builds of the library, kept as data.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "device_api/kestro_v_api.h"

namespace kv::device {

inline constexpr uint16_t kVendorId = 0x251F;

// The configuration collection takes 8-byte feature reports (report ID 7);
// the data collection carries input bursts and output images (report ID 9).
inline constexpr uint16_t kConfigUsagePage = 0xFF01;
inline constexpr uint16_t kConfigUsage = 0x0001;
inline constexpr uint16_t kDataUsagePage = 0xFF03;
inline constexpr uint16_t kDataUsage = 0xFF00;

inline constexpr uint8_t kFeatureReportId = 7;
inline constexpr uint8_t kDataReportId = 9;
inline constexpr size_t kFeatureReportSize = 8;
inline constexpr size_t kInputReportSize = 8;
inline constexpr size_t kOutputReportSize = 64;

// Product ID -> sensor type.
struct ProductInfo {
    uint16_t product_id;
    int sensor_type;
};

enum class DpiRule { BySensorType, AlwaysTimes50 };
enum class AngleSnapRule { Bit7MeansOn, SixMeansOff };

// What differs between the current library and its earlier build.
struct Generation {
    std::span<const ProductInfo> products;  // searched in this order
    bool probes_sensor_type;                // Read/Write_profile ask Get_Sensor_Type first
    bool sets_buffers_for_settings_reads;   // input buffer count before 0x5B and 0x44
    int surface_reads;                      // times the 0x43 burst is requested; the last wins
    DpiRule dpi_rule;
    AngleSnapRule angle_snap_rule;
    bool write_reads_back;  // Write_profile starts from the mouse's current settings
};

inline constexpr std::array<ProductInfo, 2> kCurrentProducts{
    {{0x1016, DEVICE_SENSOR_3360}, {0x1017, DEVICE_SENSOR_9800}}};
inline constexpr std::array<ProductInfo, 1> kV1Products{{{0x1012, DEVICE_SENSOR_NONE}}};

inline constexpr Generation kCurrentGeneration{
    kCurrentProducts, true, true, 1, DpiRule::BySensorType, AngleSnapRule::Bit7MeansOn, true};
inline constexpr Generation kV1Generation{
    kV1Products, false, false, 7, DpiRule::AlwaysTimes50, AngleSnapRule::SixMeansOff, false};

// The mouse stores five profiles: indexes 0..4 on the interface, numbers 1..5 on the wire.
inline constexpr uint8_t kProfiles = 5;

// Program button index -> the mouse's slot number.
inline constexpr std::array<uint8_t, 7> kButtonSlot{0, 2, 1, 6, 3, 5, 4};

// Command codes (byte 1 of a feature report).
enum Command : uint8_t {
    kCmdLed = 0x04,
    kCmdReadSurface = 0x43,
    kCmdReadKeys = 0x44,
    kCmdReadMacroChunk = 0x5A,
    kCmdReadSettings = 0x5B,
    kCmdGetActiveProfile = 0x5C,
    kCmdGetFirmware = 0x5E,
    kCmdCalibrationControl = 0x60,
    kCmdCalibrationData = 0x61,
    kCmdSetLiftOff = 0x62,
    kCmdSetActiveProfile = 0x7C,
};

// The length of each read command's burst in input reports, and the bytes kept.
struct BurstShape {
    uint8_t command;
    int reports;
    size_t kept;
};
inline constexpr std::array<BurstShape, 4> kBurstShapes{{
    {kCmdReadSettings, 13, 91},
    {kCmdReadKeys, 8, 56},
    {kCmdReadSurface, 34, 225},
    {kCmdReadMacroChunk, 36, 244},
}};

inline constexpr const BurstShape* burst_shape(uint8_t command) {
    for (const auto& shape : kBurstShapes)
        if (shape.command == command) return &shape;
    return nullptr;
}

// Pauses the mouse needs, in milliseconds.
inline constexpr int kReportPauseMs = 5;
inline constexpr int kBurstWaitMs = 50;
inline constexpr int kAfterSettingsImageMs = 200;
inline constexpr int kAfterMacroImageMs = 300;
inline constexpr int kAttempts = 3;
// A burst is read report by report: each report may take this long to come (the limit
// starts again when one arrives), and the whole burst this long, so a silent or trickling
// mouse never hangs the caller. A burst that does not arrive whole is asked for once more.
inline constexpr int kBurstReportLimitMs = 100;
inline constexpr int kBurstTotalLimitMs = 1000;
inline constexpr int kBurstAsks = 2;

}  // namespace kv::device
