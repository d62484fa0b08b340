// Skin generator: draws every picture of each language's skin into its skin folder in the
// program folder (Languages, made from texts/po), each as a PNG at 1x and 2x (see
// ui/skin_file_names.h for the names they are stored under).
// With --icon SIZE FILE it draws the program's desktop icon instead.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QSet>
#include <cstdio>

#include "icon.h"
#include "pictures.h"
#include "ui/skin_file_names.h"

using namespace kv::skin;

namespace {

// The window's outline is read as a mask before the toolkit is up, from its 1x bitmap alone.
// The profile pictures and their colour mask have 2x art: the program recolours both scales.
bool drawnAtOneScale(const QString& name) {
    return name == QLatin1String("Background_mask.bmp");
}

// The PNG quality (the toolkit's scale of compression) at which pictures decode fastest.
constexpr int kFastDecoding = 80;

bool savePicture(const Picture& picture, Lang lang, const QDir& folder, int scale) {
    const QSize size = picture.size(lang);
    const bool opaque = picture.name.endsWith(".bmp", Qt::CaseInsensitive);
    QImage image(size * scale, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    image.setDevicePixelRatio(scale);  // the tables draw in 1x coordinates
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        Canvas canvas{painter, lang, QRect(QPoint(0, 0), size)};
        picture.draw(canvas);
    }
    const QString file = kv::ui::storedPictureName(picture.name, scale);
    if (file == picture.name && opaque) return image.save(folder.filePath(file), "BMP");
    // A bitmap of an earlier build would be installed beside its compressed picture.
    if (opaque) QFile::remove(folder.filePath(picture.name));
    // The window-sized pictures are decoded while the window first paints: stored with the
    // lighter compression they decode in half the time, for a third more bytes.
    const bool window_sized = size.width() * size.height() >= 500 * 500;
    return image.save(folder.filePath(file), "PNG", window_sized ? kFastDecoding : -1);
}

// Two pictures stored under one file would overwrite each other.
bool storedNamesAreDistinct(const std::vector<Picture>& pictures) {
    QSet<QString> seen;
    for (const Picture& picture : pictures) {
        const QString file = kv::ui::storedPictureName(picture.name).toLower();
        if (seen.contains(file)) {
            std::fprintf(stderr, "two pictures are stored as %s\n", qPrintable(file));
            return false;
        }
        seen.insert(file);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--icon") {
        const int size = QByteArray(argv[2]).toInt();
        if (size > 0 && drawIcon(size).save(QString::fromLocal8Bit(argv[3]), "PNG")) return 0;
        std::fprintf(stderr, "cannot write the icon %s\n", argv[3]);
        return 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <program folder> | --icon SIZE FILE\n", argv[0]);
        return 2;
    }
    std::vector<Picture> pictures = windowPictures();
    for (auto* group : {&pagePictures, &popupPictures}) {
        std::vector<Picture> more = (*group)();
        pictures.insert(pictures.end(), more.begin(), more.end());
    }
    if (!storedNamesAreDistinct(pictures)) return 1;
    int failures = 0;
    for (Lang lang : kLanguages) {
        QDir folder(QString::fromLocal8Bit(argv[1]));
        if (!folder.mkpath(skinFolder(lang)) || !folder.cd(skinFolder(lang))) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(skinFolder(lang)));
            return 1;
        }
        for (const Picture& picture : pictures) {
            for (int scale : kv::ui::kArtScales) {
                if (scale > 1 && drawnAtOneScale(picture.name)) continue;
                if (!savePicture(picture, lang, folder, scale)) {
                    std::fprintf(stderr, "cannot write %s/%s at %dx\n",
                                 qPrintable(skinFolder(lang)), qPrintable(picture.name), scale);
                    ++failures;
                }
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
