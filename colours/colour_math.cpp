/*
 * Converts between a colour, its place on the palette and the texts the colour window uses, with
 * plain functions that keep no state.
 */
#include "colours/colour_math.h"

#include <algorithm>
#include <cmath>

namespace kv::colours {

namespace {
constexpr int kMarkerHalf = 7;  // the 13-pixel marker's centre
}

Hsl RgbToHsl(int r, int g, int b) {
    const float rf = float(r) / 255.0f, gf = float(g) / 255.0f, bf = float(b) / 255.0f;
    const float max = std::max({rf, gf, bf});
    const float min = std::min({rf, gf, bf});
    Hsl hsl;
    hsl.l = (max + min) / 2.0f;
    // A grey has no hue; leaving h and s at 0 also avoids dividing by a zero delta.
    if (max == min) return hsl;
    const float delta = max - min;
    hsl.s = hsl.l < 0.5f ? delta / (max + min) : delta / (2.0f - max - min);
    float h;
    if (max == rf)
        h = (gf - bf) / delta;
    else if (max == gf)
        h = 2.0f + (bf - rf) / delta;
    else
        h = 4.0f + (rf - gf) / delta;
    // h counts sixths of a turn and is negative for reds leaning to blue: (255, 0, 128) gives
    // about -0.084, wrapped to 0.916.
    h /= 6.0f;
    if (h < 0.0f) h += 1.0f;
    hsl.h = h;
    return hsl;
}

// Saturation plays no part. On a 360 by 200 palette at (0, 0), pure green (hue 120 degrees,
// lightness one half) lands at (120, 100).
QPoint palette_point(int r, int g, int b, const QRect& palette) {
    const Hsl hsl = RgbToHsl(r, g, b);
    const int degrees = int(std::trunc(360.0f * hsl.h));
    const int lightness = int(std::trunc(200.0f * hsl.l));
    return {palette.left() + degrees * palette.width() / 360,
            palette.top() + (200 - lightness) * palette.height() / 200};
}

// Point (150, 90) with panel_left 40 gives "103,83,0,0"; only x is made relative to the panel.
QString marker_pos(const QPoint& p, int panel_left) {
    if (p.x() < panel_left) return {};
    return QString("%1,%2,0,0").arg(p.x() - panel_left - kMarkerHalf).arg(p.y() - kMarkerHalf);
}

std::optional<int> parse_component(const QString& text) {
    QStringView rest(text);
    while (!rest.isEmpty() && rest.front().isSpace()) rest = rest.mid(1);
    bool negative = false;
    if (!rest.isEmpty() && (rest.front() == u'+' || rest.front() == u'-')) {
        negative = rest.front() == u'-';
        rest = rest.mid(1);
    }
    long value = 0;
    qsizetype digits = 0;
    while (digits < rest.size() && rest[digits] >= u'0' && rest[digits] <= u'9') {
        // The cap stops long input from overflowing and still ends as 255.
        value = std::min(value * 10 + (rest[digits].unicode() - u'0'), 1000L);
        ++digits;
    }
    if (digits != rest.size()) return std::nullopt;
    // "-5" becomes 0.
    return std::clamp(int(negative ? -value : value), 0, 255);
}

}  // namespace kv::colours
