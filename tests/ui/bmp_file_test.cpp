// Plain BMP files decoded from their bytes give the picture the toolkit's reader gives.
#include "ui/bmp_file.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QTemporaryDir>

#include "ui_test_support.h"

namespace kv::ui {
namespace {

using test::bmpFile;

// 13 pixels a row (rows padded to 4 bytes), every pixel a different colour.
QImage colourfulPicture() {
    QImage picture(13, 7, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 19, y * 37, (x * 7 + y * 11) % 256));
    return picture;
}

TEST(UiBmpFile, PlainFilesDecodeAsTheToolkitReadsThem) {
    const QImage picture = colourfulPicture();
    struct Case {
        int bits;
        bool topDown;
        char fourth;
    };
    for (const Case& c : {Case{24, false, 0}, Case{24, true, 0}, Case{32, false, 0},
                          Case{32, true, 0}, Case{32, false, char(0x80)}}) {
        const QByteArray file = bmpFile(picture, c.bits, c.topDown, c.fourth);
        const QImage decoded = imageOfPlainBmp(file);
        const QImage byToolkit =
            QImage::fromData(file, "BMP").convertToFormat(QImage::Format_RGB32);
        SCOPED_TRACE(testing::Message() << c.bits << " bits, top-down " << c.topDown);
        ASSERT_FALSE(decoded.isNull());
        EXPECT_EQ(decoded.format(), QImage::Format_RGB32);
        EXPECT_EQ(decoded, picture);
        EXPECT_EQ(decoded, byToolkit);
        // A part alone: inside, reaching past the edge (cut there), off the picture.
        EXPECT_EQ(imageOfPlainBmp(file, QRect(3, 2, 6, 4)), picture.copy(3, 2, 6, 4));
        EXPECT_EQ(imageOfPlainBmp(file, QRect(10, 5, 10, 10)), picture.copy(10, 5, 3, 2));
        EXPECT_TRUE(imageOfPlainBmp(file, QRect(13, 0, 4, 4)).isNull());
    }
}

// Files the quick way does not take are left to the toolkit's readers, and a file that is
// not there is no picture.
TEST(UiBmpFile, OtherFilesAreReadTheLongWay) {
    const QImage picture = colourfulPicture();
    QByteArray paletted = bmpFile(picture, 24, false);
    paletted[28] = 8;
    const QByteArray truncated = bmpFile(picture, 24, false).chopped(1);
    for (const QByteArray& other : {paletted, truncated, QByteArray("\x89PNG")})
        EXPECT_TRUE(imageOfPlainBmp(other).isNull());

    QTemporaryDir dir;
    const QString indexed = dir.filePath("indexed.bmp"), png = dir.filePath("picture.png");
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_Indexed8).save(indexed));
    ASSERT_TRUE(picture.save(png));
    EXPECT_EQ(readPicture(indexed).convertToFormat(QImage::Format_RGB32),
              QImage(indexed).convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(readPicture(png).convertToFormat(QImage::Format_RGB32), picture);
    EXPECT_TRUE(readPicture(dir.filePath("missing.bmp")).isNull());

    const QString plain = dir.filePath("plain.bmp");
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bmpFile(picture, 24, false));
    file.close();
    EXPECT_EQ(readPicture(plain), picture);
}

}  // namespace
}  // namespace kv::ui
