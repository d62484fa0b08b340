// A layout's XML read into elements, before any control is made: reading can run on any
// thread, making controls only on the user-interface thread.
#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace kv::ui {

struct LayoutElement {
    QString tag;
    QList<std::pair<QString, QString>> attributes;  // in the order written
    qint64 line = 0;
    std::vector<LayoutElement> children;

    // The attribute's value, or an empty string.
    QString value(QLatin1String name) const;
    bool has(QLatin1String name) const;
};

struct LayoutTree {
    std::optional<LayoutElement> root;  // the first element; none in an empty text
    QString error;                      // the XML error, if any: then there is no root
    qint64 error_line = 0;
};

LayoutTree parse_layout(const QString& text);

}  // namespace kv::ui
