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

// Restores the process-wide skin folder when a test ends.
struct SkinFolderGuard {
    QString saved = PaintManager::skinFolder();
    QString savedFallback = PaintManager::fallbackSkinFolder();
    ~SkinFolderGuard() {
        PaintManager::setSkinFolder(saved);
        PaintManager::setFallbackSkinFolder(savedFallback);
    }
};

}  // namespace kv::ui::test
