// Skin generator: draws every picture of the five language skins into
// <program folder>/KestroVSkin, KestroVSkin1, KestroVSkin2, KestroVSkin3 and KestroVSkin6.
// With --icon SIZE FILE it draws the program's desktop icon instead.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "icon.h"
#include "pictures.h"

using namespace kv::skin;

namespace {

// Renders the picture tables to image files: main joins the tables into one list, then creates the
// folder of each language and hands savePicture one picture at a time. Every picture gets its own
// image and painter, so no pen or font carries over to the next drawing. The name's ending picks
// the format: .bmp gets an image without alpha, other names one with alpha, saved as PNG.
bool savePicture(const Picture& picture, Lang lang, const QDir& folder) {
    const QSize size = picture.size(lang);
    const bool bitmap = picture.name.endsWith(".bmp", Qt::CaseInsensitive);
    QImage image(size, bitmap ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&image);
        Canvas canvas{painter, lang, QRect(QPoint(0, 0), size)};
        picture.draw(canvas);
    }
    // The file's extension, whatever its case, decides its format.
    const QByteArray format = bitmap ? "BMP" : "PNG";
    return image.save(folder.filePath(picture.name), format.constData());
}

}  // namespace

int main(int argc, char** argv) {
    // Must happen before the application object, which loads the platform plugin when constructed;
    // a value already set by the user wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--icon") {
        // Text that is no number becomes 0 and ends in the error below.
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
    int failures = 0;
    for (Lang lang : kLanguages) {
        // Built anew for each language because cd() moves it into the skin folder.
        QDir folder(QString::fromLocal8Bit(argv[1]));
        if (!folder.mkpath(skinFolder(lang)) || !folder.cd(skinFolder(lang))) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(skinFolder(lang)));
            return 1;
        }
        for (const Picture& picture : pictures) {
            if (!savePicture(picture, lang, folder)) {
                std::fprintf(stderr, "cannot write %s/%s\n", qPrintable(skinFolder(lang)),
                             qPrintable(picture.name));
                // A failed picture is counted and the rest are still drawn; a folder that cannot
                // be made stops the run.
                ++failures;
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
