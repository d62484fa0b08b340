// The HID transport on the Windows services: enumeration on a machine without the mouse (wine
// has no HID devices of its own), and the overlapped input reads, on a pipe that stands in for
// the data collection.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <string>

#include "device_api/device_facts.h"
#include "device_api/device_session.h"
#include "device_api/pause.h"
#include "device_api/win32_hid_transport.h"

namespace {

using kv::device::Connection;

TEST(Enumeration, NoMouseIsFoundAndNothingFails) {
    kv::device::Win32HidTransport every_device(0);
    for (const auto& collection : every_device.enumerate()) {
        EXPECT_FALSE(collection.path.empty());
        EXPECT_NE(collection.vendor_id, kv::device::kVendorId) << collection.path;
    }
    kv::device::Win32HidTransport ours(kv::device::kVendorId);
    EXPECT_TRUE(ours.enumerate().empty());
    EXPECT_EQ(ours.open(""), nullptr);
    EXPECT_EQ(ours.open("\\\\?\\hid#vid_251f&pid_1016#no_such_device"), nullptr);

    kv::device::CountingPause pause;
    kv::device::DeviceSession session(ours, pause, kv::device::kCurrentGeneration);
    EXPECT_EQ(session.sensor_type(), 0);
    EXPECT_EQ(session.open(), 0);
    uint16_t version = 7;
    EXPECT_FALSE(session.get_fw_info(&version));
    EXPECT_EQ(version, 7);
    EXPECT_EQ(pause.total_ms, 0);  // nothing was sent
}

// A pipe whose reading end is opened for overlapped reads, as the data collection is.
class OverlappedReads : public ::testing::Test {
  protected:
    static constexpr size_t kReportLength = 9;  // report ID and eight bytes

    void SetUp() override {
        const std::wstring name = L"\\\\.\\pipe\\kv_transport_" +
                                  std::to_wstring(GetCurrentProcessId()) + L"_" +
                                  std::to_wstring(++pipes_);
        HANDLE reading = CreateNamedPipeW(name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED,
                                          PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, 1,
                                          0, 4096, 0, nullptr);
        ASSERT_NE(reading, INVALID_HANDLE_VALUE);
        writer_ = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(writer_, INVALID_HANDLE_VALUE);
        connection_ = kv::device::win32_connection(reading, kReportLength);
    }
    void TearDown() override {
        connection_.reset();
        if (writer_ != INVALID_HANDLE_VALUE) CloseHandle(writer_);
    }

    void send(uint8_t first) {
        std::array<uint8_t, kReportLength> report{};
        for (size_t i = 0; i < report.size(); ++i) report[i] = static_cast<uint8_t>(first + i);
        DWORD written = 0;
        ASSERT_TRUE(WriteFile(writer_, report.data(), report.size(), &written, nullptr));
    }

    static inline int pipes_ = 0;
    HANDLE writer_ = INVALID_HANDLE_VALUE;
    std::unique_ptr<Connection> connection_;
};

// Long enough for any machine; the reads below return as soon as their report is there.
constexpr int kPatientMs = 10'000;

TEST_F(OverlappedReads, ReportsComeInOrderCutToTheCallersBuffer) {
    send(0x10);
    send(0x20);
    std::array<uint8_t, 8> report{};
    ASSERT_EQ(connection_->read_input(report, kPatientMs), 8);
    EXPECT_EQ(report[0], 0x10);
    EXPECT_EQ(report[7], 0x17);
    ASSERT_EQ(connection_->read_input(report, kPatientMs), 8);
    EXPECT_EQ(report[0], 0x20);
}

TEST_F(OverlappedReads, AReadThatTimesOutLosesNoLaterReport) {
    std::array<uint8_t, 8> report{};
    EXPECT_EQ(connection_->read_input(report, 0), 0);  // nothing yet: the read stays pending
    EXPECT_EQ(connection_->read_input(report, 0), 0);
    send(0x30);
    ASSERT_EQ(connection_->read_input(report, kPatientMs), 8);
    EXPECT_EQ(report[0], 0x30);
    EXPECT_EQ(connection_->read_input(report, 0), 0);
}

TEST_F(OverlappedReads, AGoneDeviceIsAnErrorNotATimeout) {
    std::array<uint8_t, 8> report{};
    EXPECT_EQ(connection_->read_input(report, 0), 0);
    CloseHandle(writer_);
    writer_ = INVALID_HANDLE_VALUE;
    EXPECT_EQ(connection_->read_input(report, kPatientMs), -1);
}

TEST_F(OverlappedReads, AConnectionWithAReadPendingClosesCleanly) {
    std::array<uint8_t, 8> report{};
    EXPECT_EQ(connection_->read_input(report, 0), 0);
    connection_.reset();  // cancels the pending read before its buffer goes
}

}  // namespace
