#include "host/screenshots.h"

#include <QDir>
#include <QWidget>

#include "host/page_host.h"
#include "ui/button.h"
#include "ui/paint_manager.h"
#include "ui/picture_log.h"

namespace kv::host {

QString ShotRun::path(const QString& name) const {
    return QDir(folder).filePath(name + QStringLiteral(".png"));
}

QImage ShotRun::picture(QWidget& window) const {
    QImage shot((QSizeF(window.size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    shot.setDevicePixelRatio(scale);
    shot.fill(Qt::transparent);
    window.render(&shot);
    return shot;
}

bool ShotRun::save(QWidget& window, const QString& name) const {
    return save(picture(window), window, name);
}

bool ShotRun::save(const QImage& shot, const QWidget& window, const QString& name) const {
    if (!shot.save(path(name), "PNG")) return false;
    ui::log_picture(path(name), window);
    return true;
}

void ShotRun::show_tab(const char* tab_button) const {
    if (auto* tab = host.controls().find<ui::Option>(tab_button)) tab->activate();
    settle();
}

}  // namespace kv::host
