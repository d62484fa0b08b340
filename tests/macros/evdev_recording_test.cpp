// Recording from scripted evdev streams: the source decodes the records from a pipe, the
// recorder turns them into macro events with the delays taken from the records' own times,
// keeps only what was pressed while it ran, and never leaves a full macro holding a key.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <map>
#include <thread>

#include "macros/macro_recorder.h"
#include "profiles/macro_events.h"
#include "profiles/macro_record.h"
#include "tests/macros/scripted_input.h"

namespace kv::test {
namespace {

using macros::MacroRecorder;
using macros::RecordedEvent;
namespace rk = profiles::row_kind;
using Mode = MacroRecorder::DelayMode;

// Only the text and the row kind take part in the comparison. The operator takes the recorded
// event on its right, so the tests write the Expected value on the left.
struct Expected {
    std::string text;
    int row_kind;
    bool operator==(const RecordedEvent& e) const {
        return text == e.text && row_kind == e.row_kind;
    }
};

// Keeps the order of the arguments and does not sort by time, so callers list the records in the
// order a device would send them.
std::vector<input_event> join(std::initializer_list<std::vector<input_event>> parts) {
    std::vector<input_event> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Feeds `events` through a pipe into the evdev source and records them; a trailing key
// (F12 at 100 s) marks the end of the stream and is left out of the result.
std::vector<RecordedEvent> record(const std::vector<input_event>& events, Mode mode,
                                  int default_ms = 0) {
    ScriptedDevice device;
    auto source = scripted_source({&device});
    MacroRecorder recorder;
    recorder.start(mode, default_ms);
    std::vector<RecordedEvent> got;
    bool ended = false;
    std::string why;
    EXPECT_TRUE(source->start(
        [&](const platform::RawInput& input) {
            if (input.kind == platform::RawInput::Kind::key && input.virtual_key == 0x7B) {
                ended = true;
                return;
            }
            const int room = profiles::kMaxEvents - int(got.size());
            for (auto& e : recorder.take(input, false, room)) got.push_back(e);
        },
        why));
    device.write(events);
    device.write(key_at(100, KEY_F12, 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, 5000));
    source->stop();
    return got;
}

TEST(EvdevRecording, KeyPressDelayRelease) {
    // The gap is 1.250999 s. Measured mode has to cut it to 1.250, where rounding would give
    // 1.251; the last digits are there to tell the two apart.
    const auto a = join({key_at(10.0, KEY_A, 1), key_at(11.250999, KEY_A, 0)});
    // clang-format off
    const struct { Mode mode; int default_ms; std::vector<Expected> events; } cases[] = {
        {Mode::measured, 0,   {{" A ", rk::kKeyDown}, {"1.250", rk::kDelay}, {" A ", rk::kKeyUp}}},
        {Mode::ignored,  0,   {{" A ", rk::kKeyDown}, {" A ", rk::kKeyUp}}},
        {Mode::fixed,    100, {{" A ", rk::kKeyDown}, {"0.100", rk::kDelay}, {" A ", rk::kKeyUp}}},
    };
    // clang-format on
    for (const auto& c : cases) {
        const auto got = record(a, c.mode, c.default_ms);
        // A wrong count does not end the test, so the other modes are still checked. The loop
        // below then has to stop at the shorter of the two lists.
        EXPECT_EQ(got.size(), c.events.size()) << int(c.mode);
        for (size_t i = 0; i < std::min(got.size(), c.events.size()); ++i)
            EXPECT_TRUE(c.events[i] == got[i])
                << int(c.mode) << " event " << i << ": " << got[i].text;
    }
}

TEST(EvdevRecording, KeysWithoutVirtualKeyLeaveNoTraceNotEvenInTiming) {
    // The volume key's records lie between the press and the release of A. The delay must span
    // 10.0 to 11.25, which is 1.250; had the volume key moved the time reference, it would read
    // 0.750 or 0.650.
    const auto got = record(join({key_at(10.0, KEY_A, 1), key_at(10.5, KEY_VOLUMEUP, 1),
                                  key_at(10.6, KEY_VOLUMEUP, 0), key_at(11.25, KEY_A, 0)}),
                            Mode::measured);
    // Down, delay and up of A; the volume key adds no row.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1].text, "1.250");
}

TEST(EvdevRecording, KeyRepeatsScanCodesAndMotionAreNotEvents) {
    // The value 2 of an EV_KEY record is the kernel's auto-repeat. None of the three records in
    // the middle may shift the time reference: the delay runs from 1.0 to 1.5, while counting from
    // the motion at 1.3 would give 0.200.
    const auto got =
        record(join({key_at(1.0, KEY_B, 1),
                     {input_at(1.1, EV_MSC, MSC_SCAN, 0x70005), input_at(1.2, EV_KEY, KEY_B, 2),
                      input_at(1.3, EV_REL, REL_X, 4)},
                     key_at(1.5, KEY_B, 0)}),
               Mode::measured);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1].text, "0.500");
}

TEST(EvdevRecording, WheelStepsAreAPressAndReleaseWithoutDelayBetween) {
    // One record of the wheel gives both events, since a wheel has no release of its own. Being
    // the first input, it has no delay in front of it either.
    const auto towards = record({input_at(5.0, EV_REL, REL_WHEEL, -1)}, Mode::measured);
    ASSERT_EQ(towards.size(), 2u);
    // The mouse names are padded with spaces to 18 characters, and the padding is part of the
    // comparison.
    EXPECT_TRUE((Expected{"Scroll Wheel Down ", rk::kWheelDownPress}) == towards[0]);
    EXPECT_TRUE((Expected{"Scroll Wheel Down ", rk::kWheelDownRelease}) == towards[1]);

    const auto away = record({input_at(5.0, EV_REL, REL_WHEEL, 1)}, Mode::measured);
    ASSERT_EQ(away.size(), 2u);
    EXPECT_TRUE((Expected{"Scroll Wheel Up   ", rk::kWheelUpPress}) == away[0]);
    EXPECT_TRUE((Expected{"Scroll Wheel Up   ", rk::kWheelUpRelease}) == away[1]);
}

// The Enter that answered a notice, a button held since before the start: their releases are
// not part of the macro, and the time until them counts for nothing.
TEST(EvdevRecording, ReleasesWhosePressWasNotRecordedAreLeftOut) {
    // clang-format off
    const struct { const char* what; std::vector<input_event> input; std::vector<Expected> events; }
    // In the first two cases A's delay is 0.500 although a stray release comes before or inside
    // it. In the last, the side button's release at 3.5 is measured from its press at 3.2, giving
    // 0.300; counting from the dropped release at 3.3 would give 0.200. The right button has no
    // release in the result because record() does not ask the recorder to release what is held.
    cases[] = {
        {"Enter answering the notice",
         join({key_at(1.0, KEY_ENTER, 0), key_at(2.0, KEY_A, 1), key_at(2.5, KEY_A, 0)}),
         {{" A ", rk::kKeyDown}, {"0.500", rk::kDelay}, {" A ", rk::kKeyUp}}},
        {"a release between a key's press and release",
         join({key_at(1.0, KEY_A, 1), key_at(1.2, KEY_B, 0), key_at(1.5, KEY_A, 0)}),
         {{" A ", rk::kKeyDown}, {"0.500", rk::kDelay}, {" A ", rk::kKeyUp}}},
        {"mouse buttons held before the start",
         join({key_at(2.0, BTN_LEFT, 0), key_at(3.0, BTN_RIGHT, 1), key_at(3.2, BTN_SIDE, 1),
               key_at(3.3, BTN_EXTRA, 0), key_at(3.5, BTN_SIDE, 0)}),
         {{"Right Click       ", rk::kMouseDown}, {"0.200", rk::kDelay},
          {"Browser Backward  ", rk::kMouseDown}, {"0.300", rk::kDelay},
          {"Browser Backward  ", rk::kMouseUp}}},
    };
    // clang-format on
    for (const auto& c : cases) {
        const auto got = record(c.input, Mode::measured);
        // The sizes must match before the loop, which indexes both lists by the size of one.
        ASSERT_EQ(got.size(), c.events.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_TRUE(c.events[i] == got[i]) << c.what << " event " << i << ": " << got[i].text;
    }
}

// Press and release counts by name: what a macro holds at its end.
std::map<std::string, int> held_at_end(const std::vector<RecordedEvent>& events) {
    // A press adds one and a release takes one away under the same text, which works because both
    // rows of a key or button carry the same name. Wheel rows are not counted.
    std::map<std::string, int> held;
    for (const RecordedEvent& e : events) {
        if (e.row_kind == rk::kKeyDown || e.row_kind == rk::kMouseDown) ++held[e.text];
        if (e.row_kind == rk::kKeyUp || e.row_kind == rk::kMouseUp) --held[e.text];
    }
    // Only balanced names are removed. A release without a press stays with a negative count, so
    // an empty map also rules out surplus releases.
    std::erase_if(held, [](const auto& h) { return h.second == 0; });
    return held;
}

// Shift and the left button held, then Z typed until the macro is full: the recording ends with
// both released, within the 256 events, whatever the delay mode.
TEST(EvdevRecording, AFullMacroEndsWithNothingHeld) {
    for (const Mode mode : {Mode::measured, Mode::ignored, Mode::fixed}) {
        MacroRecorder recorder;
        recorder.start(mode, 20);
        std::vector<RecordedEvent> got;
        auto take = [&](const platform::RawInput& input) {
            const int room = profiles::kMaxEvents - int(got.size());
            for (auto& e : recorder.take(input, false, room)) got.push_back(e);
        };
        platform::RawInput shift{
            .kind = platform::RawInput::Kind::key, .down = true, .virtual_key = 0x10};
        platform::RawInput left{.kind = platform::RawInput::Kind::mouse_button,
                                .down = true,
                                .button = platform::RawInput::kLeft};
        take(shift);
        take(left);
        int typed = 0;
        for (; typed < 400 && !recorder.full(); ++typed) {
            for (const bool down : {true, false}) {
                take({.kind = platform::RawInput::Kind::key,
                      .down = down,
                      .virtual_key = 0x5A,
                      .time = std::chrono::milliseconds(10 * typed + (down ? 0 : 5))});
            }
        }
        EXPECT_TRUE(recorder.full()) << int(mode);
        EXPECT_LE(got.size(), size_t(profiles::kMaxEvents)) << int(mode);
        EXPECT_TRUE(held_at_end(got).empty())
            << int(mode) << ": " << held_at_end(got).begin()->first;
        ASSERT_GE(got.size(), 2u);
        EXPECT_TRUE((Expected{"Left Click        ", rk::kMouseUp}) == got[got.size() - 2]);
        EXPECT_TRUE((Expected{" Shift ", rk::kKeyUp}) == got.back()) << int(mode);
        // Once full, nothing more is taken.
        EXPECT_TRUE(recorder.take(shift, false, 10).empty());
    }
}

// The keys and buttons held when the recording is stopped are released at its end, once.
TEST(EvdevRecording, StoppingReleasesWhatIsHeld) {
    MacroRecorder recorder;
    recorder.start(Mode::ignored, 0);
    std::vector<RecordedEvent> got;
    for (const platform::RawInput& input :
         {platform::RawInput{
              .kind = platform::RawInput::Kind::key, .down = true, .virtual_key = 0x11},
          platform::RawInput{.kind = platform::RawInput::Kind::mouse_button,
          .down = true,
          .button = platform::RawInput::kRight},
          platform::RawInput{
              .kind = platform::RawInput::Kind::key, .down = true, .virtual_key = 0x41},
          platform::RawInput{
              .kind = platform::RawInput::Kind::key, .down = false, .virtual_key = 0x41}})
        for (auto& e : recorder.take(input, false, profiles::kMaxEvents)) got.push_back(e);
    ASSERT_EQ(got.size(), 4u);
    const std::vector<RecordedEvent> releases = recorder.release_held();
    const std::vector<Expected> expected = {{"Right Click       ", rk::kMouseUp},
                                            {" Ctrl ", rk::kKeyUp}};
    ASSERT_EQ(releases.size(), expected.size());
    for (size_t i = 0; i < releases.size(); ++i) EXPECT_TRUE(expected[i] == releases[i]) << i;
    EXPECT_TRUE(recorder.release_held().empty());
}

TEST(EvdevRecording, RecordsArrivingInPiecesAreReadWhole) {
    ScriptedDevice device;
    auto source = scripted_source({&device});
    std::vector<platform::RawInput> got;
    std::string why;
    ASSERT_TRUE(source->start([&](const platform::RawInput& in) { got.push_back(in); }, why));
    const auto events = key_at(7.5, KEY_LEFTCTRL, 1);
    const auto* bytes = reinterpret_cast<const char*>(events.data());
    device.write_bytes(bytes, 10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return device.unread() == 0; }, 5000));  // the half is read
    EXPECT_TRUE(got.empty());
    device.write_bytes(bytes + 10, events.size() * sizeof(input_event) - 10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !got.empty(); }, 5000));
    EXPECT_EQ(got[0].virtual_key, 0x11);
    EXPECT_TRUE(got[0].down);
    EXPECT_EQ(got[0].time, std::chrono::microseconds(7'500'000));
}

TEST(EvdevRecording, NoDeviceMeansNoStartAndAReason) {
    auto source = scripted_source({}, "the devices may not be read");
    std::string why;
    EXPECT_FALSE(source->start([](const platform::RawInput&) {}, why));
    EXPECT_EQ(why, "the devices may not be read");
}

TEST(EvdevRecording, AFolderWithoutInputDevicesGivesAReason) {
    std::string why;
    EXPECT_TRUE(platform::open_input_devices("/nonexistent-input-folder", why).empty());
    EXPECT_NE(why.find("/nonexistent-input-folder"), std::string::npos);
}

// Whoever is pointed to the "input" group hears what joining it gives away. The lookup runs on a
// thread without the right to read past file permissions, as a user's program would.
TEST(EvdevRecording, DevicesThatMayNotBeReadNameTheGroupAndWhatItGivesAway) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string node = (folder.path() + "/event0").toStdString();
    std::ofstream(node).close();
    // With mode 0 even the owner may not open the file, but a process with the capabilities
    // dropped below still could.
    ASSERT_EQ(::chmod(node.c_str(), 0), 0);
    std::string why;
    bool dropped = false;
    std::thread([&] {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct caps[2]{};
        // An early return leaves `dropped` false, which the check after the join turns into a
        // failure.
        if (::syscall(SYS_capget, &header, caps) != 0) return;
        // Either capability would let the open succeed. The mask is spread over 32-bit words:
        // capability 1 is bit 1 of word 0. Clearing a bit that is not set changes nothing, so this
        // works for an ordinary user too.
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            caps[cap / 32].effective &= ~(1u << (cap % 32));
        // capset changes the calling thread only.
        dropped = ::syscall(SYS_capset, &header, caps) == 0;
        if (dropped) {
            EXPECT_TRUE(platform::open_input_devices(folder.path().toStdString(), why).empty());
        }
    }).join();
    // `why` and `dropped` are read only after the join, so the two threads do not use them at the
    // same time.
    ASSERT_TRUE(dropped);
    EXPECT_NE(why.find("\"input\" group"), std::string::npos) << why;
    EXPECT_NE(why.find("every program"), std::string::npos) << why;
    EXPECT_NE(why.find("read every keyboard"), std::string::npos) << why;
}

TEST(EvdevRecording, StoppingFromTheSinkEndsDelivery) {
    ScriptedDevice device;
    auto source = scripted_source({&device});
    int delivered = 0;
    std::string why;
    ASSERT_TRUE(source->start(
        [&](const platform::RawInput&) {
            ++delivered;
            source->stop();
        },
        why));
    device.write(join({key_at(1, KEY_A, 1), key_at(2, KEY_A, 0), key_at(3, KEY_B, 1)}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return delivered > 0; }, 5000));
    // The source reads on this thread: whatever it would still deliver comes with these events.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered, 1);
}

}  // namespace
}  // namespace kv::test
