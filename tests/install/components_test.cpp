// The install components as the packages take them: every installed file belongs to `runtime`
// or `development`, never both and never neither, and `development` holds only what building
// against the library takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "install_run.h"

namespace fs = std::filesystem;
using kv::install_test::files_below;
using kv::install_test::ProgramRun;

namespace {

// Searching backwards from position 0 can match only at the very start, so this is a prefix test:
// "include/kestro-v/a.h" passes for "include/kestro-v/", while "x/include/kestro-v/a.h" does not.
bool starts_with_any(const std::string& file, std::initializer_list<std::string> folders) {
    return std::any_of(folders.begin(), folders.end(),
                       [&](const std::string& folder) { return file.rfind(folder, 0) == 0; });
}

// Installs the build four times, each into its own prefix, and compares the file lists.
// "Unspecified" is the component CMake gives to install rules that name none, so its list has to
// be empty.
TEST(InstallComponents, EveryFileBelongsToRuntimeOrDevelopment) {
    const kv::install_test::ScratchFolder scratch("kv_components");
    std::set<std::string> files[4];
    const char* components[] = {"", "runtime", "development", "Unspecified"};
    for (int i = 0; i < 4; ++i) {
        const fs::path prefix = scratch.path() / ("prefix" + std::to_string(i));
        const ProgramRun installed = kv::install_test::install(prefix, components[i]);
        ASSERT_EQ(installed.exit_code, 0) << installed.out;
        files[i] = files_below(prefix);
    }
    // The names follow the order of the components array above; changing one without the other
    // would swap the sets silently.
    const auto& [all, runtime, development, unspecified] = files;

    // The message is evaluated only when the check fails, so begin() is not dereferenced on an
    // empty set.
    EXPECT_TRUE(unspecified.empty()) << "no component: " << *unspecified.begin();
    std::set<std::string> both;
    // The algorithm needs sorted ranges, which std::set provides.
    std::set_intersection(runtime.begin(), runtime.end(), development.begin(), development.end(),
                          std::inserter(both, both.end()));
    EXPECT_TRUE(both.empty()) << "in both: " << *both.begin();
    std::set<std::string> together = runtime;
    together.insert(development.begin(), development.end());
    // With nothing in both sets, equality here means that the two components split the full
    // install exactly.
    EXPECT_EQ(together, all);

    const std::string lib = KV_INSTALL_LIBDIR;
    EXPECT_TRUE(runtime.count("bin/mouse_utility"));
    EXPECT_TRUE(runtime.count(lib + "/libkestro_v_api.so.1"));
    EXPECT_TRUE(development.count("include/kestro-v/kestro_v_api.h"));
    for (const std::string& file : development)
        EXPECT_TRUE(
            starts_with_any(file, {"include/kestro-v/", lib + "/pkgconfig/",
                                   lib + "/cmake/kestro_v_api/", "share/doc/kestro-v-dev/"}))
            << file;
}

}  // namespace
