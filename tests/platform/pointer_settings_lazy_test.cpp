// The desktop's settings store is reached only when a setting is first read or written, and
// then once.
#include "platform/pointer_settings_lazy.h"

#include <gtest/gtest.h>

#include "platform/pointer_settings_memory.h"

namespace kv::platform {
namespace {

TEST(LazyPointerSettings, MadeOnFirstUseOnceAndPassesEverythingOn) {
    int made = 0;
    MemoryPointerSettings* inner = nullptr;
    LazyPointerSettings lazy([&] {
        ++made;
        auto backend = std::make_unique<MemoryPointerSettings>();
        backend->wheel_lines = std::nullopt;  // one setting this desktop cannot do
        inner = backend.get();
        return backend;
    });
    EXPECT_EQ(made, 0);
    EXPECT_EQ(lazy.double_click_time_ms(), 500);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(lazy.set_mouse_speed(17));
    EXPECT_TRUE(lazy.set_mouse_acceleration({0, 0, 0}));
    EXPECT_FALSE(lazy.set_wheel_scroll_lines(5));
    EXPECT_EQ(inner->speed, 17);
    EXPECT_EQ(lazy.mouse_acceleration(), (MouseAcceleration{0, 0, 0}));
    EXPECT_EQ(lazy.wheel_scroll_lines(), std::nullopt);
    EXPECT_EQ(lazy.limits(), inner->limits());
    EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace kv::platform
