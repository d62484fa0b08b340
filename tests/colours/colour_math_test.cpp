// Hue and lightness, the marker's place over the palette, and typed components.
#include "colours/colour_math.h"

#include <gtest/gtest.h>

namespace kv::colours {
namespace {

TEST(ColourMath, RgbToHslOfKnownColours) {
    struct Case {
        int r, g, b;
        float h, s, l;
    };
    const Case cases[] = {
        {255, 0, 0, 0.0f, 1.0f, 0.5f},
        {0, 255, 0, 1.0f / 3, 1.0f, 0.5f},
        {0, 0, 255, 2.0f / 3, 1.0f, 0.5f},
        {255, 0, 255, 5.0f / 6, 1.0f, 0.5f},
        {128, 128, 128, 0.0f, 0.0f, 128.0f / 255},
        {255, 255, 255, 0.0f, 0.0f, 1.0f},
        {0, 0, 0, 0.0f, 0.0f, 0.0f},
        {255, 128, 128, 0.0f, 1.0f, 0.75098f},
    };
    for (const Case& c : cases) {
        const Hsl hsl = RgbToHsl(c.r, c.g, c.b);
        SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b);
        EXPECT_NEAR(hsl.h, c.h, 1e-4);
        EXPECT_NEAR(hsl.s, c.s, 1e-4);
        EXPECT_NEAR(hsl.l, c.l, 1e-4);
    }
}

TEST(ColourMath, MarkerFollowsHueAcrossAndLightnessDown) {
    const QRect palette(491, 96, 423, 60);
    // Pure red: the left edge, half-way down.
    EXPECT_EQ(palette_point(255, 0, 0, palette), QPoint(491, 126));
    // Green at a third of the width; white at the top, black at the bottom.
    EXPECT_EQ(palette_point(0, 255, 0, palette), QPoint(491 + 120 * 423 / 360, 126));
    EXPECT_EQ(palette_point(255, 255, 255, palette), QPoint(491, 96));
    EXPECT_EQ(palette_point(0, 0, 0, palette), QPoint(491, 156));
    // The 13-pixel marker is centred on the point, relative to its panel; nothing left of it.
    EXPECT_EQ(marker_pos({491, 126}, 470), "14,119,0,0");
    EXPECT_EQ(marker_pos({469, 126}, 470), "");
}

TEST(ColourMath, TypedComponents) {
    const std::pair<QString, std::optional<int>> cases[] = {
        {"300", 255}, {"255", 255}, {"0", 0},    {"", 0},   {"  7", 7},
        {"+9", 9},    {"-3", 0},    {"12a", {}}, {"a", {}}, {"1 2", {}},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(parse_component(text), value) << text.toStdString();
}

}  // namespace
}  // namespace kv::colours
