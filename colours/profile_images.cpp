#include "colours/profile_images.h"

#include <QDebug>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryFile>

#include "platform/qt/notices.h"
#include "ui/paint_manager.h"

namespace kv::colours {

namespace {

constexpr int kStates = 3;        // normal, hot, selected
constexpr int kChangedSetAt = 4;  // the changed set's picture of state t is t + 4
constexpr QRgb kKeepColour = 0x00FFFFFF;

QString path_in_skin(const std::filesystem::path& root, int skin, const QString& file) {
    const auto path = root / kSkinFolders[size_t(skin)] / file.toStdString();
    return QString::fromStdString(path.string());
}

// The user's copy of a picture when there is one, else the skin's.
QString picture_to_read(const PictureFolders& folders, int skin, const QString& file) {
    const QString copy = path_in_skin(folders.user, skin, file);
    return QFileInfo::exists(copy) ? copy : path_in_skin(folders.skins, skin, file);
}

// Paints the LED area of `picture` (32 bits a pixel) where the mask is not pure white, keeping
// each pixel's alpha. Mask pixels beyond the mask's edge keep the picture's colour.
void paint_led_area(QImage& picture, const QImage& mask, Rgb colour) {
    const QRgb led = qRgb(colour.r, colour.g, colour.b) & 0x00FFFFFF;
    const int rows = std::min(picture.height(), mask.height());
    const int columns = std::min(picture.width(), mask.width());
    for (int y = 0; y < rows; ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const auto* marks = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < columns; ++x)
            if ((marks[x] & kKeepColour) != kKeepColour) pixels[x] = (pixels[x] & 0xFF000000) | led;
    }
}

// Written beside the old picture and renamed over it: a failed write leaves the old one. No
// flush to the disk: the pictures can always be painted again, and thirty flushes would keep
// the window waiting. The picture takes the permissions of the one it was painted from (a
// temporary file is private).
bool save_atomically(const QImage& picture, const QString& path, const QString& painted_from) {
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open() || !picture.save(&file, "PNG")) return false;
    file.close();
    if (QFile::exists(painted_from)) file.setPermissions(QFile::permissions(painted_from));
    std::error_code error;
    std::filesystem::rename(file.fileName().toStdString(), path.toStdString(), error);
    if (error) return false;
    file.setAutoRemove(false);  // it is the picture now
    return true;
}

}  // namespace

QString profile_picture_name(int profile, int picture) {
    return QString("Profile0%1-%2.png").arg(profile + 1).arg(picture);
}

void RecolourImage(const PictureFolders& folders, platform::Notices& notices, int profile,
                   int state, int skin, Rgb colour) {
    if (profile < 0 || profile > 4 || state < 1 || state > kStates || skin < 0 ||
        skin >= int(kSkinFolders.size()))
        return;
    QImage mask;
    if (!mask.load(path_in_skin(folders.skins, skin, kMaskPicture))) {
        notices.inform(QString::fromUtf8(kMaskLoadFailed));
        return;
    }
    mask = mask.convertToFormat(QImage::Format_ARGB32);
    std::error_code ignored;  // a folder that cannot be made fails the writes, which say so
    std::filesystem::create_directories(folders.user / kSkinFolders[size_t(skin)], ignored);
    for (int picture_number : {state, state + kChangedSetAt}) {
        const QString name = profile_picture_name(profile, picture_number);
        const QString source = picture_to_read(folders, skin, name);
        const QString path = path_in_skin(folders.user, skin, name);
        QImage picture;
        if (!picture.load(source)) {
            notices.inform(QString::fromUtf8(kPictureLoadFailed));
            return;
        }
        if (picture.depth() <= 8) continue;  // a palette picture has no LED area to paint
        picture = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                    : QImage::Format_RGB32);
        paint_led_area(picture, mask, colour);
        if (!save_atomically(picture, path, source))
            qWarning().noquote() << "Profile picture not written:" << path;
    }
}

void ComposeProfileImages(const PictureFolders& folders, platform::Notices& notices, int profile,
                          Rgb colour) {
    for (int skin = 0; skin < int(kSkinFolders.size()); ++skin)
        for (int state = 1; state <= kStates; ++state)
            RecolourImage(folders, notices, profile, state, skin, colour);
    ui::PaintManager::reloadAllImages();
}

}  // namespace kv::colours
