// The profile pictures in the LED colour, on a small skin of 4 x 1 pictures whose mask marks
// pixels 1 and 2 (pixel 1 is 254, 255, 255: only pure white keeps its colour).
#include "colours/profile_images.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/device_access.h"
#include "platform/qt/notices.h"
#include "ui/paint_manager.h"
#include "ui/skin_file_names.h"
#include "ui/window.h"

namespace fs = std::filesystem;

namespace kv::colours {
namespace {

const QRgb kMask[4] = {qRgb(255, 255, 255), qRgb(254, 255, 255), qRgb(0, 0, 0),
                       qRgb(255, 255, 255)};
// Pixel 2 is half transparent: it keeps its alpha in the new colour.
const QRgb kPicture[4] = {qRgba(10, 20, 30, 255), qRgba(10, 20, 30, 255), qRgba(10, 20, 30, 128),
                          qRgba(10, 20, 30, 0)};

std::string bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// At `scale` each pixel is a square of scale x scale.
void write_picture(const fs::path& file, const QRgb (&pixels)[4], int scale = 1) {
    QImage image(4 * scale, scale, QImage::Format_ARGB32);
    for (int y = 0; y < scale; ++y)
        for (int x = 0; x < 4 * scale; ++x) image.setPixel(x, y, pixels[x / scale]);
    ASSERT_TRUE(image.save(QString::fromStdString(file.string())));
}

struct SmallSkins : ::testing::Test {
    void SetUp() override {
        for (const char* skin : kSkinFolders) {
            const fs::path dir = folder() / skin;
            fs::create_directories(dir);
            write_picture(dir / kMaskPicture, kMask);
            for (int profile = 0; profile < 5; ++profile)
                for (int picture = 1; picture <= 7; ++picture)
                    write_picture(dir / profile_picture_name(profile, picture).toStdString(),
                                  kPicture);
        }
    }
    fs::path folder() const { return dir.path().toStdString(); }
    fs::path picture(int skin, int profile, int number) const {
        return folder() / kSkinFolders[size_t(skin)] /
               profile_picture_name(profile, number).toStdString();
    }
    QImage image(int skin, int profile, int number) const {
        return QImage(QString::fromStdString(picture(skin, profile, number).string()));
    }
    // Every picture's bytes, to show which ones a composition rewrote.
    std::map<fs::path, std::string> snapshot() const {
        std::map<fs::path, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder()))
            if (entry.is_regular_file()) files[entry.path()] = bytes_of(entry.path());
        return files;
    }

    QTemporaryDir dir;
    platform::RecordedNotices notices;
};

TEST_F(SmallSkins, ComposingPaintsTheMarkedPixelsOfSixPicturesInEverySkin) {
    const auto before = snapshot();
    ComposeProfileImages({folder(), folder()}, notices, 1, {0, 255, 0});
    EXPECT_TRUE(notices.shown.isEmpty());

    const auto after = snapshot();
    int rewritten = 0;
    for (const auto& [file, bytes] : after) {
        if (bytes == before.at(file)) continue;
        ++rewritten;
        const std::string name = file.filename().string();
        EXPECT_TRUE(name.rfind("Profile02-", 0) == 0 && name != "Profile02-4.png") << file;
    }
    EXPECT_EQ(rewritten, 6 * int(kSkinFolders.size()));
    for (int skin = 0; skin < int(kSkinFolders.size()); ++skin) {
        for (int number : {1, 2, 3, 5, 6, 7}) {
            const QImage img = image(skin, 1, number);
            EXPECT_EQ(img.pixel(0, 0), kPicture[0]);  // white in the mask: kept
            EXPECT_EQ(img.pixel(1, 0), qRgba(0, 255, 0, 255));
            EXPECT_EQ(img.pixel(2, 0), qRgba(0, 255, 0, 128));  // alpha kept
            EXPECT_EQ(img.pixel(3, 0), kPicture[3]);
        }
    }
}

TEST_F(SmallSkins, MissingFilesAreReportedOncePerCallAndTheRestGoesOn) {
    // No mask in one skin: one notice per state, that skin's pictures stay.
    fs::remove(folder() / kSkinFolders[3] / kMaskPicture);
    // No hot picture of profile 1 in the English skin: its changed twin is skipped too.
    fs::remove(picture(0, 0, 2));
    const std::string twin = bytes_of(picture(0, 0, 6));
    const std::string untouched = bytes_of(picture(3, 0, 1));

    ComposeProfileImages({folder(), folder()}, notices, 0, {9, 9, 9});
    const QString mask_failed = QString::fromUtf8(kMaskLoadFailed);
    const QString picture_failed = QString::fromUtf8(kPictureLoadFailed);
    EXPECT_EQ(notices.shown, QStringList({picture_failed, mask_failed, mask_failed, mask_failed}));
    EXPECT_EQ(bytes_of(picture(0, 0, 6)), twin);
    EXPECT_EQ(bytes_of(picture(3, 0, 1)), untouched);
    EXPECT_EQ(image(0, 0, 1).pixel(1, 0), qRgb(9, 9, 9));  // the other states were painted
    EXPECT_EQ(image(4, 0, 7).pixel(2, 0), qRgba(9, 9, 9, 128));
    EXPECT_EQ(mask_failed, QString("profile-mask-file load failed\uFF01"));
}

// An installed skin is not the user's to write: the recoloured pictures become the user's own
// copies, painted from the skin the first time and from the copies after.
TEST_F(SmallSkins, AnInstalledSkinStaysAsShippedAndTheUserGetsTheRecolouredCopies) {
    QTemporaryDir user_dir;
    const fs::path user = user_dir.path().toStdString();
    const auto shipped = snapshot();

    ComposeProfileImages({folder(), user}, notices, 1, {0, 255, 0});
    EXPECT_TRUE(notices.shown.isEmpty());
    EXPECT_EQ(snapshot(), shipped);
    const auto copy = [&](int skin, int number) {
        return user / kSkinFolders[size_t(skin)] / profile_picture_name(1, number).toStdString();
    };
    for (int skin = 0; skin < int(kSkinFolders.size()); ++skin) {
        EXPECT_FALSE(fs::exists(copy(skin, 4)));  // not recoloured: the skin's stays in use
        for (int number : {1, 2, 3, 5, 6, 7}) {
            const QImage img(QString::fromStdString(copy(skin, number).string()));
            EXPECT_EQ(img.pixel(1, 0), qRgba(0, 255, 0, 255)) << skin << number;
            EXPECT_EQ(img.pixel(0, 0), kPicture[0]);
        }
    }

    // A copy the user has is what the next colour is painted on.
    write_picture(copy(3, 2), {qRgb(1, 2, 3), qRgb(1, 2, 3), qRgb(1, 2, 3), qRgb(1, 2, 3)});
    ComposeProfileImages({folder(), user}, notices, 1, {0, 0, 255});
    EXPECT_EQ(snapshot(), shipped);
    const QImage painted(QString::fromStdString(copy(3, 2).string()));
    EXPECT_EQ(painted.pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(painted.pixel(1, 0), qRgb(0, 0, 255));
    EXPECT_TRUE(notices.shown.isEmpty());
}

// Only what changes is written: the pictures already in the colour stay as they are, and the
// windows are told which ones to read again.
TEST_F(SmallSkins, APictureAlreadyInTheColourIsNotWrittenAgain) {
    const Recoloured first = recolour_profile_pictures({folder(), folder()}, 2, {0, 255, 0});
    EXPECT_EQ(first.pictures,
              QStringList({"Profile03-1.png", "Profile03-5.png", "Profile03-2.png",
                           "Profile03-6.png", "Profile03-3.png", "Profile03-7.png"}));
    EXPECT_TRUE(first.failures.isEmpty());
    const auto painted = snapshot();

    const Recoloured again = recolour_profile_pictures({folder(), folder()}, 2, {0, 255, 0});
    EXPECT_TRUE(again.pictures.isEmpty());
    EXPECT_EQ(snapshot(), painted);

    EXPECT_EQ(recolour_profile_pictures({folder(), folder()}, 2, {0, 254, 0}).pictures.size(), 6);
    EXPECT_EQ(image(4, 2, 7).pixel(1, 0), qRgb(0, 254, 0));
    EXPECT_TRUE(recolour_profile_pictures({folder(), folder()}, 5, {1, 2, 3}).pictures.isEmpty());
}

// Started as a job, the composition returns at once; its notices come on the window's thread
// once the pictures are done.
TEST_F(SmallSkins, AComposingJobTellsItsResultWhenDone) {
    fs::remove(folder() / kSkinFolders[1] / kMaskPicture);
    device::DeviceLibrary library;  // unbound: file work only
    host::DeviceAccess jobs(library);
    start_composing(jobs, notices, {folder(), folder()}, 0, {5, 6, 7});
    EXPECT_TRUE(notices.shown.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return jobs.idle(); }, 10'000));
    const QString mask_failed = QString::fromUtf8(kMaskLoadFailed);
    EXPECT_EQ(notices.shown, QStringList({mask_failed, mask_failed, mask_failed}));
    EXPECT_EQ(image(0, 0, 3).pixel(1, 0), qRgb(5, 6, 7));
    EXPECT_EQ(image(1, 0, 3).pixel(1, 0), kPicture[1]);
}

TEST_F(SmallSkins, PalettePicturesAndSmallMasks) {
    // An 8-bit picture has no LED area: left as it is.
    QImage indexed(4, 1, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(10, 20, 30)});
    indexed.fill(0);
    ASSERT_TRUE(indexed.save(QString::fromStdString(picture(2, 4, 1).string())));
    const std::string palette_picture = bytes_of(picture(2, 4, 1));
    // A mask narrower than the pictures marks nothing beyond its edge.
    const QRgb narrow[4] = {qRgb(0, 0, 0), qRgb(0, 0, 0), 0, 0};
    QImage mask(2, 1, QImage::Format_ARGB32);
    mask.setPixel(0, 0, narrow[0]);
    mask.setPixel(1, 0, narrow[1]);
    ASSERT_TRUE(
        mask.save(QString::fromStdString((folder() / kSkinFolders[2] / kMaskPicture).string())));

    RecolourImage({folder(), folder()}, notices, 4, 1, 2, {200, 100, 50});
    EXPECT_EQ(bytes_of(picture(2, 4, 1)), palette_picture);
    const QImage changed = image(2, 4, 5);
    EXPECT_EQ(changed.pixel(0, 0), qRgb(200, 100, 50));
    EXPECT_EQ(changed.pixel(2, 0), kPicture[2]);
    EXPECT_TRUE(notices.shown.isEmpty());
}

// A skin with 2x art gets its 2x pictures recoloured too, as the user's copies beside the 1x
// ones: at scale 2 the windows draw the recoloured picture from its own 2x art, where the 1x
// pixels are what they were before. A 1x copy from before the 2x copies were painted gets its
// twin even when the skin's 2x art is in the colour already.
TEST_F(SmallSkins, TheDoubleArtIsRecolouredBesideTheUsersCopiesAndDrawnAtScaleTwo) {
    const QRgb green[4] = {kPicture[0], qRgba(0, 255, 0, 255), qRgba(0, 255, 0, 128), kPicture[3]};
    for (const char* skin : kSkinFolders) {
        const fs::path dir = folder() / skin;
        write_picture(dir / ui::storedPictureName(kMaskPicture, 2).toStdString(), kMask, 2);
        for (int number = 1; number <= 7; ++number)
            write_picture(
                dir / ui::storedPictureName(profile_picture_name(0, number), 2).toStdString(),
                number == 3 ? green : kPicture, 2);
    }
    QTemporaryDir user_dir;
    const fs::path user = user_dir.path().toStdString();
    const fs::path english = user / kSkinFolders[0];
    fs::create_directories(english);
    write_picture(english / profile_picture_name(0, 3).toStdString(), kPicture);  // 1x alone
    const std::string once_before = bytes_of(picture(0, 0, 1));

    ComposeProfileImages({folder(), user}, notices, 0, {0, 255, 0});
    EXPECT_TRUE(notices.shown.isEmpty());
    EXPECT_EQ(bytes_of(picture(0, 0, 1)), once_before);  // the skin stays as shipped
    const auto copy = [&](int skin, int number, int scale) {
        const QString name = ui::storedPictureName(profile_picture_name(0, number), scale);
        return QImage(QString::fromStdString(
            (user / kSkinFolders[size_t(skin)] / name.toStdString()).string()));
    };
    for (int skin = 0; skin < 5; ++skin) {
        EXPECT_TRUE(copy(skin, 4, 2).isNull());  // not recoloured: the skin's stays in use
        for (int number : {1, 2, 3, 5, 6, 7}) {
            EXPECT_EQ(copy(skin, number, 1).pixel(1, 0), green[1]) << skin << " " << number;
            const QImage twice = copy(skin, number, 2);
            ASSERT_EQ(twice.size(), QSize(8, 2)) << skin << " " << number;
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(twice.pixel(x, 1), green[x / 2]) << skin << " " << number << " " << x;
        }
    }

    // Drawn at scale 2, the English skin's recoloured picture is its 2x copy.
    const QString skins = QString::fromStdString(folder().string());
    const QString saved_skin = ui::PaintManager::skinFolder();
    const QString saved_user = ui::PaintManager::userSkinFolder();
    ui::PaintManager::setSkinFolder(skins + '/' + kSkinFolders[0]);
    ui::PaintManager::setUserSkinFolder(user_dir.path() + '/' + kSkinFolders[0]);
    {
        ui::Window window;
        const QImage& drawn = window.manager().image(profile_picture_name(0, 1), std::nullopt, 2);
        EXPECT_EQ(drawn.size(), QSize(8, 2));
        EXPECT_EQ(drawn.devicePixelRatio(), 2);
        EXPECT_EQ(drawn.pixel(2, 1), QColor(green[1]).rgba());
    }
    ui::PaintManager::setSkinFolder(saved_skin);
    ui::PaintManager::setUserSkinFolder(saved_user);
}

}  // namespace
}  // namespace kv::colours
