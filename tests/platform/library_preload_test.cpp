#include "platform/library_preload.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace kv::platform {
namespace {

// Libraries that open are opened ahead and stay loaded; one that does not is left alone.
TEST(LibraryPreload, OpensWhatItCanAndKeepsItLoaded) {
    {
        LibraryPreload preload({"libz.so.1", "/nowhere/libnothing.so"});
        preload.wait();
        EXPECT_EQ(preload.opened(), 1u);
    }
    void* loaded = dlopen("libz.so.1", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    EXPECT_NE(loaded, nullptr);
    if (loaded) dlclose(loaded);
}

}  // namespace
}  // namespace kv::platform
