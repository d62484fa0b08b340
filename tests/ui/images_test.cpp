// Pictures from the skin folder: source rectangles, colour keys, missing files
// and the reload of every window when the skin folder changes or named pictures are rewritten.
#include <gtest/gtest.h>

#include "ui/label.h"
#include "ui/layout_builder.h"
#include "ui_test_support.h"

namespace kv::ui {
namespace {

using test::RecordingWindow;
using test::SkinFolderGuard;
using test::writePicture;

const char* const kPictureLayout = R"(
<Window size="50,10">
  <HorizontalLayout name="root" bkcolor="#FF000000">
    <Label name="slice" width="10" bkimage="file='strip.png' source='10,0,20,10'"/>
    <Label name="keyed" width="10" bkcolor="#FFFF0000" bkimage="file='key.bmp' mask='0xffffffff'"/>
    <Label name="plain" width="10" bkimage="Tile.PNG"/>
    <Label name="missing" width="10" bkcolor="#FF00FFFF" bkimage="nowhere.png"/>
    <Label name="band" width="10" bkcolor="#FFFFFF00"
           bkimage="file='bands.bmp' source='0,10,10,20' mask='0xffff00ff'"/>
  </HorizontalLayout>
</Window>)";

void buildPictureWindow(Window& window) {
    LayoutBuilder builder(&window.manager());
    window.setContent(builder.buildText(kPictureLayout));
    window.show();
}

TEST(UiImages, SourceRectanglesColourKeysAndMissingPictures) {
    SkinFolderGuard guard;
    QTemporaryDir skin;
    PaintManager::setSkinFolder(skin.path());
    // strip.png: red, green, blue columns of 10 pixels each.
    QImage strip(30, 10, QImage::Format_ARGB32);
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 10; ++y)
            strip.setPixel(x, y, x < 10 ? 0xFFFF0000 : x < 20 ? 0xFF00FF00 : 0xFF0000FF);
    ASSERT_TRUE(strip.save(skin.filePath("strip.png")));
    // key.bmp: white left half (cut out by the mask), blue right half.
    QImage key(10, 10, QImage::Format_RGB32);
    key.fill(Qt::white);
    for (int x = 5; x < 10; ++x)
        for (int y = 0; y < 10; ++y) key.setPixel(x, y, qRgb(0, 0, 255));
    ASSERT_TRUE(key.save(skin.filePath("key.bmp")));
    writePicture(skin.path(), "tile.png", {10, 10}, 0xFF808080);  // found despite the letter case
    // bands.bmp: red, then green with a magenta (keyed) right half, then blue, 10 rows each;
    // of a plain BMP the strip drawn is read alone.
    QImage bands(10, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 10; ++x)
            bands.setPixel(x, y,
                           y < 10    ? qRgb(255, 0, 0)
                           : y >= 20 ? qRgb(0, 0, 255)
                           : x < 5   ? qRgb(0, 255, 0)
                                     : qRgb(255, 0, 255));
    ASSERT_TRUE(bands.save(skin.filePath("bands.bmp")));

    RecordingWindow window;
    buildPictureWindow(window);
    const QImage shot = window.grab().toImage();
    EXPECT_EQ(shot.pixel(5, 5), 0xFF00FF00u);   // the green slice of the strip
    EXPECT_EQ(shot.pixel(12, 5), 0xFFFF0000u);  // white keyed out: the red background shows
    EXPECT_EQ(shot.pixel(17, 5), 0xFF0000FFu);
    EXPECT_EQ(shot.pixel(25, 5), 0xFF808080u);
    EXPECT_EQ(shot.pixel(35, 5), 0xFF00FFFFu);  // a missing picture draws nothing, and is reported
    EXPECT_EQ(shot.pixel(42, 0), 0xFF00FF00u);  // the middle band, top to bottom
    EXPECT_EQ(shot.pixel(42, 9), 0xFF00FF00u);
    EXPECT_EQ(shot.pixel(47, 5), 0xFFFFFF00u);  // keyed out: the label's colour shows
    EXPECT_TRUE(window.manager().errors().join("\n").contains("nowhere.png"));
    EXPECT_EQ(window.pixelColour(QPoint(5, 5)), QColor(0, 255, 0));
}

// A picture the language's skin lacks comes from the English skin, said once on standard
// error; one missing from both is still an error.
TEST(UiImages, MissingPictureFallsBackToTheEnglishSkin) {
    SkinFolderGuard guard;
    QTemporaryDir english, german;
    PaintManager::setSkinFolder(german.path());
    PaintManager::setFallbackSkinFolder(english.path());
    for (const char* name : {"strip.png", "key.bmp"})
        writePicture(german.path(), name, {30, 10}, 0xFF112233);
    writePicture(english.path(), "tile.png", {10, 10}, 0xFF445566);

    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { warnings << text; });
    RecordingWindow windows[2];
    for (auto& w : windows) buildPictureWindow(w);
    for (auto& w : windows) w.grab();
    qInstallMessageHandler(previous);

    for (auto& w : windows) {
        EXPECT_EQ(w.pixelColour({25, 5}), QColor(0x44, 0x55, 0x66));
        EXPECT_FALSE(w.manager().errors().join("\n").contains("Tile.PNG"));
        EXPECT_TRUE(w.manager().errors().join("\n").contains("nowhere.png"));
    }
    EXPECT_EQ(warnings.filter("Tile.PNG").size(), 1) << warnings.join("\n").toStdString();
    EXPECT_TRUE(warnings.filter("Tile.PNG")[0].contains(german.path()));
}

// A main window reads the background pictures of its shown controls while it is mapped: what
// it draws is what it would have read when drawing (colour keys, strips of plain BMP files),
// a control shown later reads its own, and a skin changed meanwhile is not drawn from the
// pictures read before.
TEST(UiImages, BackgroundPicturesReadAheadAreTheOnesDrawn) {
    SkinFolderGuard guard;
    QTemporaryDir first, second;
    for (const QTemporaryDir* skin : {&first, &second}) {
        const QRgb shade = skin == &first ? qRgb(0, 0, 200) : qRgb(0, 200, 0);
        // back.bmp: white (keyed out) left half, `shade` right half; rows 10-19 a red band.
        QImage back(20, 30, QImage::Format_RGB32);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 20; ++x)
                back.setPixel(x, y,
                              y >= 10 && y < 20 ? qRgb(255, 0, 0)
                              : x < 10          ? qRgb(255, 255, 255)
                                                : shade);
        ASSERT_TRUE(back.save(skin->filePath("back.bmp")));
        writePicture(skin->path(), "tile.png", {10, 10}, 0xFF000000u | shade);
    }
    PaintManager::setSkinFolder(first.path());
    const char* const layout = R"(
<Window size="40,10">
  <HorizontalLayout name="root" bkcolor="#FFFFFF00">
    <Label name="keyed" width="10" bkimage="file='back.bmp' source='0,0,10,10' mask='0xffffffff'"/>
    <Label name="band" width="10" bkimage="file='back.bmp' source='10,10,20,20'"/>
    <Label name="tile" width="10" bkimage="tile.png"/>
    <Label name="later" width="10" visible="false" bkimage="file='back.bmp' source='10,0,20,10'"/>
  </HorizontalLayout>
</Window>)";
    RecordingWindow window;
    LayoutBuilder builder(&window.manager());
    window.setContent(builder.buildText(layout));
    window.showCentred();
    EXPECT_EQ(window.pixelColour({5, 5}), QColor(255, 255, 0));  // keyed out: the root's colour
    EXPECT_EQ(window.pixelColour({15, 5}), QColor(255, 0, 0));
    EXPECT_EQ(window.pixelColour({25, 5}), QColor(0, 0, 200));
    window.manager().find("later")->setVisible(true);
    EXPECT_EQ(window.pixelColour({35, 5}), QColor(0, 0, 200));

    RecordingWindow reloaded;
    LayoutBuilder again(&reloaded.manager());
    reloaded.setContent(again.buildText(layout));
    reloaded.showCentred();  // reading ahead from the first skin
    PaintManager::setSkinFolder(second.path());
    reloaded.manager().reloadImages();
    EXPECT_EQ(reloaded.pixelColour({25, 5}), QColor(0, 200, 0));
    EXPECT_TRUE(reloaded.manager().errors().isEmpty());
}

TEST(UiImages, SkinReloadReachesEveryWindow) {
    SkinFolderGuard guard;
    QTemporaryDir first, second;
    for (const char* name : {"strip.png", "key.bmp", "tile.png"}) {
        writePicture(first.path(), name, {30, 10}, 0xFF112233);
        writePicture(second.path(), name, {30, 10}, 0xFF445566);
    }
    PaintManager::setSkinFolder(first.path());
    RecordingWindow windows[3];
    for (auto& w : windows) buildPictureWindow(w);
    for (auto& w : windows) EXPECT_EQ(w.pixelColour({25, 5}), QColor(0x11, 0x22, 0x33));

    PaintManager::setSkinFolder(second.path());
    // Until the reload the windows keep the pictures they have read.
    EXPECT_EQ(windows[0].pixelColour({25, 5}), QColor(0x11, 0x22, 0x33));
    PaintManager::reloadAllImages();
    for (auto& w : windows) EXPECT_EQ(w.pixelColour({25, 5}), QColor(0x44, 0x55, 0x66));

    // Pictures rewritten in place: the named ones alone are read again, whatever their case.
    for (const char* name : {"strip.png", "tile.png"})
        writePicture(second.path(), name, {30, 10}, 0xFF778899);
    PaintManager::reloadAllImages(QStringList{"TILE.png"});
    for (auto& w : windows) {
        EXPECT_EQ(w.pixelColour({25, 5}), QColor(0x77, 0x88, 0x99));  // "Tile.PNG"
        EXPECT_EQ(w.pixelColour({5, 5}), QColor(0x44, 0x55, 0x66));   // strip.png kept
    }
}

TEST(UiImages, OptionPicturesFollowSelection) {
    SkinFolderGuard guard;
    QTemporaryDir skin;
    PaintManager::setSkinFolder(skin.path());
    writePicture(skin.path(), "off.bmp", {10, 10}, 0xFF000080);
    writePicture(skin.path(), "on.bmp", {10, 10}, 0xFF008000);
    RecordingWindow window;
    LayoutBuilder builder(&window.manager());
    window.setContent(
        builder.buildText("<Window size=\"10,10\"><Option name=\"o\" normalimage=\"off.bmp\" "
                          "selectedimage=\"on.bmp\"/></Window>"));
    window.show();
    EXPECT_EQ(window.pixelColour({5, 5}), QColor(0, 0, 0x80));
    QTest::mouseClick(window.manager().find("o"), Qt::LeftButton);
    EXPECT_EQ(window.pixelColour({5, 5}), QColor(0, 0x80, 0));
}

// `window` drawn onto a picture of `scale` times its pixels, as a screen at that scale shows it.
QImage renderedAt(QWidget& window, int scale) {
    QImage shot(window.size() * scale, QImage::Format_ARGB32_Premultiplied);
    shot.setDevicePixelRatio(scale);
    shot.fill(Qt::black);
    window.render(&shot);
    return shot.convertToFormat(QImage::Format_ARGB32);
}

// A picture the layout names as a bitmap is read from the compressed file the skins store it
// as; a real bitmap of that name, when there is one, is read as before.
TEST(UiImages, PicturesNamedAsBitmapsAreReadFromTheirStoredFiles) {
    SkinFolderGuard guard;
    QTemporaryDir skin;
    PaintManager::setSkinFolder(skin.path());
    // back.png: white (keyed out) left half, blue right half.
    QImage back(20, 10, QImage::Format_RGB32);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            back.setPixel(x, y, x < 10 ? qRgb(255, 255, 255) : qRgb(0, 0, 255));
    ASSERT_TRUE(back.save(skin.filePath("back.png")));
    writePicture(skin.path(), "own.png", {10, 10}, 0xFF00FF00);
    writePicture(skin.path(), "own.bmp", {10, 10}, 0xFF800000);
    RecordingWindow window;
    LayoutBuilder builder(&window.manager());
    window.setContent(builder.buildText(R"(
<Window size="30,10">
  <HorizontalLayout name="root" bkcolor="#FFFFFF00">
    <Label width="10" bkimage="file='back.bmp' source='0,0,10,10' mask='0xffffffff'"/>
    <Label width="10" bkimage="file='Back.BMP' source='10,0,20,10'"/>
    <Label width="10" bkimage="own.bmp"/>
  </HorizontalLayout>
</Window>)"));
    window.show();
    EXPECT_EQ(window.pixelColour({5, 5}), QColor(255, 255, 0));  // keyed out: the root shows
    EXPECT_EQ(window.pixelColour({15, 5}), QColor(0, 0, 255));
    EXPECT_EQ(window.pixelColour({25, 5}), QColor(0x80, 0, 0));
    EXPECT_TRUE(window.manager().errors().isEmpty())
        << window.manager().errors().join("\n").toStdString();
}

// At scale 2 a picture is drawn from its 2x art pixel for pixel (a one-pixel checkerboard that
// no enlarged 1x picture can show), with the source rectangle and colour key of the layout in
// 1x pixels; a picture with no 2x art beside it (the user's recoloured copy) is drawn from its
// own 1x pixels, and at scale 1 the 1x art is drawn.
TEST(UiImages, AtScaleTwoPicturesAreDrawnFromTheirDoubleArt) {
    SkinFolderGuard guard;
    QTemporaryDir skin, user;
    PaintManager::setSkinFolder(skin.path());
    PaintManager::setUserSkinFolder(user.path());
    const QRgb blue = qRgb(0, 0, 255), green = qRgb(0, 255, 0), key = qRgb(255, 0, 255);
    // The 1x art is red; the 2x art a checkerboard with a keyed column at 2x x = 0 and 1.
    const auto checker = [&](int x, int y) { return x < 2 ? key : (x + y) % 2 ? blue : green; };
    for (const char* name : {"strip", "copied"}) {
        QImage one(20, 10, QImage::Format_RGB32), two(40, 20, QImage::Format_RGB32);
        one.fill(qRgb(255, 0, 0));
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) two.setPixel(x, y, checker(x, y));
        ASSERT_TRUE(one.save(skin.filePath(QString(name) + ".png")));
        ASSERT_TRUE(two.save(skin.filePath(QString(name) + "@2x.png")));
    }
    writePicture(skin.path(), "single.png", {10, 10}, 0xFF808080);
    writePicture(user.path(), "copied.png", {20, 10}, 0xFF008080);
    RecordingWindow window;
    LayoutBuilder builder(&window.manager());
    window.setContent(builder.buildText(R"(
<Window size="40,10">
  <HorizontalLayout name="root" bkcolor="#FFFFFF00">
    <Label width="10" bkimage="file='strip.bmp' source='0,0,10,10' mask='0xffff00ff'"/>
    <Label width="10" bkimage="file='strip.bmp' source='10,0,20,10'"/>
    <Label width="10" bkimage="single.png"/>
    <Label width="10" bkimage="file='copied.png' source='0,0,10,10'"/>
  </HorizontalLayout>
</Window>)"));
    window.show();
    const QImage twice = renderedAt(window, 2);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            // The first label's 2x pixels are the art's first 20 columns, the keyed ones yellow.
            const QRgb first = checker(x, y) == key ? qRgb(255, 255, 0) : checker(x, y);
            ASSERT_EQ(twice.pixel(x, y), first) << x << "," << y;
            ASSERT_EQ(twice.pixel(20 + x, y), checker(20 + x, y)) << 20 + x << "," << y;
            ASSERT_EQ(twice.pixel(40 + x, y), qRgb(0x80, 0x80, 0x80)) << 40 + x << "," << y;
            ASSERT_EQ(twice.pixel(60 + x, y), qRgb(0, 0x80, 0x80)) << 60 + x << "," << y;
        }
    }
    const QImage once = renderedAt(window, 1);
    EXPECT_EQ(once.pixel(15, 5), qRgb(255, 0, 0));
    EXPECT_EQ(once.pixel(35, 5), qRgb(0, 0x80, 0x80));
    EXPECT_TRUE(window.manager().errors().isEmpty());
}

}  // namespace
}  // namespace kv::ui
