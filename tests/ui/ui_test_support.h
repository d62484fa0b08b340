// Helpers shared by the toolkit tests: a window that records what reaches it,
// and temporary skin folders with pictures drawn at run time.
#pragma once

#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "ui/paint_manager.h"
#include "ui/window.h"

namespace kv::ui::test {

class RecordingWindow : public Window {
  public:
    using Window::Window;
    std::vector<Notification> notes;
    std::vector<Message> messages;
    std::vector<Message> entered;  // the pointer entering controls
    std::vector<int> timers, commands;
    std::function<bool(const Message&)> swallow;

    QStringList types() const {
        QStringList t;
        for (const auto& n : notes) t << n.type;
        return t;
    }
    void onNotify(const Notification& n) override { notes.push_back(n); }
    bool onMessage(const Message& m) override {
        (m.entering ? entered : messages).push_back(m);
        return swallow && swallow(m);
    }
    void onTimer(int id) override { timers.push_back(id); }
    void onCommand(int id) override { commands.push_back(id); }
};

// A picture of `size` filled with `argb`, saved in `folder` under `name`.
inline void writePicture(const QString& folder, const QString& name, QSize size, quint32 argb) {
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(QColor::fromRgba(argb));
    ASSERT_TRUE(picture.save(folder + "/" + name));
}

// An uncompressed BMP of `picture` with `bits` (24 or 32) per pixel, stored bottom-up or
// top-down; 32-bit pixels carry `fourth` in their unused byte.
inline QByteArray bmpFile(const QImage& picture, int bits, bool topDown, char fourth = 0) {
    const int stride = (picture.width() * bits + 31) / 32 * 4;
    QByteArray file(54 + stride * picture.height(), '\0');
    const auto put = [&](int at, uint32_t value, int size) {
        for (int i = 0; i < size; ++i) file[at + i] = char(value >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put(2, uint32_t(file.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, uint32_t(picture.width()), 4);
    put(22, uint32_t(topDown ? -picture.height() : picture.height()), 4);
    put(26, 1, 2);
    put(28, uint32_t(bits), 2);
    for (int y = 0; y < picture.height(); ++y) {
        const int stored = topDown ? y : picture.height() - 1 - y;
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            const int at = 54 + stored * stride + x * bits / 8;
            file[at] = char(qBlue(c));
            file[at + 1] = char(qGreen(c));
            file[at + 2] = char(qRed(c));
            if (bits == 32) file[at + 3] = fourth;
        }
    }
    return file;
}

// Restores the process-wide skin folder when a test ends.
struct SkinFolderGuard {
    QString saved = PaintManager::skinFolder();
    QString savedFallback = PaintManager::fallbackSkinFolder();
    QString savedUser = PaintManager::userSkinFolder();
    ~SkinFolderGuard() {
        PaintManager::setSkinFolder(saved);
        PaintManager::setFallbackSkinFolder(savedFallback);
        PaintManager::setUserSkinFolder(savedUser);
    }
};

}  // namespace kv::ui::test
