/*
 * Implements the transport seam on the Windows HID and SetupAPI calls. Enumeration walks the HID
 * interfaces that are present, opens each briefly to read its identity and returns the matching
 * paths in UTF-8; open() turns such a path into a connection. A connection owns its handle and
 * keeps at most one overlapped read in flight, which may outlast a call to read_input and is
 * cancelled on destruction.
 */
#include "device_api/win32_hid_transport.h"

// clang-format off: the HID headers need windows.h first, and declare C functions without
// saying so.
#include <windows.h>
extern "C" {
#include <hidsdi.h>
}
#include <setupapi.h>
// clang-format on

#include <algorithm>
#include <cstdlib>

namespace kv::device {

namespace {

// Other programs may keep the same collection open for reading and writing.
constexpr DWORD kShareReadWrite = FILE_SHARE_READ | FILE_SHARE_WRITE;

// Device paths travel as UTF-8 through the seam.
std::wstring widen(const std::string& text) {
    // The length is passed explicitly, so no terminator is counted; an empty text or a failed
    // conversion gives an empty string.
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(std::max(n, 0)), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

std::string narrow(const wchar_t* wide) {
    // A length of -1 makes the count include the terminator: "abc" gives 4, and the text is cut
    // back to 3. A count of 1 is an empty string, 0 a failure.
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return {};
    std::string text(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), n, nullptr, nullptr);
    text.resize(static_cast<size_t>(n - 1));
    return text;
}

// The vendor, product and top-level usage of the collection behind a handle; false when they
// cannot be read.
bool describe(HANDLE handle, CollectionInfo& info, HIDP_CAPS& caps) {
    HIDD_ATTRIBUTES attributes{};
    // HidD_GetAttributes requires the size to be filled in beforehand.
    attributes.Size = sizeof attributes;
    if (!HidD_GetAttributes(handle, &attributes)) return false;
    PHIDP_PREPARSED_DATA preparsed = nullptr;
    if (!HidD_GetPreparsedData(handle, &preparsed)) return false;
    const bool read = HidP_GetCaps(preparsed, &caps) == HIDP_STATUS_SUCCESS;
    // Freed before the result is looked at, so both outcomes release it. info is filled only after
    // all the reads have succeeded.
    HidD_FreePreparsedData(preparsed);
    if (!read) return false;
    info.vendor_id = attributes.VendorID;
    info.product_id = attributes.ProductID;
    info.usage_page = caps.UsagePage;
    info.usage = caps.Usage;
    return true;
}

class Win32Connection final : public Connection {
  public:
    // Takes over the handle. A collection without input reports has length 0; the buffer still
    // gets one byte.
    Win32Connection(HANDLE handle, size_t input_report_length)
        : handle_(handle), input_(std::max<size_t>(input_report_length, 1)) {
        // Manual reset, so the event stays signalled until read_input resets it for a new read.
        // Without an event read_input returns -1, while feature and output reports do not depend
        // on it.
        read_.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    }
    ~Win32Connection() override {
        if (pending_) {
            // The system writes into input_ until the read is cancelled.
            CancelIo(handle_);
            DWORD ignored = 0;
            // TRUE waits for the cancelled read to finish; input_ and read_ must not be released
            // while the system still uses them.
            GetOverlappedResult(handle_, &read_, &ignored, TRUE);
        }
        if (read_.hEvent) CloseHandle(read_.hEvent);
        CloseHandle(handle_);
    }
    // A copy would close the same handle twice, and a pending read points into this very object.
    Win32Connection(const Win32Connection&) = delete;
    Win32Connection& operator=(const Win32Connection&) = delete;

    bool send_feature(std::span<const uint8_t> r) override {
        return HidD_SetFeature(handle_, const_cast<uint8_t*>(r.data()), size_of(r));
    }
    bool get_feature(std::span<uint8_t> r) override {
        return HidD_GetFeature(handle_, r.data(), size_of(r));
    }
    bool write_output(std::span<const uint8_t> r) override {
        // Sending through this call needs no write access on the handle, which open() does not
        // request; WriteFile would.
        return HidD_SetOutputReport(handle_, const_cast<uint8_t*>(r.data()), size_of(r));
    }
    // A read that times out stays pending, so a report that comes later is not lost: the next
    // call waits for the same read.
    int read_input(std::span<uint8_t> report, int timeout_ms) override {
        if (!read_.hEvent) return -1;
        DWORD got = 0;
        if (!pending_) {
            ResetEvent(read_.hEvent);
            // A read may complete at once, and its report is then delivered without waiting.
            // ERROR_IO_PENDING is the normal other case; further errors end the call with -1.
            if (ReadFile(handle_, input_.data(), static_cast<DWORD>(input_.size()), nullptr,
                         &read_))
                return GetOverlappedResult(handle_, &read_, &got, FALSE) ? deliver(got, report)
                                                                         : -1;
            if (GetLastError() != ERROR_IO_PENDING) return -1;
            pending_ = true;
        }
        // 0 polls, a negative value waits without limit.
        const DWORD wait = WaitForSingleObject(
            read_.hEvent, timeout_ms < 0 ? INFINITE : static_cast<DWORD>(timeout_ms));
        // pending_ stays true here, which is what makes the next call resume this read.
        if (wait == WAIT_TIMEOUT) return 0;
        if (wait != WAIT_OBJECT_0) return -1;
        // Cleared before the result is fetched, so after a failed read the next call starts a new
        // one.
        pending_ = false;
        if (!GetOverlappedResult(handle_, &read_, &got, FALSE)) return -1;
        return deliver(got, report);
    }
    bool set_input_buffers(int count) override {
        return count > 0 && HidD_SetNumInputBuffers(handle_, static_cast<ULONG>(count));
    }

  private:
    static ULONG size_of(std::span<const uint8_t> r) { return static_cast<ULONG>(r.size()); }

    int deliver(DWORD got, std::span<uint8_t> report) const {
        // Copies no more than both sides hold: 64 bytes received into a 32-byte buffer deliver 32,
        // and the rest is dropped.
        const size_t n = std::min<size_t>(got, report.size());
        std::copy_n(input_.begin(), n, report.begin());
        return static_cast<int>(n);
    }

    HANDLE handle_;
    std::vector<uint8_t> input_;
    OVERLAPPED read_{};
    bool pending_ = false;
};

// The detail record comes from malloc, so the default delete would not match it.
struct DetailDeleter {
    void operator()(SP_DEVICE_INTERFACE_DETAIL_DATA_W* detail) const { std::free(detail); }
};

}  // namespace

std::vector<CollectionInfo> Win32HidTransport::enumerate() {
    std::vector<CollectionInfo> list;
    GUID hid_class{};
    HidD_GetHidGuid(&hid_class);
    HDEVINFO set =
        SetupDiGetClassDevsW(&hid_class, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (set == INVALID_HANDLE_VALUE) return list;
    SP_DEVICE_INTERFACE_DATA interface_data{};
    interface_data.cbSize = sizeof interface_data;
    for (DWORD i = 0; SetupDiEnumDeviceInterfaces(set, nullptr, &hid_class, i, &interface_data);
         ++i) {
        DWORD size = 0;
        // Called without a buffer just to learn the size; its failure is expected, and a size left
        // at 0 is caught by the next check.
        SetupDiGetDeviceInterfaceDetailW(set, &interface_data, nullptr, 0, &size, nullptr);
        if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) continue;
        // The record ends in a path of variable length, so the size reported above is allocated,
        // not the size of the struct.
        std::unique_ptr<SP_DEVICE_INTERFACE_DETAIL_DATA_W, DetailDeleter> detail(
            static_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(std::malloc(size)));
        if (!detail) continue;
        // SetupAPI expects the fixed struct size here, not the size of the allocation.
        detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
        if (!SetupDiGetDeviceInterfaceDetailW(set, &interface_data, detail.get(), size, nullptr,
                                              nullptr))
            continue;
        // Probed without access rights: that needs no permission and disturbs no other user.
        HANDLE probe =
            CreateFileW(detail->DevicePath, 0, kShareReadWrite, nullptr, OPEN_EXISTING, 0, nullptr);
        if (probe == INVALID_HANDLE_VALUE) continue;  // a path that cannot be opened is skipped
        CollectionInfo info;
        HIDP_CAPS caps{};
        const bool described = describe(probe, info, caps);
        // Closed before the filter, so skipped collections do not leak a handle.
        CloseHandle(probe);
        if (!described || (vendor_id_ != 0 && info.vendor_id != vendor_id_)) continue;
        info.path = narrow(detail->DevicePath);
        list.push_back(std::move(info));
    }
    SetupDiDestroyDeviceInfoList(set);
    return list;
}

std::unique_ptr<Connection> Win32HidTransport::open(const std::string& path) {
    if (path.empty()) return nullptr;
    // The overlapped flag is what lets read_input give up waiting while its read goes on.
    HANDLE handle = CreateFileW(widen(path).c_str(), GENERIC_READ, kShareReadWrite, nullptr,
                                OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    CollectionInfo info;
    HIDP_CAPS caps{};
    // No connection owns the handle yet, so it has to be closed here on failure.
    if (!describe(handle, info, caps)) {
        CloseHandle(handle);
        return nullptr;
    }
    return win32_connection(handle, caps.InputReportByteLength);
}

// The handle passes to the connection, which closes it. It must have been opened for overlapped
// use, and the length sizes the read buffer.
std::unique_ptr<Connection> win32_connection(void* handle, size_t input_report_length) {
    return std::make_unique<Win32Connection>(static_cast<HANDLE>(handle), input_report_length);
}

std::unique_ptr<Transport> system_transport(uint16_t vendor_id) {
    return std::make_unique<Win32HidTransport>(vendor_id);
}

}  // namespace kv::device
