// Every window of the program as a picture, for `mouse_utility --screenshot`: one list that
// the main window and each page add their own windows to (a page its tab and the popups it
// opens). A run takes them in the order they were added, in one language at a time.
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace kv::host {

class PageHost;

// What a shot is given: the main window, where the pictures go, and a way to let queued work
// and the mouse's work finish and the windows paint.
struct ShotRun {
    PageHost& host;
    QString folder;
    std::function<void()> settle;
    double scale = 1;  // pixels a window pixel in the pictures

    // <folder>/<name>.png
    QString path(const QString& name) const;
    // The window as a screen at `scale` shows it: `scale` times its pixels, drawn from the
    // skins' 2x art above 1 (the controls choose their art by the pixels they paint onto).
    QImage picture(QWidget& window) const;
    // Writes the window as it is on the screen; false when the file cannot be written.
    bool save(QWidget& window, const QString& name) const;
    // Writes `shot` (a picture of `window`, with whatever is drawn over it) as <name>.png.
    bool save(const QImage& shot, const QWidget& window, const QString& name) const;
    // Selects a tab of the main window ("maincontrolbtn", ...) as a user does, and settles.
    void show_tab(const char* tab_button) const;
};

class Screenshots {
  public:
    using Take = std::function<void(ShotRun&)>;
    struct Shot {
        QString name;  // what it shows; the files it writes are named after it
        Take take;
    };

    // Adds a shot; a shot leaves every window as it found it (popups taken down, data put back).
    void add(const QString& name, Take take) { m_shots.push_back({name, std::move(take)}); }
    const std::vector<Shot>& all() const { return m_shots; }

  private:
    std::vector<Shot> m_shots;
};

}  // namespace kv::host
