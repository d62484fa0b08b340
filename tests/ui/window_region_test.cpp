// Window regions from mask pictures: pure white is outside, everything else in.
#include "ui/window_region.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ui/layout_read_ahead.h"
#include "ui/window.h"
#include "ui_test_support.h"

namespace kv::ui {
namespace {

using test::bmpFile;

QImage whitePicture(int w, int h) {
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

TEST(UiWindowRegion, FirstRowWhiteGivesFirstRectangleOnRowOne) {
    QImage mask = whitePicture(30, 3);
    for (int x = 10; x < 20; ++x) mask.setPixel(x, 1, qRgb(0, 0, 0));
    const auto rects = maskRows(mask);
    ASSERT_EQ(rects.size(), 1u);
    // (left 10, top 1, right 20, bottom 2), right and bottom exclusive.
    EXPECT_EQ(rects[0], QRect(QPoint(10, 1), QPoint(19, 1)));
}

TEST(UiWindowRegion, OnlyPureWhiteIsCutOut) {
    QImage mask = whitePicture(4, 1);
    mask.setPixel(1, 0, qRgb(254, 255, 255));
    mask.setPixel(3, 0, qRgb(255, 255, 254));
    const QRegion region = regionFromRects(maskRows(mask));
    EXPECT_FALSE(region.contains(QPoint(0, 0)));
    EXPECT_TRUE(region.contains(QPoint(1, 0)));
    EXPECT_FALSE(region.contains(QPoint(2, 0)));
    EXPECT_TRUE(region.contains(QPoint(3, 0)));
    EXPECT_TRUE(maskRows(whitePicture(5, 5)).empty());
}

TEST(UiWindowRegion, ManyRowsAreJoinedAcrossBatches) {
    // A checkerboard of 3000 single-pixel runs needs two batches.
    QImage mask = whitePicture(60, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = (y % 2); x < 60; x += 2) mask.setPixel(x, y, qRgb(0, 0, 0));
    const auto rects = maskRows(mask);
    ASSERT_EQ(rects.size(), 3000u);
    const QRegion region = regionFromRects(rects);
    EXPECT_TRUE(region.contains(QPoint(0, 0)));
    EXPECT_FALSE(region.contains(QPoint(1, 0)));
    EXPECT_TRUE(region.contains(QPoint(59, 99)));
    EXPECT_FALSE(region.contains(QPoint(58, 99)));
}

// Rows joined into bands cover exactly the pixels the rows do: an outline with rounded corners,
// a notch, a hole and rows that repeat.
TEST(UiWindowRegion, BandsCoverTheSamePixelsAsTheRows) {
    QImage mask = whitePicture(80, 60);
    for (int y = 0; y < 60; ++y) {
        const int inset = y < 8 ? 8 - y : (y > 51 ? y - 51 : 0);  // rounded top and bottom
        for (int x = inset; x < 80 - inset; ++x) mask.setPixel(x, y, qRgb(0, 0, 0));
    }
    for (int y = 20; y < 30; ++y)
        for (int x = 30; x < 40; ++x) mask.setPixel(x, y, qRgb(255, 255, 255));  // a hole
    for (int x = 70; x < 80; ++x) mask.setPixel(x, 40, qRgb(255, 255, 255));     // a notch
    const auto rows = maskRows(mask);
    QRegion byRow;
    for (const QRect& row : rows) byRow += row;
    const QRegion region = regionFromRects(rows);
    EXPECT_TRUE(region.xored(byRow).isEmpty());
    EXPECT_LT(region.rectCount(), byRow.rectCount());  // rows that repeat are joined
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x)
            ASSERT_EQ(region.contains(QPoint(x, y)), mask.pixel(x, y) != qRgb(255, 255, 255))
                << x << "," << y;
}

// The outline read straight from the file's bytes is the one the decoded picture gives, and
// any file it does not take goes the long way.
TEST(UiWindowRegion, PlainBmpFilesAreReadWithoutDecoding) {
    QImage mask = whitePicture(13, 7);  // 13 pixels: rows padded to 4 bytes
    for (int y = 1; y < 6; ++y)
        for (int x = y; x < 12; x += 3) mask.setPixel(x, y, qRgb(0, 0, 0));
    mask.setPixel(12, 6, qRgb(255, 254, 255));
    const std::vector<QRect> expected = maskRows(mask);
    ASSERT_FALSE(expected.empty());
    for (const auto& [bits, topDown] :
         {std::pair{24, false}, {24, true}, {32, false}, {32, true}}) {
        const auto rows = maskRowsOfBmp(bmpFile(mask, bits, topDown));
        ASSERT_TRUE(rows) << bits << " bits, top-down " << topDown;
        EXPECT_EQ(*rows, expected) << bits << " bits, top-down " << topDown;
    }

    const QByteArray good = bmpFile(mask, 24, false);
    QByteArray paletted = good;
    paletted[28] = 8;
    QByteArray compressed = good;
    compressed[30] = 1;
    QByteArray huge = good;
    huge[21] = 0x7f;  // a width past any screen, whose rows the file cannot hold
    for (const QByteArray& rejected : {good.first(good.size() - 1), good.first(40), paletted,
                                       compressed, huge, QByteArray("PNG and so on")})
        EXPECT_FALSE(maskRowsOfBmp(rejected));

    QTemporaryDir dir;
    const QString indexed = dir.filePath("indexed.bmp");
    ASSERT_TRUE(mask.convertToFormat(QImage::Format_Indexed8).save(indexed));
    EXPECT_EQ(maskRowsOfFile(indexed), expected);
    EXPECT_TRUE(maskRowsOfFile(dir.filePath("missing.bmp")).empty());
}

// A 50x40 mask whose window is the rectangle from (5,10) to (44,29).
QImage rectangleMask() {
    QImage mask = whitePicture(50, 40);
    for (int y = 10; y < 30; ++y)
        for (int x = 5; x < 45; ++x) mask.setPixel(x, y, qRgb(12, 34, 56));
    return mask;
}

TEST(UiWindowRegion, WindowTakesItsShapeFromAMaskFile) {
    QTemporaryDir dir;
    const QImage mask = rectangleMask();
    const QString path = dir.filePath("Background_mask.bmp");
    ASSERT_TRUE(mask.save(path));

    Window window;
    window.resize(50, 40);
    EXPECT_TRUE(window.setMaskBitmap(path));
    EXPECT_TRUE(window.region().contains(QPoint(5, 10)));
    EXPECT_FALSE(window.region().contains(QPoint(4, 10)));
    EXPECT_FALSE(window.region().contains(QPoint(5, 30)));
    // Missing or all-white masks leave a plain rectangle.
    EXPECT_FALSE(window.setMaskBitmap(dir.filePath("missing.bmp")));
    EXPECT_TRUE(window.region().isEmpty());
    ASSERT_TRUE(whitePicture(50, 40).save(dir.filePath("white.bmp")));
    EXPECT_FALSE(window.setMaskBitmap(dir.filePath("white.bmp")));
}

// An outline read ahead is the shape the window takes; any other mask is read from its file.
TEST(UiWindowRegion, WindowTakesAnOutlineReadAhead) {
    QTemporaryDir dir;
    const QImage mask = rectangleMask();
    const QString ahead = dir.filePath("ahead.bmp");
    const QString later = dir.filePath("later.bmp");
    ASSERT_TRUE(mask.save(ahead));
    ASSERT_TRUE(mask.save(later));

    Window window;
    window.resize(50, 40);
    {
        LayoutReadAhead read_ahead({}, ahead);
        EXPECT_TRUE(window.setMaskBitmap(ahead));  // waits for the reading
        ASSERT_TRUE(whitePicture(50, 40).save(ahead));
        ASSERT_TRUE(whitePicture(50, 40).save(later));
        EXPECT_TRUE(window.setMaskBitmap(ahead));
        EXPECT_TRUE(window.region().contains(QPoint(5, 10)));
        EXPECT_FALSE(window.region().contains(QPoint(4, 10)));
        EXPECT_FALSE(window.setMaskBitmap(later));
    }
    EXPECT_FALSE(window.setMaskBitmap(ahead));  // read from the file once the read-ahead is gone
}

// The outline is read ahead while the application object may still be in the making, when the
// toolkit's picture readers must not be used: only a plain bitmap is read there. Any other
// outline, or none, is read by the window itself, and still shapes it.
TEST(UiWindowRegion, OnlyAPlainBitmapOutlineIsReadAhead) {
    QTemporaryDir dir;
    const QString png = dir.filePath("outline.png");
    ASSERT_TRUE(rectangleMask().save(png));
    const QString missing = dir.filePath("missing.bmp");
    for (const QString& outline : {png, missing}) {
        LayoutReadAhead read_ahead({}, outline);
        EXPECT_EQ(LayoutReadAhead::outline(outline), nullptr) << outline.toStdString();
    }
    Window window;
    window.resize(50, 40);
    {
        LayoutReadAhead read_ahead({}, png);
        EXPECT_TRUE(window.setMaskBitmap(png));
    }
    EXPECT_TRUE(window.region().contains(QPoint(5, 10)));
    EXPECT_FALSE(window.region().contains(QPoint(4, 10)));
}

TEST(UiWindowRegion, PopupsGetRoundedCorners) {
    Window owner;
    auto* popup = new Window(&owner);
    popup->manager().setRoundCorner(QSize(6, 6));
    popup->resize(40, 30);
    popup->show();
    const QRegion region = popup->region();
    EXPECT_FALSE(region.contains(QPoint(0, 0)));
    EXPECT_TRUE(region.contains(QPoint(20, 15)));
    EXPECT_TRUE(region.contains(QPoint(20, 0)));
    popup->close();
}

}  // namespace
}  // namespace kv::ui
