// The program at the screen's scale (KV_DESKTOP_SCALE, 1 when unset; ctest runs it again at
// 1.25, 1.5 and 2 on a larger screen): its outline is the layout's, grown by the scale with no
// row or column left out and nothing cut off; clicks land on the controls and the caption where
// the user sees them; the rules dialog is its layout grown by the scale too.
#include <gtest/gtest.h>

#include <QTest>

#include "tests/desktop/x_desktop.h"

namespace kv::test {
namespace {

constexpr QSize kOutline(1025, 701);  // the main window's mask

double scale() {
    bool ok = false;
    const double s = qEnvironmentVariable("KV_DESKTOP_SCALE").toDouble(&ok);
    return ok && s > 0 ? s : 1;
}

// The screen's pixels that are not the desktop's background, row by row and column by column.
struct Covered {
    QRect bounds;
    QList<int> empty_rows, empty_columns;  // inside the bounds
};

Covered covered(const QImage& screen) {
    const QImage image = screen.convertToFormat(QImage::Format_RGB32);
    const QRgb background = image.pixel(0, 0);
    std::vector<bool> rows(size_t(image.height())), columns(size_t(image.width()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] != background) rows[size_t(y)] = columns[size_t(x)] = true;
    }
    Covered c;
    const auto first = [](const std::vector<bool>& v) {
        return int(std::find(v.begin(), v.end(), true) - v.begin());
    };
    const auto last = [](const std::vector<bool>& v) {
        return int(v.rend() - std::find(v.rbegin(), v.rend(), true)) - 1;
    };
    c.bounds = QRect(QPoint(first(columns), first(rows)), QPoint(last(columns), last(rows)));
    for (int y = c.bounds.top(); y <= c.bounds.bottom(); ++y)
        if (!rows[size_t(y)]) c.empty_rows << y;
    for (int x = c.bounds.left(); x <= c.bounds.right(); ++x)
        if (!columns[size_t(x)]) c.empty_columns << x;
    return c;
}

TEST_F(Desktop, outline_and_hit_areas_follow_the_scale) {
    const double s = scale();
    StartOptions options;
    options.scale = s;
    start(options);
    const QRect window = window_geometry(main_window());
    const QSize expected = (QSizeF(kOutline) * s).toSize();
    EXPECT_LE(std::abs(window.width() - expected.width()), 1) << window.width();
    EXPECT_LE(std::abs(window.height() - expected.height()), 1) << window.height();
    ASSERT_TRUE(QRect(QPoint(), QGuiApplication::primaryScreen()->size()).contains(window))
        << "the window does not fit on the screen";

    // The shape on the screen: as large as the window, the corners cut off, and no line of the
    // desktop showing through between the outline's rows or columns.
    const QImage screen = grab(0, QRect(QPoint(), QGuiApplication::primaryScreen()->size()));
    const Covered shown = covered(screen);
    EXPECT_EQ(shown.bounds, window);
    EXPECT_TRUE(shown.empty_rows.isEmpty()) << "first row left out: " << shown.empty_rows.value(0);
    EXPECT_TRUE(shown.empty_columns.isEmpty())
        << "first column left out: " << shown.empty_columns.value(0);
    const QRgb background = screen.pixel(0, 0);
    for (const QPoint corner :
         {window.topLeft(), window.topRight(), window.bottomLeft(), window.bottomRight()})
        EXPECT_EQ(screen.pixel(corner), background)
            << "a square corner at " << corner.x() << "," << corner.y();

    // A click where the language box is seen opens its list right under it.
    const QRect box = scaled(control_rect("selectlanguagecmb"));
    click_control("selectlanguagecmb");
    const WId list = wait_popup();
    ASSERT_NE(list, WId(0)) << "a click on the language box opened nothing";
    const QPoint under = window.topLeft() + box.bottomLeft() + QPoint(0, 1);
    EXPECT_LE((window_geometry(list).topLeft() - under).manhattanLength(), 2)
        << window_geometry(list).x() << "," << window_geometry(list).y() << " under " << under.x()
        << "," << under.y() << " window " << window.x() << "," << window.y();
    key("Escape");
    ASSERT_TRUE(wait_window_gone(list));

    // So does a click on a button's function: its menu opens at the button's lower left corner.
    const QRect button = scaled(control_rect("button_1_btn"));
    click_control("button_1_btn");
    const WId menu = wait_popup();
    ASSERT_NE(menu, WId(0)) << "a click on the button opened no menu";
    const QPoint corner = window.topLeft() + button.bottomLeft() + QPoint(0, 1);
    EXPECT_LE((window_geometry(menu).topLeft() - corner).manhattanLength(), 2)
        << window_geometry(menu).x() << "," << window_geometry(menu).y() << " at " << corner.x()
        << "," << corner.y();
    key("Escape");
    ASSERT_TRUE(wait_window_gone(menu));

    // The colour window opens over the main window, where its profile's colour was clicked.
    click_control("profile1clrsettingoption");
    const WId colours = wait_popup();
    ASSERT_NE(colours, WId(0)) << "a click on the profile's colour opened nothing";
    EXPECT_TRUE(window.contains(window_geometry(colours).center()))
        << window_geometry(colours).x() << "," << window_geometry(colours).y() << " window "
        << window.x() << "," << window.y();
    ASSERT_TRUE(wait_active(colours));
    key("Escape");
    ASSERT_TRUE(wait_window_gone(colours));

    // The rules dialog opens at its layout's size grown by the scale, whole on the screen.
    click_control("rules_dialog_btn");
    const WId rules = wait_popup();
    ASSERT_NE(rules, WId(0)) << "a click on the rules button opened nothing";
    const QRect dialog = window_geometry(rules);
    const QSize dialog_size = (QSizeF(640, 470) * s).toSize();
    EXPECT_LE(std::abs(dialog.width() - dialog_size.width()), 1) << dialog.width();
    EXPECT_LE(std::abs(dialog.height() - dialog_size.height()), 1) << dialog.height();
    EXPECT_TRUE(QRect(QPoint(), QGuiApplication::primaryScreen()->size()).contains(dialog))
        << dialog.x() << "," << dialog.y() << " " << dialog.width() << "x" << dialog.height();
    ASSERT_TRUE(wait_active(rules));
    key("Escape");
    ASSERT_TRUE(wait_window_gone(rules));

    // A double-click on the caption band, beside the title, maximises the window.
    double_click(main_window(), scaled(QPoint(500, 20)));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window_geometry(main_window()).topLeft() == QPoint(0, 0); }, 5000))
        << "not maximised";
}

}  // namespace
}  // namespace kv::test
