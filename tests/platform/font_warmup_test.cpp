// The font read-ahead ends however the program ends: with the toolkit up, or before it ever
// came (a bad command line), without waiting forever.
#include "platform/qt/font_warmup.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGuiApplication>

namespace kv::platform {
namespace {

TEST(FontWarmup, EndsWhenTheToolkitNeverCame) {
    FontWarmup fonts;
    fonts.wait();
    fonts.wait();  // and again, as the destructor does
}

TEST(FontWarmup, ListsTheFontsOnceTheToolkitIsUp) {
    FontWarmup fonts;
    int argc = 1;
    char name[] = "font_warmup_test";
    char* argv[] = {name, nullptr};
    QGuiApplication toolkit(argc, argv);
    fonts.toolkit_ready();
    fonts.toolkit_ready();  // twice is harmless
    // The user-interface thread may use fonts meanwhile: the toolkit makes its list once.
    const QStringList here = QFontDatabase::families();
    fonts.wait();
    EXPECT_FALSE(here.isEmpty());
    EXPECT_EQ(QFontDatabase::families(), here);
}

}  // namespace
}  // namespace kv::platform
