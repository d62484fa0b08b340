#include "colours/profile_images.h"

#include <QDebug>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryFile>
#include <array>
#include <future>

#include "host/device_access.h"
#include "platform/qt/notices.h"
#include "ui/paint_manager.h"
#include "ui/skin_file_names.h"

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
// each pixel's alpha. Mask pixels beyond the mask's edge keep the picture's colour. True when a
// pixel changed.
bool paint_led_area(QImage& picture, const QImage& mask, Rgb colour) {
    const QRgb led = qRgb(colour.r, colour.g, colour.b) & 0x00FFFFFF;
    const int rows = std::min(picture.height(), mask.height());
    const int columns = std::min(picture.width(), mask.width());
    bool changed = false;
    for (int y = 0; y < rows; ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const auto* marks = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < columns; ++x) {
            if ((marks[x] & kKeepColour) == kKeepColour) continue;
            const QRgb painted = (pixels[x] & 0xFF000000) | led;
            changed = changed || painted != pixels[x];
            pixels[x] = painted;
        }
    }
    return changed;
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

// The skin's mask at `scale`; an older skin has none at 2x.
bool load_mask(const PictureFolders& folders, int skin, QImage& mask, int scale = 1) {
    const QString name = ui::storedPictureName(QString::fromLatin1(kMaskPicture), scale);
    if (!mask.load(path_in_skin(folders.skins, skin, name))) return false;
    mask = mask.convertToFormat(QImage::Format_ARGB32);
    return true;
}

// The skin's masks by art scale: the 1x one always, the 2x one when the skin has it.
struct Masks {
    QImage once, twice;
};

bool load_masks(const PictureFolders& folders, int skin, Masks& masks) {
    if (!load_mask(folders, skin, masks.once)) return false;
    load_mask(folders, skin, masks.twice, 2);
    return true;
}

enum class Painted { unchanged, written, failed };

// One file of a picture, painted from the user's copy when there is one, else from the skin.
// `write_anyway` writes it even in the colour already (a 2x copy the user's 1x copy lacks).
Painted paint_file(const PictureFolders& folders, int skin, const QString& name, const QImage& mask,
                   Rgb colour, bool write_anyway) {
    const QString source = picture_to_read(folders, skin, name);
    const QString path = path_in_skin(folders.user, skin, name);
    QImage picture;
    if (!picture.load(source)) return Painted::failed;
    if (picture.depth() <= 8) return Painted::unchanged;  // a palette picture has no LED area
    picture = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                : QImage::Format_RGB32);
    // Already in the colour: the file the windows read stays as it is.
    if (!paint_led_area(picture, mask, colour) && !write_anyway) return Painted::unchanged;
    if (save_atomically(picture, path, source)) return Painted::written;
    qWarning().noquote() << "Profile picture not written:" << path;
    return Painted::unchanged;
}

// The two pictures of one state in one skin, each at 1x and, where the skin has the art, at 2x:
// the windows draw the 2x art that lies beside the 1x picture they read, so the user's copies
// come in pairs. A 1x picture that cannot be loaded ends the state; a skin without 2x art is
// drawn from the 1x pictures.
void recolour_state(const PictureFolders& folders, int profile, int state, int skin, Rgb colour,
                    const Masks& masks, Recoloured& out) {
    for (int picture_number : {state, state + kChangedSetAt}) {
        const QString name = profile_picture_name(profile, picture_number);
        const Painted once = paint_file(folders, skin, name, masks.once, colour, false);
        if (once == Painted::failed) {
            out.failures << QString::fromUtf8(kPictureLoadFailed);
            return;
        }
        bool written = once == Painted::written;
        const QString twice = ui::storedPictureName(name, 2);
        if (!masks.twice.isNull() && QFileInfo::exists(path_in_skin(folders.skins, skin, twice))) {
            const bool copy_lacking = QFileInfo::exists(path_in_skin(folders.user, skin, name)) &&
                                      !QFileInfo::exists(path_in_skin(folders.user, skin, twice));
            written = paint_file(folders, skin, twice, masks.twice, colour, copy_lacking) ==
                          Painted::written ||
                      written;
        }
        if (written) out.pictures << name;  // the windows read it again at every scale
    }
}

void make_user_folder(const PictureFolders& folders, int skin) {
    std::error_code ignored;  // a folder that cannot be made fails the writes, which say so
    std::filesystem::create_directories(folders.user / kSkinFolders[size_t(skin)], ignored);
}

// The three states of one skin: its mask is read once, and told missing once for each state.
Recoloured recolour_skin(const PictureFolders& folders, int profile, int skin, Rgb colour) {
    Recoloured out;
    Masks masks;
    if (!load_masks(folders, skin, masks)) {
        for (int state = 1; state <= kStates; ++state)
            out.failures << QString::fromUtf8(kMaskLoadFailed);
        return out;
    }
    make_user_folder(folders, skin);
    for (int state = 1; state <= kStates; ++state)
        recolour_state(folders, profile, state, skin, colour, masks, out);
    return out;
}

bool is_profile(int profile) {
    return profile >= 0 && profile < 5;
}

}  // namespace

QString profile_picture_name(int profile, int picture) {
    return QString("Profile0%1-%2.png").arg(profile + 1).arg(picture);
}

void RecolourImage(const PictureFolders& folders, platform::Notices& notices, int profile,
                   int state, int skin, Rgb colour) {
    if (!is_profile(profile) || state < 1 || state > kStates || skin < 0 ||
        skin >= int(kSkinFolders.size()))
        return;
    Masks masks;
    if (!load_masks(folders, skin, masks)) {
        notices.inform(QString::fromUtf8(kMaskLoadFailed));
        return;
    }
    make_user_folder(folders, skin);
    Recoloured out;
    recolour_state(folders, profile, state, skin, colour, masks, out);
    for (const QString& failure : out.failures) notices.inform(failure);
}

Recoloured recolour_profile_pictures(const PictureFolders& folders, int profile, Rgb colour) {
    Recoloured all;
    if (!is_profile(profile)) return all;
    // Each skin is its own files: the five are painted at once, and told in the skins' order.
    std::array<std::future<Recoloured>, kSkinFolders.size()> skins;
    for (size_t skin = 0; skin < skins.size(); ++skin)
        skins[skin] = std::async(std::launch::async, recolour_skin, std::cref(folders), profile,
                                 int(skin), colour);
    for (auto& skin : skins) {
        const Recoloured one = skin.get();
        all.failures << one.failures;
        all.pictures << one.pictures;
    }
    all.pictures.removeDuplicates();
    return all;
}

void show_recoloured(const Recoloured& recoloured, platform::Notices& notices) {
    for (const QString& failure : recoloured.failures) notices.inform(failure);
    if (!recoloured.pictures.isEmpty()) ui::PaintManager::reloadAllImages(recoloured.pictures);
}

void start_composing(host::DeviceAccess& jobs, platform::Notices& notices, PictureFolders folders,
                     int profile, Rgb colour) {
    jobs.submit_file_job([&notices, folders = std::move(folders), profile, colour] {
        auto done =
            std::make_shared<const Recoloured>(recolour_profile_pictures(folders, profile, colour));
        return host::DeviceAccess::Finish([&notices, done] { show_recoloured(*done, notices); });
    });
}

void ComposeProfileImages(const PictureFolders& folders, platform::Notices& notices, int profile,
                          Rgb colour) {
    show_recoloured(recolour_profile_pictures(folders, profile, colour), notices);
}

}  // namespace kv::colours
