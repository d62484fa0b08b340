#include "host/screenshots.h"

#include <QDir>
#include <QImage>
#include <QWidget>

#include "host/page_host.h"
#include "ui/button.h"
#include "ui/paint_manager.h"
#include "ui/picture_log.h"

namespace kv::host {

QString ShotRun::path(const QString& name) const {
    return QDir(folder).filePath(name + QStringLiteral(".png"));
}

bool ShotRun::save(QWidget& window, const QString& name) const {
    // Drawn onto a picture of `scale` times the pixels, as a screen at that scale shows it: the
    // controls choose their art by the pixels they paint onto.
    QImage picture((QSizeF(window.size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    window.render(&picture);
    if (!picture.save(path(name), "PNG")) return false;
    ui::log_picture(path(name), window);
    return true;
}

void ShotRun::show_tab(const char* tab_button) const {
    if (auto* tab = host.controls().find<ui::Option>(tab_button)) tab->activate();
    settle();
}

}  // namespace kv::host
