/*
 * Keeps one log file name for the whole process and, while it is set, appends one line per picture
 * with the layout ids found on a widget and its visible children.
 */
#include "ui/picture_log.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <set>

namespace kv::ui {

namespace {

QString& log_file() {
    static QString file;
    return file;
}

void add_id(const QWidget& widget, std::set<int>& ids) {
    const QVariant id = widget.property(kLayoutIdProperty);
    if (id.isValid()) ids.insert(id.toInt());
}

}  // namespace

void set_picture_log(const QString& file) {
    log_file() = file;
}

void log_picture(const QString& picture, const QWidget& shown) {
    if (log_file().isEmpty()) return;
    // The set drops duplicates and sorts, so ids met as 7, 3, 7 are written as 3 7.
    std::set<int> ids;
    add_id(shown, ids);
    for (const QWidget* child : shown.findChildren<QWidget*>())
        if (child->isVisible()) add_id(*child, ids);
    QString line = QFileInfo(picture).fileName() + QLatin1Char(':');
    for (int id : ids) line += QLatin1Char(' ') + QString::number(id);
    QFile file(log_file());
    if (file.open(QIODevice::Append | QIODevice::Text)) file.write(line.toUtf8() + '\n');
}

}  // namespace kv::ui
